#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs clang-tidy (the root's .clang-tidy) over every source file of src/ in a build folder's
compile commands and fails on any warning.

A file that passed once is not checked again while it, every header it includes, its compile
command, the configuration and clang-tidy itself stay the same: the verdicts are kept in
$XDG_CACHE_HOME/quillory-tidy (~/.cache/quillory-tidy), as the compiler cache keeps objects.

    tools/tidy_check.py BUILD_FOLDER [FILE...]
"""
import concurrent.futures
import hashlib
import json
import os
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCE_FOLDER = ROOT / "src"


def cache_folder():
    base = os.environ.get("XDG_CACHE_HOME") or pathlib.Path.home() / ".cache"
    folder = pathlib.Path(base) / "quillory-tidy"
    folder.mkdir(parents=True, exist_ok=True)
    return folder


def sources(build):
    commands = json.loads((build / "compile_commands.json").read_text(encoding="utf-8"))
    found = {}
    for entry in commands:
        path = pathlib.Path(entry["directory"], entry["file"]).resolve()
        if path.is_relative_to(SOURCE_FOLDER) and path.suffix == ".cpp":
            found[path] = entry
    return found


def included_headers(build):
    """Every object's headers, as ninja recorded them while compiling: object -> paths."""
    text = subprocess.run(["ninja", "-C", str(build), "-t", "deps"], check=True,
                          capture_output=True, text=True).stdout
    headers, current = {}, None
    for line in text.splitlines():
        if line and not line[0].isspace():
            current = line.split(":", 1)[0]
            headers[current] = []
        elif line.strip() and current is not None:
            headers[current].append(line.strip())
    return headers


def object_file(entry):
    words = entry.get("arguments") or entry["command"].split()
    return words[words.index("-o") + 1] if "-o" in words else ""


class Fingerprints:
    def __init__(self, build):
        self.build = build
        self.files = {}
        version = subprocess.run(["clang-tidy", "--version"], check=True, capture_output=True,
                                 text=True).stdout
        config = (ROOT / ".clang-tidy").read_bytes()
        self.common = hashlib.sha256(version.encode() + config).hexdigest()

    def of_file(self, path):
        if path not in self.files:
            try:
                self.files[path] = hashlib.sha256(pathlib.Path(path).read_bytes()).hexdigest()
            except OSError:
                self.files[path] = "missing"
        return self.files[path]

    def of_source(self, entry, headers):
        """The verdict's key: the same in every checkout of the same sources, wherever it is."""
        def portable(text):
            return text.replace(str(ROOT), "<checkout>").encode()

        digest = hashlib.sha256(self.common.encode())
        digest.update(portable(entry.get("command", " ".join(entry.get("arguments", [])))))
        digest.update(self.of_file(pathlib.Path(entry["directory"], entry["file"])).encode())
        # The compiler may have named a header by a relative or an absolute path.
        named = {portable(str(full)): full
                 for full in (pathlib.Path(self.build, header).resolve() for header in headers)}
        for name in sorted(named):
            digest.update(name + self.of_file(named[name]).encode())
        return digest.hexdigest()


def run_tidy(build, path):
    result = subprocess.run(["clang-tidy", "-p", str(build), "--quiet", str(path)],
                            capture_output=True, text=True)
    report = "\n".join(line for line in result.stdout.splitlines()
                       if "warnings generated" not in line)
    return result.returncode, report


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    build = pathlib.Path(sys.argv[1]).resolve()
    everything = sources(build)
    wanted = [pathlib.Path(name).resolve() for name in sys.argv[2:]] or sorted(everything)
    headers = included_headers(build)
    fingerprints = Fingerprints(build)
    cache = cache_folder()

    to_check = []
    for path in wanted:
        entry = everything.get(path)
        if entry is None:
            print(f"{path}: not in {build}/compile_commands.json", file=sys.stderr)
            return 2
        output = object_file(entry)
        marker = cache / fingerprints.of_source(entry, headers.get(output, []))
        if not marker.exists():
            to_check.append((path, marker))

    print(f"clang-tidy: {len(wanted) - len(to_check)} of {len(wanted)} files passed before; "
          f"checking {len(to_check)}", flush=True)
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 1) as pool:
        results = pool.map(lambda item: (item, run_tidy(build, item[0])), to_check)
        for (path, marker), (status, report) in results:
            if status == 0 and "warning:" not in report and "error:" not in report:
                marker.touch()
                continue
            failed += 1
            print(report or f"{path}: clang-tidy ended with status {status}", flush=True)
    if failed:
        print(f"clang-tidy: {failed} files with findings", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
