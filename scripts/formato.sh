#!/usr/bin/env bash
# Checks that every C++ source of the repository is formatted as .clang-format says; with --arreglar
# it formats them instead.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

mapfile -t fuentes < <(git ls-files '*.cpp' '*.h')
if [[ ${1:-} == --arreglar ]]; then
    clang-format -i "${fuentes[@]}"
else
    clang-format --dry-run -Werror "${fuentes[@]}"
    echo "formato: ${#fuentes[@]} fuentes bien formateadas"
fi
