# The page: index.html, index.js and index.wasm in build/web/site. Included by apps/ under
# emscripten's toolchain (cmake --preset web); the compile rules are in constraints.cmake.
set(WEB_LIBRARY ${CMAKE_CURRENT_LIST_DIR}/parvenna.js)
set(WEB_PAGE ${CMAKE_CURRENT_LIST_DIR}/index.html)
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
  --js-library ${WEB_LIBRARY} --shell-file ${WEB_PAGE})
set_target_properties(parvenna-web PROPERTIES
  OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site
  LINK_DEPENDS "${WEB_LIBRARY};${WEB_PAGE}")
