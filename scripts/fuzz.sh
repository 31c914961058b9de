#!/usr/bin/env bash
# Builds the libFuzzer targets (clang) and runs each for a bounded time on the corpus kept in
# fuzz/corpus/. Usage: scripts/fuzz.sh [seconds per target, default 60]
# By hand, for hours: build/fuzz/fuzz/fuzz_red -timeout=10 fuzz/corpus/red
set -euo pipefail
cd "$(dirname "$0")/.."
segundos="${1:-60}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)" --target fuzz_red fuzz_dialogo >/dev/null
for objetivo in red dialogo; do
    nuevos="$(mktemp -d)"
    registro="build/fuzz/fuzz_${objetivo}.log"
    # New inputs go to a scratch folder; the kept corpus is only read.
    build/fuzz/fuzz/fuzz_"$objetivo" -max_total_time="$segundos" -timeout=20 -rss_limit_mb=2048 \
        -print_final_stats=1 "$nuevos" "fuzz/corpus/$objetivo" >"$registro" 2>&1 || {
        tail -40 "$registro"
        echo "fuzz_$objetivo: FALLO (entrada guardada por libFuzzer en el directorio actual)"
        exit 1
    }
    ejecuciones=$(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$registro" | grep -Eo '[0-9]+$')
    echo "fuzz_$objetivo: $ejecuciones ejecuciones en $segundos s, sin fallos"
    rm -rf "$nuevos"
done
