import os
import sys

# The test helpers beside this file (specs.py) import as plain modules.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
