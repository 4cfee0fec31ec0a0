# velmora_add_test(<name> SOURCES <files...> [LIBS <targets...>] [GUI]
#                  [WHOLE [SKIP_MATCHING <regex>] [TIMEOUT <seconds>]])
#
# Builds one GoogleTest executable and registers its cases with CTest.
# GUI tests (their files lie in the window/ folders, as the windows do) link
# the windows and get a main() that starts a headless QApplication; the
# others link the core only. WHOLE registers the executable as one CTest
# test instead of one per case, for a suite that sums up in one process what
# it checked; CTest reports it skipped when its output matches SKIP_MATCHING.
# Without the windows (VELMORA_BUILD_GUI off) GUI tests are left out. A
# cross build registers every executable WHOLE: each is started once under
# the emulator (Wine), not once per case, and nothing runs at build time.
include(GoogleTest)
if(CMAKE_CROSSCOMPILING)
  # Debian's googletest package holds the sources; built with our compiler.
  set(VELMORA_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, for a cross build")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${VELMORA_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
else()
  find_package(GTest REQUIRED)
endif()

# Under Wine, the prefix is made once before the tests start, not by
# several of them at once.
if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR)
  add_test(NAME wine_prefix COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init)
  set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
  set(VELMORA_TEST_FIXTURE wine)
endif()

function(velmora_add_test name)
  cmake_parse_arguments(ARG "GUI;WHOLE" "SKIP_MATCHING;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(ARG_GUI AND NOT VELMORA_BUILD_GUI)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE velmora_test_support ${ARG_LIBS} GTest::gmock)
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE velmora_gui velmora_qt_test_main)
  else()
    target_link_libraries(${name} PRIVATE GTest::gmock_main)
  endif()
  add_dependencies(${name} velmora_data_files)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  if(CMAKE_CROSSCOMPILING)
    set(ARG_WHOLE TRUE)
    math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * 3")  # Wine starts slowly on a busy machine
  endif()
  if(ARG_WHOLE)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${ARG_TIMEOUT})
    if(VELMORA_TEST_FIXTURE)
      set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED ${VELMORA_TEST_FIXTURE})
    endif()
    if(ARG_SKIP_MATCHING)
      set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "${ARG_SKIP_MATCHING}")
    endif()
  else()
    gtest_discover_tests(${name}
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${ARG_TIMEOUT})
  endif()
endfunction()
