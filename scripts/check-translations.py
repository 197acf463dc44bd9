#!/usr/bin/env python3
"""Checks that each library's English translation is complete and up to date
with its sources: runs lupdate, with the options of the build, into a
temporary copy of <folder>/i18n/<folder>_en.ts (the tracked file is never
written) and fails if the copy holds an unfinished, obsolete or vanished
entry, or differs from the tracked file (then the tracked file needs
`cmake --build build --target <library>_lupdate` and its new entries
translated).

Usage: check-translations.py [--build DIR] [FOLDER...]
The build folder (default: build) must be configured. Without folders, every
folder with an i18n/<folder>_en.ts is checked."""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# As orvel_translations() in the root CMakeLists.txt passes them.
LUPDATE_OPTIONS = ["-source-language", "ru_RU", "-target-language", "en", "-locations", "none"]
BAD_TYPE = re.compile(r'type="(unfinished|obsolete|vanished)"')


def all_folders():
    found = []
    for name in sorted(os.listdir(ROOT)):
        if os.path.isfile(os.path.join(ROOT, name, "i18n", f"{name}_en.ts")):
            found.append(name)
    return found


def find_lupdate(build):
    """The lupdate the build runs, else the system's."""
    ninja = os.path.join(build, "build.ninja")
    if os.path.isfile(ninja):
        with open(ninja, encoding="utf-8", errors="replace") as f:
            match = re.search(r"(\S+/lupdate) -project", f.read())
        if match:
            return match.group(1)
    for candidate in ("/usr/lib/qt6/bin/lupdate", shutil.which("lupdate6"), shutil.which("lupdate")):
        if candidate and os.access(candidate, os.X_OK):
            return candidate
    return None


def linguist_dir(build):
    """Where the build found Qt's Linguist tools for CMake."""
    cache = os.path.join(build, "CMakeCache.txt")
    if os.path.isfile(cache):
        with open(cache, encoding="utf-8", errors="replace") as f:
            for line in f:
                if line.startswith("Qt6LinguistTools_DIR:"):
                    return line.split("=", 1)[1].strip()
    return None


def project_of(build, folder, tmp):
    """The build's lupdate project of `folder` as JSON, or None."""
    lupdate_dir = os.path.join(build, folder, ".lupdate")
    if not os.path.isdir(lupdate_dir):
        return None
    inputs = [n for n in os.listdir(lupdate_dir) if n.endswith("_project.cmake")]
    if len(inputs) != 1:
        return None
    out = os.path.join(tmp, f"{folder}_project.json")
    tools = linguist_dir(build)
    generator = os.path.join(tools, "GenerateLUpdateProject.cmake") if tools else None
    if generator is None or not os.path.isfile(generator):
        return None
    subprocess.run(["cmake", f"-DIN_FILE={os.path.join(lupdate_dir, inputs[0])}", f"-DOUT_FILE={out}",
                    "-P", generator], check=True, cwd=os.path.join(build, folder))
    with open(out, encoding="utf-8") as f:
        return json.load(f)


def check(folder, build, lupdate, tmp):
    tracked = os.path.join(ROOT, folder, "i18n", f"{folder}_en.ts")
    project = project_of(build, folder, tmp)
    if project is None:
        return [f"{folder}: no lupdate project in {build}/{folder}/.lupdate (configure the build first)"]
    copy = os.path.join(tmp, f"{folder}_en.ts")
    shutil.copyfile(tracked, copy)
    project["translations"] = [copy]
    project_file = os.path.join(tmp, f"{folder}_check.json")
    with open(project_file, "w", encoding="utf-8") as f:
        json.dump(project, f)
    run = subprocess.run([lupdate, "-project", project_file, *LUPDATE_OPTIONS],
                         capture_output=True, text=True, cwd=os.path.join(build, folder))
    if run.returncode != 0:
        return [f"{folder}: lupdate failed:\n{run.stdout}{run.stderr}"]
    findings = []
    with open(copy, encoding="utf-8") as f:
        updated = f.read()
    with open(tracked, encoding="utf-8") as f:
        original = f.read()
    lines = {}
    for number, line in enumerate(updated.splitlines(), 1):
        match = BAD_TYPE.search(line)
        if match:
            lines.setdefault(match.group(1), []).append(number)
    for kind, numbers in sorted(lines.items()):
        shown = ", ".join(map(str, numbers[:8])) + (", ..." if len(numbers) > 8 else "")
        findings.append(f"{folder}: {len(numbers)} {kind} entries (lines {shown} of lupdate's copy)")
    if updated != original:
        findings.append(f"{folder}: {os.path.relpath(tracked, ROOT)} is not what lupdate makes of the sources; "
                        f"run `cmake --build {os.path.relpath(build, ROOT)} --target orvel_{folder}_lupdate` "
                        "and translate what is new")
    return findings


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("folders", nargs="*")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    folders = args.folders or all_folders()
    lupdate = find_lupdate(build)
    if lupdate is None:
        print("check-translations: lupdate not found (package qt6-l10n-tools)", file=sys.stderr)
        return 1
    findings = []
    with tempfile.TemporaryDirectory(prefix="orvel-ts-") as tmp:
        for folder in folders:
            if not os.path.isfile(os.path.join(ROOT, folder, "i18n", f"{folder}_en.ts")):
                findings.append(f"{folder}: no {folder}/i18n/{folder}_en.ts")
                continue
            findings += check(folder, build, lupdate, tmp)
    for finding in findings:
        print(finding)
    if not findings:
        print(f"translations complete: {', '.join(folders)}")
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
