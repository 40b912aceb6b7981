# The families and response types of protocol/FilterCodes.h, read at
# configure time for the files the build writes from them (the LV2
# description's enumeration ports), so that those files list exactly the
# table's rows. Each row of kAllFamilies and kAllTypes is one line
# "{Code, "command name", "display name", port value, ...}".

set(VL_FILTER_TABLE ${PROJECT_SOURCE_DIR}/protocol/FilterCodes.h)

# vl_filter_table(kind prefix): kind is Family or Response; sets in the
# caller ${prefix}_LABELS, the display names in port-value order,
# ${prefix}_WORDS, the same in prose ("Butterworth, Chebyshev I, Chebyshev II
# and Elliptic"; a response type's own prose field: "low-pass, ..."), and
# ${prefix}_COUNT.
function(vl_filter_table kind prefix)
  file(STRINGS ${VL_FILTER_TABLE} rows REGEX "^ *{${kind}Code::[A-Za-z0-9]+, \"[^\"]*\", \"[^\"]*\", [0-9]+,")
  file(STRINGS ${VL_FILTER_TABLE} starts REGEX "^ *{${kind}Code::")
  list(LENGTH rows count)
  list(LENGTH starts started)
  if(count EQUAL 0 OR NOT count EQUAL started)
    message(FATAL_ERROR "${VL_FILTER_TABLE}: ${started} rows of ${kind}Code begin, ${count} read: "
                        "each row is one line {Code, \"command name\", \"display name\", port value, ...}")
  endif()
  set(labels)
  set(words "")
  math(EXPR last "${count} - 1")
  foreach(value RANGE ${last})
    set(found)
    foreach(row IN LISTS rows)
      if(row MATCHES "^ *{${kind}Code::[A-Za-z0-9]+, \"[^\"]*\", \"([^\"]*)\", ${value}, \"([^\"]*)\"")
        set(found ${CMAKE_MATCH_1})
        set(word ${CMAKE_MATCH_1})
        if(kind STREQUAL "Response")
          set(word ${CMAKE_MATCH_2})
        endif()
      endif()
    endforeach()
    if(NOT DEFINED found)
      message(FATAL_ERROR "${VL_FILTER_TABLE}: no ${kind}Code row has the port value ${value}")
    endif()
    list(APPEND labels ${found})
    if(value EQUAL last AND value GREATER 0)
      string(APPEND words " and ")
    elseif(value GREATER 0)
      string(APPEND words ", ")
    endif()
    string(APPEND words "${word}")
  endforeach()
  set(${prefix}_LABELS "${labels}" PARENT_SCOPE)
  set(${prefix}_WORDS "${words}" PARENT_SCOPE)
  set(${prefix}_COUNT ${count} PARENT_SCOPE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VL_FILTER_TABLE})
endfunction()

# vl_filter_table_ttl(kind prefix): besides the above, ${prefix}_MAXIMUM
# (the highest port value), ${prefix}_SCALE_POINTS (the port's lv2:scalePoint
# list, indented for controls.ttl.in) and ${prefix}_VALUES ("0 Butterworth,
# 1 Chebyshev I, ...").
function(vl_filter_table_ttl kind prefix)
  vl_filter_table(${kind} table)
  set(points "")
  set(values "")
  set(value 0)
  foreach(label IN LISTS table_LABELS)
    if(value GREATER 0)
      string(APPEND points " , [\n")
      string(APPEND values ", ")
    else()
      string(APPEND points "\t\tlv2:scalePoint [\n")
    endif()
    string(APPEND points "\t\t\trdfs:label \"${label}\" ;\n\t\t\trdf:value ${value}\n\t\t]")
    string(APPEND values "${value} ${label}")
    math(EXPR value "${value} + 1")
  endforeach()
  math(EXPR maximum "${table_COUNT} - 1")
  set(${prefix}_MAXIMUM ${maximum} PARENT_SCOPE)
  set(${prefix}_SCALE_POINTS "${points}" PARENT_SCOPE)
  set(${prefix}_VALUES "${values}" PARENT_SCOPE)
  set(${prefix}_WORDS "${table_WORDS}" PARENT_SCOPE)
endfunction()
