#!/usr/bin/env python3
"""Runs parcyl-calc built for two processors on every line of a table of
runs and compares what each prints, byte for byte.

    compare-runs.py TABLE 'REFERENCE-COMMAND' 'OTHER-COMMAND'

Each command is split at blanks, e.g. 'build/cli/parcyl-calc' and
'qemu-aarch64 build-arm64/cli/parcyl-calc'. Every run is made as the table
says and again with --trace, under LANG=ru_RU.UTF-8; standard output,
standard error and the exit status must be the same. Prints one line per
difference and a summary; exits 1 when anything differs.
"""
import os
import shlex
import subprocess
import sys


def runs(table):
    with open(table, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                yield shlex.split(line)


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
    for arguments in runs(table):
        for variant in (arguments, with_trace(arguments)):
            if variant is None:
                continue
            compared += 1
            expected, got = run(reference, variant), run(other, variant)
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
