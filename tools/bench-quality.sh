#!/usr/bin/env bash
# Frame rate of every quality level at one window size, on all cores and on two software-rendering
# cores, for level 1 on the autopilot, the city (free drive, the autopilot holding the throttle) and
# the garage. Prints one table row per run; the pass columns are the `benchmark_passes` split.
#
#   tools/bench-quality.sh [BUILD_DIR]
#   SECONDS_EACH=10 SIZE=1280x720 SCENES="level1 city garage" CORES="all two" LEVELS="0 1 2" tools/bench-quality.sh
#   EXTRA_ARGS="--content DIR" tools/bench-quality.sh OTHER_BUILD   (another build with its own content)
set -euo pipefail
build=${1:-build}
bin="$build/torvik-drive"
[ -x "$bin" ] || { echo "no $bin: build first" >&2; exit 1; }
seconds=${SECONDS_EACH:-10}
size=${SIZE:-1280x720}
scenes=${SCENES:-level1 city garage}
cores=${CORES:-all two}
if [ -z "${LEVELS:-}" ]; then
  # The program names its own levels: ask for one past the end and read the count from the refusal.
  probe=$(mktemp -d)
  count=$({ "$bin" --headless --data-dir "$probe" --quality 99 2>&1 || true; } | sed -n 's/.*there are \([0-9]*\) levels.*/\1/p')
  rm -rf "$probe"
  LEVELS=$(seq 0 $((${count:-6} - 1)))
fi

field() { sed -n "s/.*[ ]$1=\([^ ]*\).*/\1/p" <<<"$2" | head -1; }

printf '%-7s %-5s %-10s %6s %7s %7s %6s %7s | %7s %6s %6s %6s %6s %7s\n' \
  scene cores quality fps median p95 calls tris opaque sky transp ui post present
for scene in $scenes; do
  case $scene in
    level1) args=(--level 1 --autoplay) ;;
    city) args=(--scene City --autoplay) ;;
    garage) args=(--scene Garage) ;;
    *) echo "unknown scene $scene (level1, city, garage)" >&2; exit 2 ;;
  esac
  for c in $cores; do
    for q in $LEVELS; do
      data=$(mktemp -d)
      run=("$bin" --benchmark "$seconds" --quality "$q" --resolution "$size" --data-dir "$data" "${args[@]}" ${EXTRA_ARGS:-})
      if [ "$c" = two ]; then
        out=$(LP_NUM_THREADS=2 taskset -c 0,1 timeout $((seconds + 90)) xvfb-run -a -s "-screen 0 ${size}x24" "${run[@]}" 2>/dev/null || true)
      else
        out=$(timeout $((seconds + 90)) xvfb-run -a -s "-screen 0 ${size}x24" "${run[@]}" 2>/dev/null || true)
      fi
      rm -rf "$data"
      line=$(grep '^benchmark ' <<<"$out" || true)
      passes=$(grep '^benchmark_passes ' <<<"$out" || true)
      name=$(sed -n 's/.*quality="\([^"]*\)".*/\1/p' <<<"$line")
      printf '%-7s %-5s %-10s %6s %7s %7s %6s %7s | %7s %6s %6s %6s %6s %7s\n' "$scene" "$c" "${name:-$q}" \
        "$(field fps "$line")" "$(field median_ms "$line")" "$(field p95_ms "$line")" "$(field draw_calls "$line")" \
        "$(field triangles "$line")" "$(field opaque_ms "$passes")" "$(field sky_ms "$passes")" \
        "$(field transparent_ms "$passes")" "$(field ui_ms "$passes")" "$(field post_ms "$passes")" \
        "$(field present_ms "$passes")"
    done
  done
done
