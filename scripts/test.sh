#!/usr/bin/env bash
# Builds Velmor with warnings as errors and runs every test.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
cd "$here"
cmake --preset test
cmake --build --preset test
ctest --preset test
