# Cross-compiling for 64-bit Windows with mingw-w64 (Debian: g++-mingw-w64-x86-64).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_lorvane_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_lorvane_mingw}-gcc)
set(CMAKE_CXX_COMPILER ${_lorvane_mingw}-g++)
set(CMAKE_RC_COMPILER ${_lorvane_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${_lorvane_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
