#!/usr/bin/env bash
# Builds the libFuzzer targets (clang) and runs both at once, each for a bounded time on the
# corpus kept in fuzz/corpus/. Usage: scripts/fuzz.sh [seconds per target, default 60]
# By hand, for hours: build/fuzz/fuzz/fuzz_red -timeout=10 fuzz/corpus/red
set -euo pipefail
cd "$(dirname "$0")/.."
segundos="${1:-60}"
objetivos=(red dialogo enlace)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)" --target "${objetivos[@]/#/fuzz_}" >/dev/null

# Each target is one process on one core: side by side they keep their whole time each and the
# script waits for only one of them.
trabajo=$(mktemp -d)
pids=()
terminar() {
    kill "${pids[@]}" 2>/dev/null || true
    rm -rf "$trabajo"
}
trap terminar EXIT
for objetivo in "${objetivos[@]}"; do
    mkdir "$trabajo/$objetivo" # new inputs go to a scratch folder; the kept corpus is only read
    build/fuzz/fuzz/fuzz_"$objetivo" -max_total_time="$segundos" -timeout=20 -rss_limit_mb=2048 \
        -print_final_stats=1 "$trabajo/$objetivo" "fuzz/corpus/$objetivo" \
        >"build/fuzz/fuzz_$objetivo.log" 2>&1 &
    pids+=($!)
done

fallos=0
for i in "${!objetivos[@]}"; do
    objetivo=${objetivos[i]}
    registro="build/fuzz/fuzz_$objetivo.log"
    if ! wait "${pids[i]}"; then
        tail -40 "$registro"
        echo "fuzz_$objetivo: FALLO (entrada guardada por libFuzzer en el directorio actual)"
        fallos=$((fallos + 1))
        continue
    fi
    ejecuciones=$(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$registro" | grep -Eo '[0-9]+$')
    echo "fuzz_$objetivo: $ejecuciones ejecuciones en $segundos s, sin fallos"
done
pids=()
((fallos == 0))
