# GoogleTest for a cross-built platform's tests: built from the source
# Debian's googletest package ships, with the compiler and flags of the
# tests, into the build folder's googletest/. Its own warnings are its
# authors' concern, not errors here. Defines GTest::gtest.
set(googletest_source /usr/src/googletest/googletest CACHE PATH
  "GoogleTest's source (Debian package googletest)")
if(NOT EXISTS ${googletest_source}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest source in ${googletest_source}: "
    "install the packages of tools/packages/${KESTRELLE_PLATFORM}_build.txt")
endif()
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${googletest_source} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
set_target_properties(gtest gtest_main PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
# GoogleTest names its library GTest::gtest itself from version 1.11 on.
if(NOT TARGET GTest::gtest)
  add_library(GTest::gtest ALIAS gtest)
endif()
