# One static library per layer. A layer's sources may include only headers of its own folders
# and of the layers it links; anything else fails the build of that layer.
#
#   zifra_layer(NAME lib DIRS folder... [BELOW lib...] [KIND SHARED])
#
# KIND makes a shared library instead, for code that is loaded only when needed.
# Folders are relative to src/, which is the only include path a layer gets.
set(ZIFRA_LAYER_CHECK ${CMAKE_CURRENT_LIST_DIR}/check_layer_includes.cmake)

function(zifra_layer)
  cmake_parse_arguments(PARSE_ARGV 0 layer "" "NAME;KIND" "DIRS;BELOW")
  if(NOT layer_KIND)
    set(layer_KIND STATIC)
  endif()
  set(sources)
  set(files)
  foreach(dir IN LISTS layer_DIRS)
    file(GLOB dir_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
    file(GLOB dir_headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.h)
    list(APPEND sources ${dir_sources})
    list(APPEND files ${dir_sources} ${dir_headers})
  endforeach()
  set(allowed ${layer_DIRS})
  foreach(below IN LISTS layer_BELOW)
    get_target_property(below_allowed ${below} ZIFRA_LAYER_ALLOWED)
    list(APPEND allowed ${below_allowed})
  endforeach()
  list(REMOVE_DUPLICATES allowed)

  add_library(${layer_NAME} ${layer_KIND} ${sources})
  target_include_directories(${layer_NAME} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${layer_NAME} PUBLIC ${layer_BELOW})
  set_target_properties(${layer_NAME} PROPERTIES ZIFRA_LAYER_ALLOWED "${allowed}")
  zifra_warnings(${layer_NAME})

  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${layer_NAME}.layer-checked)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} "-DLAYER=${layer_NAME}" "-DSRC=${CMAKE_SOURCE_DIR}/src"
            "-DALLOWED=${allowed}" "-DFILES=${files}"
            -P ${ZIFRA_LAYER_CHECK}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files} ${ZIFRA_LAYER_CHECK}
    COMMENT "Checking the includes of ${layer_NAME}"
    VERBATIM)
  add_custom_target(${layer_NAME}_includes DEPENDS ${stamp})
  add_dependencies(${layer_NAME} ${layer_NAME}_includes)
endfunction()
