# The page: index.html, index.js and index.wasm for the game, verdict.js and verdict.wasm for the
# worker that answers the title's questions, linked into build/web/stage with the row of buttons; site.cmake puts them
# into build/web/site under names that carry their content's hash, with the files beside them.
# Included by apps/ under emscripten's toolchain (cmake --preset web); the compile rules are in
# constraints.cmake.
set(WEB ${CMAKE_CURRENT_LIST_DIR})
set(SITE ${CMAKE_BINARY_DIR}/site)
set(STAGE ${CMAKE_BINARY_DIR}/stage)  # as linked, before site.cmake names them by their hash
set(WEB_LIBRARY ${WEB}/parvenna.js)
set(WEB_VERDICT_LIBRARY ${WEB}/verdict_page.js)
set(WEB_PAGE ${WEB}/index.html)
set(WEB_START ${WEB}/start.js)
# The two files of the page that know exceptions: the halt's throw and main's catch.
set_source_files_properties(${CMAKE_SOURCE_DIR}/pc/system.cpp DIRECTORY ${CMAKE_SOURCE_DIR}/pc
  PROPERTIES COMPILE_OPTIONS -fexceptions)
set_source_files_properties(${CMAKE_SOURCE_DIR}/apps/parvenna_web.cpp
  PROPERTIES COMPILE_OPTIONS "-fexceptions;${WEB_CATCHING}")
# Asyncify instruments just the calls that lead to the wait (in the poll and the delay): main's
# one wrapped call (RunParvenna, through invoke_v) unwinds; the library's std::terminate, which
# also goes through invoke_v, never waits.
set(WEB_WAITS web_wait_input invoke_v)
string(JOIN , WEB_WAIT_LIST ${WEB_WAITS})
set(WEB_ASYNCIFY -sASYNCIFY "-sASYNCIFY_IMPORTS=[${WEB_WAIT_LIST}]"
  "-sASYNCIFY_REMOVE=[std::terminate()]" -sASYNCIFY_IGNORE_INDIRECT=1 -sASYNCIFY_STACK_SIZE=65536)
# Files live in the browser's storage (files.cpp), so the runtime's file system stays out.
# Debian's emscripten has no HTML minifier.
set(WEB_RUNTIME -sENVIRONMENT=web -sFILESYSTEM=0 -sINITIAL_MEMORY=16MB -sMINIFY_HTML=0)

function(parvenna_page target folder)
  add_executable(${target}
    ${CMAKE_SOURCE_DIR}/apps/parvenna_web.cpp)
  target_link_libraries(${target} PRIVATE parvenna_shell)
  parvenna_link_host(${target} parvenna_host_web)
  target_link_options(${target} PRIVATE ${WEB_CATCHING} ${WEB_ASYNCIFY} ${WEB_RUNTIME} ${ARGN}
    "SHELL:--js-library ${WEB_LIBRARY}" "SHELL:--js-library ${WEB_VERDICT_LIBRARY}" --shell-file ${WEB_PAGE} --pre-js ${WEB_START})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${folder}
    LINK_DEPENDS "${WEB_LIBRARY};${WEB_VERDICT_LIBRARY};${WEB_PAGE};${WEB_START}")
endfunction()
parvenna_page(parvenna-web ${STAGE})

# The same program linked again with its function names, for check_waits.mjs: a call through a
# pointer that could reach the wait stops the build. operator new's only such call is to the new
# handler, which the program never sets.
find_program(WASM_DIS wasm-dis REQUIRED)
find_program(NODE node REQUIRED)
set(NAMED ${CMAKE_BINARY_DIR}/named)
parvenna_page(parvenna-web-named ${NAMED} --profiling-funcs)
list(TRANSFORM WEB_WAITS PREPEND --wait= OUTPUT_VARIABLE WAIT_OPTIONS)
add_custom_command(OUTPUT ${NAMED}/waits.checked
  COMMAND ${WASM_DIS} ${NAMED}/index.wasm -o ${NAMED}/index.wat
  COMMAND ${NODE} ${WEB}/check_waits.mjs ${NAMED}/index.wat ${WAIT_OPTIONS}
    "--trusted=operator new(unsigned long)"
  COMMAND ${CMAKE_COMMAND} -E touch ${NAMED}/waits.checked
  DEPENDS parvenna-web-named ${WEB}/check_waits.mjs VERBATIM)

# The solver on its own, for the worker; its lost positions may take half a gigabyte.
set(WEB_WORKER ${WEB}/verdict_worker.js)
add_executable(parvenna-verdict-web ${WEB}/verdict_worker.cpp)
target_link_libraries(parvenna-verdict-web PRIVATE parvenna_solver)
target_link_options(parvenna-verdict-web PRIVATE --no-entry -sENVIRONMENT=worker -sFILESYSTEM=0
  -sALLOW_MEMORY_GROWTH=1 --post-js ${WEB_WORKER})
set_target_properties(parvenna-verdict-web PROPERTIES
  OUTPUT_NAME verdict SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${STAGE} LINK_DEPENDS ${WEB_WORKER})

# The page's row of buttons from the game's own table (tools/page_buttons.cpp), run under node.
add_executable(parvenna-page-buttons ${CMAKE_SOURCE_DIR}/tools/page_buttons.cpp)
target_include_directories(parvenna-page-buttons PRIVATE ${CMAKE_SOURCE_DIR})
target_link_options(parvenna-page-buttons PRIVATE -sENVIRONMENT=node -sSINGLE_FILE=1)
set_target_properties(parvenna-page-buttons PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
add_custom_command(OUTPUT ${STAGE}/buttons.html
  COMMAND ${NODE} $<TARGET_FILE:parvenna-page-buttons> > ${STAGE}/buttons.html
  DEPENDS parvenna-page-buttons VERBATIM)

set(SITE_SOURCES ${WEB}/site.cmake ${WEB}/sw.js ${WEB}/page.css ${WEB}/manifest.webmanifest)
add_custom_command(OUTPUT ${SITE}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${WEB} -DICONS=${CMAKE_SOURCE_DIR}/packaging/icons -DSTAGE=${STAGE}
    -DSITE=${SITE} -DVERSION=${PROJECT_VERSION} -P ${WEB}/site.cmake
  DEPENDS parvenna-web parvenna-verdict-web ${STAGE}/buttons.html ${SITE_SOURCES} ${NAMED}/waits.checked
  VERBATIM)
add_custom_target(parvenna-site ALL DEPENDS ${SITE}/sw.js)
