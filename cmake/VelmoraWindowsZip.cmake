# What the Windows zip holds beside the programs, their DLLs and inis\:
# the README as text and, in licenses\, the licence texts of everything
# inside: Qt's (the LGPL) and those of the third-party code in Qt's DLLs,
# which tools/windows-deps gathers from Qt's sources; libpng and zlib,
# linked into velmora-cli.exe; and the mingw-w64 runtime (GCC's runtime
# library exception with the GPL it refers to, the CRT and winpthreads),
# as Debian's packages of them state it.
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION . RENAME README.txt)

set(velmora_licences licenses)
if(VELMORA_BUILD_GUI)
  install(DIRECTORY ${QT6_INSTALL_PREFIX}/licenses/ DESTINATION ${velmora_licences}/qt)
endif()
find_package(PNG QUIET)
if(PNG_FOUND)
  get_filename_component(velmora_png_prefix ${PNG_PNG_INCLUDE_DIR} DIRECTORY)
  install(FILES ${velmora_png_prefix}/licenses/libpng.txt DESTINATION ${velmora_licences})
  install(FILES /usr/share/doc/libz-mingw-w64-dev/copyright
    DESTINATION ${velmora_licences} RENAME zlib.txt)
endif()
install(FILES /usr/share/doc/gcc-mingw-w64-base/copyright
  DESTINATION ${velmora_licences} RENAME mingw-w64-gcc-runtime.txt)
install(FILES /usr/share/doc/mingw-w64-common/copyright
  DESTINATION ${velmora_licences} RENAME mingw-w64-crt-and-winpthreads.txt)
install(FILES /usr/share/common-licenses/GPL-3
  DESTINATION ${velmora_licences} RENAME GPL-3.txt)
