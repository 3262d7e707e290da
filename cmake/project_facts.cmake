# What the game's packages, its Windows resource and installer, and the tests
# of them all say about the game, each stated here once. Included by the top
# CMakeLists.txt after project(), whose version and kestrelle_release_date
# come first.

# The AppStream component id, which the menu entry's file name repeats. The
# game has no domain of its own; example.org is reserved for examples (RFC
# 2606), so the id claims no one else's name, as the maintainer address
# already does.
set(kestrelle_app_id org.example.kestrelle)

# The holder of the copyright, its years and the licence text, read from
# LICENSE, so that every document agrees with it.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
if(NOT license_text MATCHES "\nCopyright \\(c\\) (([0-9, -]+) ([^\n]+))\n\n(.*[^\n])\n*$")
  message(FATAL_ERROR "LICENSE: no 'Copyright (c) YEAR HOLDER' line followed by the licence text")
endif()
set(kestrelle_copyright_years_and_holder "${CMAKE_MATCH_1}")
set(kestrelle_copyright_holder "${CMAKE_MATCH_3}")
set(kestrelle_license_body "${CMAKE_MATCH_4}")
set(kestrelle_copyright_line "Copyright (c) ${kestrelle_copyright_years_and_holder}")

# The release day as seconds since 1970: what every package is dated at
# outside a git checkout (source_date_epoch.cmake.in).
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C date -u +%s -d ${kestrelle_release_date}
  OUTPUT_VARIABLE kestrelle_release_epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT kestrelle_release_epoch MATCHES "^[0-9]+$")
  message(FATAL_ERROR "date cannot read the release date ${kestrelle_release_date}")
endif()

# The data files the game reads, relative to its working folder, as every
# install lays them out.
set(kestrelle_data_files bmp/spritesheet.bmp bmp/font.pcx wav/bgsound.wav)
function(install_data_files destination component)
  foreach(file IN LISTS kestrelle_data_files)
    get_filename_component(folder ${file} DIRECTORY)
    install(FILES ${PROJECT_SOURCE_DIR}/${file} DESTINATION ${destination}/${folder}
      COMPONENT ${component})
  endforeach()
endfunction()

# The icons, which make_data_files writes into icons/ beside the data
# files: a desktop menu's at each size (Linux's install), Windows' (the
# game's resource and its installer), and a home screen's for the page (the
# web build; its manifest names them too).
set(kestrelle_desktop_icons
  icons/64x64/kestrelle.png icons/128x128/kestrelle.png icons/256x256/kestrelle.png)
set(kestrelle_windows_icon icons/kestrelle.ico)
set(kestrelle_web_icons icons/180x180/kestrelle.png icons/192x192/kestrelle.png
  icons/512x512/kestrelle.png icons/192x192/kestrelle-maskable.png)
set(kestrelle_icons ${kestrelle_desktop_icons} ${kestrelle_windows_icon} ${kestrelle_web_icons})

# What a Windows player downloads.
set(kestrelle_windows_zip kestrelle-${PROJECT_VERSION}-windows-x64.zip)
set(kestrelle_windows_setup kestrelle-${PROJECT_VERSION}-setup.exe)
# Their SHA-256 sums, beside them, in the form sha256sum -c reads.
set(kestrelle_windows_sums SHA256SUMS)
# What a game site takes, and a browser player unpacks.
set(kestrelle_web_zip kestrelle-${PROJECT_VERSION}-web.zip)
