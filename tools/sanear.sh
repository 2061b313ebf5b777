#!/bin/sh
# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer
# (`make sanear`): configures a build tree of its own with -DKZ40_SANEAR=ON
# (cmake/Kz40.cmake), builds it and runs every test in it with ctest. A
# report ends the process that met it, so the test fails; then every report
# in the output of the tests (passed ones included, and the processes they
# start that write to it) is listed, and the run fails on any of them. The
# Jet reader's child that crashes on purpose in its own test
# (ProcesoAparte.CadaFinDelHijoSeDistingue) writes its report into the pipe
# its parent reads, so it never reaches the output.
#
#   tools/sanear.sh [ctest arguments]     BUILD=build-san, JOBS=nproc by default
set -eu

raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-build-san}
jobs=${JOBS:-$(nproc)}

# Leaks are not looked for (DETECTA_FUGAS=1 does): all LeakSanitizer finds
# at the test programs' exits lies in Qt and the system libraries (Qt's
# accessibility cache, event data left when an exception crosses Qt's event
# delivery, libdbus under X, the sqlite3 shell), and its stacks stop at
# their first frame, so a suppression of them would hide ours too.
export ASAN_OPTIONS=detect_leaks=${DETECTA_FUGAS:-0}:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

cd "$raiz"
test -f "$build/build.ninja" || cmake -S . -B "$build" -G Ninja -DKZ40_SANEAR=ON
cmake --build "$build" -j "$jobs"

salida="$build/sanear.xml"
rm -f "$salida"
inicio=$(date +%s)
estado=0
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest -j "$jobs" --output-on-failure \
    --test-output-size-passed 100000000 --test-output-size-failed 100000000 \
    --output-junit sanear.xml "$@") || estado=$?
echo "Pruebas con los saneadores: $(( $(date +%s) - inicio )) s"

# Each report: from the line that opens it to its SUMMARY (AddressSanitizer)
# or its stack's end (UndefinedBehaviorSanitizer ends the process at once).
awk '
function limpia(t) {
    sub(/^[[:space:]]*<system-out>/, "", t)
    gsub(/&lt;/, "<", t); gsub(/&gt;/, ">", t); gsub(/&quot;/, "\"", t); gsub(/&apos;/, "\047", t); gsub(/&amp;/, "\\&", t)
    return t
}
function cierra() {
    if (lineas == 0)
        return
    informes++
    printf "==== %s\n%s\n", prueba, texto
    lineas = 0
    texto = ""
}
/<testcase / {
    cierra()
    prueba = $0
    sub(/.*<testcase name="/, "", prueba)
    sub(/".*/, "", prueba)
}
/<\/testcase>/ { cierra() }
/ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:/ { cierra(); lineas = 0 }
/ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:/ || lineas > 0 {
    linea = limpia($0)
    texto = lineas == 0 ? linea : texto "\n" linea
    lineas++
    if (linea ~ /^SUMMARY: / || (linea ~ /^[[:space:]]*$/ && texto ~ /runtime error:/) || lineas >= 60)
        cierra()
}
END {
    cierra()
    printf "Informes de los saneadores: %d\n", informes
    exit informes > 0
}' "$salida" || estado=1
exit $estado
