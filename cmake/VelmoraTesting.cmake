# velmora_add_test(<name> SOURCES <files...> [LIBS <targets...>] [GUI])
#
# Builds one GoogleTest executable and registers its cases with CTest.
# GUI tests (their files lie in the window/ folders, as the windows do) link
# the windows and get a main() that starts a headless QApplication; the
# others link the core only.
include(GoogleTest)
find_package(GTest REQUIRED)

function(velmora_add_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE velmora_test_support ${ARG_LIBS} GTest::gmock)
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE velmora_gui velmora_qt_test_main)
  else()
    target_link_libraries(${name} PRIVATE GTest::gmock_main)
  endif()
  add_dependencies(${name} velmora_data_files)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
endfunction()
