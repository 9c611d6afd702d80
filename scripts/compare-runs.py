#!/usr/bin/env python3
"""Runs parcyl-calc built for two processors on every line of a table of
runs and compares what each prints, byte for byte.

    compare-runs.py TABLE 'REFERENCE-COMMAND' 'OTHER-COMMAND'

Each command is split at blanks, e.g. 'build/cli/parcyl-calc' and
'qemu-aarch64 build-arm64/cli/parcyl-calc'. Every run is made as the table
says and again with --trace, under LANG=ru_RU.UTF-8; standard output,
standard error and the exit status must be the same. A line that starts
with '~' is a run whose standard output is one JSON object of double
figures computed with the C library's sin, cos and exp, which may differ
in the last bit between processors: its texts, keys, nulls and exit status
must be the same, and its numbers within 1e-12 of each other, relatively.
Prints one line per difference and a summary; exits 1 when anything
differs.
"""
import json
import os
import shlex
import subprocess
import sys

RELATIVE = 1e-12


def runs(table):
    """(arguments, near): near for a '~' line."""
    with open(table, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                near = line.startswith("~")
                yield shlex.split(line[1:] if near else line), near


def same_json(a, b):
    if isinstance(a, bool) or isinstance(b, bool) or not isinstance(a, (int, float)) \
            or not isinstance(b, (int, float)):
        if isinstance(a, dict) and isinstance(b, dict):
            return list(a) == list(b) and all(same_json(a[k], b[k]) for k in a)
        return type(a) == type(b) and a == b
    return abs(a - b) <= RELATIVE * max(abs(a), abs(b))


def near_stdout(expected, got):
    try:
        return same_json(json.loads(expected), json.loads(got))
    except ValueError:
        return False


def run(command, arguments):
    environment = {k: v for k, v in os.environ.items() if not k.startswith("LC_")}
    environment["LANG"] = "ru_RU.UTF-8"
    done = subprocess.run(command + arguments, capture_output=True, env=environment, timeout=120)
    return done.stdout, done.stderr, done.returncode


def with_trace(arguments):
    # --trace belongs to the calculation itself, not to a subcommand.
    if arguments and arguments[0] in ("design", "profile", "pattern", "fit", "template"):
        return None
    return ["--trace"] + arguments


def main():
    table, reference, other = sys.argv[1], shlex.split(sys.argv[2]), shlex.split(sys.argv[3])
    compared = differing = 0
    for arguments, near in runs(table):
        for variant in (arguments, with_trace(arguments)):
            if variant is None:
                continue
            compared += 1
            expected, got = run(reference, variant), run(other, variant)
            if near and expected[1:] == got[1:] and near_stdout(expected[0], got[0]):
                continue
            if expected != got:
                differing += 1
                parts = [name for name, a, b in zip(("stdout", "stderr", "status"), expected, got) if a != b]
                print(f"DIFFERS ({', '.join(parts)}): parcyl-calc {shlex.join(variant)}")
                for name, a, b in zip(("stdout", "stderr", "status"), expected, got):
                    if a != b:
                        print(f"  {name} reference: {a!r}\n  {name} other:     {b!r}")
    print(f"{compared} runs compared, {differing} differ")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
