# Writes the page as a browser downloads it, OUTPUT (the build's
# index.html), from SOURCE (the page's own index.html): each of its
# scripts named in SCRIPTS (":"-separated, minified into PARTS) and its
# style sheet STYLE put in where the page names them. The first frame
# waits on them, and every file the page asks for costs a round trip on a
# phone's network; in the page they come while the program's files are
# still on their way. A script or a sheet the page does not name is an
# error: the page and the build name the same files. Run with cmake -P and
# -DSOURCE=... -DOUTPUT=... -DPARTS=... -DSCRIPTS=... -DSTYLE=...
# (CMakeLists.txt).
cmake_minimum_required(VERSION 3.21)
foreach(name SOURCE OUTPUT PARTS SCRIPTS STYLE)
  if(NOT DEFINED ${name} OR "${${name}}" STREQUAL "")
    message(FATAL_ERROR "make_page.cmake needs -D${name}=...")
  endif()
endforeach()
file(READ ${SOURCE} page)
string(REPLACE ":" ";" scripts "${SCRIPTS}")
foreach(script ${scripts})
  set(named "<script src=\"${script}\"></script>")
  string(FIND "${page}" "${named}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${SOURCE} does not name ${script} as ${named}")
  endif()
  file(READ ${PARTS}/${script} code)
  string(STRIP "${code}" code)
  string(REPLACE "${named}" "<script>${code}</script>" page "${page}")
endforeach()
set(named "<link rel=\"stylesheet\" href=\"${STYLE}\">")
string(FIND "${page}" "${named}" at)
if(at LESS 0)
  message(FATAL_ERROR "${SOURCE} does not name ${STYLE} as ${named}")
endif()
get_filename_component(style_source ${SOURCE} DIRECTORY)
file(READ ${style_source}/${STYLE} style)
# The sheet's comments and indentation left out.
string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" style "${style}")
string(REGEX REPLACE "\n[ \t\n]*" "\n" style "${style}")
string(STRIP "${style}" style)
string(REPLACE "${named}" "<style>\n${style}\n</style>" page "${page}")
file(WRITE ${OUTPUT} "${page}")
