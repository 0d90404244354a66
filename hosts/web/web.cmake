# The page: index.html, index.js and index.wasm for the game, verdict.js and verdict.wasm for the
# worker that answers the title's questions, and the files beside them, in build/web/site.
# Included by apps/ under emscripten's toolchain (cmake --preset web); the compile rules are in
# constraints.cmake.
set(WEB ${CMAKE_CURRENT_LIST_DIR})
set(SITE ${CMAKE_BINARY_DIR}/site)
set(WEB_LIBRARY ${WEB}/parvenna.js)
set(WEB_PAGE ${WEB}/index.html)
set(WEB_START ${WEB}/start.js)
add_executable(parvenna-web ${CMAKE_SOURCE_DIR}/apps/parvenna_web.cpp)
target_link_libraries(parvenna-web PRIVATE parvenna_shell)
parvenna_link_host(parvenna-web parvenna_host_web)
# Asyncify instruments just the calls that lead to the wait (in the poll and the delay): main's
# one wrapped call (RunParvenna, through invoke_v) unwinds; the library's std::terminate, which
# also goes through invoke_v, never waits.
set(WEB_ASYNCIFY -sASYNCIFY "-sASYNCIFY_IMPORTS=[web_wait_input,invoke_v]"
  "-sASYNCIFY_REMOVE=[std::terminate()]" -sASYNCIFY_IGNORE_INDIRECT=1 -sASYNCIFY_STACK_SIZE=65536)
# Files live in the browser's storage (files.cpp), so the runtime's file system stays out.
# Debian's emscripten has no HTML minifier.
set(WEB_RUNTIME -sENVIRONMENT=web -sFILESYSTEM=0 -sINITIAL_MEMORY=16MB -sMINIFY_HTML=0)
target_link_options(parvenna-web PRIVATE ${WEB_CATCHING} ${WEB_ASYNCIFY} ${WEB_RUNTIME}
  --js-library ${WEB_LIBRARY} --shell-file ${WEB_PAGE} --pre-js ${WEB_START})
set_target_properties(parvenna-web PROPERTIES
  OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${SITE}
  LINK_DEPENDS "${WEB_LIBRARY};${WEB_PAGE};${WEB_START}")

# The solver on its own, for the worker; its lost positions may take a hundred megabytes.
set(WEB_WORKER ${WEB}/verdict_worker.js)
add_executable(parvenna-verdict-web ${CMAKE_SOURCE_DIR}/apps/parvenna_verdict_web.cpp)
target_link_libraries(parvenna-verdict-web PRIVATE parvenna_solver)
target_link_options(parvenna-verdict-web PRIVATE --no-entry -sENVIRONMENT=worker -sFILESYSTEM=0
  -sALLOW_MEMORY_GROWTH=1 --post-js ${WEB_WORKER})
set_target_properties(parvenna-verdict-web PROPERTIES
  OUTPUT_NAME verdict SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${SITE} LINK_DEPENDS ${WEB_WORKER})

set(SITE_SOURCES ${WEB}/site.cmake ${WEB}/sw.js ${WEB}/page.css ${WEB}/manifest.webmanifest)
add_custom_command(OUTPUT ${SITE}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${WEB} -DICONS=${CMAKE_SOURCE_DIR}/packaging/icons -DSITE=${SITE}
    -P ${WEB}/site.cmake
  DEPENDS parvenna-web parvenna-verdict-web ${SITE_SOURCES} VERBATIM)
add_custom_target(parvenna-site ALL DEPENDS ${SITE}/sw.js)
