# The Windows resource of kestrelle.exe: the game's icon (icons/kestrelle.ico,
# which tools/make_assets writes) and a version resource whose version and
# date are those of project() and kestrelle_release_date, as the Debian
# package's are. The copyright line is read from LICENSE.
enable_language(RC)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
if(NOT license_text MATCHES "\nCopyright \\(c\\) ([^\n]+)\n")
  message(FATAL_ERROR "LICENSE: no 'Copyright (c) YEAR HOLDER' line")
endif()
set(copyright_holder "${CMAKE_MATCH_1}")
set(icon_file ${PROJECT_SOURCE_DIR}/icons/kestrelle.ico)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
configure_file(${CMAKE_CURRENT_LIST_DIR}/kestrelle.rc.in ${PROJECT_BINARY_DIR}/kestrelle.rc @ONLY)
target_sources(kestrelle PRIVATE ${PROJECT_BINARY_DIR}/kestrelle.rc)
set_property(SOURCE ${PROJECT_BINARY_DIR}/kestrelle.rc APPEND PROPERTY OBJECT_DEPENDS ${icon_file})
