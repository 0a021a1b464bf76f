#!/usr/bin/env python3
"""Checks the include structure of app/: no module circles, no include against the walls.

The layers are the build's (app/CMakeLists.txt): app_foundation (records, data, HTTP, services)
is compiled without Qt GUI on its include path, and every library is linked alone with nothing
left undefined against the libraries below it (app_<library>_closure), so neither a use of Qt
GUI in the foundation nor a call against the layers builds. What is left to this script lies
inside the libraries: modules that include each other in a circle.

A module is x.h and x.cpp together; its edges are the project-local #includes of either file.
The shared controls (widget/) serve the screens, so they include no screen of page/; the screens
(page/, new/pages/) include nothing of the app's entry (main/). The script also prints what is
still to untangle: the includes from the global providers (common/) into page/, and the pairs of
top-level folders that include each other. Exits 1 when a circle or an include against a wall is
found.
Usage: check_includes.py [app folder]
"""
import os
import re
import sys

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.MULTILINE)
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp")
# (including folder, included folder): no include may go from the one into the other.
WALLS = (("widget/", "page/"), ("page/", "main/"), ("new/pages/", "main/"))


def module_of(rel_path):
    return os.path.splitext(rel_path)[0]


def read_graph(root):
    """Returns {module: {included module: [(file, line)]}} for every source file under root."""
    files = set()
    for folder, _, names in os.walk(root):
        for name in names:
            if name.endswith(SOURCE_SUFFIXES):
                files.add(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    graph = {module_of(f): {} for f in files}
    for rel in sorted(files):
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as source:
            text = source.read()
        here = os.path.dirname(rel)
        for match in INCLUDE.finditer(text):
            target = resolve(match.group(1), here, files)
            if target is None:
                continue
            line = text.count("\n", 0, match.start()) + 1
            source_module, target_module = module_of(rel), module_of(target)
            if source_module != target_module:
                graph[source_module].setdefault(target_module, []).append((rel, line))
    return graph


def resolve(include, here, files):
    for candidate in (os.path.normpath(os.path.join(here, include)), os.path.normpath(include)):
        candidate = candidate.replace(os.sep, "/")
        if candidate in files:
            return candidate
    return None


def strongly_connected(graph):
    """Tarjan's algorithm without recursion; returns the sets of more than one module."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is not None:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph[child]))))
                elif child in on_stack:
                    low[node] = min(low[node], index[child])
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                members = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    members.append(member)
                    if member == node:
                        break
                if len(members) > 1:
                    found.append(sorted(members))
    return found


def includes_across(graph, inside, outside):
    """Returns the (file, line, included module) of every include from inside into outside."""
    found = []
    for source, targets in sorted(graph.items()):
        for target, places in sorted(targets.items()):
            if source.startswith(inside) and target.startswith(outside):
                found.extend((rel, line, target) for rel, line in places)
    return found


def two_way_folder_pairs(graph):
    """Returns the sorted pairs of top-level folders each of which includes the other."""
    edges = set()
    for source, targets in graph.items():
        for target in targets:
            source_folder, target_folder = source.split("/")[0], target.split("/")[0]
            if source_folder != target_folder:
                edges.add((source_folder, target_folder))
    return sorted((a, b) for a, b in edges if a < b and (b, a) in edges)


def main():
    # The folder to check: app/ of this repository unless one is given.
    default_root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app")
    root = sys.argv[1] if len(sys.argv) > 1 else default_root
    graph = read_graph(os.path.normpath(root))
    problems = 0
    for members in strongly_connected(graph):
        problems += 1
        print(f"include circle of {len(members)} modules:")
        member_set = set(members)
        for module in members:
            for target in sorted(set(graph[module]) & member_set):
                rel, line = graph[module][target][0]
                print(f"  {rel}:{line} -> {target}")
    if problems:
        print(f"{problems} include circle(s) in {root}")
    breaches = [found for wall in WALLS for found in includes_across(graph, *wall)]
    for rel, line, target in breaches:
        print(f"{rel}:{line} -> {target}: this folder may not include that one")
    print(f"{len(includes_across(graph, 'common/', 'page/'))} includes from common/ into page/")
    pairs = two_way_folder_pairs(graph)
    print(f"{len(pairs)} pairs of top-level folders include each other: "
          + ", ".join(f"{a}<->{b}" for a, b in pairs))
    return 1 if problems or breaches else 0


if __name__ == "__main__":
    sys.exit(main())
