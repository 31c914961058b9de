#!/usr/bin/env bash
# Builds everything and runs every check: what CI runs.
#   0. the formatting of every source (scripts/formato.sh);
#   1. the whole test suite (unit tests, the batch program, the real window under Xvfb, the
#      memory check under valgrind), in the dev preset;
#   2. the web page, built with the web preset and tested end to end in headless Chromium
#      (tests/web/probar_web.sh; it compares with screens made by the dev build);
#   3. the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer;
#   4. the two fuzz targets, each for a bounded time (FUZZ_SEGUNDOS, default 60) on the corpus
#      kept in fuzz/corpus.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/preparar.sh
scripts/formato.sh
ctest --preset dev
tests/web/probar_web.sh

cmake --preset asan
cmake --build --preset asan -j "$(nproc)"
ctest --preset asan

scripts/fuzz.sh "${FUZZ_SEGUNDOS:-60}"
