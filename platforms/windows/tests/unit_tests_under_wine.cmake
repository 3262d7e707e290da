# The Windows unit tests run as one CTest test: wine unit_tests.exe, in a
# Wine prefix of their own made by the harness's maker (fixture
# windows_unit_tests_prefix), apart from the prefix the game's suites copy
# for each run. One test, not one per GoogleTest case: every start of a
# Windows program under Wine costs about a second. GoogleTest's own output
# names any failing case.
find_program(wine_program wine)
find_package(Python3 COMPONENTS Interpreter)
if(NOT wine_program OR NOT Python3_FOUND)
  message(WARNING "wine or python3 missing: the Windows unit tests are built, not run")
  return()
endif()
set(unit_tests_prefix ${PROJECT_BINARY_DIR}/tests/wine-prefix-unit-tests)
add_test(NAME windows_unit_tests_prefix
  COMMAND ${CMAKE_COMMAND} -E env PYTHONPATH=${PROJECT_SOURCE_DIR}/tests
    ${Python3_EXECUTABLE} -m harness.wine_prefix ${unit_tests_prefix})
set_tests_properties(windows_unit_tests_prefix PROPERTIES
  FIXTURES_SETUP windows_unit_tests_prefix LABELS windows TIMEOUT 600)
# timeout ends wine at the limit (and the test with it) whatever Wine does;
# CTest's own limit is the backstop. The data files are read from the
# source folder, as on Linux.
add_test(NAME windows_unit_tests
  COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${unit_tests_prefix} WINEARCH=win64
    "WINEDLLOVERRIDES=mscoree,mshtml=;winemenubuilder.exe=d" WINEDEBUG=-all
    timeout -k 10 300 ${wine_program} $<TARGET_FILE:unit_tests>
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(windows_unit_tests PROPERTIES
  FIXTURES_REQUIRED windows_unit_tests_prefix LABELS windows TIMEOUT 330)
