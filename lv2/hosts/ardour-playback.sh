#!/bin/sh
# The automated Ardour 7 session of ardour-session.sh (the mono plugin on a
# track of recorded noise, f3 automated from 3000 to 6000 Hz between 1 and
# 2 s), played in real time instead of exported: Ardour's worker then runs
# work() on a thread of its own and the new filters arrive whenever it
# finishes. A second track records the plugin's track as it plays. Checks
# that the recording follows the automation: before the automated span it
# is the plugin rendered statically with the first settings, after it the
# plugin with the final ones (lv2apply on the recorded take).
#
#   lv2/hosts/ardour-playback.sh BUILD_DIR    (make test-hosts runs it)
#
# Skips (status 0) where Ardour is not installed.
set -eu
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v ardour7-lua >/dev/null 2>&1; then
  echo "ardour-playback: Ardour 7 is not installed (Debian: ardour); skipped"
  exit 0
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/vl-ardour-playback.XXXXXX")
trap 'rm -rf "$work"' EXIT
export LV2_PATH="$build/lv2:/usr/lib/lv2"

run_lua() {
  sed "s|@SESSION_DIR@|$work/session|" "$here/$1" > "$work/$1"
  (cd "$work" && ardour7-lua "$1" > "$1.log" 2>&1) || { tail -20 "$work/$1.log"; exit 1; }
  grep -q "^$2$" "$work/$1.log" || { tail -20 "$work/$1.log"; exit 1; }
}
run_lua ardour-session.lua "session made"
run_lua ardour-playback.lua "session played"

take=$(find "$work/session/interchange" -name '*_T-*.wav' | head -n 1)
recorded=$(find "$work/session/interchange" -name '*_R-*.wav' | head -n 1)
[ -n "$take" ] && [ -n "$recorded" ] || { echo "ardour-playback: no take of T or R in the session"; exit 1; }
controls="-c family 3 -c type 2 -c f1 800 -c f2 1000 -c f4 3500 -c apass 0.5 -c astop 60"
# shellcheck disable=SC2086
lv2apply -i "$take" -o "$work/first.wav" $controls -c f3 3000 urn:virelance:filter
# shellcheck disable=SC2086
lv2apply -i "$take" -o "$work/final.wav" $controls -c f3 6000 urn:virelance:filter
/usr/bin/python3 "$here/compare-playback.py" "$recorded" "$work/first.wav" "$work/final.wav"
