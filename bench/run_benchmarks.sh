#!/bin/sh
# Runs the benchmarks named after the folder that holds them, then shows their rows as one
# table whose columns line up whatever the length of a label (the rows are tab-separated).
dir=$1
shift
rows=$(mktemp)
trap 'rm -f "$rows"' EXIT
printf 'measure\tfigure\tunit\tbeside\n' >"$rows"
status=0
for name in "$@"; do
  echo "running $name" >&2
  "$dir/$name" >>"$rows" || { printf '%s failed\n' "$name" >>"$rows"; status=1; }
done
awk -F '\t' '
  { line[NR] = $0; if (NF >= 3) { if (length($1) > w1) w1 = length($1); if (length($2) > w2) w2 = length($2); if (length($3) > w3) w3 = length($3) } }
  END {
    for (i = 1; i <= NR; i++) {
      n = split(line[i], f, "\t")
      if (n < 3) { print line[i]; continue }
      out = sprintf("%-" w1 "s  %" w2 "s %-" w3 "s", f[1], f[2], f[3])
      if (f[4] != "") out = out "  " f[4]
      sub(/ +$/, "", out)
      print out
    }
  }' "$rows"
exit $status
