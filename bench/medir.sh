#!/usr/bin/env bash
# Builds the release preset and measures every figure of docs/rendimiento.md:
# the benchmarks of the runs and of one drawing pass of the window, inundar's whole process
# against the plain Python model and against its cost floor, the exercises, inundar's peak memory and grafo's processor time while a run
# animates. The window figures run on a virtual X screen of their own (bench/con_xvfb.sh).
#
#   bench/medir.sh
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# shellcheck source=../scripts/requerir.sh
source scripts/requerir.sh
requerir cmake Xvfb xdotool /usr/bin/time
# Debian's interpreter: a version manager's shim would add its own start-up to every run.
python=${PYTHON:-$(command -v /usr/bin/python3 || command -v python3)}

cmake --preset release
cmake --build --preset release -j "$(nproc)"

b=build/release
inundar=$b/src/inundar/inundar
grafo=$b/src/control/grafo
malla=examples/malla.txt
diagonales=examples/malla_diagonales.txt
trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT

titulo() { printf '\n== %s\n' "$*"; }

titulo "Las simulaciones en el proceso, sin arrancarlo (Google Benchmark)"
"$b/bench/bench_inundacion"

titulo "Una pasada de dibujo de la ventana, sin la pausa, a 2x en Xvfb"
bench/con_xvfb.sh "$b/bench/bench_ventana" --benchmark_filter=-BM_ritmo --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_out="$trabajo/ventana.json" \
    --benchmark_out_format=json

titulo "Ir a una pasada de la ejecución mayor en la ventana, a 2x en Xvfb"
bench/con_xvfb.sh "$b/bench/bench_saltos"
bench/con_xvfb.sh "$b/bench/bench_saltos" --un-punto

titulo "Una ejecución de 71 pausas en la ventana: su duración frente a 71 x 120 ms"
bench/con_xvfb.sh "$b/bench/bench_ventana" --benchmark_filter=BM_ritmo --benchmark_repetitions=3

titulo "El proceso entero de inundar frente al modelo en Python ($("$python" --version))"
# Both must count the same packets before their times mean anything.
modelo_1=$("$python" bench/modelo_inundacion.py -m 1 -o 7 -d 15 "$diagonales")
grep -q ': 166793 paquetes' <<<"$modelo_1" || {
    echo "el modelo no da 166793 paquetes: $modelo_1" >&2
    exit 1
}
"$inundar" -m 1 -o 7 -d 15 --reloj 0 "$diagonales" | grep -q ' 166793 ' || {
    echo "inundar no da 166793 paquetes" >&2
    exit 1
}
"$python" bench/modelo_inundacion.py -m 1 -o 0 -d 19 "$malla" | grep -q ': 528 paquetes' || {
    echo "el modelo no da 528 paquetes de 0 a 19 en $malla" >&2
    exit 1
}

# Mean and largest count of every method over the 380 pairs, from both.
medias_modelo=$("$python" bench/modelo_inundacion.py --todos "$malla" |
    sed -n 's/.*media \([0-9.]*\) paquetes, máximo \([0-9]*\)/\1 \2/p')
medias_inundar=$("$inundar" --todos --reloj 0 "$malla" | awk '$1 ~ /^[1-4]$/ { print $3, $4 }')
[[ -n $medias_modelo && $medias_modelo == "$medias_inundar" ]] || {
    printf 'el modelo y inundar no dan lo mismo con --todos:\n%s\n--\n%s\n' "$medias_modelo" \
        "$medias_inundar" >&2
    exit 1
}

# Mean wall time of a whole process, in milliseconds.
milisegundos() {
    if command -v hyperfine >/dev/null; then
        # Its warnings about a busy machine would bury the figures; they show on a failure.
        hyperfine -N --warmup 3 --runs 20 --export-json "$trabajo/h.json" "$*" \
            >/dev/null 2>"$trabajo/h.err" || {
            cat "$trabajo/h.err" >&2
            return 1
        }
        "$python" -c 'import json, sys; print("%.1f" % (1000 * json.load(open(sys.argv[1]))["results"][0]["mean"]))' \
            "$trabajo/h.json"
    else
        local inicio fin
        "$@" >/dev/null
        inicio=$(date +%s%N)
        for _ in $(seq 20); do "$@" >/dev/null; done
        fin=$(date +%s%N)
        echo "$(((fin - inicio) / 20000))"
    fi
}

