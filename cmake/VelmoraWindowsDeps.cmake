# The cross build for Windows finds Qt and libpng where tools/windows-deps
# builds them, in a cache outside the clone (the versions are that tool's).
# Everything else comes from the mingw-w64 root of the toolchain file.
set(VELMORA_WINDOWS_DEPS /var/cache/velmora CACHE PATH
  "The cache of tools/windows-deps: Qt and libpng built for mingw-w64")
list(APPEND CMAKE_FIND_ROOT_PATH
  ${VELMORA_WINDOWS_DEPS}/qt-6.4.2-mingw
  ${VELMORA_WINDOWS_DEPS}/libpng-1.6.39-mingw)
# Qt's build tools (moc, uic, rcc) are the native Qt's.
set(QT_HOST_PATH /usr CACHE PATH "The Qt whose tools run on this machine")
# velmora-cli.exe runs alone: libpng and zlib (libz-mingw-w64-dev) are
# linked in, never zlib1.dll.
set(ZLIB_USE_STATIC_LIBS ON)
