# Builds the Windows library into PREFIX, for allegro.cmake, which holds the
# cache's lock while this runs. Run with cmake -P and:
#   CACHE_DIR       the cache folder (downloads/ and apt/ are kept there)
#   PREFIX          where the library is installed (include/, lib/)
#   PATCHES         the patch files to apply, in order
#   TOOLCHAIN       the cross toolchain file
#   BUILT_FROM      the compiler's version, written beside the library
# The build goes into a scratch folder that is renamed to PREFIX only once
# complete, so a stopped build leaves nothing that is used.
#
# The source is the project's one pinned tarball (cmake/allegro_source.cmake).
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/allegro_source.cmake)
foreach(name CACHE_DIR PREFIX TOOLCHAIN)
  if(NOT DEFINED ${name} OR "${${name}}" STREQUAL "")
    message(FATAL_ERROR "build_allegro.cmake needs -D${name}=...")
  endif()
endforeach()

function(say text)
  message(STATUS "Windows library: ${text}")
endfunction()

function(run what log)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_FILE ${log} ERROR_FILE ${log}.err)
  if(NOT status EQUAL 0)
    file(READ ${log} output)
    file(READ ${log}.err errors)
    string(LENGTH "${output}" length)
    if(length GREATER 3000)
      math(EXPR start "${length} - 3000")
      string(SUBSTRING "${output}" ${start} -1 output)
    endif()
    message(FATAL_ERROR "${output}\n${errors}\nWindows library: ${what} failed (${status})")
  endif()
endfunction()

# Scratch folders of builds that were stopped: no other build runs now.
file(GLOB stopped LIST_DIRECTORIES true ${CACHE_DIR}/allegro-*.making.*)
if(stopped)
  file(REMOVE_RECURSE ${stopped})
endif()
string(RANDOM LENGTH 8 tag)
set(scratch ${PREFIX}.making.${tag})
file(MAKE_DIRECTORY ${scratch})
string(TIMESTAMP started "%s")

# --- The source: the pinned tarball, fetched once into the cache ------------
allegro_source("Windows library" ${CACHE_DIR} ${scratch} source)
string(TIMESTAMP fetched_at "%s")

# --- Patch, build, install -------------------------------------------------------
set(patch_names "")
foreach(patch IN LISTS PATCHES)
  get_filename_component(name ${patch} NAME)
  say("applying ${name}")
  run("applying ${name}" ${scratch}/patch.log
    patch -d ${scratch}/source -p1 --forward --no-backup-if-mismatch -i ${patch})
  string(APPEND patch_names "patch ${name}\n")
endforeach()
say("building (a minute or two)")
# The library's own CMake file asks for an old CMake; newer ones need the
# minimum raised, which older ones ignore.
run("configuring the library" ${scratch}/configure.log
  ${CMAKE_COMMAND} -S ${scratch}/source -B ${scratch}/build -Wno-dev
    -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}
    -DCMAKE_POLICY_VERSION_MINIMUM=3.5
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_C_FLAGS=-ffile-prefix-map=${scratch}/source=allegro
    -DCMAKE_INSTALL_PREFIX=${scratch}/install
    -DSHARED=OFF
    -DWANT_ALLEGROGL=OFF -DWANT_LOADPNG=OFF -DWANT_LOGG=OFF -DWANT_JPGALLEG=OFF
    -DWANT_EXAMPLES=OFF -DWANT_TOOLS=OFF -DWANT_TESTS=OFF -DWANT_DOCS=OFF)
run("building the library" ${scratch}/build.log ${CMAKE_COMMAND} --build ${scratch}/build -j2)
run("installing the library" ${scratch}/install.log ${CMAKE_COMMAND} --install ${scratch}/build)
if(NOT EXISTS ${scratch}/install/lib/liballeg.a)
  message(FATAL_ERROR "Windows library: no lib/liballeg.a was installed")
endif()
file(WRITE ${scratch}/install/built-from.txt "source ${allegro_tarball_name}\n${patch_names}${BUILT_FROM}\n")

# Into place in one step. A folder left there without the library (made by
# hand, or half removed) gives way.
file(REMOVE_RECURSE ${PREFIX})
file(RENAME ${scratch}/install ${PREFIX})
file(REMOVE_RECURSE ${scratch})
string(TIMESTAMP done_at "%s")
math(EXPR building "${done_at} - ${fetched_at}")
math(EXPR fetching "${fetched_at} - ${started}")
say("built in ${building} s (fetching ${fetching} s): ${PREFIX}")
