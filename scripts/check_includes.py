#!/usr/bin/env python3
"""Checks the include structure of app/: no module circles, lower layers never include UI code,
the framework floor includes nothing above it.

A module is x.h and x.cpp together; its edges are the project-local #includes of either file.
Exits 1 when a circle or a forbidden include is found. Usage: check_includes.py [app folder]
"""
import os
import re
import sys

# Folders (or single modules) of app/ whose code must stay free of UI code.
LOWER_LAYERS = [
    "annotations", "config", "constant", "entity", "generated", "network", "new/model", "new/enums",
    "database", "http", "service", "service/oss", "utils", "new/utils", "lib_base/utils",
    "common/manager", "common/event_bus", "page/exam/normal_exam/rkl_course/model",
    "page/exam/normal_exam/rkl_course/utils", "page/exam/normal_exam/rkl_course/manager",
]
# Page, dialog, sheet, route and widget code. A more specific entry wins over a lower layer entry.
UI_LAYERS = [
    "page", "widget", "new/pages", "new/route", "lib_base/base", "lib_base/carousel",
    "lib_base/click", "lib_base/dialog", "lib_base/dialog_builder", "lib_base/dialog_slide",
    "lib_base/extension", "lib_base/grid", "lib_base/indexed_scroll", "lib_base/pop_menu",
    "lib_base/sheet", "lib_base/slidable", "lib_base/stepper", "lib_base/widgets", "lib_webview",
    "lib_video_player", "lib_easy_refresh", "base/custom_scroll", "utils/toast_utils",
    "utils/image_util", "utils/web_view_utils", "utils/highlight_overlay_utils",
]

# The floor of the app: the context, its registries and helpers include nothing above them. The
# initialisation and the widget extensions that live beside them in framework/ are not part of it.
FRAMEWORK_FLOOR = "framework"
ABOVE_THE_FLOOR_IN_IT = ["framework/app_init", "framework/extensions"]

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.MULTILINE)
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp")


def module_of(rel_path):
    return os.path.splitext(rel_path)[0]


def layer_of(module, table):
    """Longest entry of table that is module itself or one of its folders, or None."""
    best = None
    for entry in table:
        if module == entry or module.startswith(entry + "/"):
            if best is None or len(entry) > len(best):
                best = entry
    return best


def is_ui(module):
    ui = layer_of(module, UI_LAYERS)
    lower = layer_of(module, LOWER_LAYERS)
    return ui is not None and (lower is None or len(ui) > len(lower))


def is_lower(module):
    lower = layer_of(module, LOWER_LAYERS)
    return lower is not None and not is_ui(module)


def is_floor(module):
    inside = module.startswith(FRAMEWORK_FLOOR + "/")
    return inside and layer_of(module, ABOVE_THE_FLOOR_IN_IT) is None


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
    for module in sorted(graph):
        if not is_lower(module):
            continue
        for target, sites in sorted(graph[module].items()):
            if is_ui(target):
                for rel, line in sites:
                    problems += 1
                    print(f"lower layer includes UI code: {rel}:{line} -> {target}")
    for module in sorted(graph):
        if not is_floor(module):
            continue
        for target, sites in sorted(graph[module].items()):
            if not is_floor(target):
                for rel, line in sites:
                    problems += 1
                    print(f"framework floor includes code above it: {rel}:{line} -> {target}")
    if problems:
        print(f"{problems} include problem(s) in {root}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
