# What every file of the page is compiled with; the page's program itself is linked in apps/
# (hosts/web/web.cmake).
#
# The page waits for input by unwinding and rewinding the call stack (Asyncify), which is only
# instrumented along the calls that lead to the wait: main, RunParvenna, the loops and pages,
# MousePoll, HostNextMouse, HostDelay. Two rules keep that path cheap and correct, and the build
# stops where either is broken:
# - no virtual call or call through a function pointer on the way to a wait
#   (ASYNCIFY_IGNORE_INDIRECT: such a call would not be unwound and the page would stop). The
#   program is linked a second time with its function names and check_waits.mjs fails the build
#   when any indirect call could reach a function that waits;
# - no try outside main: only main catches (the halt that ends the program), so every file is
#   compiled without exceptions, and a try anywhere does not compile, but for the two that need
#   them (pc/system.cpp throws the halt, apps/parvenna_web.cpp catches it; web.cmake).
# pc/host.h repeats these rules where a maintainer of the poll path reads them.
set(WEB_CATCHING "-sEXCEPTION_CATCHING_ALLOWED=[main]")
add_compile_options(-fno-exceptions)

# The 8 x 8 table is read from SDL2_gfx's header as data; the compiler must not see the rest of
# the system's include folder.
configure_file(${FONT8X8_HEADER} ${GENERATED}/SDL2/SDL2_gfxPrimitives_font.h COPYONLY)
