#!/usr/bin/env python3
"""Checks that a class's members live in its own files.

A .cpp file may define members (`Class::member(`) only of classes declared in its own header
(x.cpp beside x.h) or in a header it is named after in its folder (x_<aspect>.cpp beside x.h).
A class declared in the .cpp itself is the file's own too. The records' generated JSON readers
and writers lie together in generated/json/: x.g.cpp there continues the records of any x.h. The
record macros (RECORD_JSON_IO(R), RECORD_TABLE_IO(R)) count as definitions of R's members.
Anything else is a class spread over files a reader cannot find from the header.

Files still waiting to be moved are listed in class_files_pending.txt beside this script, one
path a line (relative to the app folder): they are reported but do not fail the check, and a
listed file that has become clean fails it until it is taken off the list, so the list only
shrinks. Usage: check_class_files.py [app folder [pending list]]
"""
import os
import re
import sys

# A class or struct with a body: `class [[attr]] [EXPORT] Name [final] : ... {` or `... {`.
DECLARATION = re.compile(
    r"^[ \t]*(?:template[ \t]*<[^;{]*>[ \t]*)?(?:class|struct)[ \t]+(?:\[\[[^\]]*\]\][ \t]*)?"
    r"(?:[A-Z_][A-Z0-9_]*[ \t]+)?(\w+)(?:[ \t]+final)?[ \t]*(?::[^;{]*)?\{",
    re.MULTILINE)
# A definition starts at the line's first column (bodies are indented): the qualified name
# ends with `Class::member(` and no `=` comes before it, which would make it a call; neither
# does a macro or a static_assert.
DEFINITION = re.compile(
    r"^(?![ \t#/]|static_assert\b|[A-Z_][A-Z0-9_]*\()([^=;{}\n]*?)\b((?:\w+::)+)"
    r"(~?\w+|operator[^(\s]*)\s*\(", re.MULTILINE)
# The macros of generated/json/base/record_io.h that define a record's members.
RECORD_MACRO = re.compile(r"^RECORD_(?:JSON|TABLE)_IO\((\w+)\)", re.MULTILINE)
GENERATED_JSON = "generated/json/"
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.DOTALL)
STRING = re.compile(r'"(?:\\.|[^"\\\n])*"')


def strip(text):
    """Blanks comments and string literals so that neither is taken for code."""
    text = COMMENT.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)
    return STRING.sub('""', text)


def source_files(root, suffix):
    for folder, _, names in os.walk(root):
        for name in sorted(names):
            if name.endswith(suffix):
                yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def read(root, rel):
    with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as source:
        return strip(source.read())


def declared_classes(text):
    return set(DECLARATION.findall(text))


def own_headers(cpp, header_names):
    """The headers a source file may continue: x.h for x.cpp or x_<aspect>.cpp, in its folder;
    for generated/json/x.g.cpp, every x.h (header_names maps a file name to its headers)."""
    folder, name = os.path.split(cpp[: -len(".cpp")])
    if folder == GENERATED_JSON.rstrip("/") and name.endswith(".g"):
        return header_names.get(name[: -len(".g")] + ".h", set())
    parts = name.split("_")
    stems = ["_".join(parts[:i]) for i in range(len(parts), 0, -1)]
    return {os.path.join(folder, stem + ".h").replace(os.sep, "/") for stem in stems}


def defined_classes(text):
    """Names of the classes whose members the text defines, outermost class first."""
    found = []
    for match in DEFINITION.finditer(text):
        scopes = [s for s in match.group(2).split("::") if s]
        found.append(scopes)
    found.extend([match.group(1)] for match in RECORD_MACRO.finditer(text))
    return found


def stray_definitions(root):
    """Returns {cpp: sorted [(class, header)]} for members defined away from their header."""
    headers, header_names = {}, {}
    for rel in source_files(root, ".h"):
        header_names.setdefault(os.path.basename(rel), set()).add(rel)
        for name in declared_classes(read(root, rel)):
            headers.setdefault(name, set()).add(rel)
    strays = {}
    for cpp in source_files(root, ".cpp"):
        text = read(root, cpp)
        local = declared_classes(text)
        allowed = own_headers(cpp, header_names)
        for scopes in defined_classes(text):
            # The outermost known class names the header (a nested class lives in its outer's).
            owner = next((s for s in scopes if s in headers or s in local), None)
            if owner is None or owner in local or headers.get(owner, set()) & allowed:
                continue
            for header in sorted(headers[owner]):
                strays.setdefault(cpp, set()).add((owner, header))
    return {cpp: sorted(found) for cpp, found in strays.items()}


def read_pending(path):
    if not os.path.exists(path):
        return set()
    with open(path, encoding="utf-8") as listed:
        return {line.strip() for line in listed if line.strip() and not line.startswith("#")}


def line_count(root, rel):
    with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as source:
        return sum(1 for _ in source)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.normpath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "app"))
    pending_path = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here,
                                                                      "class_files_pending.txt")
    pending = read_pending(pending_path)
    strays = stray_definitions(root)
    failures = 0
    for cpp, found in sorted(strays.items()):
        listed = cpp in pending
        failures += not listed
        print(f"{cpp}:{' (pending)' if listed else ''}")
        for owner, header in found:
            print(f"  defines members of {owner}, declared in {header}")
    for cpp in sorted(pending - set(strays)):
        failures += 1
        print(f"{cpp}: listed as pending but holds only its own classes; take it off the list")
    lines = sum(line_count(root, cpp) for cpp in strays)
    print(f"{len(strays)} file(s), {lines} lines, define members of classes declared elsewhere")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
