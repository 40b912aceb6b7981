# Layers and the headers they expose.
#
# A target of the module's layers exposes only its own headers: its include
# folder, in the build tree, holds links to the layer's source folder (or to
# single headers) and nothing else. A source that includes a header of a
# layer its target does not link, one above it or beside it, fails to
# compile.

set(VL_LAYER_ROOT ${PROJECT_BINARY_DIR}/layers)

# vl_expose(target PUBLIC|PRIVATE|INTERFACE [DIRS dir...] [FILES header...]):
# puts links to the named source folders, or to single headers, into the
# target's include folders (paths from the source root, kept as they are so
# includes read "dsp/Fft.h"). Folders and single headers get include folders
# of their own, so one never has to be written through the other's link.
function(vl_expose target scope)
  cmake_parse_arguments(ARG "" "" "DIRS;FILES" ${ARGN})
  foreach(kind IN ITEMS DIRS FILES)
    if(NOT ARG_${kind})
      continue()
    endif()
    set(root ${VL_LAYER_ROOT}/${target})
    if(kind STREQUAL "FILES")
      set(root ${root}-headers)
    endif()
    foreach(path IN LISTS ARG_${kind})
      get_filename_component(parent ${root}/${path} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
    endforeach()
    target_include_directories(${target} ${scope} ${root})
  endforeach()
endfunction()

# vl_check_listed(dir sources...): sources are listed, not globbed; this
# stops the configure when a .cpp file of `dir` is missing from the list, so
# a new file is never silently left out of the build.
function(vl_check_listed dir)
  file(GLOB present RELATIVE ${dir} ${dir}/*.cpp)
  foreach(file IN LISTS present)
    if(NOT file IN_LIST ARGN)
      message(FATAL_ERROR "${dir}/${file} is not among the listed sources: sources are listed in "
                          "the CMakeLists.txt that builds them, not globbed")
    endif()
  endforeach()
endfunction()

# vl_check_target_sources(dir target...): the same check for a folder whose
# targets list their sources where they are added.
function(vl_check_target_sources dir)
  set(listed)
  foreach(target IN LISTS ARGN)
    get_target_property(sources ${target} SOURCES)
    list(APPEND listed ${sources})
  endforeach()
  vl_check_listed(${dir} ${listed})
endfunction()

# vl_add_layer(name DIR dir SOURCES source... [LINKS target...]
#              [FULL_SOURCES source...] [FULL_LINKS target...]): a static
# library of the listed sources of `dir` (relative to the source root) that
# exposes that folder's headers and, publicly, the layers it links. The
# FULL_ sources and links serve only the module and the programs: a
# library-only build (VIRELANCE_LIBRARY_ONLY) leaves them out, so it needs
# none of the packages they use.
function(vl_add_layer name)
  cmake_parse_arguments(ARG "" "DIR" "SOURCES;LINKS;FULL_SOURCES;FULL_LINKS" ${ARGN})
  vl_check_listed(${CMAKE_CURRENT_SOURCE_DIR} ${ARG_SOURCES} ${ARG_FULL_SOURCES})
  if(NOT VIRELANCE_LIBRARY_ONLY)
    list(APPEND ARG_SOURCES ${ARG_FULL_SOURCES})
    list(APPEND ARG_LINKS ${ARG_FULL_LINKS})
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  vl_expose(${name} PUBLIC DIRS ${ARG_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()
