#!/usr/bin/python3
"""Runs the screen reader on the test's buses and writes what it would speak
to OUT, one utterance a line:

    orca_speech.py OUT [ORCA ARGS...]

The screen reader keeps every utterance in its Python logger named "speech";
a handler of ours on that logger sees them as they come, with or without a
speech server behind it.
"""

import logging
import runpy
import sys

out = sys.argv[1]
handler = logging.FileHandler(out, encoding="utf-8")
handler.setFormatter(logging.Formatter("%(message)s"))
speech = logging.getLogger("speech")
speech.addHandler(handler)
speech.setLevel(logging.INFO)
sys.argv = ["orca"] + sys.argv[2:]
runpy.run_path("/usr/bin/orca", run_name="__main__")
