#!/usr/bin/env bash
# Builds everything and runs every check: what CI runs. First the packages, the dev build
# (scripts/preparar.sh) and the formatting of every source (scripts/formato.sh); then these
# sections, each with its output in build/registros/<section>.log, shown once it ends:
#   dev      the whole test suite (unit tests, the batch program, the real window under Xvfb,
#            the memory check under valgrind, the package), in the dev preset;
#   web      the web page, built with the web preset and tested end to end in headless Chromium
#            (tests/web/probar_web.sh; it compares with screens made by the dev build);
#   asan     the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer;
#   fuzz     the two fuzz targets at once, each for a bounded time (FUZZ_SEGUNDOS, default 60) on
#            the corpus kept in fuzz/corpus;
#   release  the release preset, with the benchmarks, built (bench/medir.sh runs them).
# On 8 cores or more the sections run side by side; on fewer, one after the other, so that a
# small machine runs no more at once than before. Each suite runs as many tests at once as
# there are cores.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

NUCLEOS_PARA_SECCIONES_A_LA_VEZ=8
nucleos=$(nproc)
registros=build/registros
inicio_total=$SECONDS

scripts/preparar.sh
scripts/formato.sh

seccion_dev() { ctest --preset dev -j "$nucleos"; }
seccion_web() { tests/web/probar_web.sh; }
seccion_asan() {
    cmake --preset asan
    cmake --build --preset asan -j "$nucleos"
    ctest --preset asan -j "$nucleos"
}
seccion_fuzz() { scripts/fuzz.sh "${FUZZ_SEGUNDOS:-60}"; }
seccion_release() {
    cmake --preset release
    cmake --build --preset release -j "$nucleos"
}
secciones=(dev asan web fuzz release)

mkdir -p "$registros"
declare -A seccion_de
pendientes=0
# Each section in a process group of its own, so that an interrupted run stops all of them and
# whatever they started.
set -m
parar_secciones() {
    local pid
    for pid in "${!seccion_de[@]}"; do
        kill -- "-$pid" 2>/dev/null || true
    done
}
trap parar_secciones EXIT
# Runs a section in the background, its errors ending it (set -e holds in the subshell), and
# leaves its seconds beside its log.
lanzar() {
    local nombre=$1
    rm -f "$registros/$nombre.segundos"
    (
        inicio=$SECONDS
        trap 'echo $((SECONDS - inicio)) >"$registros/$nombre.segundos"' EXIT
        "seccion_$nombre"
    ) </dev/null >"$registros/$nombre.log" 2>&1 &
    seccion_de[$!]=$nombre
    pendientes=$((pendientes + 1))
}

fallidas=()
# Waits for whichever section ends next and shows its log.
esperar_una() {
    local pid estado=0 nombre
    wait -n -p pid || estado=$?
    nombre=${seccion_de[$pid]}
    unset "seccion_de[$pid]"
    pendientes=$((pendientes - 1))
    echo "=== $nombre ($(cat "$registros/$nombre.segundos" 2>/dev/null || echo '?') s)"
    cat "$registros/$nombre.log"
    if ((estado != 0)); then
        echo "=== $nombre: FALLO (estado $estado; registro en $registros/$nombre.log)"
        fallidas+=("$nombre")
    fi
}

if ((nucleos >= NUCLEOS_PARA_SECCIONES_A_LA_VEZ)); then
    echo "probar: ${secciones[*]} a la vez; cada una se muestra al acabar (registros en $registros)"
fi
for nombre in "${secciones[@]}"; do
    lanzar "$nombre"
    if ((nucleos < NUCLEOS_PARA_SECCIONES_A_LA_VEZ)); then
        esperar_una
    fi
done
while ((pendientes > 0)); do
    esperar_una
done

resumen=()
for nombre in "${secciones[@]}"; do
    resumen+=("$nombre $(cat "$registros/$nombre.segundos" 2>/dev/null || echo '?') s")
done
echo "probar: $(printf '%s, ' "${resumen[@]}")en total $((SECONDS - inicio_total)) s con $nucleos núcleos"
if ((${#fallidas[@]} > 0)); then
    echo "probar: FALLO en ${fallidas[*]}"
    exit 1
fi
