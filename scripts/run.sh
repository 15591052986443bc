#!/usr/bin/env bash
# Sets up, builds and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DGV_WARNINGS_AS_ERRORS=OFF
cmake --build build/release -j"$(nproc)" --target glaciera_vendoth
exec build/release/glaciera_vendoth
