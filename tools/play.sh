#!/usr/bin/env bash
# Starts the game. Without a display it runs a short headless session instead.
set -euo pipefail
bin=$1; shift || true
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running a 5-second headless demo with its event log." >&2
  exec "$bin" --headless --seconds 5 --log-events "$@"
fi
exec "$bin" "$@"
