#!/usr/bin/env bash
# Checks what `make bench` prints, without timing anything: the peers' rows (mc, nano) hold a
# measured figure or say why there is none, never a zero, whether the peers are missing, fail
# or work; and the table's columns line up whatever the length of a label.
# Usage: check_report.sh BENCH_DIR (the build's bench/, with peers_bench built).
set -euo pipefail
bench=$1
here=$(cd "$(dirname "$0")" && pwd)
fakes=$(mktemp -d)
trap 'rm -rf "$fakes"' EXIT
failed=0

fail() {
  echo "check_report: $*" >&2
  failed=1
}

# A peer that draws a frame and echoes every key, one that draws and ignores keys, and one
# that ends at once.
fake() {
  mkdir -p "$fakes/$1"
  printf '#!/bin/sh\n%s\n' "$3" >"$fakes/$1/$2"
  chmod +x "$fakes/$1/$2"
}
fake working nano 'stty raw -echo; printf "\033[H\033[2Jpeer"; exec cat'
fake working mc 'stty raw -echo; printf "\033[H\033[2Jpeer"; exec cat'
fake failing mc 'exit 1'
fake failing nano 'stty raw -echo; printf "\033[H\033[2Jpeer"; exec cat >/dev/null'

# Runs peers_bench with PATH=$1; every peer row must hold a figure above zero or a reason,
# and the output must show each pattern given after it.
peers() {
  local path=$1 out
  shift
  out=$(PATH="$path" "$bench/peers_bench")
  if ! awk -F '\t' 'NF >= 3 && ($2 == "-" ? $4 !~ /^not (installed|measured)/ : !($2 + 0 > 0)) {
                      print "bad row: " $0; bad = 1 } END { exit bad }' <<<"$out"; then
    fail "PATH=$path: a peer row without a figure or a reason"
  fi
  for want in "$@"; do
    grep -q -- "$want" <<<"$out" || fail "PATH=$path: no row matching '$want' in:"$'\n'"$out"
  done
}

peers "$fakes/none" $'mc figures\t-\t\tnot installed' $'nano figures\t-\t\tnot installed'
peers "$fakes/working:$PATH" $'mc cursor move bytes\t[1-9]' $'nano cursor move latency\t[0-9.]*\tms'
peers "$fakes/failing:$PATH" $'mc figures\t-\t\tnot measured' \
  $'nano cursor move bytes\t-\t\tnot measured: 40 keys drew nothing'
peers "$PATH"  # the real peers, where this machine has them

# The table: a long label pushes every row's figure to the same column.
cat >"$fakes/rows" <<'ROWS'
#!/bin/sh
printf 'short\t1\tB\t\n'
printf 'a label much longer than the column the table used to give every label\t12.50\tms\tnote\n'
printf 'peer figures\t-\t\tnot installed\n'
ROWS
chmod +x "$fakes/rows"
table=$(sh "$here/run_benchmarks.sh" "$fakes" rows 2>/dev/null)
ends=$(awk 'match($0, / (figure|1|12\.50|-)( |$)/) { print RSTART + RLENGTH } !RSTART { print "none" }' \
  <<<"$table" | sort -u | wc -l)
[ "$ends" -eq 1 ] || fail "the figures do not line up:"$'\n'"$table"
exit $failed
