# Builds the Windows library into PREFIX, for allegro.cmake, which holds the
# cache's lock while this runs. Run with cmake -P and:
#   CACHE_DIR       the cache folder (downloads/ and apt/ are kept there)
#   PREFIX          where the library is installed (include/, lib/)
#   CHECKSUM_FILE   "SHA256  TARBALL", the one pinned source
#   PATCHES         the patch files to apply, in order
#   TOOLCHAIN       the cross toolchain file
#   ARCHIVE_SCRIPT  tools/scripts/debian_archive.sh
#   BUILT_FROM      the compiler's version, written beside the library
# The build goes into a scratch folder that is renamed to PREFIX only once
# complete, so a stopped build leaves nothing that is used.
#
# The source comes through apt with a private configuration (its own sources
# list with a deb-src entry for this machine's Debian archive, and its own
# lists and cache under CACHE_DIR): apt checks the tarball against the
# archive's signed index, and the machine's own apt setup is only read.
cmake_minimum_required(VERSION 3.25)
foreach(name CACHE_DIR PREFIX CHECKSUM_FILE TOOLCHAIN ARCHIVE_SCRIPT)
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

file(STRINGS ${CHECKSUM_FILE} pinned LIMIT_COUNT 1)
if(NOT pinned MATCHES "^([0-9a-f]+)  +([^ ]+)$")
  message(FATAL_ERROR "${CHECKSUM_FILE}: not 'SHA256  TARBALL'")
endif()
set(sha256 ${CMAKE_MATCH_1})
set(tarball ${CMAKE_MATCH_2})

# Scratch folders of builds that were stopped: no other build runs now.
file(GLOB stopped LIST_DIRECTORIES true ${CACHE_DIR}/allegro-*.making.*)
if(stopped)
  file(REMOVE_RECURSE ${stopped})
endif()
string(RANDOM LENGTH 8 tag)
set(scratch ${PREFIX}.making.${tag})
file(MAKE_DIRECTORY ${scratch})
string(TIMESTAMP started "%s")

# --- The tarball: kept in the cache once checked -----------------------------
set(downloads ${CACHE_DIR}/downloads)
file(MAKE_DIRECTORY ${downloads})
function(verified file variable)
  set(${variable} FALSE PARENT_SCOPE)
  if(EXISTS ${file})
    file(SHA256 ${file} found)
    if(found STREQUAL sha256)
      set(${variable} TRUE PARENT_SCOPE)
    endif()
  endif()
endfunction()
verified(${downloads}/${tarball} have_tarball)
if(NOT have_tarball)
  execute_process(COMMAND sh -c ". \"$1\" && debian_archive_entry | head -n 1" sh ${ARCHIVE_SCRIPT}
    OUTPUT_VARIABLE entry OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT entry MATCHES "^([^ ]+) ([^ ]+)$")
    message(FATAL_ERROR "Windows library: no Debian archive found in this machine's apt sources")
  endif()
  set(archive ${CMAKE_MATCH_1})
  set(suite ${CMAKE_MATCH_2})
  set(apt_dir ${CACHE_DIR}/apt)
  file(MAKE_DIRECTORY ${apt_dir}/lists/partial ${apt_dir}/cache/archives/partial
    ${apt_dir}/sources.list.d)
  set(keyring /usr/share/keyrings/debian-archive-keyring.gpg)
  set(options "")
  if(EXISTS ${keyring})
    set(options "[signed-by=${keyring}] ")
  endif()
  file(WRITE ${apt_dir}/sources.list "deb-src ${options}${archive} ${suite} main\n")
  # The tarball is trusted for its pinned checksum, not for the index's
  # freshness: an index past its Valid-Until date (as Debian testing's can
  # be on a machine whose clock runs ahead) still serves.
  set(private_apt apt-get -q -o Acquire::Check-Valid-Until=false
    -o Dir::Etc::SourceList=${apt_dir}/sources.list
    -o Dir::Etc::SourceParts=${apt_dir}/sources.list.d
    -o Dir::State::Lists=${apt_dir}/lists
    -o Dir::Cache=${apt_dir}/cache)
  say("fetching the source of allegro4.4 from ${archive} ${suite}")
  run("apt-get update" ${scratch}/apt-update.log ${private_apt} update)
  set(fetch ${scratch}/fetch)
  file(MAKE_DIRECTORY ${fetch})
  # apt downloads as its own user where it can write.
  execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND id _apt RESULT_VARIABLE no_apt_user OUTPUT_QUIET ERROR_QUIET)
  if(uid STREQUAL "0" AND no_apt_user EQUAL 0)
    execute_process(COMMAND chown _apt ${fetch})
  endif()
  execute_process(COMMAND ${private_apt} source --tar-only --download-only allegro4.4
    WORKING_DIRECTORY ${fetch} INPUT_FILE /dev/null RESULT_VARIABLE status
    OUTPUT_FILE ${scratch}/apt-source.log ERROR_FILE ${scratch}/apt-source.log.err)
  verified(${fetch}/${tarball} fetched)
  if(NOT fetched)
    file(READ ${scratch}/apt-source.log.err errors)
    message(FATAL_ERROR "${errors}\nWindows library: apt gave no ${tarball} matching "
      "${CHECKSUM_FILE} (status ${status})")
  endif()
  file(RENAME ${fetch}/${tarball} ${downloads}/${tarball}.part.${tag})
  file(RENAME ${downloads}/${tarball}.part.${tag} ${downloads}/${tarball})
endif()
string(TIMESTAMP fetched_at "%s")

# --- Unpack, patch, build, install -------------------------------------------
file(MAKE_DIRECTORY ${scratch}/unpack)
file(ARCHIVE_EXTRACT INPUT ${downloads}/${tarball} DESTINATION ${scratch}/unpack)
file(GLOB top LIST_DIRECTORIES true ${scratch}/unpack/*)
list(LENGTH top count)
if(NOT count EQUAL 1 OR NOT IS_DIRECTORY ${top})
  message(FATAL_ERROR "Windows library: ${tarball} does not hold one folder")
endif()
file(RENAME ${top} ${scratch}/source)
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
file(WRITE ${scratch}/install/built-from.txt "source ${tarball}\n${patch_names}${BUILT_FROM}\n")

# Into place in one step. A folder left there without the library (made by
# hand, or half removed) gives way.
file(REMOVE_RECURSE ${PREFIX})
file(RENAME ${scratch}/install ${PREFIX})
file(REMOVE_RECURSE ${scratch})
string(TIMESTAMP done_at "%s")
math(EXPR building "${done_at} - ${fetched_at}")
math(EXPR fetching "${fetched_at} - ${started}")
say("built in ${building} s (fetching ${fetching} s): ${PREFIX}")
