#!/usr/bin/env python3
"""The include check on tiny trees: each way of writing an include is seen, and the hosts'
layout, with the shared native host and the searches behind solver/host_search.h, passes.
Usage: include_graph_test.py"""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import include_graph  # noqa: E402

# Headers each fixture tree has, empty.
headers = ["pc/host.h", "pc/files.h", "pc/speaker.h", "game/records.h", "display/x11.h",
           "shell/verdict.h", "shell/known_verdicts.h", "shell/settings.h", "solver/solver.h",
           "solver/host_search.h",
           "hosts/web/page.h", "hosts/native/files.h", "hosts/common/png.h"]

# Both layouts of the hosts, with the includes each file has there.
layout = {
    "pc/font8x8.cpp": '#include "font8x8_data.inc"\n',
    "pc/gothic.cpp": '#include "gothic_data.inc"\n',
    "shell/verdict.cpp": '#include "shell/verdict.h"\n#include "solver/solver.h"\n',
    "hosts/sdl/host.cpp": '#include <SDL.h>\n#include "pc/host.h"\n#include "../common/png.h"\n',
    "hosts/sdl/x11.cpp": '#include <SDL_syswm.h>\n#include "hosts/native/files.h"\n',
    "hosts/script/dumps.cpp": '#include "hosts/native/files.h"\n#include "hosts/common/png.h"\n',
    "hosts/native/files.cpp": '#include "pc/files.h"\n',
    "hosts/native/search.cpp": '#include "solver/host_search.h"\n#include "pc/host.h"\n'
                               '#include "solver/solver.h"\n',
    "hosts/web/search.cpp": '#include "hosts/web/page.h"\n#include "solver/host_search.h"\n',
    "hosts/web/parvenna_verdict_web.cpp": '#include <emscripten.h>\n#include "solver/solver.h"\n',
    "hosts/web/input.cpp": "#include <emscripten.h>\n",
    "apps/parvenna_verdict_web.cpp": "#include <emscripten.h>\n#include <solver/solver.h>\n",
    "apps/web_verdict.cpp": '#include "hosts/web/page.h"\n#include "shell/verdict.h"\n',
}

# One file added to the tree, and the words of the fault it must bring.
faults = [
    ("angle brackets", "pc/a.cpp", "#include <shell/settings.h>\n", "pc/a includes shell/settings"),
    ("through ../", "game/a.cpp", '#include "../shell/settings.h"\n', "game/a includes shell/settings"),
    ("far through ../", "hosts/sdl/a.cpp", '#include "../../shell/settings.h"\n',
     "hosts/sdl/a includes shell/settings"),
    ("digit in the name", "pc/a.cpp", '#include "display/x11.h"\n', "pc/a includes display/x11"),
    ("spaced directive", "pc/a.cpp", '  #  include   "game/records.h"\n', "pc/a includes game/records"),
    ("no such header", "game/a.cpp", '#include "game/missing.h"\n', "game/a includes game/missing.h"),
    ("circle", "game/b2.h", '#include <game/records.h>\n', "circle: game/b2 -> game/records -> game/b2"),
    ("SDL in pc", "pc/a.cpp", "#include <SDL.h>\n", "SDL's SDL.h outside"),
    ("SDL in a shared host", "hosts/common/a.cpp", "#include <SDL2/SDL_syswm.h>\n", "SDL's SDL2/SDL_syswm.h"),
    ("SDL2_gfx in the game", "game/a.cpp", "#include <SDL2/SDL2_gfxPrimitives.h>\n",
     "SDL's SDL2/SDL2_gfxPrimitives.h outside"),
    ("SDL2_gfx's font in pc", "pc/a.cpp", "#include <SDL2/SDL2_gfxPrimitives_font.h>\n",
     "SDL's SDL2/SDL2_gfxPrimitives_font.h outside"),
    ("SDL_ttf beside the game", "display/a.cpp", '#include "SDL_ttf.h"\n', "SDL's SDL_ttf.h outside"),
    ("emscripten in the shell", "shell/a.cpp", "#include <emscripten/html5.h>\n", "emscripten's"),
    ("emscripten in the window", "hosts/sdl/a.cpp", "#include <emscripten.h>\n", "emscripten's"),
    ("shell in a host", "hosts/native/files2.cpp", '#include "shell/settings.h"\n',
     "hosts/native/files2 includes shell/settings"),
    ("shell in the window's search", "hosts/native/search.cpp",
     '#include "solver/host_search.h"\n#include "shell/known_verdicts.h"\n',
     "hosts/native/search includes shell/known_verdicts"),
    ("shell in the page's search", "hosts/web/verdict.cpp", '#include "shell/verdict.h"\n',
     "hosts/web/verdict includes shell/verdict"),
    ("game in a verdict", "hosts/web/verdict_page.cpp", '#include "game/records.h"\n',
     "hosts/web/verdict_page includes game/records"),
    ("native in the page", "hosts/web/files.cpp", '#include "hosts/native/files.h"\n',
     "hosts/web/files includes hosts/native/files"),
    ("another host", "hosts/script/a.cpp", '#include "hosts/web/page.h"\n',
     "hosts/script/a includes hosts/web/page"),
]


def tree(files):
    folder = tempfile.TemporaryDirectory()
    for name, text in files.items():
        path = pathlib.Path(folder.name) / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
    return folder


class IncludeGraph(unittest.TestCase):
    def faults_of(self, extra):
        files = {h: "" for h in headers} | layout | extra
        with tree(files) as root:
            return include_graph.check(root)[1]

    def test_both_layouts_pass(self):
        self.assertEqual(self.faults_of({}), [])

    def test_the_floors_follow_the_includes(self):
        files = {h: "" for h in headers} | layout
        with tree(files) as root:
            graph = include_graph.check(root)[0]
        self.assertEqual(include_graph.floors(graph), [
            "2  apps/",
            "1  hosts/  shell/",
            "0  display/  game/ (records)  pc/  solver/",
        ])

    def test_a_guide_that_draws_other_floors_is_a_fault(self):
        files = {h: "" for h in headers} | layout | {"docs/ARCHITECTURE.md": "```\n0  pc/\n```\n"}
        with tree(files) as root:
            found = include_graph.check(root)[1]
        self.assertTrue(any("does not draw the layers" in f for f in found), found)

    def test_each_fault_is_seen(self):
        for case, name, text, words in faults:
            extra = {name: text}
            if case == "circle":
                extra["game/records.h"] = '#include "b2.h"\n'
            with self.subTest(case):
                found = self.faults_of(extra)
                self.assertTrue(any(words in f for f in found), found)


if __name__ == "__main__":
    unittest.main()
