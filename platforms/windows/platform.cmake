# 64-bit Windows, cross-built with mingw-w64 (presets windows and
# windows-full, which name this folder in KESTRELLE_PLATFORM): what the top
# CMakeLists.txt takes from the platform before it makes the game.
#   kestrelle_shell_side  the side of src/shell's *_SIDE.cpp files to build
#   allegro_target        the library the game links
# The game is one .exe that needs no DLL beyond Windows' own, so the C and
# C++ runtimes and winpthreads are linked in (-static). The linker writes no
# time stamp, so two builds give the same bytes, and the .exe may be loaded
# anywhere in the address space and keeps data from running. Stack
# protection as on Linux; its runtime (libssp) comes with the compiler, and
# the flag given to the link brings it in.
set(kestrelle_shell_side windows)
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
add_link_options(-fstack-protector-strong -static -Wl,--no-insert-timestamp
  -Wl,--dynamicbase -Wl,--nxcompat -Wl,--high-entropy-va)
include(${CMAKE_CURRENT_LIST_DIR}/allegro.cmake)
set(allegro_target allegro_windows)
