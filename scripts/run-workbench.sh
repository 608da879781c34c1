#!/usr/bin/env bash
# Starts the desktop workbench (build/src/host/Zandiro) when there is a display;
# otherwise the command-line workbench shows a fresh progression and its analysis.
set -euo pipefail
build_dir="${1:-build}"
app="$build_dir/src/host/Zandiro"

if [ -x "$app" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec "$app"
fi

cli="$build_dir/src/cli/zandiro-cli"
mkdir -p out
"$cli" workbench --out out
echo
if [ -x "$app" ]; then
  echo "No display here. On a machine with a display, 'make run' opens the Zandiro window."
else
  echo "The Zandiro window ($app) was not built; see the output of 'make build'."
fi
