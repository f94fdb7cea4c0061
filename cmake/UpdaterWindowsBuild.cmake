# Cross-builds lorvane_updater.exe with mingw-w64 and checks what ships:
#   cmake -DSOURCE_DIR=<repo> -DBUILD_DIR=<dir> [-DGENERATOR=Ninja] -P UpdaterWindowsBuild.cmake
# With wine installed, the program also runs once with a wrong command line (exit code 2).
cmake_minimum_required(VERSION 3.21)

foreach(required SOURCE_DIR BUILD_DIR)
  if(NOT ${required})
    message(FATAL_ERROR "${required} is not set")
  endif()
endforeach()
if(NOT GENERATOR)
  set(GENERATOR Ninja)
endif()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result}): ${ARGN}\n${output}")
  endif()
endfunction()

run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/installer -B ${BUILD_DIR} -G ${GENERATOR}
    -DCMAKE_TOOLCHAIN_FILE=${SOURCE_DIR}/cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release)
run(${CMAKE_COMMAND} --build ${BUILD_DIR} --target lorvane_updater --parallel 2)

set(exe ${BUILD_DIR}/bin/lorvane_updater.exe)
if(NOT EXISTS ${exe})
  message(FATAL_ERROR "${exe} was not built")
endif()

# A GUI program that needs no DLL of the compiler, with its asInvoker manifest.
execute_process(COMMAND x86_64-w64-mingw32-objdump -p ${exe} OUTPUT_VARIABLE headers RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "objdump could not read ${exe}")
endif()
if(NOT headers MATCHES "Subsystem[ \t]+00000002")
  message(FATAL_ERROR "lorvane_updater.exe is not a Windows GUI program")
endif()
string(TOLOWER "${headers}" headers)
foreach(dll libstdc libgcc libwinpthread qt6)
  if(headers MATCHES "dll name: ${dll}")
    message(FATAL_ERROR "lorvane_updater.exe depends on ${dll}")
  endif()
endforeach()
file(STRINGS ${exe} manifest REGEX "requestedExecutionLevel level=\"asInvoker\"")
if(NOT manifest)
  message(FATAL_ERROR "lorvane_updater.exe carries no asInvoker manifest")
endif()

find_program(WINE wine)
if(NOT WINE)
  message(STATUS "wine is not installed: lorvane_updater.exe was built, not run")
  return()
endif()
# A prefix of its own, never the home folder's; it is several hundred MB, so it goes again.
set(prefix ${BUILD_DIR}/wine)
execute_process(COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${prefix} WINEDEBUG=-all
                        ${WINE} ${exe} 1 2 3 4 5
                RESULT_VARIABLE code TIMEOUT 180 OUTPUT_QUIET ERROR_QUIET)
find_program(WINESERVER wineserver)
if(WINESERVER)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${prefix} ${WINESERVER} -w TIMEOUT 30)
endif()
file(REMOVE_RECURSE ${prefix})
if(NOT code EQUAL 2)
  message(FATAL_ERROR "lorvane_updater.exe with five arguments ended with ${code}, expected 2")
endif()
message(STATUS "lorvane_updater.exe with five arguments ended with exit code 2")
