# Writes FOLDER/service_worker.js, the worker that keeps one version of the
# game for play without a network (service_worker.js.in): the page's files
# FILES (":"-separated, relative to FOLDER), each with its SHA-256, and the
# version they make together, so that any change to any file makes another
# worker. Run with cmake -P and -DFOLDER=... -DFILES=..., or included by
# make_zip.cmake with both set.
cmake_minimum_required(VERSION 3.21)
foreach(name FOLDER FILES)
  if(NOT DEFINED ${name} OR "${${name}}" STREQUAL "")
    message(FATAL_ERROR "make_service_worker.cmake needs -D${name}=...")
  endif()
endforeach()
string(REPLACE ":" ";" offline_files "${FILES}")
set(files "")
set(hashes "")
foreach(file ${offline_files})
  file(SHA256 ${FOLDER}/${file} hash)
  string(APPEND files "  '${file}': '${hash}',\n")
  string(APPEND hashes "${file} ${hash}\n")
endforeach()
string(REGEX REPLACE ",\n$" "" files "${files}")
string(SHA256 version "${hashes}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/../service_worker.js.in ${FOLDER}/service_worker.js
  @ONLY NEWLINE_STYLE UNIX)
