# cmake -DFIXTURE=dir -DWORK=dir -DCXX=compiler -DCMAKE_DIR=dir -DTOOL_DIRS=a,b -DEXPECT=built|refused
#   -P build_fixture.cmake
# Configures and builds the layer fixture; fails unless the build ends as expected.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" tool_dirs "${TOOL_DIRS}")
file(REMOVE_RECURSE ${WORK})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${FIXTURE} -B ${WORK} -DCMAKE_CXX_COMPILER=${CXX}
          -DZIFRA_CMAKE_DIR=${CMAKE_DIR} "-DTOOL_DIRS=${tool_dirs}"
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
    message(FATAL_ERROR "a tool that includes the shell was built:\n${log}")
  endif()
  if(NOT log MATCHES "fixture_tools may include only" OR
     NOT log MATCHES "colours/reaching_tool.cpp: shell/shell.h" OR
     NOT log MATCHES "colours/angled_tool.cpp: shell/shell.h")
    message(FATAL_ERROR "the build failed for another reason:\n${log}")
  endif()
endif()
message(STATUS "${log}")
