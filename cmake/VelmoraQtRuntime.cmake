# On Windows the programs find Qt's DLLs beside them and its plugins in
# folders there (platforms\, styles\, imageformats\, iconengines\), as the
# zip lays them out, together with the mingw-w64 runtime DLLs that Qt's
# DLLs were linked against. The build copies the same files beside its own
# programs, so that the tests under Wine run as the zip's program does;
# the parts only the tests use (Qt Test, the offscreen platform) are not
# installed.
set(velmora_qt_dlls Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network Qt6::Svg)
set(velmora_qt_test_dlls Qt6::Test)
# Each plugin as FOLDER:TARGET.
set(velmora_qt_plugins
  platforms:Qt6::QWindowsIntegrationPlugin
  styles:Qt6::QWindowsVistaStylePlugin
  imageformats:Qt6::QSvgPlugin
  iconengines:Qt6::QSvgIconPlugin)
set(velmora_qt_test_plugins platforms:Qt6::QOffscreenIntegrationPlugin)

set(velmora_mingw_dlls)
foreach(name IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name}
    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${found}")
    message(FATAL_ERROR "The mingw-w64 runtime ${name} was not found")
  endif()
  list(APPEND velmora_mingw_dlls ${found})
endforeach()

set(velmora_copies)
foreach(dll IN LISTS velmora_qt_dlls velmora_qt_test_dlls)
  list(APPEND velmora_copies COMMAND ${CMAKE_COMMAND} -E copy_if_different
    $<TARGET_FILE:${dll}> ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
endforeach()
list(APPEND velmora_copies COMMAND ${CMAKE_COMMAND} -E copy_if_different
  ${velmora_mingw_dlls} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
foreach(plugin IN LISTS velmora_qt_plugins velmora_qt_test_plugins)
  string(REGEX MATCH "^([^:]*):(.*)$" plugin "${plugin}")
  set(folder ${CMAKE_MATCH_1})
  set(target ${CMAKE_MATCH_2})
  list(APPEND velmora_copies
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${folder}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${target}> ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${folder})
  if(plugin IN_LIST velmora_qt_plugins)
    install(FILES $<TARGET_FILE:${target}> DESTINATION ${VELMORA_INSTALL_BINDIR}/${folder})
  endif()
endforeach()
add_custom_target(velmora_qt_runtime ALL ${velmora_copies}
  COMMENT "Copying Qt's DLLs and plugins beside the programs")

foreach(dll IN LISTS velmora_qt_dlls)
  install(FILES $<TARGET_FILE:${dll}> DESTINATION ${VELMORA_INSTALL_BINDIR})
endforeach()
install(FILES ${velmora_mingw_dlls} DESTINATION ${VELMORA_INSTALL_BINDIR})

# The DLLs come with their symbols (libstdc++-6.dll: 23 MB, 2 MB without);
# an install that strips the programs (cmake --install --strip, CPack)
# strips them too.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    file(GLOB_RECURSE dlls \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \${dlls} COMMAND_ERROR_IS_FATAL ANY)
  endif()")
