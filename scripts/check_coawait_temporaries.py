#!/usr/bin/env python3
"""Finds aggregate temporaries built inside a co_await full-expression.

GCC 12 destroys the members of an aggregate that is initialised inside a full-expression holding
a co_await twice (once in the frame of the awaited call, once in the awaiting frame). The shapes
it breaks, all on aggregates with a member that has a destructor:

  co_await f({.data = x});          braced list or designated initialisers for an aggregate
  co_await f(Request{x});           aggregate named with braces
  co_await f(Request(x, y));        aggregate built with parentheses
  co_await f(x);                    f's omitted trailing parameter is an aggregate "= {}"
  co_await [copy]() { ... }();      a lambda capturing by copy

Value-initialised aggregates (Request()), aggregates returned by a function and classes with
constructors are not affected. The mend: name the argument first, then co_await with it.

Usage: check_coawait_temporaries.py [ROOT_OR_FILE ...]  (default: the project's source folders)
Exit status 1 when a site is found, each reported as FILE:LINE: reason.
"""

import re
import sys
from pathlib import Path

SOURCE_DIRS = ("app", "runtime", "host", "tests", "speech_wrapper", "plugins", "standins", "bench")
SUFFIXES = {".cpp", ".h", ".hpp", ".cc", ".cxx"}

TOKEN = re.compile(
    r"""(?P<ws>\s+)|(?P<comment>//[^\n]*|/\*.*?\*/)|(?P<string>R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)"|"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*')|(?P<id>[A-Za-z_]\w*)|(?P<num>\d[\w.']*)|(?P<op>::|->|&&|\|\||[-+*/%&|^!=<>]=|<<|.)""",
    re.S,
)

TRIVIAL_TYPES = {
    "bool", "char", "short", "int", "long", "unsigned", "signed", "float", "double", "qreal",
    "qint8", "qint16", "qint32", "qint64", "quint8", "quint16", "quint32", "quint64", "qsizetype",
    "size_t", "int8_t", "int16_t", "int32_t", "int64_t", "uint8_t", "uint16_t", "uint32_t",
    "uint64_t", "ptrdiff_t", "uintptr_t", "intptr_t", "milliseconds", "seconds", "microseconds",
    "nanoseconds", "minutes", "hours", "auto", "const", "constexpr", "volatile", "mutable",
    "inline", "std", "chrono", "Qt",
}
BLOCK_KEYWORDS = {"else", "do", "try", "const", "noexcept", "override", "final", "mutable"}
CONDITION_KEYWORDS = {"if", "while", "switch", "for"}


class Token:
    __slots__ = ("kind", "text", "line")

    def __init__(self, kind, text, line):
        self.kind, self.text, self.line = kind, text, line


def tokenize(text):
    tokens, line = [], 1
    for match in TOKEN.finditer(text):
        kind = match.lastgroup if match.lastgroup != "delim" else "string"
        value = match.group()
        if kind not in ("ws", "comment"):
            tokens.append(Token(kind, value, line))
        line += value.count("\n")
    # Preprocessor lines are not code here.
    return list(_drop_directives(tokens))


def _drop_directives(tokens):
    skip_line = None
    for index, token in enumerate(tokens):
        if token.text == "#" and (index == 0 or tokens[index - 1].line != token.line):
            skip_line = token.line
        if token.line == skip_line:
            continue
        yield token


def matching(tokens, index):
    """Index of the bracket closing (or opening) the one at index."""
    pairs = {"(": ")", "[": "]", "{": "}"}
    reverse = {v: k for k, v in pairs.items()}
    opening = tokens[index].text
    if opening in pairs:
        close, step = pairs[opening], 1
    else:
        close, step = reverse[opening], -1
    depth, i = 0, index
    while 0 <= i < len(tokens):
        text = tokens[i].text
        if text == opening:
            depth += 1
        elif text == close:
            depth -= 1
            if depth == 0:
                return i
        i += step
    return len(tokens) - 1 if step > 0 else 0


