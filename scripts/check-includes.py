#!/usr/bin/env python3
"""Checks the program's #include graph: every include of ours is written from
the root ("core/params.h"), none runs back up a layer, features do not
include each other, and there is no circle of files (a header and its source
count as one file). Also checks that no production source file exceeds the
line limit. Prints each finding; exits 1 if any."""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Layer of each folder, bottom to top; folders of one rank may not include
# each other.
RANK = {"core": 0, "doccheck": 1, "files": 1, "pdfmeta": 1, "widgets": 2, "viewer": 2, "record": 2,
        "forms": 3, "manual": 3, "report": 3, "grading": 3, "app": 4}
# Longest production source file (tests are not counted).
MAX_LINES = 700
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def unit(path):
    return os.path.splitext(path)[0]


def main():
    edges = {}
    findings = []
    for folder in RANK:
        for dirpath, _, files in os.walk(os.path.join(ROOT, folder)):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                rel = os.path.relpath(os.path.join(dirpath, name), ROOT)
                with open(os.path.join(ROOT, rel), encoding="utf-8") as f:
                    text = f.read()
                lines = text.count("\n")
                if lines > MAX_LINES:
                    findings.append(f"{rel}: {lines} lines (at most {MAX_LINES})")
                for target in INCLUDE.findall(text):
                    # A file beside the includer (or a path with ..) is an
                    # include written relative to the file, not from the root.
                    beside = os.path.normpath(os.path.join(dirpath, target))
                    if target.startswith(".") or (os.path.isfile(beside) and "/" not in target):
                        findings.append(f"{rel}: includes {target} relative to its folder, not from the root")
                        continue
                    top = target.split("/")[0]
                    if top not in RANK:
                        continue  # generated ui_*.h, moc files
                    if top != folder and RANK[top] >= RANK[folder]:
                        findings.append(f"{rel}: includes {target} (layer {top} is not below {folder})")
                    if unit(target) != unit(rel):
                        edges.setdefault(unit(rel), set()).add(unit(target))
    # Circles: depth-first search for a back edge.
    state = {}
    def visit(node, stack):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == 1:
                findings.append("circle: " + " -> ".join(stack[stack.index(nxt):] + [nxt]))
            elif nxt not in state:
                visit(nxt, stack)
        stack.pop()
        state[node] = 2
    for node in sorted(edges):
        if node not in state:
            visit(node, [])
    for line in findings:
        print(line)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
