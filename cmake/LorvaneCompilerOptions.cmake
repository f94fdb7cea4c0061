# Warnings and sanitizers shared by every target of the project.
add_library(lorvane_compiler_options INTERFACE)

if(MSVC)
  target_compile_options(lorvane_compiler_options INTERFACE /W4 /utf-8 /permissive-)
else()
  target_compile_options(lorvane_compiler_options INTERFACE -Wall -Wextra -Wpedantic)
endif()

# Sources are UTF-8; a URL is never made from a plain string by accident.
target_compile_definitions(lorvane_compiler_options INTERFACE QT_NO_URL_CAST_FROM_STRING)

if(LORVANE_SANITIZE)
  if(MSVC)
    message(FATAL_ERROR "LORVANE_SANITIZE needs GCC or Clang")
  endif()
  set(_lorvane_sanitizers -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # Apply to everything, including code that does not link lorvane_compiler_options.
  add_compile_options(${_lorvane_sanitizers})
  # A sanitized build exists to run the tests: light optimisation and line tables only (they
  # come after the build type's flags, so they win) halve its build time and keep its
  # reports readable.
  add_compile_options(-O1 -g1)
  add_link_options(-fsanitize=address,undefined)
endif()

if(LORVANE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "LORVANE_FUZZ needs Clang (libFuzzer)")
  endif()
  # Coverage feedback and the sanitizers in every object; only the fuzz targets link libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
