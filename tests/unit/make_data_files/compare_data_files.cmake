# Runs make_data_files into a fresh folder and compares what it writes, byte for
# byte, with the data files kept in the repository: they are generated, never
# edited by hand.
#   -DMAKE_DATA_FILES=<program> -DOUT_DIR=<scratch folder> -DSOURCE_ROOT=<repository>
#   -DGAME_DATA_FILES=<the game's data files and its icons, ":"-separated>
file(REMOVE_RECURSE "${OUT_DIR}")
execute_process(COMMAND "${MAKE_DATA_FILES}" "${OUT_DIR}" RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "make_data_files failed: ${result}")
endif()

set(differing "")
string(REPLACE ":" ";" data_files "${GAME_DATA_FILES}")
foreach(file ${data_files})
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT_DIR}/${file}" "${SOURCE_ROOT}/${file}"
                  RESULT_VARIABLE differs)
  if(differs)
    list(APPEND differing "${file}")
  endif()
endforeach()
if(differing)
  message(FATAL_ERROR "Not what make_data_files writes: ${differing}\n"
                      "Regenerate them with: cmake --build --preset full --target regenerate_data_files")
endif()
message(STATUS "All data files match make_data_files: ${data_files}")
