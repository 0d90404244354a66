# Completes the page's site once both programs are linked: the static files beside them, and the
# service worker naming every file and a cache version made from their contents.
# Run as cmake -DSOURCE=hosts/web -DICONS=packaging/icons -DSITE=build/web/site -P site.cmake
set(STATIC_FILES page.css manifest.webmanifest)
set(ICON_SIZES 32 48 64 128 256)
foreach(name ${STATIC_FILES})
  configure_file(${SOURCE}/${name} ${SITE}/${name} COPYONLY)
endforeach()
set(served index.html index.js index.wasm verdict.js verdict.wasm ${STATIC_FILES})
foreach(size ${ICON_SIZES})
  configure_file(${ICONS}/parvenna-${size}.png ${SITE}/parvenna-${size}.png COPYONLY)
  list(APPEND served parvenna-${size}.png)
endforeach()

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
