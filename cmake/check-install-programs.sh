#!/bin/sh
# check-install-programs.sh BUILD LV2DIR [lv2apply]: installs the build tree BUILD into
# a private prefix, moves the prefix to a path with capitals and a space, and
# runs what a user runs from there: tarvex-host, which must load the
# installed module, not the build's, and the LV2 bundle under LV2DIR, whose
# libraries must all resolve inside the bundle and which lv2apply runs when
# asked to and installed (it cannot load a plugin built with the sanitizers).
set -eu
BUILD=$(cd "$1" && pwd)
LV2DIR=$2
LV2APPLY=${3:-}
SCRATCH=$(mktemp -d "$BUILD/install-programs.XXXXXX")
trap 'rm -rf "$SCRATCH"' EXIT
fail() { echo "check-install-programs: $*"; exit 1; }
# The libraries FILE loads that are missing or come from the build tree.
misplaced() {
  ldd "$1" | sed -n -e 's/^[[:space:]]*\(.*not found\)$/\1/p' -e 's/.*=> \(.*\) (0x[0-9a-f]*)$/\1/p' |
    grep -e 'not found' -e "^$BUILD/" | grep -v "^$PREFIX/" || true
}

cmake --install "$BUILD" --prefix "$SCRATCH/prefix" >/dev/null
PREFIX="$SCRATCH/Moved Prefix"
mv "$SCRATCH/prefix" "$PREFIX"

# No installed file searches the build tree for its libraries.
LEAKS=$(find "$PREFIX" -type f \( -name '*.so*' -o -name tarvex-host \) -exec readelf -d {} + | grep -e RUNPATH -e RPATH | grep -F "$BUILD/" || true)
test -z "$LEAKS" || fail "installed files search the build tree: $LEAKS"

HOST="$PREFIX/bin/tarvex-host"
test -x "$HOST" || fail "no bin/tarvex-host installed"
MODULE=$(find "$PREFIX" -path "$PREFIX/$LV2DIR" -prune -o -name libvirelance.so -print)
test -n "$MODULE" || fail "no module installed"
test -z "$(misplaced "$HOST")" || fail "tarvex-host does not find its libraries in the prefix: $(misplaced "$HOST")"
SHOWN=$("$HOST" info | sed -n 's/^module  *//p')
test "$SHOWN" = "$MODULE" || fail "tarvex-host loads '$SHOWN', not the installed module '$MODULE'"
"$HOST" design --family elliptic --type bandpass --f1 500 --f2 1000 --f3 2000 --f4 4000 --apass 1 --astop 60 \
  >"$SCRATCH/design.txt" || fail "the installed tarvex-host cannot design"

BUNDLE="$PREFIX/$LV2DIR/virelance.lv2"
test -f "$BUNDLE/manifest.ttl" || fail "no LV2 bundle in $LV2DIR of the prefix"
for library in "$BUNDLE"/*.so*; do
  test -z "$(misplaced "$library")" || fail "$library does not find its libraries in the bundle: $(misplaced "$library")"
done
if [ "$LV2APPLY" = lv2apply ] && command -v lv2apply >/dev/null 2>&1; then
  LV2_PATH="$PREFIX/$LV2DIR" lv2apply -i "$BUILD/examples/noise.wav" -o "$SCRATCH/filtered.wav" urn:virelance:filter \
    || fail "lv2apply cannot run the installed bundle"
  test -s "$SCRATCH/filtered.wav" || fail "lv2apply wrote nothing"
fi
echo "check-install-programs: tarvex-host, the module and the LV2 bundle run from a moved prefix"
