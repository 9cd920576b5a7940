#!/usr/bin/env python3
"""Gives every content file (JSON under content/) one layout.

Layout: two-space indent; an object or list stays on one line when that line fits in 100
columns, otherwise each member goes on its own line. Keys keep their order and numbers keep
their written form, so formatting never changes what a file means.

  scripts/format-content.py            rewrites the files that differ
  scripts/format-content.py --check    lists them and fails instead (CI runs this)

Also fails on what a JSON reader would silently accept: a key written twice in one object.
"""

import argparse
import json
import pathlib
import sys

WIDTH = 100
INDENT = "  "


class Number(str):
    """A number as written in the file."""


class Object(list):
    """A JSON object as its (key, value) pairs, in file order."""


def pairs(items):
    seen = set()
    for key, _ in items:
        if key in seen:
            raise ValueError(f"key '{key}' is written twice in one object")
        seen.add(key)
    return Object(items)


def load(text):
    return json.loads(text, object_pairs_hook=pairs, parse_float=Number, parse_int=Number)


def key(name):
    return json.dumps(name, ensure_ascii=False) + ": "


def inline(value):
    if isinstance(value, Number):
        return str(value)
    if isinstance(value, Object):
        return "{" + ", ".join(key(k) + inline(v) for k, v in value) + "}"
    if isinstance(value, list):
        return "[" + ", ".join(inline(v) for v in value) + "]"
    return json.dumps(value, ensure_ascii=False)


def render(value, depth, lead):
    """`lead` is the text before the value on its line (indent and key); a comma may follow."""
    flat = inline(value)
    if len(lead) + len(flat) + 1 <= WIDTH or not isinstance(value, list) or not value:
        return flat
    pad = INDENT * (depth + 1)
    if isinstance(value, Object):
        heads = [pad + key(k) for k, _ in value]
        members = [v for _, v in value]
        open_, close = "{", "}"
    else:
        heads = [pad] * len(value)
        members = value
        open_, close = "[", "]"
    lines = [
        head + render(member, depth + 1, head) + ("," if i + 1 < len(members) else "")
        for i, (head, member) in enumerate(zip(heads, members))
    ]
    return open_ + "\n" + "\n".join(lines) + "\n" + INDENT * depth + close


def formatted(text):
    return render(load(text), 0, "") + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="fail on files that differ")
    parser.add_argument("paths", nargs="*", help="files or folders (default: content/)")
    args = parser.parse_args()
    root = pathlib.Path(__file__).resolve().parent.parent
    paths = [pathlib.Path(p) for p in args.paths] or [root / "content"]
    files = sorted(f for p in paths for f in (p.rglob("*.json") if p.is_dir() else [p]))
    differing, broken = [], []
    for path in files:
        text = path.read_text(encoding="utf-8")
        try:
            out = formatted(text)
        except ValueError as error:  # bad JSON or a key written twice
            broken.append(f"{path}: {error}")
            continue
        if out == text:
            continue
        differing.append(path)
        if not args.check:
            path.write_text(out, encoding="utf-8")
    for line in broken:
        print(line, file=sys.stderr)
    if args.check and differing:
        for path in differing:
            print(f"{path}: not in the content layout (run scripts/format-content.py)",
                  file=sys.stderr)
    return 1 if broken or (args.check and differing) else 0


if __name__ == "__main__":
    sys.exit(main())
