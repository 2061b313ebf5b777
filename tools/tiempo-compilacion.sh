#!/bin/sh
# tools/tiempo-compilacion.sh [COMMIT] [JOBS]
# Builds COMMIT (default HEAD) of this repository from a fresh copy of its
# files, as CI does (.ci/run): -j2 (or JOBS), no ccache, -DKZ40_LIMPIA=ON.
# Prints the wall time and the CPU time of configure + build, the lines of
# C++ built, both times per 10,000 lines and the ten slowest objects (from
# .ninja_log). KZ40_PCH, KZ40_UNITY and KZ40_DEPURACION in the environment
# override the choices KZ40_LIMPIA makes (KZ40_PCH=OFF times the build without
# the precompiled headers); KZ40_OPCIONES adds other cmake options. The copy is made in a temporary folder and
# removed afterwards (set KZ40_CONSERVAR=1 to keep it). On a shared machine
# the wall time grows with the others' load; the CPU time much less.
set -eu
commit="${1:-HEAD}"
jobs="${2:-2}"
repo="${KZ40_REPO:-$(git -C "$(dirname "$0")" rev-parse --show-toplevel)}"
sha="$(git -C "$repo" rev-parse --verify "$commit^{commit}")"
dir="$(mktemp -d "${TMPDIR:-/tmp}/kz40-tiempo.XXXXXX")"
[ "${KZ40_CONSERVAR:-0}" = 1 ] || trap 'rm -rf "$dir"' EXIT

# Any commit, even one no branch points to.
mkdir -p "$dir/src"
git -C "$repo" archive "$sha" | tar -x -C "$dir/src"

export CCACHE_DISABLE=1
inicio=$(date +%s.%N)
cpu0=$(awk '{print $14 + $15 + $16 + $17}' /proc/$$/stat)
# ccache is disabled but still installed.
opciones="-DKZ40_LIMPIA=ON ${KZ40_OPCIONES:-}"
for v in KZ40_PCH KZ40_UNITY KZ40_DEPURACION; do
  eval "valor=\${$v:-}"
  [ -z "$valor" ] || opciones="$opciones -D$v=$valor"
done
# shellcheck disable=SC2086
cmake -S "$dir/src" -B "$dir/build" -G Ninja $opciones >"$dir/configure.log" 2>&1 \
  || { cat "$dir/configure.log" >&2; exit 1; }
cmake --build "$dir/build" -j "$jobs" >"$dir/build.log" 2>&1 \
  || { tail -n 40 "$dir/build.log" >&2; exit 1; }
fin=$(date +%s.%N)
# CPU of this shell's finished children (utime, stime, cutime, cstime in ticks).
cpu=$(echo "($(awk '{print $14 + $15 + $16 + $17}' /proc/$$/stat) - $cpu0) / $(getconf CLK_TCK)" | bc -l)

lineas=$(git -C "$repo" ls-tree -r --name-only "$sha" | grep -E '\.(cpp|h|c)$' \
  | sed "s|^|$dir/src/|" | xargs cat | wc -l)
segundos=$(echo "$fin - $inicio" | bc)
printf 'commit %s\nopciones:%s\n' "$(git -C "$repo" log -1 --format='%h %s' "$sha")" "$(echo " $opciones" | tr -s ' ')"
printf 'tiempo total (-j%s, sin ccache): %.1f s = %.2f min\n' "$jobs" "$segundos" "$(echo "$segundos / 60" | bc -l)"
printf 'tiempo de CPU: %.1f min\n' "$(echo "$cpu / 60" | bc -l)"
printf 'líneas C/C++: %s; por 10.000 líneas: %.2f min de reloj, %.2f min de CPU\n' "$lineas" \
  "$(echo "$segundos / 60 * 10000 / $lineas" | bc -l)" "$(echo "$cpu / 60 * 10000 / $lineas" | bc -l)"
echo 'los diez objetos más lentos (s):'
# .ninja_log: start end mtime output hash (milliseconds)
awk -F'\t' '!/^#/ && $4 ~ /\.(o|gch|pch)$/ { printf "%8.1f  %s\n", ($2 - $1) / 1000, $4 }' "$dir/build/.ninja_log" \
  | sort -rn | head -n 10
