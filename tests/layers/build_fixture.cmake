# cmake -DFIXTURE=dir -DWORK=dir -DCXX=compiler -DCMAKE_DIR=dir -DLAYER_DIRS=a,b -DEXPECT=built|refused
#   [-DREFUSED_LAYER=name -DREFUSED_INCLUDES=file:header,...] -P build_fixture.cmake
# Configures and builds a layer fixture; fails unless the build ends as expected, and a refusal
# must name the layer and every include that reaches out of it.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" layer_dirs "${LAYER_DIRS}")
string(REPLACE "," ";" refused_includes "${REFUSED_INCLUDES}")
file(REMOVE_RECURSE ${WORK})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${FIXTURE} -B ${WORK} -DCMAKE_CXX_COMPILER=${CXX}
          -DZIFRA_CMAKE_DIR=${CMAKE_DIR} "-DLAYER_DIRS=${layer_dirs}"
  RESULT_VARIABLE configured OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the fixture does not configure:\n${log}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} RESULT_VARIABLE built
                OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(EXPECT STREQUAL "built" AND NOT built EQUAL 0)
  message(FATAL_ERROR "the clean layers do not build:\n${log}")
endif()
if(EXPECT STREQUAL "refused")
  if(built EQUAL 0)
    message(FATAL_ERROR "a layer that includes from outside its reach was built:\n${log}")
  endif()
  if(NOT log MATCHES "${REFUSED_LAYER} may include only")
    message(FATAL_ERROR "the build failed for another reason:\n${log}")
  endif()
  foreach(include IN LISTS refused_includes)
    string(FIND "${log}" "${include}" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "the refusal does not name ${include}:\n${log}")
    endif()
  endforeach()
endif()
message(STATUS "${log}")
