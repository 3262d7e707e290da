# 64-bit Windows, cross-built with mingw-w64 (presets windows and
# windows-full, which name this folder in KESTRELLE_PLATFORM): what the top
# CMakeLists.txt takes from the platform before it makes the game.
#   kestrelle_shell_side    the side of src/shell's *_SIDE.cpp files to build
#   allegro_target          the library the game links
#   kestrelle_native_tools  OFF: the programs built here run under Wine, so the
#                           data-file generator and the harness's programs
#                           come from a side build (cmake/host_tools.cmake)
# The game is one .exe that needs no DLL beyond Windows' own, so the C and
# C++ runtimes and winpthreads are linked in (-static). The linker writes no
# time stamp, so two builds give the same bytes, and the .exe may be loaded
# anywhere in the address space and keeps data from running. Stack
# protection as on Linux; its runtime (libssp) comes with the compiler, and
# the flag given to the link brings it in.
set(kestrelle_shell_side windows)
set(kestrelle_native_tools OFF)
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
add_link_options(-fstack-protector-strong -static -Wl,--no-insert-timestamp
  -Wl,--dynamicbase -Wl,--nxcompat -Wl,--high-entropy-va)

# The library, allegro_windows (cmake/allegro_library.cmake, in the cache
# folder KESTRELLE_WINDOWS_CACHE): Allegro with the patches of patches/,
# built with this build's toolchain (x86_64-w64-mingw32.cmake). As a proof
# aid, KESTRELLE_WINDOWS_LEAVE_OUT may name patch files to leave out (e.g.
# 0004-window-thread-messages-without-blocking.patch), to show that a test
# catches their absence.
include(${PROJECT_SOURCE_DIR}/cmake/allegro_library.cmake)
allegro_library(windows
  PACKAGES binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
  # What the library calls of Windows: windows, drawing, files, COM,
  # DirectInput, DirectDraw, the multimedia timer and DirectSound.
  PROPERTIES INTERFACE_LINK_LIBRARIES "kernel32;user32;gdi32;comdlg32;ole32;dinput;ddraw;dxguid;winmm;dsound")
set(allegro_target allegro_windows)