comparar() {
    local que=$1 opciones=$2 red=$3 m i
    # shellcheck disable=SC2086 # the options are several words
    m=$(milisegundos "$python" bench/modelo_inundacion.py $opciones "$red")
    # shellcheck disable=SC2086
    i=$(milisegundos "$inundar" $opciones --reloj 0 "$red")
    printf '%-38s modelo %7s ms   inundar %6s ms   %5.1f veces\n' "$que" "$m" "$i" \
        "$(awk -v m="$m" -v i="$i" 'BEGIN { print m / i }')"
}
comparar "-m 1 -o 7 -d 15, $(basename "$diagonales")" "-m 1 -o 7 -d 15" "$diagonales"
comparar "--todos, $(basename "$malla")" "--todos" "$malla"

titulo "El proceso entero de inundar frente a su suelo: las reglas solas, una generación de paquetes por enlace, en un hilo (bench/suelo_inundacion.cpp)"
suelo=$b/bench/suelo_inundacion
# The floor must give every figure of every run that inundar gives, before its time means anything.
for red in "$malla" "$diagonales"; do
    cmp -s <("$suelo" --todos --json --reloj 0 "$red") <("$inundar" --todos --json --reloj 0 "$red") || {
        echo "el suelo y inundar no dan las mismas cifras con --todos en $red" >&2
        exit 1
    }
done
echo "procesadores: $(nproc)"
# inundar's time as a multiple of the floor's, both measured here, one after the other; inundar
# alone takes the options of $5.
frente_al_suelo() {
    local que=$1 opciones=$2 red=$3 objetivo=$4 solo_inundar=${5:-} s i
    # shellcheck disable=SC2086 # the options are several words
    s=$(milisegundos "$suelo" $opciones --reloj 0 "$red")
    # shellcheck disable=SC2086
    i=$(milisegundos "$inundar" $opciones $solo_inundar --reloj 0 "$red")
    printf '%-38s suelo %6s ms   inundar %6s ms   %5.2f veces el suelo %s\n' \
        "$que" "$s" "$i" "$(awk -v s="$s" -v i="$i" 'BEGIN { print i / s }')" "$objetivo"
}
frente_al_suelo "-m 1 -o 7 -d 15, $(basename "$diagonales")" "-m 1 -o 7 -d 15" "$diagonales" \
    "(objetivo: 1.25 como mucho)"
# The same run telling its 505,183 events, copy by copy, as JSON Lines.
frente_al_suelo "  con --eventos /dev/null" "-m 1 -o 7 -d 15" "$diagonales" "" "--eventos /dev/null"
# --todos: inundar on every processor against the floor on one.
frente_al_suelo "--todos, $(basename "$diagonales")" "--todos" "$diagonales" \
    "(objetivo: un tercio, 0.33, como mucho)"
frente_al_suelo "--todos, $(basename "$malla")" "--todos" "$malla" ""

titulo "Los ejercicios: uno, una hoja de 1000 y los dibujos de una clase de 40"
printf '%-38s %8s ms\n' "--ejercicio 4127" "$(milisegundos "$inundar" --ejercicio 4127)"
printf '%-38s %8s ms\n' "--ejercicios 0 1000 --json" \
    "$(milisegundos "$inundar" --ejercicios 0 1000 --json)"
mkdir -p "$trabajo/dibujos"
printf '%-38s %8s ms\n' "--ejercicios 0 40 --png" \
    "$(milisegundos "$inundar" --ejercicios 0 40 --png "$trabajo/dibujos")"
kib=$(/usr/bin/time -f %M "$inundar" --ejercicios 0 1000 --json 2>&1 >/dev/null | tail -n1)
printf 'inundar %-40s %6s KiB\n' "--ejercicios 0 1000 --json" "$kib"

titulo "Memoria residente máxima de inundar"
for caso in "-m 1 -o 7 -d 15 $diagonales" "--todos $malla"; do
    # shellcheck disable=SC2086
    kib=$(/usr/bin/time -f %M "$inundar" $caso --reloj 0 2>&1 >/dev/null | tail -n1)
    printf 'inundar %-40s %6s KiB = %.1f MiB\n' "$caso" "$kib" "$(awk -v k="$kib" 'BEGIN { print k / 1024 }')"
done

titulo "Tiempo de procesador de grafo mientras anima, en Xvfb"
bench/con_xvfb.sh bench/cpu_animacion.sh "$grafo" "$malla" 1 0 19 8
bench/con_xvfb.sh bench/cpu_animacion.sh "$grafo" "$diagonales" 1 7 15 8

titulo "Resumen de la pasada de dibujo (mediana de 5)"
"$python" - "$trabajo/ventana.json" <<'FIN'
import json, sys
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        print(f"{b['run_name']:<24} {b['real_time']:8.0f} {b['time_unit']}")
FIN
