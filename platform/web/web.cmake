# The page: index.html, index.js and index.wasm in build/web/site. Included by the top-level
# CMakeLists.txt under emscripten's toolchain (cmake --preset web).

# Files go to the browser's storage instead of the disk.
list(FILTER CORE_SOURCES EXCLUDE REGEX "platform/files\\.cpp$")
file(GLOB WEB_HOST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)

# The 8 x 8 table is read from SDL2_gfx's header as data; the compiler must not see the rest of
# the system's include folder.
set(WEB_GENERATED ${CMAKE_BINARY_DIR}/generated)
configure_file(${FONT8X8_HEADER} ${WEB_GENERATED}/SDL2/SDL2_gfxPrimitives_font.h COPYONLY)

set(WEB_LIBRARY ${CMAKE_CURRENT_LIST_DIR}/parvenna.js)
set(WEB_PAGE ${CMAKE_CURRENT_LIST_DIR}/index.html)
add_executable(parvenna-web shell/web_main.cpp ${WEB_HOST_SOURCES} ${CORE_SOURCES} ${SOLVER_SOURCES}
  ${GOTHIC_INC})
target_include_directories(parvenna-web PRIVATE ${CMAKE_SOURCE_DIR} ${WEB_GENERATED})
# Only main catches (the halt that ends the program), so no other function of ours needs
# exception wrappers. Asyncify instruments just the calls that lead to the wait (in the poll and the delay): main's one
# wrapped call (RunParvenna, through invoke_v) unwinds; the library's std::terminate, which also
# goes through invoke_v, never waits.
set(WEB_CATCHING "-sEXCEPTION_CATCHING_ALLOWED=[main]")
set(WEB_ASYNCIFY -sASYNCIFY "-sASYNCIFY_IMPORTS=[web_wait_input,invoke_v]"
  "-sASYNCIFY_REMOVE=[std::terminate()]" -sASYNCIFY_IGNORE_INDIRECT=1 -sASYNCIFY_STACK_SIZE=65536)
# Files live in the browser's storage (files.cpp), so the runtime's file system stays out.
# Debian's emscripten has no HTML minifier.
set(WEB_RUNTIME -sENVIRONMENT=web -sFILESYSTEM=0 -sINITIAL_MEMORY=16MB -sMINIFY_HTML=0)
target_compile_options(parvenna-web PRIVATE ${WEB_CATCHING})
target_link_options(parvenna-web PRIVATE ${WEB_CATCHING} ${WEB_ASYNCIFY} ${WEB_RUNTIME}
  --js-library ${WEB_LIBRARY} --shell-file ${WEB_PAGE})
set_target_properties(parvenna-web PROPERTIES
  OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site
  LINK_DEPENDS "${WEB_LIBRARY};${WEB_PAGE}")
