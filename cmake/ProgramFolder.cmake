# The portable program folder: `cmake --install <build> --prefix <folder>` assembles it. On
# Windows it also gets every DLL the programs and Qt's plugins load, and the plugins in their
# folders beside lorvane.exe - what windeployqt would place, which a cross build does not have.

install(TARGETS lorvane lorvane_updater RUNTIME DESTINATION .)
install(DIRECTORY ${LORVANE_PROGRAM_DIR}/data DESTINATION .)

if(NOT WIN32)
  return()
endif()

# The plugins windeployqt picks for Widgets, Sql with SQLite, and Network (TLS through Schannel).
set(_lorvane_plugins
  Qt6::QWindowsIntegrationPlugin
  Qt6::QWindowsVistaStylePlugin
  Qt6::QSQLiteDriverPlugin
  Qt6::QGifPlugin Qt6::QICOPlugin Qt6::QJpegPlugin
  Qt6::QSchannelBackendPlugin Qt6::QTlsBackendCertOnlyPlugin)
set(_lorvane_plugin_files "")
foreach(plugin IN LISTS _lorvane_plugins)
  if(NOT TARGET ${plugin})
    message(FATAL_ERROR "The Qt plugin ${plugin} is missing from the Qt build")
  endif()
  get_target_property(type ${plugin} QT_PLUGIN_TYPE)
  install(FILES $<TARGET_FILE:${plugin}> DESTINATION ${type})
  list(APPEND _lorvane_plugin_files $<TARGET_FILE:${plugin}>)
endforeach()

# The DLLs come from Qt's folder and the other prefixes.
set(_lorvane_dll_folders $<TARGET_FILE_DIR:Qt6::Core>)
foreach(prefix IN LISTS CMAKE_PREFIX_PATH)
  list(APPEND _lorvane_dll_folders ${prefix}/bin)
endforeach()
set(_lorvane_objdump "")
if(CMAKE_CROSSCOMPILING)
  set(_lorvane_objdump ${CMAKE_OBJDUMP})
endif()
install(CODE "
  set(LORVANE_BINARIES \"$<TARGET_FILE:lorvane>;$<TARGET_FILE:lorvane_updater>;${_lorvane_plugin_files}\")
  set(LORVANE_DLL_FOLDERS \"${_lorvane_dll_folders}\")
  set(LORVANE_OBJDUMP \"${_lorvane_objdump}\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/WindowsRuntimeDlls.cmake\")
")
