# What `cmake --install` puts under the prefix besides the design library
# and its package files (see designlib/): everything a user runs.
#   bin/tarvex-host
#   <libdir>/virelance/     the effect module and the platform library that
#                           it and the host load (private to them)
#   lib/lv2/virelance.lv2/  the LV2 bundle as built: it carries its own
#                           copies of the module and the libraries
# Every path a program follows is relative to its own place, so the
# installed tree may be moved.
include(GNUInstallDirs)
set(VIRELANCE_INSTALL_LV2DIR lib/lv2 CACHE STRING "Where, under the prefix, the LV2 bundle is installed")
set(VL_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/virelance)
file(RELATIVE_PATH VL_HOST_TO_PRIVATE /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${VL_PRIVATE_LIBDIR})
file(RELATIVE_PATH VL_HOST_TO_LIB /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${CMAKE_INSTALL_LIBDIR})
file(RELATIVE_PATH VL_PRIVATE_TO_LIB /prefix/${VL_PRIVATE_LIBDIR} /prefix/${CMAKE_INSTALL_LIBDIR})

# vl_install_relocated(target destination path...): installs the built file
# of `target` into `destination` and gives the installed copy the library
# search path `path...`, each relative to the file ($ORIGIN). The built
# file's search path starts with the same entries, so the installed one is
# never longer and is written in place. (CMake's own rewriting, through
# INSTALL_RPATH, pads the built file's path with an empty entry, which the
# loader reads as the current folder.)
function(vl_install_relocated target destination)
  set(rpath)
  foreach(path IN LISTS ARGN)
    string(REGEX REPLACE "/$" "" path ${path})
    if(path STREQUAL ".")
      list(APPEND rpath "$ORIGIN")
    else()
      list(APPEND rpath "$ORIGIN/${path}")
    endif()
  endforeach()
  get_target_property(built ${target} BUILD_RPATH)
  if(built)
    list(APPEND rpath ${built})
  endif()
  list(REMOVE_DUPLICATES rpath)
  set_target_properties(${target} PROPERTIES BUILD_RPATH "${rpath}")
  install(PROGRAMS $<TARGET_FILE:${target}> DESTINATION ${destination})
  list(JOIN rpath ":" installed)
  install(CODE "file(RPATH_SET FILE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/$<TARGET_FILE_NAME:${target}>\"
                NEW_RPATH \"${installed}\")")
endfunction()

vl_install_relocated(tarvex-host ${CMAKE_INSTALL_BINDIR} ${VL_HOST_TO_PRIVATE} ${VL_HOST_TO_LIB})
target_compile_definitions(tarvex-host PRIVATE VIRELANCE_INSTALLED_MODULE_DIR="${VL_HOST_TO_PRIVATE}")
vl_install_relocated(virelance ${VL_PRIVATE_LIBDIR} . ${VL_PRIVATE_TO_LIB})
install(TARGETS tvplatform LIBRARY DESTINATION ${VL_PRIVATE_LIBDIR})
if(TARGET virelance_lv2)
  get_target_property(VL_LV2_BUNDLE virelance_lv2 LIBRARY_OUTPUT_DIRECTORY)
  install(DIRECTORY ${VL_LV2_BUNDLE} DESTINATION ${VIRELANCE_INSTALL_LV2DIR} USE_SOURCE_PERMISSIONS)
  # The bundle's module finds everything beside itself, not in the build tree.
  get_filename_component(VL_LV2_BUNDLE_NAME ${VL_LV2_BUNDLE} NAME)
  install(CODE "file(RPATH_SET FILE
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VIRELANCE_INSTALL_LV2DIR}/${VL_LV2_BUNDLE_NAME}/libvirelance.so\"
    NEW_RPATH \"\$ORIGIN\")")
endif()

set(VL_RUN_INSTALLED_PLUGIN lv2apply)
if(VIRELANCE_SANITIZE OR VIRELANCE_TSAN)
  set(VL_RUN_INSTALLED_PLUGIN "")
endif()
add_test(NAME "installed programs run from a moved prefix"
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/check-install-programs.sh ${PROJECT_BINARY_DIR} ${VIRELANCE_INSTALL_LV2DIR}
          ${VL_RUN_INSTALLED_PLUGIN})
