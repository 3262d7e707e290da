# The game's logic: every source in the folders under src/, in
# kestrelle_core_sources; the entry point, src/main.cpp, stays out. Included
# by the top CMakeLists.txt and by tests/fuzz/CMakeLists.txt, which builds
# the same sources with clang.
file(GLOB kestrelle_core_sources CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/shell/*.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files/*.cpp
  ${CMAKE_CURRENT_LIST_DIR}/puzzle/*.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenes/*.cpp)
