# One zip from one folder, the same bytes wherever and whenever it is made:
# every entry dated at the epoch given, with fixed rights (the executables
# named get the execute bits), added in name order without the extra fields
# that would keep owners and exact times. For scripts run with cmake -P.
#
#   reproducible_zip(ZIP STAGE_ROOT EPOCH ZIP_FILE WORK_DIR ENTRIES_VAR [EXECUTABLE...])
#
# ZIP is the zip program; ENTRIES_VAR receives the entries zipped, relative
# to STAGE_ROOT, in name order (folders included).
function(reproducible_zip zip stage_root epoch zip_file work_dir entries_var)
  set(executables ${ARGN})
  file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${stage_root} ${stage_root}/*)
  list(SORT entries)
  set(dated "")
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY ${stage_root}/${entry})
      file(CHMOD ${stage_root}/${entry} DIRECTORY_PERMISSIONS
        OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    elseif(entry IN_LIST executables)
      file(CHMOD ${stage_root}/${entry} FILE_PERMISSIONS
        OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    else()
      file(CHMOD ${stage_root}/${entry} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endif()
    list(APPEND dated ${stage_root}/${entry})
  endforeach()
  execute_process(COMMAND touch -h -d @${epoch} ${dated} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "touch failed (${status}) in ${stage_root}")
  endif()

  # zip adds to an archive that is there: start afresh. Its entries are
  # dated in local time, so the zone is fixed; -X leaves out owners and Unix
  # times.
  file(REMOVE ${zip_file})
  list(JOIN entries "\n" entry_lines)
  file(WRITE ${work_dir}/zip_entries "${entry_lines}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC LC_ALL=C ${zip} -X -9 -q ${zip_file} -@
    INPUT_FILE ${work_dir}/zip_entries WORKING_DIRECTORY ${stage_root} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "zip failed (${status})")
  endif()
  set(${entries_var} ${entries} PARENT_SCOPE)
endfunction()
