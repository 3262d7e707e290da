# game_suites: the end-to-end suites that check the game itself (the intro
# and the title, the puzzle, the winning path and its final score, the
# tune), written once in this folder and played by every platform's build:
# on Linux, under Wine, in each browser engine. What only one platform has
# stays in that platform's own suites.
#
# add_game_suites(PREFIX ARGUMENTS...)
# add_window_suites(PREFIX ARGUMENTS...)
#
# registers each as PREFIXe2e_SUITE through add_harness_suite, with the
# ARGUMENTS given (PLATFORM, LABELS, TIMEOUT, and ENGINES, ENVIRONMENT,
# FIXTURES_REQUIRED... as that platform's suites have them). The window
# suites (Alt+F4) are played by the platforms whose game has a window of
# its own, Linux and Windows; a page has none.
include(${CMAKE_CURRENT_LIST_DIR}/../harness/harness_suites.cmake)
set(game_suites front_end puzzle winning sound failing_sound)
set(window_suites close)

function(add_game_suites prefix)
  foreach(suite ${game_suites})
    add_harness_suite(NAME ${prefix}e2e_${suite} MODULE e2e.test_${suite} ${ARGN})
  endforeach()
endfunction()

function(add_window_suites prefix)
  foreach(suite ${window_suites})
    add_harness_suite(NAME ${prefix}e2e_${suite} MODULE e2e.test_${suite} ${ARGN})
  endforeach()
endfunction()
