# cmake -DINPUTS=<lv2 build folder>/bundle-inputs.cmake -DBUNDLE=<bundle folder> [-DMARKER=<text>]
#       [-DSTAMP=<file>] -P AssembleBundle.cmake
# (INPUTS sets TOOL, the vl_bundle_names program, the built WRAPPER, UI,
# MODULE, PLATFORM and DESIGN, and the last two's PLATFORM_SONAME and
# DESIGN_SONAME.)
# Puts the built wrapper, UI, module, platform and design libraries into the
# bundle. The bundle's copies of the platform and design libraries are named
# after this build (libtv-<id>.so, libvldesign-<id>.so, <id> from the built
# files' contents and MARKER), and every copy needs them under those names:
# the loader reuses a library already loaded under the same name, so two
# different builds of the bundle in one process would otherwise share the
# libraries of the first one loaded. Each copy finds the others beside
# itself ($ORIGIN) only, never in the build tree.
include("${INPUTS}")
foreach(input IN ITEMS WRAPPER UI MODULE PLATFORM DESIGN)
  file(SHA256 "${${input}}" digest)
  string(APPEND contents "${digest}")
endforeach()
string(SHA256 id "${contents}${MARKER}")
string(SUBSTRING "${id}" 0 7 id)
set(platform_name "libtv-${id}.so")
set(design_name "libvldesign-${id}.so")

file(GLOB stale "${BUNDLE}/libtv-*.so" "${BUNDLE}/libvldesign-*.so" "${BUNDLE}/${PLATFORM_SONAME}"
     "${BUNDLE}/${DESIGN_SONAME}")
if(stale)
  file(REMOVE ${stale})
endif()
foreach(pair IN ITEMS "WRAPPER;virelance-lv2.so" "UI;virelance-ui.so" "MODULE;libvirelance.so"
                      "PLATFORM;${platform_name}" "DESIGN;${design_name}")
  list(GET pair 0 input)
  list(GET pair 1 name)
  file(COPY_FILE "${${input}}" "${BUNDLE}/${name}")
  execute_process(COMMAND "${TOOL}" "${BUNDLE}/${name}" "${PLATFORM_SONAME}=${platform_name}"
                          "${DESIGN_SONAME}=${design_name}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot name the libraries of ${BUNDLE}/${name}")
  endif()
endforeach()
file(RPATH_SET FILE "${BUNDLE}/libvirelance.so" NEW_RPATH "$ORIGIN")
if(STAMP)
  file(WRITE "${STAMP}" "${id}\n")
endif()
