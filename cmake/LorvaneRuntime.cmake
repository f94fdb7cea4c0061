# How the programs of the build tree run on the build machine: natively, or - for the Windows
# build made on Linux - under Wine, which CTest then starts every test executable with.
#
# lorvane_runtime_path(<var> <path>) gives a path of the build machine as those programs see it;
# lorvane_runtime_environment(<var> <NAME=value>...) the list for a test's ENVIRONMENT property.

if(WIN32 AND CMAKE_CROSSCOMPILING)
  find_program(LORVANE_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
  find_program(LORVANE_WINE64 NAMES wine64)
  if(NOT LORVANE_WINE64)
    message(WARNING "wine64 not found: the Windows build is built, its tests cannot run here")
  endif()
  set(LORVANE_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine" CACHE PATH "The Wine prefix the tests run in")
  set(LORVANE_WINE_FONTS "/usr/share/fonts/truetype/dejavu" CACHE PATH
      "Fonts for Qt's offscreen platform under Wine (Wine has no Windows fonts)")

  # Wine shows the build machine's root as drive Z:.
  function(lorvane_runtime_path var path)
    set(${var} "Z:${path}" PARENT_SCOPE)
  endfunction()

  # Wine hands QT_* variables to Windows programs only when they come as WINEQT_*.
  function(lorvane_runtime_environment var)
    set(environment ${ARGN})
    foreach(entry IN LISTS ARGN)
      if(entry MATCHES "^QT_")
        list(APPEND environment "WINE${entry}")
      endif()
    endforeach()
    set(${var} "${environment}" PARENT_SCOPE)
  endfunction()

  # The prefix's DLLs (Qt, OpenSSL, libzip, the compiler's runtime) are found through WINEPATH,
  # as the program folder's copies are found beside lorvane.exe.
  set(_lorvane_dll_path "")
  foreach(prefix IN LISTS CMAKE_PREFIX_PATH)
    lorvane_runtime_path(_bin "${prefix}/bin")
    list(APPEND _lorvane_dll_path "${_bin}")
  endforeach()
  string(REPLACE ";" "\\;" _lorvane_dll_path "${_lorvane_dll_path}")
  lorvane_runtime_path(_lorvane_fonts "${LORVANE_WINE_FONTS}")
  set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_COMMAND} -E env
      WINEPREFIX=${LORVANE_WINE_PREFIX} WINEDEBUG=-all
      # No Mono or Gecko installer when the prefix is made, no menu entries.
      WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=d
      "WINEPATH=${_lorvane_dll_path}"
      WINEQT_QPA_FONTDIR=${_lorvane_fonts}
      # Test results on standard output, not to a debugger that is not there.
      WINEQT_FORCE_STDERR_LOGGING=1
      sh ${CMAKE_CURRENT_LIST_DIR}/wine_run.sh ${LORVANE_WINE64})
else()
  function(lorvane_runtime_path var path)
    set(${var} "${path}" PARENT_SCOPE)
  endfunction()

  function(lorvane_runtime_environment var)
    set(${var} "${ARGN}" PARENT_SCOPE)
  endfunction()
endif()
