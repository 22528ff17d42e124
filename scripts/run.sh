#!/usr/bin/env bash
# Builds Velmor, installs it into an install folder and starts it on that folder's data.
# VELMOR_HOME chooses the install folder (default: ~/velmor).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
cd "$here"
cmake --preset release
cmake --build --preset release
dest=${VELMOR_HOME:-$HOME/velmor}
cmake --install build/release --prefix "$dest"
cd "$dest"
exec ./velmor
