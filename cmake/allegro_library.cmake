# The one way a platform's static Allegro 4.4 is built: from the one pinned
# source (allegro_source.cmake), with the platform's patches and the files of
# its own it lays over the tree, by this build's toolchain, at configure time.
#
# It is built once and kept in CACHE_DIR/allegro-KEY/ for every build folder
# of the platform, where KEY is a hash of what makes the library: the
# checksum file and its fetch, this file, the toolchain file, the patches and
# the overlay (by name and content), the extra configure options, and the
# compiler's version and packages. Paths inside the project are left out, so
# clones in different folders share a library. A change to any of those
# files configures again, and so gives a new key and a new library.
#
# One build at a time, under the cache folder's lock; a second configure
# waits and then finds the library built. A build goes into a scratch folder
# (allegro-KEY.making.TAG) that is renamed into place once complete, so a
# stopped build leaves nothing that is used, and the next build removes it.
#
# allegro_library(PLATFORM
#   [OVERLAY    a folder of platforms/PLATFORM/ copied over the patched tree]
#   [OPTIONS    more -D options for the library's own configure]
#   [PACKAGES   Debian packages of the toolchain beyond the compiler's own]
#   [PROPERTIES more properties of the imported target])
# defines the imported static library allegro_PLATFORM, built with the
# patches of platforms/PLATFORM/patches/ in name order, and these cache
# variables, UPPER being PLATFORM in capitals:
#   KESTRELLE_UPPER_CACHE     the cache folder (/var/tmp/kestrelle-PLATFORM),
#                             which keeps downloads/ and apt/ too
#   KESTRELLE_UPPER_LEAVE_OUT patch files to leave out, a proof aid: the
#                             library is then built without them, under a
#                             key of its own
#   KESTRELLE_UPPER_ALLEGRO   a library installed by hand (include/,
#                             lib/liballeg.a) to use instead, while working
#                             on the library itself
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/allegro_source.cmake)
set(allegro_library_script ${CMAKE_CURRENT_LIST_FILE})
set(allegro_source_script ${CMAKE_CURRENT_LIST_DIR}/allegro_source.cmake)

