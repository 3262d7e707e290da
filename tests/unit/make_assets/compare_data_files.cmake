# Runs make_assets into a fresh folder and compares what it writes, byte for
# byte, with the data files kept in the repository: they are generated, never
# edited by hand.
#   -DMAKE_DATA_FILES=<program> -DOUT_DIR=<scratch folder> -DSOURCE_ROOT=<repository>
file(REMOVE_RECURSE "${OUT_DIR}")
execute_process(COMMAND "${MAKE_DATA_FILES}" "${OUT_DIR}" RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "make_assets failed: ${result}")
endif()

set(differing "")
set(data_files bmp/spritesheet.bmp bmp/font.pcx wav/bgsound.wav
  icons/64x64/kestrelle.png icons/128x128/kestrelle.png icons/256x256/kestrelle.png
  icons/kestrelle.ico)
foreach(file ${data_files})
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT_DIR}/${file}" "${SOURCE_ROOT}/${file}"
                  RESULT_VARIABLE differs)
  if(differs)
    list(APPEND differing "${file}")
  endif()
endforeach()
if(differing)
  message(FATAL_ERROR "Not what make_assets writes: ${differing}\n"
                      "Regenerate them with: cmake --build --preset full --target regenerate_data_files")
endif()
message(STATUS "All data files match make_assets: ${data_files}")
