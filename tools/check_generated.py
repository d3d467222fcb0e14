#!/usr/bin/env python3
"""Regenerates every generated content file into a temporary folder and fails when any
differs from the committed one under content/: a generated file is its generator's whole,
so a hand edit there would be lost at the next run. Also fails on a committed level
template that the level list no longer produces. Run: python3 tools/check_generated.py"""
import filecmp, os, subprocess, sys, tempfile

TOOLS = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(TOOLS, "..", "content"))
GENERATORS = ("gen_content.py", "gen_scenes.py")
OWNED_FOLDERS = ("Prefabs/Levels",)   # every file in these is generated


def main():
    problems = []
    with tempfile.TemporaryDirectory(prefix="torvik-generated-") as out:
        for gen in GENERATORS:
            subprocess.run([sys.executable, os.path.join(TOOLS, gen), "--out", out], check=True)
        written = set()
        for folder, _, files in os.walk(out):
            for f in files:
                rel = os.path.relpath(os.path.join(folder, f), out)
                written.add(rel)
                committed = os.path.join(CONTENT, rel)
                if not os.path.exists(committed):
                    problems.append(f"content/{rel}: missing; the generators write it")
                elif not filecmp.cmp(committed, os.path.join(out, rel), shallow=False):
                    problems.append(f"content/{rel}: differs from what the generators write now")
        for owned in OWNED_FOLDERS:
            for f in sorted(os.listdir(os.path.join(CONTENT, owned))):
                rel = os.path.join(owned, f)
                if rel not in written:
                    problems.append(f"content/{rel}: no generator writes it any more")
    if problems:
        print("Generated content is out of date:\n  " + "\n  ".join(problems))
        print("Change the generator's input (content/levels/levels.json, the tables in tools/*.py) or the "
              "hand-made template a scene references, then run: " + " && ".join(f"python3 tools/{g}" for g in GENERATORS))
        return 1
    print(f"{len(written)} generated files match their generators.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
