# The browser, built with Debian's emscripten (preset web,
# which name this folder in KESTRELLE_PLATFORM): what the top CMakeLists.txt
# takes from the platform before it makes the game.
#   kestrelle_shell_side  the side of src/shell's *_SIDE.cpp files to build
#   allegro_target        the library the game links
# WebAssembly runs checked by the browser that runs it: no hardening flags.
# The game's unit tests run on Linux and under Wine, where the shell's sides
# they test are; the browser's own tests are this folder's (tests/).
set(kestrelle_shell_side web)
set(kestrelle_without_unit_tests ON)
include(${CMAKE_CURRENT_LIST_DIR}/allegro.cmake)
set(allegro_target allegro_web)
