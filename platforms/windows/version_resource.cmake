# The Windows resource of kestrelle.exe: the game's icon (icons/kestrelle.ico,
# which tools/make_data_files writes), a version resource with the version,
# release date and copyright of cmake/project_facts.cmake, as the Debian
# package has them, and the application manifest (kestrelle.manifest.in).
enable_language(RC)
set(icon_file ${PROJECT_SOURCE_DIR}/${kestrelle_windows_icon})
set(manifest_file ${PROJECT_BINARY_DIR}/kestrelle.manifest)
configure_file(${CMAKE_CURRENT_LIST_DIR}/kestrelle.manifest.in ${manifest_file} @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/kestrelle.rc.in ${PROJECT_BINARY_DIR}/kestrelle.rc @ONLY)
target_sources(kestrelle PRIVATE ${PROJECT_BINARY_DIR}/kestrelle.rc)
set_property(SOURCE ${PROJECT_BINARY_DIR}/kestrelle.rc APPEND PROPERTY OBJECT_DEPENDS ${icon_file} ${manifest_file})
