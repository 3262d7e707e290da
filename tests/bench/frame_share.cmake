# frame_share: the benchmarks' plain-clock measure of each frame against its
# bare replay (frame_share.cpp), with the frames it measures, as one
# program. The native build makes it (tests/bench/CMakeLists.txt), and the
# web build for node, with and without ASYNCIFY
# (platforms/web/tests/CMakeLists.txt); platforms/web/bench/bench_web.sh runs them
# side by side.
#
# add_frame_share(TARGET) makes the program TARGET; the caller adds its
# platform's link options.
set(frame_share_sources
  ${CMAKE_CURRENT_LIST_DIR}/frame_share.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bare_frames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene_frames.cpp)

function(add_frame_share target)
  add_executable(${target} ${frame_share_sources})
  target_link_libraries(${target} PRIVATE kestrelle_test_support)
endfunction()
