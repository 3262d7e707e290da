# This machine's Linux, the native build (the default of KESTRELLE_PLATFORM,
# presets game, full and those built on it): what the top CMakeLists.txt
# takes from the platform before it makes the game.
#   kestrelle_shell_side    the side of src/shell's *_SIDE.cpp files to build
#   allegro_target          the library the game links
#   kestrelle_native_tools  ON: the programs built here run on this machine,
#                           so this build makes the data-file generator and
#                           the harness's programs, and runs the suites of
#                           tests/ itself
#
# Every build of the game gets Debian's default hardening, what
# dpkg-buildflags gives with hardening=+all, so the game the tests run is the
# game that ships. Fortify needs an optimised build, and its checked calls
# would hide from the sanitizers the accesses they check: Debug builds and
# the sanitizer builds (presets asan, tsan, fuzz) go without it.
set(kestrelle_shell_side posix)
set(kestrelle_native_tools ON)
include(CheckCXXCompilerFlag)
include(CheckPIESupported)
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug" AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
  add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
endif()
check_cxx_compiler_flag(-fcf-protection has_cf_protection)
if(has_cf_protection)
  add_compile_options(-fcf-protection)
endif()
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_link_options(-Wl,-z,relro -Wl,-z,now)

# The library: Debian's liballegro4-dev, found through pkg-config.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ALLEGRO REQUIRED IMPORTED_TARGET allegro)
set(allegro_target PkgConfig::ALLEGRO)
