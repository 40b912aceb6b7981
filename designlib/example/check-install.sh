#!/bin/sh
# Installs the build tree BUILD into a scratch prefix and builds the example
# against the installed copy twice, as a user outside the tree would: with
# pkg-config and with find_package. Then checks that the installed library
# exports nothing but namespace virelance, that its SONAME carries the ABI
# version (ABI), that find_package accepts exactly the compatible versions,
# and that the README shows the example as it is. Everything it writes goes
# into a folder of its own in BUILD, removed at the end, so runs side by side
# do not meet; every path may hold spaces.
set -eu
BUILD=$(cd "$1" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
README="$HERE/../../README.md"
MARK='<!-- example: designlib/example/design_example.cpp -->'
SHOWN=$(awk -v mark="$MARK" '$0 == mark { on = 1; next } on && /^```cpp$/ { inside = 1; next }
  inside && /^```$/ { exit } inside { print }' "$README")
if [ "$SHOWN" != "$(cat "$HERE/design_example.cpp")" ]; then
  echo "check-install: README.md does not show designlib/example/design_example.cpp as it is"; exit 1
fi
WORK=$(mktemp -d "$BUILD/install-check.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
PREFIX="$WORK/prefix"
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null

PC=$(find "$PREFIX" -name virelance-design.pc)
test -n "$PC" || { echo "check-install: no virelance-design.pc installed"; exit 1; }
test -f "$PREFIX/include/virelance/Design.h"
PKG_CONFIG_PATH=$(dirname "$PC")
export PKG_CONFIG_PATH
# pkg-config writes its answers for a shell to read: a space in a path
# comes escaped ("New\ Comer"), so the words are read with eval.
eval "LIBDIR=$(pkg-config --variable=libdir virelance-design)"
eval "set -- $(pkg-config --cflags --libs virelance-design)"
mkdir "$WORK/example-pkgconfig"
# shellcheck disable=SC2086 # EXAMPLE_FLAGS holds several flags
${CXX:-c++} -std=c++17 -Wall -Wextra -Werror ${EXAMPLE_FLAGS:-} "$HERE/design_example.cpp" -o "$WORK/example-pkgconfig/design_example" \
  "$@" -Wl,-rpath,"$LIBDIR"
"$WORK/example-pkgconfig/design_example"

cmake -S "$HERE" -B "$WORK/example-cmake" -DCMAKE_PREFIX_PATH="$PREFIX" \
  -DCMAKE_CXX_FLAGS="${EXAMPLE_FLAGS:-}" -DCMAKE_EXE_LINKER_FLAGS="${EXAMPLE_FLAGS:-}" >/dev/null
cmake --build "$WORK/example-cmake" >/dev/null
"$WORK/example-cmake/design_example" >/dev/null

LIB=$(find "$PREFIX" -name 'libvirelance-design.so.*.*' | head -n 1)
# Allowed: namespace virelance (node VIRELANCE_DESIGN_0) and the node itself.
FOREIGN=$(nm -DC --defined-only "$LIB" | awk '$2 != "A" { $1 = ""; $2 = ""; sub(/^  /, ""); print }' |
  grep -v -e '^virelance::.*@@VIRELANCE_DESIGN_0$' || true)
if [ -n "$FOREIGN" ]; then
  echo "check-install: $LIB exports more than its interface:"; echo "$FOREIGN"; exit 1
fi
if ! readelf -d "$LIB" | grep -q "Library soname: \[libvirelance-design\.so\.$ABI\]"; then
  echo "check-install: $LIB does not have the SONAME libvirelance-design.so.$ABI"; exit 1
fi

# find_package: the version installed and its patch releases' requests are
# met, another minor version's (before 1.0) or major version's are not.
VERSION=$(pkg-config --modversion virelance-design)
MAJOR=${VERSION%%.*}
MINOR=${VERSION#*.}; MINOR=${MINOR%%.*}
accepts() {
  rm -rf "$WORK/example-version"
  cmake -S "$HERE/version-check" -B "$WORK/example-version" -DCMAKE_PREFIX_PATH="$PREFIX" -DWANTED="$1" \
    >/dev/null 2>&1
}
for wanted in "$MAJOR.$MINOR" "$MAJOR.$MINOR.0"; do
  accepts "$wanted" || { echo "check-install: find_package(VirelanceDesign $wanted) refuses $VERSION"; exit 1; }
done
if [ "$MAJOR" = 0 ]; then
  OTHERS="0.$((MINOR - 1)) 0.$((MINOR + 1)) 1.0"
else
  OTHERS="$((MAJOR - 1)).0 $((MAJOR + 1)).0 $MAJOR.$((MINOR + 1))"
fi
for wanted in $OTHERS; do
  if accepts "$wanted"; then echo "check-install: find_package(VirelanceDesign $wanted) accepts $VERSION"; exit 1; fi
done
echo "check-install: installed library, headers, pkg-config file and CMake package work"