class Index:
    """Aggregates with a member that has a destructor, and parameters of those types."""

    def __init__(self):
        self.records = {}  # name -> (is_aggregate, member type token lists)
        self.enums = set()
        self.parameters = {}  # function name -> list of (params: [(type, has_default)])

    def add(self, tokens):
        for i, token in enumerate(tokens):
            if token.text == "enum":
                j = i + 1
                if j < len(tokens) and tokens[j].text in ("class", "struct"):
                    j += 1
                if j < len(tokens) and tokens[j].kind == "id":
                    self.enums.add(tokens[j].text)
            elif token.text in ("struct", "class") and i + 2 < len(tokens):
                self._add_record(tokens, i)
        for i, token in enumerate(tokens):
            if token.kind == "id" and i + 1 < len(tokens) and tokens[i + 1].text == "(":
                self._add_declaration(tokens, i)

    def _add_record(self, tokens, i):
        name = tokens[i + 1]
        if name.kind != "id" or (i > 0 and tokens[i - 1].text in ("enum", "friend")):
            return
        j = i + 2
        while j < len(tokens) and tokens[j].text not in ("{", ";", "(", ")", "="):
            j += 1
        if j >= len(tokens) or tokens[j].text != "{":
            return
        end = matching(tokens, j)
        body = tokens[j + 1 : end]
        aggregate = tokens[i].text == "struct" or (body and body[0].text == "public")
        members, statement, depth = [], [], 0
        for k, t in enumerate(body):
            if t.text in ("{", "(", "["):
                depth += 1
            elif t.text in ("}", ")", "]"):
                depth -= 1
            if depth == 0 and t.text in ("private", "protected", "virtual"):
                aggregate = False
            if depth == 0 and t.kind == "id" and t.text == name.text and k + 1 < len(body):
                if body[k + 1].text == "(" and (k == 0 or body[k - 1].text != "~"):
                    aggregate = False  # a constructor
            statement.append(t)
            if depth == 0 and t.text in (";", "}"):
                member = self._member_type(statement)
                if member is not None:
                    members.append(member)
                statement = []
        self.records.setdefault(name.text, (aggregate, members))

    @staticmethod
    def _member_type(statement):
        texts = [t.text for t in statement]
        if not texts or texts[0] in ("using", "static", "friend", "typedef", "enum", "struct",
                                     "class", "template", "public", "private", "protected"):
            return None
        angle, declarator = 0, []
        for x in texts:
            angle += {"<": 1, ">": -1}.get(x, 0)
            if angle == 0 and x == "(":
                return None  # a member function
            if angle == 0 and x in ("=", "{", ";", "[", ":"):
                break
            declarator.append(x)
        return declarator[:-1] if len(declarator) >= 2 else None

    def _add_declaration(self, tokens, i):
        close = matching(tokens, i + 1)
        inside = tokens[i + 2 : close]
        if not inside:
            return
        params, current, depth = [], [], 0
        for t in inside + [Token("op", ",", 0)]:
            if t.text in ("(", "[", "{", "<"):
                depth += 1
            elif t.text in (")", "]", "}", ">"):
                depth -= 1
            if depth == 0 and t.text == ",":
                params.append(current)
                current = []
            else:
                current.append(t.text)
        parsed = []
        for param in params:
            default = "=" in param
            declarator = param[: param.index("=")] if default else param
            if len(declarator) < 2 or declarator[-1] in ("&", "*", ">", "::"):
                if not default:
                    return  # an expression list (a call), not a parameter list
            parsed.append(([x for x in declarator[:-1] if x not in ("const", "&", "&&")], default))
        if all(len(p[0]) > 0 for p in parsed):
            self.parameters.setdefault(tokens[i].text, []).append(parsed)

    def affected(self, type_tokens, seen=None):
        """Whether a type is an aggregate whose initialisation runs a member destructor."""
        name = self._last_name(type_tokens)
        record = self.records.get(name)
        return bool(record and record[0] and self._non_trivial(name, seen or set()))

    def _non_trivial(self, name, seen):
        if name in seen:
            return False
        seen.add(name)
        record = self.records.get(name)
        if record is None:
            return name not in TRIVIAL_TYPES and name not in self.enums
        return any(self._member_non_trivial(m, seen) for m in record[1])

    def _member_non_trivial(self, member, seen):
        if {"*", "&", "&&"} & set(self._outer_tokens(member)):
            return False  # a pointer or a reference
        if member and member[-1] == ">" and self._last_name(member) == "optional":
            return self._member_non_trivial(member[member.index("<") + 1 : -1], seen)
        name = self._last_name(member)
        return bool(name) and self._non_trivial(name, set(seen))

    @staticmethod
    def _outer_tokens(type_tokens):
        depth, outer = 0, []
        for t in type_tokens:
            depth += {"<": 1, ">": -1}.get(t, 0)
            if depth == 0 and t not in ("<", ">"):
                outer.append(t)
        return outer

    @staticmethod
    def _last_name(type_tokens):
        depth, names = 0, []
        for t in type_tokens:
            if t == "<":
                depth += 1
            elif t == ">":
                depth -= 1
            elif depth == 0 and re.match(r"[A-Za-z_]", t):
                names.append(t)
        return names[-1] if names else ""

    def affected_parameter(self, function, position):
        return any(
            position < len(params) and self.affected(params[position][0])
            for params in self.parameters.get(function, [])
        )

    def defaulted_aggregate_left_out(self, function, argument_count):
        for params in self.parameters.get(function, []):
            required = sum(1 for _, default in params if not default)
            if required <= argument_count < len(params) and any(
                self.affected(params[k][0]) for k in range(argument_count, len(params))
            ):
                return True
        return False


