#!/usr/bin/env python3
"""The instructions a headless start costs before its first frame, counted by callgrind (this
needs no hardware counters, and the count hardly varies from run to run), with the share of each
library: the dynamic linker's part is the price of the libraries the binary links.

Usage: tools/headless-start-cost.py BINARY [LABEL]

Prints: LABEL total_Minstr=.. dynamic_linking_pct=.. libraries=N then the five dearest objects.
"""
import os
import re
import subprocess
import sys
import tempfile


def self_cost_by_object(path):
    """Sums the self cost (first event) of every function, by the object it is in."""
    names = {}
    by_object = {}
    ob = None
    after_call = False
    with open(path) as f:
        for line in f:
            if line.startswith(("ob=", "cob=")):
                # Objects are named once, by number, where first seen (also as a callee's).
                key, _, value = line.strip().partition("=")
                m = re.match(r"\((\d+)\)(?: (.*))?", value)
                if m and m.group(2):
                    names[m.group(1)] = m.group(2)
                if key == "ob":
                    ob = names.get(m.group(1), m.group(1)) if m else value
                continue
            if line.startswith("calls="):
                after_call = True
                continue
            if line[:1].isdigit() or line[:1] in "+-*":
                parts = line.split()
                if after_call:
                    after_call = False  # the call's inclusive cost, not this function's own
                    continue
                if len(parts) >= 2 and ob is not None:
                    by_object[ob] = by_object.get(ob, 0) + int(parts[1])
    return by_object


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    binary = os.path.abspath(sys.argv[1])
    label = sys.argv[2] if len(sys.argv) > 2 else ""
    with tempfile.TemporaryDirectory(prefix="eggfall-start-cost.") as work:
        out = os.path.join(work, "callgrind.out")
        r = subprocess.run(["valgrind", "--tool=callgrind", "--compress-pos=no",
                            f"--callgrind-out-file={out}", binary, "--headless",
                            "--save-dir", os.path.join(work, "save")],
                           input="quit\n", capture_output=True, text=True)
        if r.returncode != 0 or not os.path.exists(out):
            sys.exit(f"headless-start-cost: the run failed:\n{r.stderr}")
        costs = self_cost_by_object(out)
        ldd = subprocess.run(["ldd", binary], capture_output=True, text=True).stdout
    total = sum(costs.values())
    linker = sum(v for k, v in costs.items() if "/ld-linux" in k)
    libs = sum(1 for line in ldd.splitlines() if "=>" in line)
    top = sorted(costs.items(), key=lambda kv: -kv[1])[:5]
    print((label + " " if label else "") +
          f"total_Minstr={total / 1e6:.1f} dynamic_linking_pct={100 * linker / max(total, 1):.0f} "
          f"libraries={libs}")
    for name, v in top:
        print(f"  {v / 1e6:7.2f} M  {os.path.basename(name)}")


if __name__ == "__main__":
    main()
