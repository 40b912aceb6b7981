# cmake -DBUNDLE=<build>/lv2/virelance.lv2 -P InstallBundle.cmake
# Replaces <dest>/virelance.lv2 with the built bundle; <dest> is
# $LV2_INSTALL_DIR when set, else ~/.lv2.
if(DEFINED ENV{LV2_INSTALL_DIR} AND NOT "$ENV{LV2_INSTALL_DIR}" STREQUAL "")
  set(dest "$ENV{LV2_INSTALL_DIR}")
elseif(DEFINED ENV{HOME})
  set(dest "$ENV{HOME}/.lv2")
else()
  message(FATAL_ERROR "neither LV2_INSTALL_DIR nor HOME is set")
endif()
get_filename_component(name "${BUNDLE}" NAME)
file(REMOVE_RECURSE "${dest}/${name}")
file(MAKE_DIRECTORY "${dest}")
file(COPY "${BUNDLE}" DESTINATION "${dest}")
message(STATUS "Installed ${name} in ${dest}")
