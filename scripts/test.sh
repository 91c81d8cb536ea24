#!/bin/bash
# Installs what is missing, then builds and runs every test twice: an optimised
# build and an AddressSanitizer + UndefinedBehaviorSanitizer build. Last, the
# readers' fuzzers are built with clang and each runs briefly from its seeds.
# GL tests draw on Xvfb servers (Mesa's software OpenGL); audio uses SDL's
# dummy driver; message boxes only log; the per-user folder is a temporary one.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"

# What the checkout holds besides its commits now; the run must leave it so (see the end).
checkout_state() {
  git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1 || return 0
  git -C "$root" status --porcelain --untracked-files=all
}
checkout_before="$(checkout_state)"

work="$(mktemp -d /tmp/halcyra-test-XXXXXX)"
xvfb_pids=()
cleanup() {
  [ "${#xvfb_pids[@]}" -gt 0 ] && kill "${xvfb_pids[@]}" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Tests that show windows each take one of several X servers (ctest hands them out from
# the resource file), so they run side by side without stealing each other's focus; the
# first server is left to the GL tests that show none.
servers=9
displays=()
spec="$work/displays.json"
display=99
for _ in $(seq "$servers"); do
  while [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; do display=$((display + 1)); done
  # -noreset: by default Xvfb resets whenever its last client leaves, and a test that connects during
  # the reset finds no X server (SDL then falls back to its offscreen driver).
  Xvfb ":${display}" -screen 0 1920x1080x24 -nolisten tcp -noreset >"$work/xvfb-${display}.log" 2>&1 &
  xvfb_pids+=("$!")
  displays+=("$display")
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display}" ] && break; sleep 0.1; done
  display=$((display + 1))
done
{
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"displays": ['
  sep=""
  for d in "${displays[@]:1}"; do printf '%s{"id": "%s", "slots": 1}' "$sep" "$d"; sep=", "; done
  printf ']}]}\n'
} >"$spec"

export DISPLAY=":${displays[0]}"
export LIBGL_ALWAYS_SOFTWARE=1
export SDL_AUDIODRIVER=dummy
export HALCYRA_HEADLESS=1
export XDG_DATA_HOME="$work/userdata"
mkdir -p "$XDG_DATA_HOME"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

jobs="$(nproc)"
status=0
for variant in release sanitize; do
  dir="$root/build/test-$variant"
  args=(-DCMAKE_BUILD_TYPE=Release)
  [ "$variant" = sanitize ] && args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DHALCYRA_SANITIZE=ON -DHALCYRA_BENCH=OFF)
  echo "== $variant build"
  bash "$root/scripts/build.sh" "$dir" "${args[@]}"
  echo "== $variant tests"
  if ! ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 300 -LE gl; then
    status=1
  fi
  # Mesa's GL driver leaves a few small allocation cycles behind after a draw whose
  # stacks no suppression can name, so GL programs run without the leak check.
  if ! ASAN_OPTIONS="${ASAN_OPTIONS/detect_leaks=1/detect_leaks=0}" \
       ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 300 -L gl \
       --resource-spec-file "$spec"; then
    status=1
  fi
done

# A fuzz build that stopped building, or a seed that already fails, shows here; long runs are
# left to the developer (README).
dir="$root/build/test-fuzz"
echo "== fuzz build"
CC=clang CXX=clang++ bash "$root/scripts/build.sh" "$dir" -DHALCYRA_FUZZ=ON -DHALCYRA_TESTS=OFF \
  -DHALCYRA_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== fuzz runs"
fuzzing="$work/fuzzing"
mkdir -p "$fuzzing/seeds" "$fuzzing/artifacts"
"$dir/fuzz/fuzz_seeds" "$fuzzing/seeds"
run_fuzzer() {
  local program="$1" name="${1##*/fuzz_}" found="$fuzzing/found-${1##*/fuzz_}"
  mkdir -p "$found" "$fuzzing/seeds/$name"
  if "$program" -max_total_time=5 -rss_limit_mb=4096 -artifact_prefix="$fuzzing/artifacts/$name-" \
       "$found" "$fuzzing/seeds/$name" >"$fuzzing/$name.log" 2>&1; then
    echo "fuzz_$name: passed"
  else
    echo "fuzz_$name: FAILED"
    tail -n 40 "$fuzzing/$name.log"
    return 1
  fi
}
export -f run_fuzzer
export fuzzing
if ! find "$dir/fuzz" -maxdepth 1 -name 'fuzz_*' ! -name fuzz_seeds -type f -executable | sort |
     xargs -P "$jobs" -I{} bash -c 'run_fuzzer "$1"' _ {}; then
  status=1
fi

# Builds and tests write into build folders and temporary ones only: a file they leave in the
# checkout (a relative write from a test, an output beside its source) shows here.
checkout_after="$(checkout_state)"
if [ "$checkout_after" != "$checkout_before" ]; then
  echo "== the test command changed the checkout:"
  diff <(printf '%s\n' "$checkout_before") <(printf '%s\n' "$checkout_after") | sed -n 's/^> /  /p' || true
  status=1
fi
exit $status
