# Makes what a Windows player downloads from the game as built:
#   ZIP_FILE    one folder kestrelle-VERSION/
#   SETUP_FILE  the installer (kestrelle.nsi)
#   SUMS_FILE   the SHA-256 of both, one line each as sha256sum writes them
#               ("HASH  NAME", LF), in the same folder as both
# Both hold the files the build's install rules put in one folder, with the
# game stripped. One commit gives the same bytes wherever and whenever this
# runs: every staged file is dated SOURCE_DATE_EPOCH (the last commit's, set
# by EPOCH_SCRIPT), has fixed rights, and goes into the zip in name order
# without the extra fields that would keep owners and exact times.
# Run with cmake -P and these variables (CMakeLists.txt passes them):
#   BUILD_DIR COMPONENT ZIP MAKENSIS NSIS_SCRIPT ICON VERSION COPYRIGHT
#   PUBLISHER EPOCH_SCRIPT WORK_DIR ZIP_FILE SETUP_FILE SUMS_FILE
cmake_minimum_required(VERSION 3.21)

foreach(name BUILD_DIR COMPONENT NSIS_SCRIPT ICON VERSION COPYRIGHT PUBLISHER EPOCH_SCRIPT WORK_DIR
    ZIP_FILE SETUP_FILE SUMS_FILE)
  if(NOT DEFINED ${name} OR "${${name}}" STREQUAL "")
    message(FATAL_ERROR "make_packages.cmake needs -D${name}=...")
  endif()
endforeach()
foreach(tool ZIP MAKENSIS)
  if(NOT ${tool} OR NOT EXISTS "${${tool}}")
    message(FATAL_ERROR "no ${tool}: install the packages of tools/packages/windows_package.txt "
      "and configure again")
  endif()
endforeach()

include(${EPOCH_SCRIPT})
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/reproducible_zip.cmake)
set(epoch $ENV{SOURCE_DATE_EPOCH})
set(top kestrelle-${VERSION})
set(stage_root ${WORK_DIR}/stage)
set(stage ${stage_root}/${top})
set(zip_file ${ZIP_FILE})
set(setup_file ${SETUP_FILE})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "failed (${status}): ${command}")
  endif()
endfunction()

# --- The stage ---------------------------------------------------------------
# Stripping leaves the game a fraction of its size. strip dates a PE file
# anew, at SOURCE_DATE_EPOCH when that is set, as it is here.
file(REMOVE_RECURSE ${stage_root})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --component ${COMPONENT} --prefix ${stage} --strip)

# --- The zip -----------------------------------------------------------------
reproducible_zip(${ZIP} ${stage_root} ${epoch} ${zip_file} ${WORK_DIR} entries ${top}/kestrelle.exe)

# --- The installer -----------------------------------------------------------
# The files to install and to remove, as kestrelle.nsi includes them: what
# the stage holds, so the installer always matches the zip.
set(install_lines "!macro install_files\n")
set(remove_lines "!macro remove_files\n")
set(folders "")
set(out_path "")
function(windows_path relative variable)
  string(REPLACE "/" "\\" relative "${relative}")
  if(relative STREQUAL "")
    set(${variable} "$INSTDIR" PARENT_SCOPE)
  else()
    set(${variable} "$INSTDIR\\${relative}" PARENT_SCOPE)
  endif()
endfunction()
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "^${top}/?" "" inside "${entry}")
  windows_path("${inside}" target)
  if(IS_DIRECTORY ${stage_root}/${entry})
    if(NOT inside STREQUAL "")
      list(PREPEND folders "${target}")  # the deepest first, for RMDir
    endif()
    continue()
  endif()
  get_filename_component(parent "${inside}" DIRECTORY)
  windows_path("${parent}" parent)
  if(NOT parent STREQUAL out_path)
    string(APPEND install_lines "  SetOutPath \"${parent}\"\n")
    set(out_path "${parent}")
  endif()
  string(REPLACE "$" "$$" source "${stage_root}/${entry}")
  string(APPEND install_lines "  File \"${source}\"\n")
  string(APPEND remove_lines "  Delete \"${target}\"\n")
endforeach()
foreach(folder IN LISTS folders)
  string(APPEND remove_lines "  RMDir \"${folder}\"\n")
endforeach()
string(APPEND install_lines "!macroend\n")
string(APPEND remove_lines "!macroend\n")
file(WRITE ${WORK_DIR}/files.nsh "${install_lines}${remove_lines}")

string(REGEX MATCH "^[0-9]+(\\.[0-9]+)?(\\.[0-9]+)?" numbers "${VERSION}")
string(REPLACE "." ";" version_parts "${numbers}")
list(LENGTH version_parts count)
while(count LESS 4)
  list(APPEND version_parts 0)
  math(EXPR count "${count} + 1")
endwhile()
list(JOIN version_parts "." version_quad)
file(REMOVE ${setup_file})
run(${MAKENSIS} -V2 -INPUTCHARSET UTF8
  -DVERSION=${VERSION} -DVERSION_QUAD=${version_quad} "-DCOPYRIGHT=${COPYRIGHT}" "-DPUBLISHER=${PUBLISHER}"
  -DSTAGE=${stage} -DFILES=${WORK_DIR}/files.nsh -DICON=${ICON} -DOUTFILE=${setup_file} ${NSIS_SCRIPT})

set(sums "")
foreach(download ${zip_file} ${setup_file})
  file(SHA256 ${download} sum)
  get_filename_component(name ${download} NAME)
  string(APPEND sums "${sum}  ${name}\n")
endforeach()
file(WRITE ${SUMS_FILE} "${sums}")

message(STATUS "made ${zip_file}")
message(STATUS "made ${setup_file}")
message(STATUS "made ${SUMS_FILE}")
