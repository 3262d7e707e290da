# Allegro 4.4's source, the one pinned tarball every platform's library is
# built from (allegro.sha256 beside this file: "SHA256  TARBALL"). Included
# by the library builds; allegro_source() unpacks it into a folder.
#
# The tarball comes through apt with a private configuration (its own sources
# list with a deb-src entry for this machine's Debian archive, and its own
# lists and cache under the cache folder): apt checks it against the
# archive's signed index, and the machine's own apt setup is only read. Once
# checked it is kept in CACHE_DIR/downloads/. The caller holds the cache
# folder's lock.
set(allegro_checksum_file ${CMAKE_CURRENT_LIST_DIR}/allegro.sha256)
set(allegro_archive_script ${CMAKE_CURRENT_LIST_DIR}/../tools/scripts/debian_archive.sh)

# allegro_source(WHO CACHE_DIR SCRATCH SOURCE_VARIABLE): the tarball, fetched
# when the cache has no checked copy, unpacked into SCRATCH/source, whose
# path goes into SOURCE_VARIABLE and the tarball's name into
# allegro_tarball_name. WHO names the build in its messages; SCRATCH keeps
# the logs.
function(allegro_source who cache_dir scratch source_variable)
  file(STRINGS ${allegro_checksum_file} pinned LIMIT_COUNT 1)
  if(NOT pinned MATCHES "^([0-9a-f]+)  +([^ ]+)$")
    message(FATAL_ERROR "${allegro_checksum_file}: not 'SHA256  TARBALL'")
  endif()
  set(sha256 ${CMAKE_MATCH_1})
  set(tarball ${CMAKE_MATCH_2})
  set(downloads ${cache_dir}/downloads)
  file(MAKE_DIRECTORY ${downloads} ${scratch})

  set(have_tarball FALSE)
  if(EXISTS ${downloads}/${tarball})
    file(SHA256 ${downloads}/${tarball} found)
    if(found STREQUAL sha256)
      set(have_tarball TRUE)
    endif()
  endif()
  if(NOT have_tarball)
    execute_process(COMMAND sh -c ". \"$1\" && debian_archive_entry | head -n 1"
        sh ${allegro_archive_script}
      OUTPUT_VARIABLE entry OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT entry MATCHES "^([^ ]+) ([^ ]+)$")
      message(FATAL_ERROR "${who}: no Debian archive found in this machine's apt sources")
    endif()
    set(archive ${CMAKE_MATCH_1})
    set(suite ${CMAKE_MATCH_2})
    set(apt_dir ${cache_dir}/apt)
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
    message(STATUS "${who}: fetching the source of allegro4.4 from ${archive} ${suite}")
    execute_process(COMMAND ${private_apt} update RESULT_VARIABLE status
      OUTPUT_FILE ${scratch}/apt-update.log ERROR_FILE ${scratch}/apt-update.log.err)
    if(NOT status EQUAL 0)
      file(READ ${scratch}/apt-update.log.err errors)
      message(FATAL_ERROR "${errors}\n${who}: apt-get update failed (${status})")
    endif()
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
    set(found "")
    if(EXISTS ${fetch}/${tarball})
      file(SHA256 ${fetch}/${tarball} found)
    endif()
    if(NOT found STREQUAL sha256)
      file(READ ${scratch}/apt-source.log.err errors)
      message(FATAL_ERROR "${errors}\n${who}: apt gave no ${tarball} matching "
        "${allegro_checksum_file} (status ${status})")
    endif()
    string(RANDOM LENGTH 8 tag)
    file(RENAME ${fetch}/${tarball} ${downloads}/${tarball}.part.${tag})
    file(RENAME ${downloads}/${tarball}.part.${tag} ${downloads}/${tarball})
  endif()

  file(MAKE_DIRECTORY ${scratch}/unpack)
  file(ARCHIVE_EXTRACT INPUT ${downloads}/${tarball} DESTINATION ${scratch}/unpack)
  file(GLOB top LIST_DIRECTORIES true ${scratch}/unpack/*)
  list(LENGTH top count)
  if(NOT count EQUAL 1 OR NOT IS_DIRECTORY ${top})
    message(FATAL_ERROR "${who}: ${tarball} does not hold one folder")
  endif()
  file(RENAME ${top} ${scratch}/source)
  set(${source_variable} ${scratch}/source PARENT_SCOPE)
  set(allegro_tarball_name ${tarball} PARENT_SCOPE)
endfunction()
