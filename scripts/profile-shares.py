#!/usr/bin/env python3
"""Shares of one thread's samples, from `perf script -F ip,sym` of a call-graph recording.

Each argument LABEL=REGEX counts the samples whose call chain has a frame matching REGEX; with
--within REGEX the shares are also given of the samples under that frame (e.g. the engine's frame,
leaving out the benchmark's own peer and set-up). See README, Benchmarks.
"""
import argparse
import re
import sys


def chains(text):
    for block in re.split(r"\n\s*\n", text):
        frames = [line.split(None, 1)[-1] for line in block.strip().splitlines()]
        if frames:
            yield frames


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--within", help="a frame the second share is taken under")
    parser.add_argument("counts", nargs="+", metavar="LABEL=REGEX")
    args = parser.parse_args()
    patterns = [(label, re.compile(pattern)) for label, pattern in (c.split("=", 1) for c in args.counts)]
    within = re.compile(args.within) if args.within else None
    total = under = 0
    found = {label: [0, 0] for label, _ in patterns}
    for frames in chains(sys.stdin.read()):
        inside = within is not None and any(within.search(f) for f in frames)
        total += 1
        under += inside
        for label, pattern in patterns:
            if any(pattern.search(f) for f in frames):
                found[label][0] += 1
                found[label][1] += inside
    print(f"{total} samples" + (f", {under} under {args.within}" if within else ""))
    for label, (all_count, inside_count) in found.items():
        line = f"{label}: {all_count} ({100.0 * all_count / max(total, 1):.1f} % of the thread)"
        if within:
            line += f", {inside_count} under it ({100.0 * inside_count / max(under, 1):.1f} %)"
        print(line)


if __name__ == "__main__":
    main()
