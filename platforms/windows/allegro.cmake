# The game's library in the Windows build: Allegro 4.4 from Debian's
# archive (the tarball of cmake/allegro.sha256), with the project's patches
# (patches/*.patch), built static with this build's toolchain at configure
# time by build_allegro.cmake.
#
# It is built once and reused by every Windows build folder, in
#   KESTRELLE_WINDOWS_CACHE/allegro-KEY/
# where KEY is a hash of the checksum file and its fetch, the patches, the
# toolchain file, this file and build_allegro.cmake, and the cross compiler's version: a
# change in any of them builds it again. One build at a time under a lock in
# the cache folder; a second configure waits and then finds it built.
#
# As a proof aid, KESTRELLE_WINDOWS_LEAVE_OUT names patch files to leave out
# (e.g. 0004-window-thread-messages-without-blocking.patch): the library is
# then built without them, under a key of its own.
set(KESTRELLE_WINDOWS_CACHE /var/tmp/kestrelle-windows CACHE PATH
  "Where the Windows library is built once for every Windows build folder")
set(KESTRELLE_WINDOWS_LEAVE_OUT "" CACHE STRING
  "Patch files of platforms/windows/patches to leave out of the library (a proof aid)")

set(allegro_checksum_file ${PROJECT_SOURCE_DIR}/cmake/allegro.sha256)
set(allegro_source_script ${PROJECT_SOURCE_DIR}/cmake/allegro_source.cmake)
set(allegro_build_script ${CMAKE_CURRENT_LIST_DIR}/build_allegro.cmake)
file(GLOB allegro_patch_files ${CMAKE_CURRENT_LIST_DIR}/patches/*.patch)
list(SORT allegro_patch_files)
set(allegro_patches "")
foreach(patch IN LISTS allegro_patch_files)
  get_filename_component(name ${patch} NAME)
  if(name IN_LIST KESTRELLE_WINDOWS_LEAVE_OUT)
    message(STATUS "Windows library: leaving out ${name}")
  else()
    list(APPEND allegro_patches ${patch})
  endif()
endforeach()
foreach(name IN LISTS KESTRELLE_WINDOWS_LEAVE_OUT)
  if(NOT EXISTS ${CMAKE_CURRENT_LIST_DIR}/patches/${name})
    message(FATAL_ERROR "KESTRELLE_WINDOWS_LEAVE_OUT: no patch ${name}")
  endif()
endforeach()

# The cross compiler as its packages give it: an update of GCC, binutils or
# the Windows headers builds the library again.
execute_process(COMMAND ${CMAKE_C_COMPILER} --version
  OUTPUT_VARIABLE compiler_version OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX REPLACE "\n.*" "" compiler_version "${compiler_version}")
file(REAL_PATH ${CMAKE_C_COMPILER} compiler_file)
execute_process(COMMAND dpkg-query -S ${compiler_file}
  OUTPUT_VARIABLE compiler_package OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
string(REGEX REPLACE ":.*" "" compiler_package "${compiler_package}")
execute_process(COMMAND dpkg-query -W -f "\${Package} \${Version}\n"
    ${compiler_package} binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
  OUTPUT_VARIABLE compiler_packages ERROR_QUIET)
string(APPEND compiler_version "\n${compiler_packages}")

set(key_text "")
foreach(file ${allegro_checksum_file} ${allegro_source_script} ${CMAKE_TOOLCHAIN_FILE} ${CMAKE_CURRENT_LIST_FILE}
    ${allegro_build_script})
  file(READ ${file} content)
  string(APPEND key_text "${content}")
endforeach()
foreach(patch IN LISTS allegro_patches)
  get_filename_component(name ${patch} NAME)
  file(READ ${patch} content)
  string(APPEND key_text "${name}\n${content}")
endforeach()
string(APPEND key_text "${compiler_version}")
string(SHA256 key "${key_text}")
string(SUBSTRING ${key} 0 16 key)
set(allegro_prefix ${KESTRELLE_WINDOWS_CACHE}/allegro-${key})

if(NOT EXISTS ${allegro_prefix}/lib/liballeg.a)
  file(MAKE_DIRECTORY ${KESTRELLE_WINDOWS_CACHE})
  message(STATUS "Windows library: waiting for the lock of ${KESTRELLE_WINDOWS_CACHE}")
  file(LOCK ${KESTRELLE_WINDOWS_CACHE}/library.lock GUARD FILE TIMEOUT 3600
    RESULT_VARIABLE lock_status)
  if(NOT lock_status EQUAL 0)
    message(FATAL_ERROR "Windows library: no lock on ${KESTRELLE_WINDOWS_CACHE}: ${lock_status}")
  endif()
  # Made by the configure we waited for, or else made now.
  if(NOT EXISTS ${allegro_prefix}/lib/liballeg.a)
    list(JOIN allegro_patches ";" patch_list)
    execute_process(COMMAND ${CMAKE_COMMAND}
        -DCACHE_DIR=${KESTRELLE_WINDOWS_CACHE}
        -DPREFIX=${allegro_prefix}
        "-DPATCHES=${patch_list}"
        -DTOOLCHAIN=${CMAKE_TOOLCHAIN_FILE}
        "-DBUILT_FROM=${compiler_version}"
        -P ${allegro_build_script}
      RESULT_VARIABLE build_status)
    if(NOT build_status EQUAL 0)
      message(FATAL_ERROR "Windows library: the build failed (above)")
    endif()
  endif()
  file(LOCK ${KESTRELLE_WINDOWS_CACHE}/library.lock RELEASE)
endif()
message(STATUS "Windows library: ${allegro_prefix}")

add_library(allegro_windows STATIC IMPORTED)
set_target_properties(allegro_windows PROPERTIES
  IMPORTED_LOCATION "${allegro_prefix}/lib/liballeg.a"
  INTERFACE_INCLUDE_DIRECTORIES "${allegro_prefix}/include"
  # The library's headers then declare its functions for static linking.
  INTERFACE_COMPILE_DEFINITIONS ALLEGRO_STATICLINK
  # What the library calls of Windows: windows, drawing, files, COM,
  # DirectInput, DirectDraw, the multimedia timer and DirectSound.
  INTERFACE_LINK_LIBRARIES "kernel32;user32;gdi32;comdlg32;ole32;dinput;ddraw;dxguid;winmm;dsound")
# The library's folder stays out of the debug data, as the build folders do:
# the same game whatever the cache folder is.
add_compile_options(-ffile-prefix-map=${allegro_prefix}=allegro)
