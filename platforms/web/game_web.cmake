# The game for the browser (preset web): kestrelle.js, kestrelle.wasm and
# kestrelle.data (the data files, which the game opens by the same relative
# paths as on disk), and the page index.html that runs them, all in the build
# folder. Served from any static web server, the folder is the game.

# The game's own busy loop runs unchanged: the library yields to the browser
# after each frame shown, which ASYNCIFY makes possible. Returning from main
# ends the runtime, so the library's exit routine runs (atexit) and the
# sound stops. Emscripten writes no page of its own: index.html is ours.
target_link_options(kestrelle PRIVATE
  -sASYNCIFY
  -sASYNCIFY_STACK_SIZE=16384
  -sEXIT_RUNTIME=1
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=32MB
  -sENVIRONMENT=web
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/bmp@bmp"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/wav@wav")
set_property(TARGET kestrelle APPEND PROPERTY LINK_DEPENDS
  ${PROJECT_SOURCE_DIR}/bmp ${PROJECT_SOURCE_DIR}/wav)

configure_file(${CMAKE_CURRENT_LIST_DIR}/index.html ${PROJECT_BINARY_DIR}/index.html COPYONLY)

# The web platform's own logic (key map, tap rule, timer pace), tested
# against the library built here, under node as emscripten's toolchain runs
# its programs. Node releases that fetch by themselves clash with the fetch
# of emscripten 3.1.6's output; theirs is turned off.
add_executable(web_platform_tests ${CMAKE_CURRENT_LIST_DIR}/tests/platform_logic_test.c)
target_include_directories(web_platform_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/allegro/src/web)
target_link_libraries(web_platform_tests PRIVATE allegro_web)
target_link_options(web_platform_tests PRIVATE -sENVIRONMENT=node)
add_test(NAME web_platform_logic
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --no-experimental-fetch
          $<TARGET_FILE:web_platform_tests>)
set_tests_properties(web_platform_logic PROPERTIES LABELS "web;unit" TIMEOUT 60)
