# The browser, built with Debian's emscripten (presets web and web-release,
# which name this folder in KESTRELLE_PLATFORM): what the top CMakeLists.txt
# takes from the platform before it makes the game.
#   kestrelle_shell_side    the side of src/shell's *_SIDE.cpp files to build
#   allegro_target          the library the game links
#   kestrelle_native_tools  OFF: the programs built here run under node or in
#                           a browser, so the harness's programs come from a
#                           side build (cmake/host_tools.cmake)
# WebAssembly runs checked by the browser that runs it: no hardening flags.
# The game's unit tests run on Linux and under Wine, where the shell's sides
# they test are; the browser's own tests are this folder's (tests/).
set(kestrelle_shell_side web)
set(kestrelle_native_tools OFF)
set(kestrelle_without_unit_tests ON)

# The programs of this build that run outside a browser (its tests, the
# benchmarks' frame measure) run under node, with the flags that the web
# preset gives CMAKE_CROSSCOMPILING_EMULATOR.

# The library, allegro_web (cmake/allegro_library.cmake, in the cache folder
# KESTRELLE_WEB_CACHE): Allegro with the web platform added (patches/, then
# allegro/ laid over the tree), without loadable modules, which a page
# cannot load. While working on the platform itself, KESTRELLE_WEB_ALLEGRO
# may name a library installed by hand instead. The library is built for
# size (-Os): a phone's first visit waits on every byte of the code, and
# the frame's own work is the web platform's present and memory copies,
# which lose nothing by it.
include(${PROJECT_SOURCE_DIR}/cmake/allegro_library.cmake)
allegro_library(web OVERLAY allegro OPTIONS -DWANT_MODULES=OFF "-DCMAKE_C_FLAGS_RELEASE=-Os -DNDEBUG" PACKAGES binaryen)
set(allegro_target allegro_web)
