#!/usr/bin/env bash
# Runs every fuzz target of a build for a bounded time each (make fuzz).
#   tools/run-fuzz.sh BUILD_DIR [SECONDS_PER_TARGET]
# A crash leaves its input as crash-* in BUILD_DIR/fuzz/findings/NAME/ and fails the run.
set -euo pipefail
build=$(cd "$1" && pwd)
seconds=${2:-60}
src=$(cd "$(dirname "$0")/.." && pwd)
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0}"
export LSAN_OPTIONS="suppressions=$src/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

declare -A seeds=(
  [fuzz_script]="$src/fuzz/seeds/script"
  [fuzz_store]="$src/fuzz/seeds/store"
  [fuzz_content]="$src/content"
)
status=0
for name in fuzz_script fuzz_store fuzz_content; do
  findings="$build/fuzz/findings/$name"
  mkdir -p "$findings"
  echo "== $name: $seconds s"
  if ! (cd "$findings" && "$build/fuzz/$name" -max_total_time="$seconds" "${seeds[$name]}"); then
    echo "== $name FAILED; the input is in $findings" >&2
    status=1
  fi
done
exit $status
