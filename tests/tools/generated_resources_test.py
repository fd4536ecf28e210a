#!/usr/bin/env python3
"""The tables and pictures in Resources/ that a generator writes are what it
writes: each generator runs into a folder of its own and every file it makes
must match the committed one byte for byte. An edit made to the output instead
of the generator fails here, and so does a generator changed without its
output committed."""

import filecmp
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
RESOURCES = os.path.join(ROOT, "Resources")


def families():
    """The family numbers of the committed code table (its first column)."""
    with open(os.path.join(RESOURCES, "CodeDat.txt"), "rb") as fh:
        return sorted({int(r.split(b"\t")[0]) for r in fh.read().split(b"\r") if r.strip()})


# (generator, files it must write among others): a picture of each family the
# code table has, so a family added to the table gets one.
GENERATORS = [
    ("tools/make_codetable.py", ["CodeDat.txt", "theHRCDa.txt", "validCha.txt"]),
    ("tools/make_pictures.py", ["Family%d.png" % f for f in families()] + ["VRX41"]),
]


class GeneratedResources(unittest.TestCase):
    def test_each_generator_writes_what_resources_holds(self):
        for generator, expected in GENERATORS:
            with self.subTest(generator), tempfile.TemporaryDirectory() as out:
                run = subprocess.run([sys.executable, os.path.join(ROOT, generator), out],
                                     capture_output=True, text=True)
                self.assertEqual(run.returncode, 0, run.stderr)
                written = sorted(os.listdir(out))
                for name in expected:
                    self.assertIn(name, written)
                for name in written:
                    committed = os.path.join(RESOURCES, name)
                    self.assertTrue(os.path.isfile(committed), f"{generator} writes {name}, which Resources/ lacks")
                    self.assertTrue(filecmp.cmp(os.path.join(out, name), committed, shallow=False),
                                    f"Resources/{name} is not what {generator} writes: edit the generator "
                                    f"and run it, never the file")


if __name__ == "__main__":
    unittest.main()
