#!/usr/bin/env python3
"""The include graph of the program's sources runs one way and has no circle.

A source and its header count as one unit. Each folder sits on a level and includes only from
its own level or below: pc/, then the records and rules of game/, display/, the rules of game/
that redraw, play/, shell/; solver/ only itself; tools/ and apps/ anything. A host knows pc/,
hosts/common/ and its own folder, the window and the runner also hosts/native/, and solver/,
which knows nothing of the project (the title's searches, behind solver/host_search.h); never
shell/. SDL's headers, SDL2_gfx's among them, appear only under hosts/sdl/, emscripten's only
under hosts/web/ and in the page's own programs (apps/*_web.cpp).

The guide (docs/ARCHITECTURE.md) must draw the house as floors() does from this graph.

Every include counts, written with quotes or angle brackets, beside the file, through ../ or
from the root: one that names a file of the tree is an edge, a quoted one that names none is a
fault (but the generated .inc tables of the build folder).
Usage: include_graph.py SOURCE_ROOT
"""
import os
import pathlib
import re
import sys

folders = ["pc", "game", "display", "play", "shell", "solver", "hosts", "tools", "apps"]
suffixes = (".cpp", ".cc", ".c", ".h", ".hpp")
redrawing = {"game/beep", "game/foundation", "game/stock"}
levels = {"pc": 0, "records": 1, "display": 2, "rules": 3, "play": 4, "shell": 5}
include = re.compile(r'\s*#\s*include\s*([<"])([^">]+)[">]')
sdl = re.compile(r"SDL2/.*|SDL\w*\.h")
emscripten = re.compile(r"emscripten(\.h|/)")
native_hosts = ("sdl", "script")  # the hosts that share hosts/native/


def level_of(unit):
    top = unit.split("/")[0]
    if top == "game":
        return levels["rules"] if unit in redrawing else levels["records"]
    return levels.get(top)


def host_allowed(unit, included):
    host, other = unit.split("/")[1], included.split("/")
    if other[0] == "pc":
        return True
    if other[0] == "hosts":
        return other[1] in ("common", host) or (other[1] == "native" and host in native_hosts)
    return other[0] == "solver"


def allowed(unit, included):
    top, other = unit.split("/")[0], included.split("/")[0]
    if top in ("apps", "tools"):
        return True
    if top == "hosts":
        return host_allowed(unit, included)
    if top == "solver" or other == "solver":
        return other == "solver" and top in ("solver", "shell")
    if other in ("hosts", "apps", "tools"):
        return False
    return level_of(included) <= level_of(unit)


def system_faults(unit, name):
    if sdl.fullmatch(name) and not unit.startswith("hosts/sdl/"):
        return [f"{unit} includes SDL's {name} outside hosts/sdl"]
    page_program = unit.startswith("apps/") and unit.endswith("_web")
    if emscripten.match(name) and not (unit.startswith("hosts/web/") or page_program):
        return [f"{unit} includes emscripten's {name} outside hosts/web"]
    return []


def resolve(root, path, quoted, name):
    """The included file as a path from the root, or None when the tree has no such file."""
    places = [path.parent, root] if quoted else [root]
    for place in places:
        found = pathlib.Path(os.path.normpath(place / name))
        if found.is_file() and root in found.parents:
            return found.relative_to(root)
    return None


def read_graph(root):
    root = pathlib.Path(os.path.abspath(root))
    graph, faults = {}, []
    for folder in folders:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in suffixes:
                continue
            unit = path.relative_to(root).with_suffix("").as_posix()
            edges = graph.setdefault(unit, set())
            for line in path.read_text(errors="replace").splitlines():
                match = include.match(line)
                if not match:
                    continue
                quoted, name = match.group(1) == '"', match.group(2).strip()
                faults += system_faults(unit, name)
                found = resolve(root, path, quoted, name)
                if found is None:
                    if quoted and not name.endswith(".inc"):
                        faults.append(f"{unit} includes {name}, which is not in the tree")
                elif found.suffix in suffixes and found.with_suffix("").as_posix() != unit:
                    edges.add(found.with_suffix("").as_posix())
    return graph, faults


def circles(graph):
    """A circle shows as an edge back to a unit still on the walk."""
    faults, state = [], {}

    def walk(unit, trail):
        state[unit] = "open"
        for e in sorted(graph.get(unit, ())):
            if state.get(e) == "open":
                faults.append("circle: " + " -> ".join(trail[trail.index(e):] + [e]))
            elif e not in state:
                walk(e, trail + [e])
        state[unit] = "done"

    for unit in sorted(graph):
        if unit not in state:
            walk(unit, [unit])
    return faults


def part(unit):
    """The part of the house a unit belongs to, as the guide's picture names it."""
    top = unit.split("/")[0]
    if top == "game":
        return "game/ (rules)" if unit in redrawing else "game/ (records)"
    return top + "/"


def floors(graph):
    """The picture of the house, top floor first: each part one floor above the highest part it
    includes, the parts that include no other on the ground floor. Assumes no circle."""
    above = {}
    for unit, edges in graph.items():
        above.setdefault(part(unit), set()).update(part(e) for e in edges if part(e) != part(unit))
    floor = {}

    def floor_of(p):
        if p not in floor:
            floor[p] = 1 + max((floor_of(q) for q in above.get(p, ())), default=-1)
        return floor[p]

    for p in above:
        floor_of(p)
    return [f"{n}  " + "  ".join(sorted(p for p in floor if floor[p] == n))
            for n in sorted(set(floor.values()), reverse=True)]


def guide_faults(root, graph):
    """The guide's picture of the layers must be the one the includes draw."""
    guide = pathlib.Path(root) / "docs" / "ARCHITECTURE.md"
    if not guide.is_file():
        return []
    picture = floors(graph)
    text = guide.read_text()
    if "```\n" + "\n".join(picture) + "\n```" in text:
        return []
    return ["docs/ARCHITECTURE.md does not draw the layers as the includes run:\n" + "\n".join(picture)]


def check(root):
    graph, faults = read_graph(root)
    for unit, edges in sorted(graph.items()):
        faults += [f"{unit} includes {e}, against the direction" for e in sorted(edges) if not allowed(unit, e)]
    faults += circles(graph)
    return graph, faults + (guide_faults(root, graph) if not faults else [])


if __name__ == "__main__":
    graph, faults = check(sys.argv[1])
    print("\n".join(faults) if faults else f"{len(graph)} units, one way, no circle")
    sys.exit(1 if faults else 0)
