# harness_python: the Python that runs the harness, for every folder whose
# tests use it. The interpreter itself, not a launcher in front of it (a
# version manager's shim can take seconds to start on a busy machine).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
execute_process(COMMAND ${Python3_EXECUTABLE} -c "import sys; print(sys.executable)"
  OUTPUT_VARIABLE harness_python OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT harness_python)
  set(harness_python ${Python3_EXECUTABLE})
endif()
