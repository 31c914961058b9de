#!/usr/bin/env bash
# Builds everything and runs every test: what CI runs.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/preparar.sh
ctest --preset dev
