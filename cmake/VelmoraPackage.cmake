# The release artifacts, made by CPack from what an install lays out:
#
#   cmake --build build --target package            velmora-VERSION-linux-x86_64.tar.gz
#   cmake --build build/windows --target package    velmora-VERSION-windows-x86_64.zip
#
# The tarball holds the FHS layout under one folder (bin/, share/), the zip
# one folder with the programs, the DLLs they need, inis\, the README as
# text and the licence texts of everything inside (licenses\).
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(velmora_system windows)
  if(MINGW)  # the MSVC build is packed by windeployqt (windows.yml)
    include(cmake/VelmoraWindowsZip.cmake)
  endif()
else()
  set(CPACK_GENERATOR TGZ)
  set(velmora_system linux)
endif()
string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" velmora_processor)
if(velmora_processor MATCHES "^(amd64|x64)$")
  set(velmora_processor x86_64)
endif()
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR Velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME velmora-${PROJECT_VERSION}-${velmora_system}-${velmora_processor})
set(CPACK_STRIP_FILES ON)
include(CPack)
