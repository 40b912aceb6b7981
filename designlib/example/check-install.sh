#!/bin/sh
# Installs the build tree BUILD into a scratch prefix and builds the example
# against the installed copy twice, as a user outside the tree would: with
# pkg-config and with find_package. Then checks that the installed library
# exports nothing but namespace virelance and the module's engine entry
# points, and that the README shows the example as it is. Everything it
# writes goes into a folder of its own in BUILD, removed at the end, so runs
# side by side do not meet; every path may hold spaces.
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
# Allowed: namespace virelance (node VIRELANCE_DESIGN_0), the module's engine
# entry points (node VIRELANCE_DESIGN_PRIVATE) and the nodes themselves.
FOREIGN=$(nm -DC --defined-only "$LIB" | awk '$2 != "A" { $1 = ""; $2 = ""; sub(/^  /, ""); print }' |
  grep -v -e '^virelance::.*@@VIRELANCE_DESIGN_0$' -e '@@VIRELANCE_DESIGN_PRIVATE$' || true)
if [ -n "$FOREIGN" ]; then
  echo "check-install: $LIB exports more than its interface:"; echo "$FOREIGN"; exit 1
fi
echo "check-install: installed library, headers, pkg-config file and CMake package work"
