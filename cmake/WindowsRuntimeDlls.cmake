# Install-time script: copies the DLLs that Windows programs and plugins load into the program
# folder. Set before including it:
#   LORVANE_BINARIES     the programs and plugins
#   LORVANE_DLL_FOLDERS  where their DLLs lie (Qt's and the other prefixes' bin folders)
#   LORVANE_OBJDUMP      objdump for PE files, in a cross build; without it CMake reads the
#                        programs itself (on Windows)
# A DLL found in none of the folders belongs to Windows (KERNEL32, USER32, ...) and stays out.

cmake_policy(PUSH)
cmake_policy(VERSION 3.21)

if(NOT LORVANE_OBJDUMP)
  file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES ${LORVANE_BINARIES}
    DIRECTORIES ${LORVANE_DLL_FOLDERS}
    PRE_EXCLUDE_REGEXES [[^api-ms-]] [[^ext-ms-]]
    POST_EXCLUDE_REGEXES [[.*[/\\][Ss]ystem32[/\\].*]]
    RESOLVED_DEPENDENCIES_VAR _lorvane_dlls
    UNRESOLVED_DEPENDENCIES_VAR _lorvane_windows_dlls)
  file(INSTALL ${_lorvane_dlls} DESTINATION "${CMAKE_INSTALL_PREFIX}")
  cmake_policy(POP)
  return()
endif()

# CMake's own reading lower-cases the names, which a case-sensitive build machine does not find
# (Qt6Core.dll): the names are matched here without regard to case, as Windows does.
set(_lorvane_available "")
foreach(folder IN LISTS LORVANE_DLL_FOLDERS)
  file(GLOB _lorvane_folder_dlls "${folder}/*.dll")
  list(APPEND _lorvane_available ${_lorvane_folder_dlls})
endforeach()

set(_lorvane_pending ${LORVANE_BINARIES})
set(_lorvane_seen "")
set(_lorvane_dlls "")
while(_lorvane_pending)
  list(POP_FRONT _lorvane_pending _lorvane_binary)
  execute_process(COMMAND ${LORVANE_OBJDUMP} -p ${_lorvane_binary}
                  OUTPUT_VARIABLE _lorvane_headers RESULT_VARIABLE _lorvane_result)
  if(NOT _lorvane_result EQUAL 0)
    message(FATAL_ERROR "objdump cannot read ${_lorvane_binary}")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\r\n]+" _lorvane_imports "${_lorvane_headers}")
  foreach(_lorvane_import IN LISTS _lorvane_imports)
    string(REPLACE "DLL Name: " "" _lorvane_name "${_lorvane_import}")
    string(STRIP "${_lorvane_name}" _lorvane_name)
    string(TOLOWER "${_lorvane_name}" _lorvane_name)
    if(_lorvane_name IN_LIST _lorvane_seen)
      continue()
    endif()
    list(APPEND _lorvane_seen ${_lorvane_name})
    foreach(_lorvane_candidate IN LISTS _lorvane_available)
      get_filename_component(_lorvane_candidate_name "${_lorvane_candidate}" NAME)
      string(TOLOWER "${_lorvane_candidate_name}" _lorvane_candidate_name)
      if(_lorvane_candidate_name STREQUAL _lorvane_name)
        list(APPEND _lorvane_dlls ${_lorvane_candidate})
        list(APPEND _lorvane_pending ${_lorvane_candidate})
        break()
      endif()
    endforeach()
  endforeach()
endwhile()
file(INSTALL ${_lorvane_dlls} DESTINATION "${CMAKE_INSTALL_PREFIX}")
cmake_policy(POP)
