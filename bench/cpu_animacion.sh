#!/usr/bin/env bash
# The processor time grafo takes while a run animates, from /proc: starts grafo on the X
# display of the environment (bench/con_xvfb.sh gives one), types the method and the two nodes,
# and reads the process's time at the last key and SEGUNDOS later, within the run.
#
#   cpu_animacion.sh GRAFO RED METODO ORIGEN DESTINO [SEGUNDOS]
set -euo pipefail

if [[ $# -lt 5 || $# -gt 6 ]]; then
    echo "uso: $0 GRAFO RED METODO ORIGEN DESTINO [SEGUNDOS]" >&2
    exit 2
fi
grafo=$(realpath "$1")
red=$(realpath "$2")
metodo=$3 origen=$4 destino=$5 segundos=${6:-8}
command -v xdotool >/dev/null || {
    echo "falta xdotool (scripts/preparar.sh lo instala)" >&2
    exit 1
}

trabajo=$(mktemp -d)
pid=
limpiar() {
    if [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$trabajo"
}
trap limpiar EXIT

(cd "$trabajo" && exec "$grafo" "$red") >"$trabajo/salida" 2>&1 &
pid=$!
ventana=
for _ in $(seq 200); do
    ventana=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1) || true
    [[ -n $ventana ]] && break
    sleep 0.1
done
if [[ -z $ventana ]]; then
    cat "$trabajo/salida" >&2
    echo "la ventana de grafo no apareció" >&2
    exit 1
fi

# utime + stime, in clock ticks (fields 14 and 15; the name in field 2 has no blanks here).
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }

xdotool windowfocus --sync "$ventana"
for respuesta in "$metodo" "$origen" "$destino"; do
    xdotool type --delay 30 "$respuesta"
    xdotool key Return
done
t0=$(ticks)
s0=$(date +%s.%N)
sleep "$segundos"
t1=$(ticks)
s1=$(date +%s.%N)
kill -0 "$pid" 2>/dev/null || {
    echo "grafo terminó antes de tiempo" >&2
    exit 1
}
rss=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
hz=$(getconf CLK_TCK)
awk -v t="$((t1 - t0))" -v hz="$hz" -v s0="$s0" -v s1="$s1" -v rss="$rss" \
    -v que="método $metodo de $origen a $destino en $(basename "$red")" 'BEGIN {
    cpu = t / hz; pared = s1 - s0
    printf "grafo, %s: %.2f s de CPU en %.1f s de animación = %.1f %% de un núcleo;", que, cpu, pared, 100 * cpu / pared
    printf " memoria residente máxima %.0f MiB\n", rss / 1024
}'
