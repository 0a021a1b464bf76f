#!/usr/bin/env python3
"""Finds coroutines started with no owner.

QCoro's Task starts running when it is called, so a call whose Task is thrown away runs on with
nobody to end it when its owner goes. Every such call is either awaited, kept by its owner or
handed to `appContext().tasks().start(...)`. This check reports statements that are nothing but
a call to a function returning QCoro::Task (a function of app/ declared so, or a std::function
member holding one), with the value dropped:

  play();                     controller_->pause();          [](int x) -> QCoro::Task<> {...}(1);

A name that app/ also declares with another return type is left alone: the check reads no types,
and a compile with QCoro's Task marked [[nodiscard]] finds the rest.

Usage: check_dropped_tasks.py [ROOT_OR_FILE ...]  (default: app/)
Exit status 1 when a site is found, each reported as FILE:LINE: reason.
"""

import sys
from pathlib import Path

from check_coawait_temporaries import matching, tokenize

SOURCE_DIRS = ("app",)
SUFFIXES = {".cpp", ".h"}
# Statements that start with one of these are not a bare call.
STATEMENT_KEYWORDS = {
    "return", "co_return", "co_await", "co_yield", "throw", "delete", "new", "case", "goto",
    "using", "typedef", "template", "namespace", "static_assert", "emit", "Q_EMIT",
}
CONDITION_KEYWORDS = {"if", "while", "for", "switch"}
LINKS = {".", "->", "::"}


def task_type_end(tokens, i):
    """Index after `QCoro::Task<...>` (or `Task<...>`) starting at i, or None."""
    j = i
    if tokens[j].text == "QCoro" and j + 2 < len(tokens) and tokens[j + 1].text == "::":
        j += 2
    if tokens[j].text != "Task" or j + 1 >= len(tokens) or tokens[j + 1].text != "<":
        return None
    return matching_angle(tokens, j + 1) + 1


def matching_angle(tokens, opening):
    """Index of the `>` closing the `<` at opening (brackets inside are skipped)."""
    depth, k = 0, opening
    while k < len(tokens):
        text = tokens[k].text
        if text in ("(", "[", "{"):
            k = matching(tokens, k)
        elif text == "<":
            depth += 1
        elif text == ">":
            depth -= 1
            if depth == 0:
                return k
        k += 1
    return len(tokens) - 1


def declared_name(tokens, j):
    """The function name declared from j (`Class::name(`), or None."""
    while j + 2 < len(tokens) and tokens[j].kind == "id" and tokens[j + 1].text == "::":
        j += 2
    if j + 1 < len(tokens) and tokens[j].kind == "id" and tokens[j + 1].text == "(":
        return tokens[j].text
    return None


class Names:
    """Names of app functions returning a Task, and those also declared with another type."""

    def __init__(self):
        self.tasks, self.others = set(), set()

    def add(self, tokens):
        for i, token in enumerate(tokens):
            if token.text in ("QCoro", "Task") and (i == 0 or tokens[i - 1].text != "::"):
                end = task_type_end(tokens, i)
                if end is None:
                    continue
                name = declared_name(tokens, end)
                if name:
                    self.tasks.add(name)
                elif i >= 4 and tokens[i - 1].text == "<" and tokens[i - 2].text == "function":
                    # std::function<QCoro::Task<...>(...)> name
                    close = end
                    if close < len(tokens) and tokens[close].text == "(":
                        close = matching(tokens, close) + 1
                    if close + 1 < len(tokens) and tokens[close].text in (">", ">>"):
                        if tokens[close + 1].kind == "id":
                            self.tasks.add(tokens[close + 1].text)
            elif token.kind == "id" and token.text in ("void", "bool", "int", "auto", "QString"):
                name = declared_name(tokens, i + 1)
                if name:
                    self.others.add(name)
            elif token.text == "function" and i + 1 < len(tokens) and tokens[i + 1].text == "<":
                # std::function<void(...)> name: a callback of another type
                if task_type_end(tokens, i + 2) is None:
                    close = matching_angle(tokens, i + 1)
                    if close + 1 < len(tokens) and tokens[close + 1].kind == "id":
                        self.others.add(tokens[close + 1].text)

    def dropped(self, name):
        return name in self.tasks and name not in self.others


def statement_starts(tokens):
    """Indices where a statement may start."""
    for i, token in enumerate(tokens):
        if token.text in (";", "{", "}", "else", "do"):
            yield i + 1
        elif token.text == ")":
            opening = matching(tokens, i)
            if opening > 0 and tokens[opening - 1].text in CONDITION_KEYWORDS:
                yield i + 1


def bare_call(tokens, start, names):
    """The dropped Task's name when the statement at start is only a call to it."""
    if start >= len(tokens) or tokens[start].text in STATEMENT_KEYWORDS:
        return None
    i, last_call = start, None
    if tokens[i].text == "[":  # a lambda called in place
        close = matching(tokens, i)
        j = close + 1
        if j < len(tokens) and tokens[j].text == "(":
            j = matching(tokens, j) + 1
        if j + 1 < len(tokens) and tokens[j].text == "->" and task_type_end(tokens, j + 1):
            body = task_type_end(tokens, j + 1)
            if body < len(tokens) and tokens[body].text == "{":
                after = matching(tokens, body) + 1
                if after < len(tokens) and tokens[after].text == "(":
                    end = matching(tokens, after) + 1
                    if end < len(tokens) and tokens[end].text == ";":
                        return "a coroutine lambda"
        return None
    expect_name = True
    while i < len(tokens):
        text = tokens[i].text
        if expect_name:
            if tokens[i].kind != "id" or text in CONDITION_KEYWORDS:
                return None
            expect_name = False
            i += 1
        elif text in LINKS:
            expect_name = True
            i += 1
        elif text == "(":
            last_call = tokens[i - 1].text if tokens[i - 1].kind == "id" else None
            i = matching(tokens, i) + 1
        elif text == "[":
            last_call = None
            i = matching(tokens, i) + 1
        elif text == ";":
            return last_call if last_call and names.dropped(last_call) else None
        else:
            return None
    return None


def findings_in(tokens, names):
    seen = set()
    for start in statement_starts(tokens):
        name = bare_call(tokens, start, names)
        if name and start not in seen:
            seen.add(start)
            yield tokens[start].line, name


def source_files(arguments, root):
    if not arguments:
        arguments = [root / d for d in SOURCE_DIRS]
    for argument in map(Path, arguments):
        if argument.is_dir():
            yield from sorted(p for p in argument.rglob("*") if p.suffix in SUFFIXES)
        elif argument.suffix in SUFFIXES:
            yield argument


def main(arguments):
    root = Path(__file__).resolve().parent.parent
    files = [(path, tokenize(path.read_text(encoding="utf-8", errors="replace")))
             for path in source_files(arguments, root)]
    names = Names()
    for _, tokens in files:
        names.add(tokens)
    found = 0
    for path, tokens in files:
        for line, name in findings_in(tokens, names):
            shown = path.relative_to(root) if path.is_relative_to(root) else path
            print(f"{shown}:{line}: the Task of {name} is dropped; await it or start it "
                  "through appContext().tasks()")
            found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
