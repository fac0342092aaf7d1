#!/usr/bin/env python3
"""Checks every #include of the source folders against the layer table of docs/ARCHITECTURE.md.

The table is the one source of truth: its "Folder" column names each layer's folders in
backticks and its "May include" column the folders (or single headers) that layer's files may
include. A file belongs to the longest folder of the table that holds it; an include that reaches
a folder the table does not allow that layer fails the check, naming the file and the line.
Run with the repository root as argument; `--self-test` checks the checker on a tiny tree.
"""
import os
import re
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
TICKS = re.compile(r"`([^`]+)`")


def read_table(root):
    """Returns {folder: set of allowed folders and headers} from the Layers table."""
    path = os.path.join(root, "docs", "ARCHITECTURE.md")
    rows = {}
    row = 0
    in_layers = False
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("## "):
                in_layers = line.strip() == "## Layers"
                continue
            if not in_layers or not line.startswith("|") or line.startswith("|---"):
                continue
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if len(cells) != 3 or cells[0] == "Layer":
                continue

            def existing(cell):
                return [t for t in TICKS.findall(cell)
                        if os.path.exists(os.path.join(root, t.rstrip("/")))]

            folders = [t for t in existing(cells[1]) if t.endswith("/")]
            # The folders of one row are one layer: they may include each other.
            allowed = set(existing(cells[2])) | set(folders)
            for folder in folders:
                rows[folder] = allowed
    if not rows:
        raise SystemExit(f"{path}: no layer table found")
    return rows


def owner(path, folders):
    best = None
    for folder in folders:
        if path.startswith(folder) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def violations(root, rows):
    folders = list(rows)
    found = []
    for folder in folders:
        for dirpath, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp", ".inc")):
                    continue
                src = os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")
                layer = owner(src, folders)
                if layer != folder:
                    continue  # a deeper folder of the table owns it
                allowed = rows[layer]
                with open(os.path.join(dirpath, name), encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = m.group(1)
                        target_layer = owner(target, folders)
                        if target_layer == layer or target in allowed:
                            continue
                        if target_layer is not None and target_layer in allowed:
                            continue
                        if target_layer is None and any(
                                a.endswith("/") and target.startswith(a) for a in allowed):
                            continue
                        if target_layer is None and "/" not in target:
                            continue  # a header beside the file (generated or local)
                        found.append(f"{src}:{number}: {layer} may not include {target}")
    return found


def self_test():
    with tempfile.TemporaryDirectory() as root:
        def write(rel, text):
            os.makedirs(os.path.dirname(os.path.join(root, rel)), exist_ok=True)
            with open(os.path.join(root, rel), "w", encoding="utf-8") as f:
                f.write(text)
        write("docs/ARCHITECTURE.md", "## Layers\n\n| Layer | Folder | May include |\n|---|---|---|\n"
              "| low | `lo/` | the standard library |\n| low sub | `lo/sub/` | `lo/` |\n"
              "| high | `hi/`, `hi2/` | `lo/`, `lo/sub/only.h` |\n\n## Other\n| a | `hi/` | `x/` |\n")
        write("lo/a.h", "#include <vector>\n")
        write("lo/sub/only.h", '#include "lo/a.h"\n')
        write("lo/sub/other.h", "")
        write("hi/ok.cpp", '#include "lo/a.h"\n#include "lo/sub/only.h"\n#include "hi/x.h"\n')
        write("hi2/y.h", '#include "hi/x.h"\n')
        write("hi/bad.cpp", '#include "lo/sub/other.h"\n')
        write("lo/up.cpp", '#include "hi/x.h"\n')
        got = sorted(violations(root, read_table(root)))
        want = ["hi/bad.cpp:1: hi/ may not include lo/sub/other.h",
                "lo/up.cpp:1: lo/ may not include hi/x.h"]
        if got != want:
            raise SystemExit(f"self-test: expected {want}, got {got}")


def main():
    if sys.argv[1:] == ["--self-test"]:
        self_test()
        print("include_edges: self-test passed")
        return
    root = sys.argv[1]
    self_test()
    found = violations(root, read_table(root))
    for v in found:
        print(v)
    if found:
        raise SystemExit(f"{len(found)} include(s) the layer table of docs/ARCHITECTURE.md does not allow")
    print("include_edges: every include is allowed by the layer table")


if __name__ == "__main__":
    main()
