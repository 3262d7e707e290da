# harness_suites: the one way a suite that runs the real game through the
# harness is registered, on any platform, with the harness's whole
# environment. Every folder of such suites includes this file.
#
# add_harness_suite(NAME name PLATFORM linux|windows|web
#     MODULE test_module | COMMAND python-arguments... | PROGRAM program arguments...
#     LABELS label... TIMEOUT seconds
#     [GAME path] [ENGINES engine...] [PYTHON interpreter]
#     [WORKING_DIRECTORY folder]
#     [FIXTURES_SETUP name] [FIXTURES_REQUIRED name]
#     [ENVIRONMENT NAME=value...])
#
# MODULE runs `python -m unittest -v test_module` in the calling folder's
# source folder (or WORKING_DIRECTORY); COMMAND runs python with those
# arguments there; PROGRAM runs another program there (a script that runs
# the harness through KESTRELLE_PYTHON, or a target of this build, through
# its CROSSCOMPILING_EMULATOR). The suite's game is the kestrelle target's
# file unless GAME names another (the web's page). With ENGINES (the web),
# the suite is registered once per browser engine, as NAME_ENGINE with
# KESTRELLE_BROWSER=ENGINE. What a failed test leaves goes to failures/ and
# the games' scratch folders to scratch/, both in the calling folder's build
# folder. The harness's tools on this machine (the sound tap, the
# expected-frame drawer) are in the build folder KESTRELLE_TOOLS_BUILD:
# this build's, or a cross-built platform's side build (cmake/host_tools.cmake,
# host_build); where in it, settings.py says.
include(${CMAKE_CURRENT_LIST_DIR}/harness_python.cmake)

# What anything that imports the harness needs, suite or not: the
# harness's core (tests/harness) and, for a platform with a backend of its
# own (platforms/NAME/harness, which joins the same package), that
# platform's folder. This is the one place the harness's path is set.
function(harness_python_path platform out)
  set(path ${PROJECT_SOURCE_DIR}/tests)
  if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/platforms/${platform}/harness)
    string(APPEND path ":${PROJECT_SOURCE_DIR}/platforms/${platform}")
  endif()
  set(${out} ${path} PARENT_SCOPE)
endfunction()

function(add_harness_suite)
  cmake_parse_arguments(PARSE_ARGV 0 suite ""
    "NAME;PLATFORM;MODULE;TIMEOUT;GAME;PYTHON;WORKING_DIRECTORY;FIXTURES_SETUP;FIXTURES_REQUIRED"
    "COMMAND;PROGRAM;LABELS;ENGINES;ENVIRONMENT")
  if(NOT suite_NAME OR NOT suite_PLATFORM OR NOT suite_TIMEOUT OR NOT suite_LABELS)
    message(FATAL_ERROR "add_harness_suite needs NAME, PLATFORM, TIMEOUT and LABELS")
  endif()
  if(NOT suite_PYTHON)
    set(suite_PYTHON ${harness_python})
  endif()
  if(suite_MODULE)
    set(run ${suite_PYTHON} -m unittest -v ${suite_MODULE})
  elseif(suite_COMMAND)
    set(run ${suite_PYTHON} ${suite_COMMAND})
  elseif(suite_PROGRAM)
    set(run ${suite_PROGRAM})
  else()
    message(FATAL_ERROR "add_harness_suite ${suite_NAME}: MODULE, COMMAND or PROGRAM")
  endif()
  if(NOT suite_WORKING_DIRECTORY)
    set(suite_WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  if(NOT suite_GAME)
    set(suite_GAME $<TARGET_FILE:kestrelle>)
  endif()
  list(JOIN kestrelle_data_files ":" data_files)
  harness_python_path(${suite_PLATFORM} python_path)
  set(environment PYTHONPATH=${python_path} PYTHONDONTWRITEBYTECODE=1
    KESTRELLE_PLATFORM=${suite_PLATFORM}
    KESTRELLE_GAME=${suite_GAME}
    KESTRELLE_SOURCE_DIR=${PROJECT_SOURCE_DIR}
    KESTRELLE_DATA_FILES=${data_files}
    KESTRELLE_SCRATCH=${CMAKE_CURRENT_BINARY_DIR}/scratch
    KESTRELLE_ARTIFACTS=${CMAKE_CURRENT_BINARY_DIR}/failures
    KESTRELLE_PYTHON=${suite_PYTHON})
  if(host_build)
    list(APPEND environment KESTRELLE_TOOLS_BUILD=${host_build})
  else()
    list(APPEND environment KESTRELLE_TOOLS_BUILD=${PROJECT_BINARY_DIR})
  endif()
  list(APPEND environment ${suite_ENVIRONMENT})

  # One test, or one per browser engine.
  if(suite_ENGINES)
    set(names "")
    foreach(engine ${suite_ENGINES})
      list(APPEND names ${suite_NAME}_${engine})
    endforeach()
  else()
    set(names ${suite_NAME})
  endif()
  foreach(name ${names})
    set(name_environment ${environment})
    if(suite_ENGINES)
      string(REGEX REPLACE "^${suite_NAME}_" "" engine ${name})
      list(APPEND name_environment KESTRELLE_BROWSER=${engine})
    endif()
    add_test(NAME ${name} COMMAND ${run} WORKING_DIRECTORY ${suite_WORKING_DIRECTORY})
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "${name_environment}"
      TIMEOUT ${suite_TIMEOUT}
      LABELS "${suite_LABELS}")
    foreach(fixture SETUP REQUIRED)
      if(suite_FIXTURES_${fixture})
        set_tests_properties(${name} PROPERTIES FIXTURES_${fixture} ${suite_FIXTURES_${fixture}})
      endif()
    endforeach()
  endforeach()
endfunction()
