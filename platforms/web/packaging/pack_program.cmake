# Makes the program's files as the page downloads them, in FOLDER (the
# build folder): kestrelle.js, kestrelle.wasm and kestrelle.data, each
# gzipped as NAME.gz, so that a plain server sends no more than one that
# compresses (the page unpacks them), by zopfli, whose gzip is a twentieth
# smaller than gzip -9's; the script minified first by terser (emscripten
# leaves its local names long), into kestrelle.min.js. Run with cmake -P and
# -DFOLDER=... -DZOPFLI=... -DTERSER=... (CMakeLists.txt).
# Emscripten's file packager marks the data package it writes into
# kestrelle.js with a random id (used only to cache the package in the
# browser, which this game does not ask for), so two builds of one commit
# would differ: the id becomes one made from the package's own contents.
cmake_minimum_required(VERSION 3.21)
foreach(name FOLDER ZOPFLI TERSER)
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
execute_process(COMMAND ${TERSER} ${FOLDER}/kestrelle.js --compress --mangle
  --output ${FOLDER}/kestrelle.min.js RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "terser could not minify kestrelle.js")
endif()
# zopfli's gzip has no name and no time in its header: the same bytes
# every time.
foreach(file kestrelle.js kestrelle.wasm kestrelle.data)
  set(source ${file})
  if(file STREQUAL kestrelle.js)
    set(source kestrelle.min.js)
  endif()
  execute_process(COMMAND ${ZOPFLI} --gzip -c ${FOLDER}/${source}
    OUTPUT_FILE ${FOLDER}/${file}.gz RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "zopfli could not pack ${file}")
  endif()
endforeach()
