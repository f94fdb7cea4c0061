# Qt's headers are most of what every source compiles. Precompiled once per library, and once
# for all tests (one source each, so each could not win from its own), they cut a cold build by
# about a quarter: CI and the Windows build start cold.
option(LORVANE_PRECOMPILE_HEADERS "Precompile the Qt headers of the libraries and the tests" ON)

# lorvane_precompile_headers(<target> <header>...)
function(lorvane_precompile_headers target)
  if(LORVANE_PRECOMPILE_HEADERS)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# lorvane_reuse_precompiled_headers(<target> <target that precompiled them>)
# Both must compile with the same flags and Qt modules.
function(lorvane_reuse_precompiled_headers target from)
  if(LORVANE_PRECOMPILE_HEADERS)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()