def is_block_brace(tokens, index):
    """Whether the { at index opens a block (a body) rather than a braced initialiser."""
    before = tokens[index - 1] if index > 0 else None
    if before is None or before.text in (")", ";", "{", "}", ":") or before.text in BLOCK_KEYWORDS:
        return True
    if before.text == ">":  # a lambda's trailing return type, or a template's braced init
        i = index - 1
        while i > 0 and tokens[i].text not in (";", "{", "}", "(", ",", "="):
            if tokens[i].text == "->":
                return True
            i -= 1
    return False


def lambda_introducer(tokens, index):
    """Whether the [ at index starts a lambda (not a subscript or an attribute)."""
    before = tokens[index - 1].text if index > 0 else ";"
    if tokens[index + 1].text == "[" or before == "[":
        return False
    return not (tokens[index - 1].kind in ("id", "num") and before not in ("return", "co_return", "co_await")) and before not in (")", "]")


def full_expression(tokens, at):
    """The [start, end) token range of the full-expression holding the token at index at."""
    i, depth = at - 1, 0
    while i >= 0:
        text = tokens[i].text
        if text in (")", "]"):
            i = matching(tokens, i) - 1
            continue
        if text == "}":
            opening = matching(tokens, i)
            if is_block_brace(tokens, opening):
                break
            i = opening - 1
            continue
        if text == ";" or (text == "{" and is_block_brace(tokens, i)):
            break
        if text == "(" and i > 0 and tokens[i - 1].text in CONDITION_KEYWORDS:
            break
        if text == ":" and i > 0 and tokens[i - 1].text in ("default", "public", "private", "protected"):
            break
        i -= 1
    start = i + 1
    j = at
    while j < len(tokens):
        text = tokens[j].text
        if text in ("(", "[", "{"):
            if text == "{" and is_block_brace(tokens, j):
                j = matching(tokens, j) + 1  # a lambda's body belongs to the lambda
                continue
            depth += 1
        elif text in (")", "]", "}"):
            if depth == 0:
                break
            depth -= 1
        elif text == ";" and depth == 0:
            break
        j += 1
    return start, j


def callee_of(tokens, open_paren):
    """Name of the function called by the ( at open_paren, skipping template arguments."""
    i = open_paren - 1
    if i >= 0 and tokens[i].text == ">":
        depth = 0
        while i >= 0:
            if tokens[i].text == ">":
                depth += 1
            elif tokens[i].text == "<":
                depth -= 1
                if depth == 0:
                    break
            i -= 1
        i -= 1
    if i >= 0 and tokens[i].kind == "id":
        qualified = i >= 2 and tokens[i - 1].text == "::" and tokens[i - 2].text == "std"
        return None if qualified else tokens[i].text
    return None


