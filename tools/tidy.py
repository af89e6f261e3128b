#!/usr/bin/env python3
"""Runs clang-tidy with the checks of .clang-tidy over the game's sources and fails on any finding.

    tools/tidy.py [--build-dir DIR] [-j N] [PATH ...]

Every source file of src/ in DIR/compile_commands.json (default build/, made by ./test.sh) is checked, or only
those below the given PATHs; a header is checked through the files that include it and reported once.
A function over the line limit is let through only when tools/long-functions.txt lists it.
Exit status: 0 when nothing is found, 1 on findings, 2 when clang-tidy itself fails.
"""
import argparse
import concurrent.futures
import json
import os
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
FINDING = re.compile(r"^(?P<path>[^\s:][^:]*):(?P<line>\d+):(?P<column>\d+): (?:warning|error): (?P<text>.*) \[(?P<check>[\w.,-]+)\]$")
FUNCTION = re.compile(r"function '(?P<name>[^']+)' exceeds recommended size")
LENGTH = re.compile(r"note: (?P<lines>\d+) lines including whitespace")


def read_allowed_long_functions(path):
    """The (file, function) pairs of the list: one "src/FILE FUNCTION" a line; '#' starts a comment."""
    allowed = set()
    for line in path.read_text().splitlines():
        words = line.split("#", 1)[0].split()
        if len(words) == 2:
            allowed.add((words[0], words[1]))
        elif words:
            sys.exit(f"{path}: a line is 'src/FILE FUNCTION': {line!r}")
    return allowed


def sources(build_dir, paths):
    """The source files of src/ the build compiles, below one of `paths` when any are given."""
    database = build_dir / "compile_commands.json"
    if not database.is_file():
        sys.exit(f"{database} is missing: configure the build first (./test.sh)")
    below = [(ROOT / path).resolve() for path in paths] or [ROOT / "src"]
    found = set()
    for entry in json.loads(database.read_text()):
        file = (pathlib.Path(entry["directory"]) / entry["file"]).resolve()
        if (ROOT / "src") in file.parents and any(file == p or p in file.parents for p in below):
            found.add(file)
    return sorted(found)


def tidy(build_dir, file):
    """clang-tidy's findings in one file and the headers it includes, and its failure text if it failed."""
    run = subprocess.run(["clang-tidy-14", "-p", str(build_dir), "--quiet", str(file)],
                         capture_output=True, text=True)
    findings = []
    lines = run.stdout.splitlines()
    for index, line in enumerate(lines):
        match = FINDING.match(line)
        if match:
            # A long function's length comes in a note a few lines on, after the quoted source.
            size = next((LENGTH.search(after) for after in lines[index + 1:index + 6] if LENGTH.search(after)), None)
            findings.append((match, f" ({size['lines']} lines)" if size else ""))
    failed = run.returncode != 0 and not findings
    return findings, (run.stdout + run.stderr if failed else "")


def main():
    parser = argparse.ArgumentParser(description="clang-tidy over the game's sources")
    parser.add_argument("--build-dir", default=str(ROOT / "build"))
    parser.add_argument("-j", type=int, default=os.cpu_count())
    parser.add_argument("paths", nargs="*")
    options = parser.parse_args()
    build_dir = pathlib.Path(options.build_dir).resolve()
    allowed = read_allowed_long_functions(ROOT / "tools" / "long-functions.txt")

    files = sources(build_dir, options.paths)
    reported = {}
    failures = []
    with concurrent.futures.ThreadPoolExecutor(options.j) as pool:
        for findings, failure in pool.map(lambda file: tidy(build_dir, file), files):
            if failure:
                failures.append(failure)
            for match, length in findings:
                path = os.path.relpath(match["path"], ROOT)
                function = FUNCTION.search(match["text"])
                if function and (path, function["name"]) in allowed:
                    continue
                key = (path, int(match["line"]), int(match["column"]), match["check"])
                reported[key] = match["text"] + length
    for (path, line, column, check), text in sorted(reported.items()):
        print(f"{path}:{line}:{column}: {text} [{check}]")
    sys.stdout.flush()
    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"tidy: {len(files)} files, {len(reported)} findings", file=sys.stderr)
    if failures:
        return 2
    return 1 if reported else 0


if __name__ == "__main__":
    sys.exit(main())
