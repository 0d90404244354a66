# Completes the page's site once both programs are linked into STAGE: their files copied into SITE
# under names that carry their content's hash (the page names its script, the script its module
# and the worker's, the worker its module), so that whatever a cache holds, a page and all it
# loads come from one build, the page's row of buttons made from the game's (buttons.html); the
# static files beside them; the service worker naming every file
# and a cache version made from their contents. The files of earlier builds leave SITE.
# Run as cmake -DSOURCE=hosts/web -DICONS=packaging/icons -DSTAGE=build/web/stage
#   -DSITE=build/web/site -DVERSION=1.4.0 -P site.cmake
cmake_policy(SET CMP0057 NEW)  # IN_LIST
set(STATIC_FILES page.css manifest.webmanifest)
set(ICON_SIZES 32 48 64 128 256 512)
set(ICON_NAMES)
foreach(size ${ICON_SIZES})
  list(APPEND ICON_NAMES parvenna-${size}.png)
endforeach()
list(APPEND ICON_NAMES parvenna-maskable-512.png)
file(MAKE_DIRECTORY ${SITE})

# NAME (as base.ext) under its hash, into the variable OUT.
function(hashed_name name hash out)
  string(REGEX REPLACE "^([^.]+)\\.(.+)$" "\\1-" stem ${name})
  string(REGEX REPLACE "^[^.]+\\." "." extension ${name})
  string(SUBSTRING ${hash} 0 16 short)
  set(${out} ${stem}${short}${extension} PARENT_SCOPE)
endfunction()

function(copy_hashed name out)
  file(SHA256 ${STAGE}/${name} hash)
  hashed_name(${name} ${hash} hashed)
  configure_file(${STAGE}/${name} ${SITE}/${hashed} COPYONLY)
  set(${out} ${hashed} PARENT_SCOPE)
endfunction()

# TEXT with each quoted "FROM" named "TO"; a build that no longer names FROM stops here.
function(rename_in text from to out)
  string(FIND "${text}" "\"${from}\"" at)
  if(at LESS 0)
    message(FATAL_ERROR "site.cmake: \"${from}\" is not named where it was")
  endif()
  string(REPLACE "\"${from}\"" "\"${to}\"" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A script of the build, its references renamed and the version on its first line.
function(write_script name froms tos out)
  file(READ ${STAGE}/${name} text)
  foreach(from to IN ZIP_LISTS froms tos)
    rename_in("${text}" ${from} ${to} text)
  endforeach()
  set(text "// Parvenna ${VERSION}\n${text}")
  string(SHA256 hash "${text}")
  hashed_name(${name} ${hash} hashed)
  file(WRITE ${SITE}/${hashed} "${text}")
  set(${out} ${hashed} PARENT_SCOPE)
endfunction()

copy_hashed(verdict.wasm verdictWasm)
write_script(verdict.js "verdict.wasm" "${verdictWasm}" verdictScript)
copy_hashed(index.wasm indexWasm)
write_script(index.js "index.wasm;verdict.js" "${indexWasm};${verdictScript}" indexScript)
file(READ ${STAGE}/index.html page)
rename_in("${page}" index.js ${indexScript} page)
string(REPLACE "@PARVENNA_VERSION@" "${VERSION}" page "${page}")
file(READ ${STAGE}/buttons.html buttons)
string(STRIP "${buttons}" buttons)
string(REPLACE "@PARVENNA_BUTTONS@" "${buttons}" page "${page}")
file(WRITE ${SITE}/index.html "${page}")

foreach(name ${STATIC_FILES})
  configure_file(${SOURCE}/${name} ${SITE}/${name} COPYONLY)
endforeach()
foreach(name ${ICON_NAMES})
  configure_file(${ICONS}/${name} ${SITE}/${name} COPYONLY)
endforeach()
set(built ${indexScript} ${indexWasm} ${verdictScript} ${verdictWasm})
file(GLOB earlier ${SITE}/index*.js ${SITE}/index*.wasm ${SITE}/verdict*.js ${SITE}/verdict*.wasm)
foreach(path ${earlier})
  get_filename_component(name ${path} NAME)
  if(NOT name IN_LIST built)
    file(REMOVE ${path})
  endif()
endforeach()

set(served index.html ${built} ${STATIC_FILES} ${ICON_NAMES})
set(contents "")
set(SITE_FILES "'./'")
foreach(name ${served})
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND contents "${name} ${hash}\n")
  string(APPEND SITE_FILES ", '${name}'")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)
configure_file(${SOURCE}/sw.js ${SITE}/sw.js @ONLY)
