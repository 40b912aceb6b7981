#!/bin/sh
# check-library-alone.sh [scratch parent]: configures, builds and installs the
# design library alone (-DVIRELANCE_LIBRARY_ONLY=ON) as a machine would that
# has only the compiler and CMake, then builds and runs the library's example
# against the installed copy. The other packages stay installed here but are
# put out of sight: in a private mount namespace /usr is overlaid with a
# whiteout for every file of theirs, so the configure, the compiler and the
# linker see a machine they were never installed on. Needs root (unshare and
# overlayfs); exits 77 when the namespace cannot be made.
set -eu
SOURCE=$(cd "$(dirname "$0")/.." && pwd)
SCRATCH=$(mktemp -d "${1:-${TMPDIR:-/tmp}}/library-alone.XXXXXX")
# What the full build needs beyond the compiler and CMake, and the tools
# that would find it.
HIDDEN="libfftw3-dev libfftw3-double3 libfftw3-bin libsndfile1-dev libsndfile1 libcairo2-dev libcairo2
        libx11-dev libx11-6 libxtst-dev libxtst6 x11proto-dev libcli11-dev libgtest-dev googletest
        libbenchmark-dev libbenchmark1debian lv2-dev liblilv-dev liblilv-0-0
        pkg-config pkgconf pkgconf-bin libpkgconf3"

mkdir "$SCRATCH/upper" "$SCRATCH/work"
export SOURCE SCRATCH
if ! unshare -m sh -c 'mount -t overlay overlay -o "lowerdir=/usr,upperdir=$SCRATCH/upper,workdir=$SCRATCH/work" /usr' \
  2>/dev/null; then
  echo "check-library-alone: cannot overlay /usr in a mount namespace (needs root)"
  rm -rf "$SCRATCH"
  exit 77
fi
for package in $HIDDEN; do dpkg -L "$package" 2>/dev/null || true; done | sort -u | while read -r file; do
  case "$file" in
    /usr/*) inside=${file#/usr/} ;;
    /lib/* | /lib64/* | /bin/* | /sbin/*) inside=${file#/} ;;  # merged /usr: /lib is /usr/lib
    *) continue ;;
  esac
  { [ -f "$file" ] || [ -L "$file" ]; } || continue  # files and links; folders stay
  mkdir -p "$SCRATCH/upper/$(dirname "$inside")"
  mknod "$SCRATCH/upper/$inside" c 0 0  # an overlay whiteout: the file is not there
done
echo "check-library-alone: $(find "$SCRATCH/upper" -type c | wc -l) files of [$(echo $HIDDEN)] hidden"

unshare -m sh -eu -c '
  mount -t overlay overlay -o "lowerdir=/usr,upperdir=$SCRATCH/upper,workdir=$SCRATCH/work" /usr
  for gone in /usr/include/fftw3.h /usr/include/X11/Xlib.h /usr/include/cairo/cairo.h /usr/include/sndfile.h \
              /usr/include/gtest/gtest.h /usr/include/CLI/CLI.hpp /usr/bin/pkg-config; do
    test ! -e "$gone" || { echo "check-library-alone: $gone is still visible"; exit 1; }
  done
  cmake -S "$SOURCE" -B "$SCRATCH/build" -DVIRELANCE_LIBRARY_ONLY=ON -DVIRELANCE_WERROR=ON >"$SCRATCH/configure.log"
  cmake --build "$SCRATCH/build" -j"$(nproc)" >"$SCRATCH/build.log"
  cmake --install "$SCRATCH/build" --prefix "$SCRATCH/prefix" >"$SCRATCH/install.log"
  cmake -S "$SOURCE/designlib/example" -B "$SCRATCH/example" -DCMAKE_PREFIX_PATH="$SCRATCH/prefix" >/dev/null
  cmake --build "$SCRATCH/example" >/dev/null
  "$SCRATCH/example/design_example" >/dev/null
' || { echo "check-library-alone: failed; logs in $SCRATCH"; exit 1; }
echo "check-library-alone: built, installed and used the design library with those packages hidden:"
(cd "$SCRATCH/prefix" && find . -type f -o -type l | sort | sed 's/^\./  /')
rm -rf "$SCRATCH"