# Runs one step of the build; on failure shows the end of its output.
function(allegro_library_step who what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    string(LENGTH "${output}" length)
    if(length GREATER 3000)
      math(EXPR start "${length} - 3000")
      string(SUBSTRING "${output}" ${start} -1 output)
    endif()
    message(FATAL_ERROR "${output}\n${who}: ${what} failed (${status})")
  endif()
endfunction()

function(allegro_library platform)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "OVERLAY" "OPTIONS;PACKAGES;PROPERTIES")
  string(TOUPPER ${platform} upper)
  set(KESTRELLE_${upper}_CACHE /var/tmp/kestrelle-${platform} CACHE PATH
    "Where the ${platform} library is built once for every ${platform} build folder")
  set(KESTRELLE_${upper}_LEAVE_OUT "" CACHE STRING
    "Patch files of platforms/${platform}/patches to leave out of the library (a proof aid)")
  set(KESTRELLE_${upper}_ALLEGRO "" CACHE PATH
    "Allegro for ${platform} installed by hand, in place of the one built here")
  set(cache_dir ${KESTRELLE_${upper}_CACHE})
  set(leave_out ${KESTRELLE_${upper}_LEAVE_OUT})
  set(platform_dir ${PROJECT_SOURCE_DIR}/platforms/${platform})
  set(who "The ${platform} library")

  # --- What goes into the library ---------------------------------------------
  file(GLOB all_patches CONFIGURE_DEPENDS ${platform_dir}/patches/*.patch)
  list(SORT all_patches)
  foreach(name IN LISTS leave_out)
    if(NOT EXISTS ${platform_dir}/patches/${name})
      message(FATAL_ERROR "${who}: no patch ${name} to leave out")
    endif()
  endforeach()
  set(patches "")
  foreach(patch IN LISTS all_patches)
    get_filename_component(name ${patch} NAME)
    if(name IN_LIST leave_out)
      message(STATUS "${who}: leaving out ${name}")
    else()
      list(APPEND patches ${patch})
    endif()
  endforeach()
  set(overlay_files "")
  if(arg_OVERLAY)
    set(overlay ${platform_dir}/${arg_OVERLAY})
    file(GLOB_RECURSE overlay_files CONFIGURE_DEPENDS ${overlay}/*)
    list(SORT overlay_files)
  endif()

  # The compiler as its packages give it: an update of the compiler or of the
  # toolchain's other packages builds the library again.
  execute_process(COMMAND ${CMAKE_C_COMPILER} --version
    OUTPUT_VARIABLE compiler OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${who}: ${CMAKE_C_COMPILER} --version fails")
  endif()
  string(REGEX REPLACE "\n.*" "" compiler "${compiler}")
  file(REAL_PATH ${CMAKE_C_COMPILER} compiler_file)
  execute_process(COMMAND dpkg-query -S ${compiler_file}
    OUTPUT_VARIABLE compiler_package OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  string(REGEX REPLACE "[:\n].*" "" compiler_package "${compiler_package}")
  execute_process(COMMAND dpkg-query -W -f "\${Package} \${Version}\n"
      ${compiler_package} ${arg_PACKAGES}
    OUTPUT_VARIABLE packages ERROR_QUIET)

  # --- The key ----------------------------------------------------------------
  set(key_files ${allegro_checksum_file} ${allegro_source_script} ${allegro_library_script}
    ${CMAKE_TOOLCHAIN_FILE})
  set(key_text "")
  foreach(file IN LISTS key_files patches overlay_files)
    file(SHA256 ${file} hash)
    string(APPEND key_text "${file} ${hash}\n")
  endforeach()
  string(APPEND key_text "options ${arg_OPTIONS}\ncompiler ${compiler}\n${packages}")
  string(REPLACE "${PROJECT_SOURCE_DIR}/" "" key_text "${key_text}")
  string(SHA256 key "${key_text}")
  string(SUBSTRING ${key} 0 16 key)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${key_files} ${all_patches} ${overlay_files})

  set(prefix ${cache_dir}/allegro-${key})
  if(KESTRELLE_${upper}_ALLEGRO)
    set(prefix ${KESTRELLE_${upper}_ALLEGRO})
    if(NOT EXISTS ${prefix}/lib/liballeg.a)
      message(FATAL_ERROR "${who}: no lib/liballeg.a in ${prefix}")
    endif()
  elseif(NOT EXISTS ${prefix}/lib/liballeg.a)
    file(MAKE_DIRECTORY ${cache_dir})
    message(STATUS "${who}: waiting for the lock of ${cache_dir}")
    file(LOCK ${cache_dir}/library.lock GUARD FUNCTION TIMEOUT 3600 RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${who}: no lock on ${cache_dir}: ${status}")
    endif()
  endif()

  # --- The build, when the configure we waited for did not make it -------------
  if(NOT EXISTS ${prefix}/lib/liballeg.a)
    file(GLOB stopped LIST_DIRECTORIES true ${cache_dir}/allegro-*.making.*)
    if(stopped)
      file(REMOVE_RECURSE ${stopped})
    endif()
    string(RANDOM LENGTH 8 tag)
    set(scratch ${prefix}.making.${tag})
    string(TIMESTAMP started "%s")
    allegro_source("${who}" ${cache_dir} ${scratch} source)
    foreach(patch IN LISTS patches)
      get_filename_component(name ${patch} NAME)
      message(STATUS "${who}: applying ${name}")
      allegro_library_step("${who}" "applying ${name}"
        patch -d ${source} -p1 --forward --no-backup-if-mismatch -i ${patch})
    endforeach()
    if(arg_OVERLAY)
      file(COPY ${overlay}/ DESTINATION ${source})
    endif()
    message(STATUS "${who}: building (a minute or two): ${prefix}")
    # The library's own CMake file asks for an old CMake; newer ones need the
    # minimum raised, which older ones ignore.
    allegro_library_step("${who}" "configuring the library"
      ${CMAKE_COMMAND} -S ${source} -B ${scratch}/build -Wno-dev
        -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
        -DCMAKE_POLICY_VERSION_MINIMUM=3.5
        -DCMAKE_BUILD_TYPE=Release
        -DCMAKE_C_FLAGS=-ffile-prefix-map=${source}=allegro
        -DCMAKE_INSTALL_PREFIX=${scratch}/install
        -DSHARED=OFF
        -DWANT_ALLEGROGL=OFF -DWANT_LOADPNG=OFF -DWANT_LOGG=OFF -DWANT_JPGALLEG=OFF
        -DWANT_EXAMPLES=OFF -DWANT_TOOLS=OFF -DWANT_TESTS=OFF -DWANT_DOCS=OFF
        ${arg_OPTIONS})
    allegro_library_step("${who}" "building the library" ${CMAKE_COMMAND} --build ${scratch}/build -j2)
    allegro_library_step("${who}" "installing the library" ${CMAKE_COMMAND} --install ${scratch}/build)
    if(NOT EXISTS ${scratch}/install/lib/liballeg.a)
      message(FATAL_ERROR "${who}: no lib/liballeg.a was installed")
    endif()
    file(WRITE ${scratch}/install/built-from.txt "${key_text}")
    # Into place in one step. A folder left there without the library (made
    # by hand, or half removed) gives way.
    file(REMOVE_RECURSE ${prefix})
    file(RENAME ${scratch}/install ${prefix})
    file(REMOVE_RECURSE ${scratch})
    string(TIMESTAMP done "%s")
    math(EXPR seconds "${done} - ${started}")
    message(STATUS "${who}: built in ${seconds} s")
  endif()
  message(STATUS "${who}: ${prefix}")

  add_library(allegro_${platform} STATIC IMPORTED)
  set_target_properties(allegro_${platform} PROPERTIES
    IMPORTED_LOCATION ${prefix}/lib/liballeg.a
    INTERFACE_INCLUDE_DIRECTORIES ${prefix}/include
    # The library's headers then declare its functions for static linking.
    INTERFACE_COMPILE_DEFINITIONS ALLEGRO_STATICLINK
    ${arg_PROPERTIES})
  # The library's folder stays out of the debug data, as the build folders
  # do: the same game whatever the cache folder is.
  add_compile_options(-ffile-prefix-map=${prefix}=allegro)
endfunction()
