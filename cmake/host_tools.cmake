# What a cross-built platform's tests need of this machine's side of the
# harness (the sound card stand-in, the program that draws the frames the
# suites expect), built from the same sources as the Linux platform with this
# machine's compiler, in the folder host/ beside the platform's tests.
#
# host_tools(NAME TARGET...): the target NAME builds the given targets of the
# native build; host_build names its folder.
# (Through make itself where make builds, so that it shares this build's jobs.)
include(ExternalProject)
macro(host_tools name)
  set(host_build ${CMAKE_CURRENT_BINARY_DIR}/host)
  if(CMAKE_GENERATOR MATCHES "Makefiles")
    set(host_build_command $(MAKE) ${ARGN})
  else()
    set(host_build_command ${CMAKE_COMMAND} --build ${host_build} --target ${ARGN})
  endif()
  ExternalProject_Add(${name}
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${host_build}
    CMAKE_ARGS -DKESTRELLE_PLATFORM=linux -DBUILD_TESTING=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
      -DCMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}
    BUILD_COMMAND ${host_build_command}
    BUILD_ALWAYS ON
    INSTALL_COMMAND "")
  set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL OFF)
endmacro()
