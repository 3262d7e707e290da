# What only the tests and the benchmarks use of the game's code, in
# kestrelle_test_support_sources: the library started headless, and the
# picture checks as a yes or no. Included by tests/support/CMakeLists.txt and
# by tests/fuzz/CMakeLists.txt, which builds the same sources with clang.
file(GLOB kestrelle_test_support_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
