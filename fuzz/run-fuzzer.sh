#!/bin/sh
# Runs the settings-stream fuzzer of a sanitizer build for SECONDS on a copy
# of the seed corpus, entirely inside one scratch folder of that build
# (BUILD/fuzz-work: the corpus copy, the log, any crash file, TMPDIR), then
# fails when anything else in the build tree appeared or changed meanwhile.
#   usage: fuzz/run-fuzzer.sh BUILD SECONDS
set -eu
build=$(cd "$1" && pwd)
seconds=$2
source=$(cd "$(dirname "$0")/.." && pwd)
work="$build/fuzz-work"

rm -rf "$work"
mkdir -p "$work/corpus" "$work/tmp"
cp "$source"/fuzz/corpus/* "$work/corpus/"
# Everything outside the scratch folder that is newer than this was written
# by the run.
touch "$work/started"

echo "settings fuzzer: $seconds s on a copy of fuzz/corpus in $work"
status=0
(cd "$work" && TMPDIR="$work/tmp" \
  LSAN_OPTIONS="suppressions='$source/tests/lsan.supp':print_suppressions=0" \
  "$build/fuzz/settings_fuzz" -max_total_time="$seconds" -print_final_stats=1 corpus >fuzz.log 2>&1) ||
  status=$?
if [ "$status" -ne 0 ]; then
  tail -n 60 "$work/fuzz.log"
  echo "settings fuzzer failed: $work/fuzz.log"
  exit 1
fi

outside=$(find "$build" -path "$work" -prune -o -newer "$work/started" -print)
if [ -n "$outside" ]; then
  echo "settings fuzzer wrote outside its scratch folder $work:"
  echo "$outside"
  exit 1
fi
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/fuzz.log")
echo "settings fuzzer: no failure in $runs runs, nothing written outside $work (log: $work/fuzz.log)"
