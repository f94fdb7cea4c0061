# Cross-compiling for 64-bit Windows with mingw-w64 (Debian: g++-mingw-w64-x86-64-posix).
# The libraries the journal needs come as one prefix on CMAKE_PREFIX_PATH (scripts/windows
# unpacks it); the installer alone needs none.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The posix thread model: the prebuilt Qt and the runtime DLLs shipped beside it use it.
set(_lorvane_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_lorvane_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_lorvane_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_lorvane_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${_lorvane_mingw} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads only the prefix's own .pc files, relocated to where the prefix was unpacked.
if(CMAKE_PREFIX_PATH)
  set(_lorvane_pkgconfig "")
  foreach(prefix IN LISTS CMAKE_PREFIX_PATH)
    list(APPEND _lorvane_pkgconfig ${prefix}/lib/pkgconfig)
  endforeach()
  string(REPLACE ";" ":" _lorvane_pkgconfig "${_lorvane_pkgconfig}")
  set(ENV{PKG_CONFIG_LIBDIR} "${_lorvane_pkgconfig}")
  unset(ENV{PKG_CONFIG_PATH})
  unset(ENV{PKG_CONFIG_SYSROOT_DIR})
  set(PKG_CONFIG_ARGN --define-prefix)
endif()
