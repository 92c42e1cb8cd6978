#!/usr/bin/env bash
# Builds the fuzz targets in build-fuzz/ and runs each for a bounded time.
#
#   fuzz/run.sh [seconds] [target...]
#
# seconds: per target, default 60. Targets: the names fuzz/CMakeLists.txt
# lists (default: all). Exits non-zero when a target finds anything (a crash,
# a sanitizer report, a leak, an input slower than FUZZ_TIMEOUT seconds, or
# memory past FUZZ_RSS_MB); the input that did it is kept under
# build-fuzz/fuzz/findings/<target>/. Prints each target's executions per
# second and total executions.
#
# Environment: FUZZ_BUILD_JOBS (build jobs, default: the cores, at most 8),
# FUZZ_TIMEOUT (default 10), FUZZ_RSS_MB (default 2048), CXX (default clang++).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-fuzz"
seconds="${1:-60}"
shift $(( $# > 0 ? 1 : 0 ))
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "fuzz/run.sh: seconds must be a whole number of 1 or more, got '$seconds'" >&2
  exit 2
fi

cxx="${CXX:-clang++}"
if ! command -v "$cxx" >/dev/null; then
  echo "fuzz/run.sh: no $cxx; scripts/install-deps.sh installs clang and libFuzzer" >&2
  exit 2
fi
jobs="${FUZZ_BUILD_JOBS:-$(nproc)}"
[ "$jobs" -gt 8 ] && jobs=8
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

mkdir -p "$build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
  -DRIDDLEBOX_FUZZ=ON -DRIDDLEBOX_BENCH=OFF "${launcher[@]}" >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log" >&2; exit 2; }
cmake --build "$build" --target fuzz -j "$jobs" >"$build/build.log" 2>&1 ||
  { tail -50 "$build/build.log" >&2; exit 2; }

out="$build/fuzz"
mapfile -t all <"$out/targets.txt"
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")

failed=()
total=0
for name in "${targets[@]}"; do
  if ! printf '%s\n' "${all[@]}" | grep -qx "$name"; then
    echo "fuzz/run.sh: no target '$name' (there are: ${all[*]})" >&2
    exit 2
  fi
  # The corpus grows from run to run; the seeds are laid out fresh from content/ each time.
  corpus="$out/corpus/$name" seeds="$out/seed-files/$name" findings="$out/findings/$name"
  mkdir -p "$corpus" "$findings"
  rm -rf "$seeds" && mkdir -p "$seeds"
  while IFS= read -r file; do
    [ -n "$file" ] && cp "$file" "$seeds/$(basename "$(dirname "$file")")_$(basename "$file")"
  done <"$out/seeds/$name.txt"
  if [ -f "$out/seeds/$name.generate" ]; then
    read -r -a generate <"$out/seeds/$name.generate"
    "${generate[@]}" "$seeds" >/dev/null || { echo "fuzz/run.sh: the seeds of $name could not be made" >&2; exit 2; }
  fi
  read -r -a options <"$out/seeds/$name.options" || true
  log="$out/$name.log"
  status=0
  "$out/$name" -max_total_time="$seconds" -timeout="${FUZZ_TIMEOUT:-10}" \
    -rss_limit_mb="${FUZZ_RSS_MB:-2048}" -print_final_stats=1 -artifact_prefix="$findings/" "${options[@]}" \
    "$corpus" "$seeds" >"$log" 2>&1 || status=$?
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)"
  total=$(( total + ${runs:-0} ))
  printf '%-16s %10s executions in %ss, %s per second\n' "$name" "${runs:-?}" "$seconds" "${rate:-?}"
  if [ "$status" -ne 0 ]; then
    failed+=("$name")
    echo "---- $name found something (exit $status); the input is in $findings/, the log in $log:" >&2
    grep -E -A30 '^==[0-9]+==|runtime error:|deadly signal|ERROR: libFuzzer' "$log" | head -60 >&2 || tail -40 "$log" >&2
  fi
done

echo "fuzz: ${#targets[@]} target(s) for ${seconds}s each, $total executions, ${#failed[@]} with findings${failed:+: ${failed[*]}}"
[ ${#failed[@]} -eq 0 ]
