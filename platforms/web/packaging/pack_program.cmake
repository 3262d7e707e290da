# Makes the program's files as the page downloads them, in FOLDER (the
# build folder): kestrelle.js, kestrelle.wasm and kestrelle.data, each
# gzipped as NAME.gz, so that a plain server sends no more than one that
# compresses (the page unpacks them), by zopfli, whose gzip is a twentieth
# smaller than gzip -9's. Run with cmake -P and -DFOLDER=... -DZOPFLI=...
# (CMakeLists.txt).
# Emscripten's file packager marks the data package it writes into
# kestrelle.js with a random id (used only to cache the package in the
# browser, which this game does not ask for), so two builds of one commit
# would differ: the id becomes one made from the package's own contents.
cmake_minimum_required(VERSION 3.21)
foreach(name FOLDER ZOPFLI)
  if(NOT DEFINED ${name} OR "${${name}}" STREQUAL "")
    message(FATAL_ERROR "pack_program.cmake needs -D${name}=...")
  endif()
endforeach()
file(SHA256 ${FOLDER}/kestrelle.data data_hash)
string(REGEX REPLACE "^(........)(....)(....)(....)(............).*" "\\1-\\2-\\3-\\4-\\5"
  steady_id "${data_hash}")
file(READ ${FOLDER}/kestrelle.js script)
string(REGEX REPLACE "(\"package_uuid\": *\")[^\"]*\"" "\\1${steady_id}\""
  steady_script "${script}")
if(NOT steady_script STREQUAL script)
  file(WRITE ${FOLDER}/kestrelle.js "${steady_script}")
endif()
# zopfli's gzip has no name and no time in its header: the same bytes
# every time.
foreach(file kestrelle.js kestrelle.wasm kestrelle.data)
  execute_process(COMMAND ${ZOPFLI} --gzip -c ${FOLDER}/${file}
    OUTPUT_FILE ${FOLDER}/${file}.gz RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "zopfli could not pack ${file}")
  endif()
endforeach()
