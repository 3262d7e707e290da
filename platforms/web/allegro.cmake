# The game's library in the web build: Allegro 4.4 from the same pinned
# Debian tarball as the Windows build (cmake/allegro_source.cmake),
# with the web platform added (patches/*.patch applied, then allegro/ copied
# over the tree), built static with this build's emscripten toolchain. It is
# made here, while the web preset configures, and kept in
#   KESTRELLE_WEB_CACHE/allegro-KEY/   (/var/tmp/kestrelle-web/ unless set)
# where KEY is a hash of the tarball's checksum and its fetch, the patches, the platform's
# sources, this file and emcc's version: a change in any of them builds it
# again. A build goes into a scratch folder that is renamed into place only
# once complete, so a stopped build leaves nothing that is used.
#
# While working on the platform itself, KESTRELLE_WEB_ALLEGRO may name a
# library installed by hand instead (its include/ and lib/liballeg.a).
#
# Defines the imported target allegro_web.

set(web_dir ${CMAKE_CURRENT_LIST_DIR})
include(${PROJECT_SOURCE_DIR}/cmake/allegro_source.cmake)
set(KESTRELLE_WEB_CACHE /var/tmp/kestrelle-web CACHE PATH
  "Where the web library is built once for every web build folder")
set(web_cache ${KESTRELLE_WEB_CACHE})

# --- The key ---------------------------------------------------------------
execute_process(COMMAND ${CMAKE_C_COMPILER} --version
  OUTPUT_VARIABLE web_compiler_version RESULT_VARIABLE web_status)
if(NOT web_status EQUAL 0)
  message(FATAL_ERROR "emcc does not run: install the packages of "
    "tools/packages/web_build.txt (where node is not Debian's own, set "
    "NODE_PATH=/usr/share/nodejs)")
endif()
file(GLOB web_patches ${web_dir}/patches/*.patch)
file(GLOB_RECURSE web_platform_files RELATIVE ${web_dir}/allegro ${web_dir}/allegro/*)
list(SORT web_patches)
list(SORT web_platform_files)
set(web_key_text "${web_compiler_version}")
foreach(file IN ITEMS ${allegro_checksum_file} ${PROJECT_SOURCE_DIR}/cmake/allegro_source.cmake
    ${CMAKE_CURRENT_LIST_FILE} ${web_patches})
  file(SHA256 ${file} hash)
  string(APPEND web_key_text "${file}:${hash}\n")
endforeach()
foreach(file IN LISTS web_platform_files)
  file(SHA256 ${web_dir}/allegro/${file} hash)
  string(APPEND web_key_text "${file}:${hash}\n")
endforeach()
# A change to any of them configures again, which builds the library anew.
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${web_patches} ${allegro_checksum_file})
foreach(file IN LISTS web_platform_files)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${web_dir}/allegro/${file})
endforeach()
# Paths differ between clones; names and contents are what count.
string(REPLACE "${PROJECT_SOURCE_DIR}/" "" web_key_text "${web_key_text}")
string(SHA256 web_key "${web_key_text}")
string(SUBSTRING ${web_key} 0 16 web_key)
set(web_allegro ${web_cache}/allegro-${web_key})
set(KESTRELLE_WEB_ALLEGRO "" CACHE PATH "Allegro for the web installed by hand, in place of the one built here")
if(KESTRELLE_WEB_ALLEGRO)
  set(web_allegro ${KESTRELLE_WEB_ALLEGRO})
endif()

# --- The build, when not made yet ----------------------------------------------
function(web_step what)
  execute_process(${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    string(LENGTH "${output}" length)
    if(length GREATER 3000)
      math(EXPR from "${length} - 3000")
      string(SUBSTRING "${output}" ${from} -1 output)
    endif()
    message(FATAL_ERROR "${output}\nThe web library: ${what} failed")
  endif()
endfunction()

if(NOT EXISTS ${web_allegro}/lib/liballeg.a)
  file(MAKE_DIRECTORY ${web_cache})
  # One build at a time: a second configure waits, then finds it built.
  file(LOCK ${web_cache}/build.lock GUARD FILE TIMEOUT 1800)
endif()
if(NOT EXISTS ${web_allegro}/lib/liballeg.a)
  message(STATUS "Building Allegro for the web (a minute or two): ${web_allegro}")
  file(GLOB stale LIST_DIRECTORIES true ${web_cache}/allegro-*.part)
  if(stale)
    file(REMOVE_RECURSE ${stale})
  endif()
  set(scratch ${web_allegro}.part)
  allegro_source("The web library" ${web_cache} ${scratch} source)
  foreach(patch IN LISTS web_patches)
    get_filename_component(name ${patch} NAME)
    web_step("applying ${name}" COMMAND patch -d ${source} -p1 --quiet --forward
      --no-backup-if-mismatch -i ${patch})
  endforeach()
  file(COPY ${web_dir}/allegro/ DESTINATION ${source})

  # The library's own CMake file asks for an old CMake; newer ones need the
  # minimum raised, which older ones ignore. Built for size (-Os): the
  # blitters are C and the page downloads them.
  web_step("configuring" COMMAND ${CMAKE_COMMAND} -S ${source} -B ${scratch}/build -Wno-dev
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
    -DCMAKE_POLICY_VERSION_MINIMUM=3.5
    -DCMAKE_BUILD_TYPE=Release
    "-DCMAKE_C_FLAGS=-ffile-prefix-map=${source}=allegro"
    -DCMAKE_INSTALL_PREFIX=${scratch}/install
    -DSHARED=OFF -DWANT_MODULES=OFF
    -DWANT_ALLEGROGL=OFF -DWANT_LOADPNG=OFF -DWANT_LOGG=OFF -DWANT_JPGALLEG=OFF
    -DWANT_EXAMPLES=OFF -DWANT_TOOLS=OFF -DWANT_TESTS=OFF -DWANT_DOCS=OFF)
  web_step("building" COMMAND ${CMAKE_COMMAND} --build ${scratch}/build -j2)
  web_step("installing" COMMAND ${CMAKE_COMMAND} --install ${scratch}/build)
  if(NOT EXISTS ${scratch}/install/lib/liballeg.a)
    message(FATAL_ERROR "The web library: no lib/liballeg.a was installed")
  endif()
  file(RENAME ${scratch}/install ${web_allegro})
  file(REMOVE_RECURSE ${scratch})
endif()

add_library(allegro_web STATIC IMPORTED)
set_target_properties(allegro_web PROPERTIES
  IMPORTED_LOCATION ${web_allegro}/lib/liballeg.a
  INTERFACE_INCLUDE_DIRECTORIES ${web_allegro}/include
  INTERFACE_COMPILE_DEFINITIONS ALLEGRO_STATICLINK)
# The library's folder stays out of the debug data: the same game whatever
# the cache folder is.
add_compile_options(-ffile-prefix-map=${web_allegro}=allegro)
