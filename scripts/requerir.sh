# Sourced by the test and benchmark scripts: `requerir HERRAMIENTA...` ends the script, saying
# which one is missing, when a tool it needs is not installed (scripts/preparar.sh installs them).
requerir() {
    local herramienta
    for herramienta in "$@"; do
        if ! command -v "$herramienta" >/dev/null; then
            echo "falta $herramienta (scripts/preparar.sh lo instala)" >&2
            exit 1
        fi
    done
}
