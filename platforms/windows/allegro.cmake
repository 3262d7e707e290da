# The game's library in the Windows build: Allegro 4.4 as
# tools/scripts/windows_library.sh builds it (static, patched), in the folder
# that script prints, which tools/scripts/build_windows.sh passes to the
# presets windows and windows-full in the environment variable
# KESTRELLE_WINDOWS_ALLEGRO. The folder is kept in the cache, so a later
# configure without it (or CMake's own re-run) keeps the library.
set(KESTRELLE_WINDOWS_ALLEGRO "" CACHE PATH
  "Allegro for Windows, as tools/scripts/windows_library.sh installs it")
if(NOT "$ENV{KESTRELLE_WINDOWS_ALLEGRO}" STREQUAL "")
  set(KESTRELLE_WINDOWS_ALLEGRO "$ENV{KESTRELLE_WINDOWS_ALLEGRO}" CACHE PATH
    "Allegro for Windows, as tools/scripts/windows_library.sh installs it" FORCE)
endif()
if(NOT EXISTS "${KESTRELLE_WINDOWS_ALLEGRO}/lib/liballeg.a")
  message(FATAL_ERROR "No Allegro for Windows in '${KESTRELLE_WINDOWS_ALLEGRO}': "
    "build with tools/scripts/build_windows.sh, which makes it and passes it in")
endif()
add_library(allegro_windows STATIC IMPORTED)
set_target_properties(allegro_windows PROPERTIES
  IMPORTED_LOCATION "${KESTRELLE_WINDOWS_ALLEGRO}/lib/liballeg.a"
  INTERFACE_INCLUDE_DIRECTORIES "${KESTRELLE_WINDOWS_ALLEGRO}/include"
  # The library's headers then declare its functions for static linking.
  INTERFACE_COMPILE_DEFINITIONS ALLEGRO_STATICLINK
  # What the library calls of Windows: windows, drawing, files, COM,
  # DirectInput, DirectDraw, the multimedia timer and DirectSound.
  INTERFACE_LINK_LIBRARIES "kernel32;user32;gdi32;comdlg32;ole32;dinput;ddraw;dxguid;winmm;dsound")
# The library's folder stays out of the debug data, as the build folders do:
# the same game whatever the cache folder is.
add_compile_options(-ffile-prefix-map=${KESTRELLE_WINDOWS_ALLEGRO}=allegro)
