#!/usr/bin/env python3
"""The include graph of the program's sources runs one way and has no circle.

A source and its header count as one unit. Each folder sits on a level and includes only from
its own level or below: pc/, then the records and rules of game/, display/, the rules of game/
that redraw, play/, shell/; hosts/ take only pc/ (but the verdict each host answers for the shell); solver/ only itself; tools/ and apps/ anything.
Usage: include_graph.py SOURCE_ROOT
"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
folders = ["pc", "game", "display", "play", "shell", "solver", "hosts", "tools", "apps"]
redrawing = {"game/beep", "game/foundation", "game/stock"}
# Each host answers the shell's verdict.h its own way, with the solver.
verdicts = {"hosts/native/verdict", "hosts/web/verdict", "hosts/web/verdict_worker"}
levels = {"pc": 0, "records": 1, "display": 2, "rules": 3, "play": 4, "shell": 5}


def unit_of(path):
    return str(path.with_suffix("")).replace("\\", "/")


def level_of(unit):
    top = unit.split("/")[0]
    if top == "game":
        return levels["rules"] if unit in redrawing else levels["records"]
    return levels.get(top)


def allowed(unit, included):
    top, other = unit.split("/")[0], included.split("/")[0]
    if top in ("apps", "tools"):
        return True
    if unit in verdicts:
        return other in ("pc", "hosts", "shell", "solver")
    if top == "solver" or other == "solver":
        return other == "solver" and top in ("solver", "shell")
    if top == "hosts":
        return other in ("pc", "hosts")
    if other in ("hosts", "apps", "tools"):
        return False
    return level_of(included) <= level_of(unit)


graph = {}
for folder in folders:
    for path in sorted((root / folder).rglob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        unit = unit_of(path.relative_to(root))
        edges = graph.setdefault(unit, set())
        for line in path.read_text().splitlines():
            match = re.match(r'#include "([a-z_]+/[a-z_/]+)\.h"', line)
            if match and match.group(1) != unit:
                edges.add(match.group(1))

faults = []
for unit, edges in sorted(graph.items()):
    faults += [f"{unit} includes {e}, against the direction" for e in sorted(edges) if not allowed(unit, e)]

# A circle shows as an edge back to a unit still on the walk.
state = {}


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

print("\n".join(faults) if faults else f"{len(graph)} units, one way, no circle")
sys.exit(1 if faults else 0)