def call_paren(tokens, index, end):
    """The ( opening the arguments when the name at index is called (template arguments skipped)."""
    k = index + 1
    if k < end and tokens[k].text == "<":
        depth = 0
        while k < end and tokens[k].text not in (";", "{", "}"):
            depth += {"<": 1, ">": -1}.get(tokens[k].text, 0)
            if depth == 0:
                break
            k += 1
        k += 1
    return k if k < end and tokens[k].text == "(" else None


def argument_position(tokens, open_paren, index):
    position, depth = 0, 0
    for k in range(open_paren + 1, index):
        text = tokens[k].text
        if text in ("(", "[", "{"):
            depth += 1
        elif text in (")", "]", "}"):
            depth -= 1
        elif text == "," and depth == 0:
            position += 1
    return position


def argument_count(tokens, open_paren):
    close = matching(tokens, open_paren)
    if close == open_paren + 1:
        return 0
    return argument_position(tokens, open_paren, close) + 1


def enclosing_paren(tokens, start, index):
    depth = 0
    for k in range(index - 1, start - 1, -1):
        text = tokens[k].text
        if text in (")", "]", "}"):
            depth += 1
        elif text in ("(", "[", "{"):
            if depth == 0:
                return k if text == "(" else None
            depth -= 1
    return None


def findings_in(tokens, index):
    found = {}
    awaits = [i for i, t in enumerate(tokens) if t.text == "co_await"]
    for start, end in sorted({full_expression(tokens, a) for a in awaits}):
        line = next(tokens[a].line for a in awaits if start <= a < end)
        reasons = []
        k = start
        while k < end:
            token = tokens[k]
            if token.text == "[" and lambda_introducer(tokens, k):
                close = matching(tokens, k)
                captures = [t.text for t in tokens[k + 1 : close]]
                items = " ".join(captures).split(",")
                if any(item.strip() and not item.strip().startswith("&") and item.strip() != "this"
                       for item in items):
                    reasons.append("a lambda capturing by copy")
                k = close + 1
                continue
            if token.text == "{" and is_block_brace(tokens, k):
                k = matching(tokens, k) + 1
                continue
            if token.text == "{":
                before = tokens[k - 1]
                paren = enclosing_paren(tokens, start, k)
                if before.kind == "id" and index.affected([before.text]):
                    reasons.append(f"{before.text}{{...}} built in place")
                elif before.text in ("(", ",") and paren is not None:
                    callee = callee_of(tokens, paren)
                    if callee and index.affected_parameter(callee, argument_position(tokens, paren, k)):
                        reasons.append(f"a braced aggregate argument of {callee}")
                if reasons:
                    k = matching(tokens, k) + 1
                    continue
            paren = call_paren(tokens, k, end) if token.kind == "id" else None
            if paren is not None:
                if index.affected([token.text]) and tokens[paren + 1].text != ")":
                    reasons.append(f"{token.text}(...) built in place")
                elif callee_of(tokens, paren) and index.defaulted_aggregate_left_out(
                        token.text, argument_count(tokens, paren)):
                    reasons.append(f"the defaulted aggregate parameter of {token.text}")
            k += 1
        if reasons:
            found[line] = sorted(set(reasons))
    return found


def source_files(arguments, root):
    if not arguments:
        arguments = [root / d for d in SOURCE_DIRS]
    for argument in map(Path, arguments):
        if argument.is_file():
            yield argument
        elif argument.is_dir():
            yield from (p for p in sorted(argument.rglob("*")) if p.suffix in SUFFIXES and p.is_file())


def main(arguments):
    root = Path(__file__).resolve().parent.parent
    files = {path: tokenize(path.read_text(encoding="utf-8", errors="replace"))
             for path in source_files(arguments, root)}
    index = Index()
    for tokens in files.values():
        index.add(tokens)
    count = 0
    for path, tokens in files.items():
        if not any(t.text == "co_await" for t in tokens):
            continue
        for line, reasons in sorted(findings_in(tokens, index).items()):
            count += 1
            print(f"{path}:{line}: temporary aggregate inside a co_await expression "
                  f"({'; '.join(reasons)}); name it first")
    return 1 if count else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
