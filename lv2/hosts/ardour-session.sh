#!/bin/sh
# An Ardour 7 session with the mono plugin on a track of recorded noise, its
# f3 automated from 3000 to 6000 Hz between 1 and 2 s, exported twice with
# ardour7-export (freewheeling: Ardour's worker then runs work() inside
# schedule_work()). Checks that both exports are the same samples and that
# the export follows the automation: before the automated span it is the
# plugin rendered statically with the first settings, after it the plugin
# with the final ones (lv2apply on the recorded take).
#
#   lv2/hosts/ardour-session.sh BUILD_DIR    (make test-hosts runs it)
#
# Skips (status 0) where Ardour is not installed. Ardour's export sometimes
# aborts on its own, with or without plugins: each export is tried 3 times.
set -eu
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v ardour7-lua >/dev/null 2>&1 || ! command -v ardour7-export >/dev/null 2>&1; then
  echo "ardour-session: Ardour 7 is not installed (Debian: ardour); skipped"
  exit 0
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/vl-ardour-session.XXXXXX")
trap 'rm -rf "$work"' EXIT
export LV2_PATH="$build/lv2:/usr/lib/lv2"

sed "s|@SESSION_DIR@|$work/session|" "$here/ardour-session.lua" > "$work/make.lua"
(cd "$work" && ardour7-lua make.lua > make.log 2>&1) || { tail -20 "$work/make.log"; exit 1; }
grep -q "^session made$" "$work/make.log" || { tail -20 "$work/make.log"; exit 1; }

export_once() {
  for attempt in 1 2 3; do
    if (cd "$work" && ardour7-export -b float -o "$work/$1" "$work/session" automated > "$1.log" 2>&1) &&
      [ -s "$work/$1" ]; then
      return 0
    fi
    echo "ardour-session: export $1 failed (attempt $attempt), retrying"
  done
  tail -20 "$work/$1.log"
  return 1
}
export_once export1.wav
export_once export2.wav

take=$(find "$work/session/interchange" -name '*.wav' | head -n 1)
controls="-c family 3 -c type 2 -c f1 800 -c f2 1000 -c f4 3500 -c apass 0.5 -c astop 60"
# shellcheck disable=SC2086
lv2apply -i "$take" -o "$work/first.wav" $controls -c f3 3000 urn:virelance:filter
# shellcheck disable=SC2086
lv2apply -i "$take" -o "$work/final.wav" $controls -c f3 6000 urn:virelance:filter
/usr/bin/python3 "$here/compare-exports.py" "$work/export1.wav" "$work/export2.wav" "$work/first.wav" "$work/final.wav"
