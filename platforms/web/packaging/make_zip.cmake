# Makes what a game site takes for an HTML5 game, and what a player unpacks
# to play from any static web server: kestrelle-VERSION-web.zip, with
# index.html at its root beside the code and the data package. One commit
# gives the same bytes wherever and whenever this runs (reproducible_zip).
# Run with cmake -P and these variables (CMakeLists.txt passes them):
#   BUILD_DIR OFFLINE_FILES (the page's files and the game's, all that the
#   offline worker keeps, ":"-separated) ZIP LICENSE EPOCH_SCRIPT WORK_DIR
#   ZIP_FILE
cmake_minimum_required(VERSION 3.21)
foreach(name BUILD_DIR OFFLINE_FILES LICENSE EPOCH_SCRIPT WORK_DIR ZIP_FILE)
  if(NOT DEFINED ${name} OR "${${name}}" STREQUAL "")
    message(FATAL_ERROR "make_zip.cmake needs -D${name}=...")
  endif()
endforeach()
if(NOT ZIP OR NOT EXISTS "${ZIP}")
  message(FATAL_ERROR "no zip: install the packages of tools/packages/web_build.txt and configure again")
endif()
include(${EPOCH_SCRIPT})
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/reproducible_zip.cmake)

set(stage ${WORK_DIR}/stage)
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage})
string(REPLACE ":" ";" zipped "${OFFLINE_FILES}")
foreach(file ${zipped})
  get_filename_component(folder ${stage}/${file} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(COPY_FILE ${BUILD_DIR}/${file} ${stage}/${file})
endforeach()
file(COPY_FILE ${LICENSE} ${stage}/LICENSE.txt)

# The offline worker names the zip's own files.
set(FOLDER ${stage})
set(FILES ${OFFLINE_FILES})
include(${CMAKE_CURRENT_LIST_DIR}/make_service_worker.cmake)
reproducible_zip(${ZIP} ${stage} $ENV{SOURCE_DATE_EPOCH} ${ZIP_FILE} ${WORK_DIR} entries)
message(STATUS "made ${ZIP_FILE}")
