#!/bin/sh
# Runs the benchmarks named after the folder that holds them, one table for all.
dir=$1
shift
printf '%-46s %12s %-6s %s\n' "measure" "figure" "unit" "beside"
status=0
for name in "$@"; do
  "$dir/$name" || { echo "$name failed"; status=1; }
done
exit $status
