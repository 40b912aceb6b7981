# cmake -DFROM=<library> -DTO=<bundle file> -P CopyIntoBundle.cmake
# Copies a library of the build tree into the bundle with $ORIGIN as its only
# search path: a bundle finds its own libraries beside itself, never the build
# tree's (which an installed bundle may outlive).
file(COPY_FILE "${FROM}" "${TO}")
file(RPATH_SET FILE "${TO}" NEW_RPATH "$ORIGIN")
