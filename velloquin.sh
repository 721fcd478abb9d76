#!/usr/bin/env bash
# One entry point for a fresh machine: installs what is missing, builds, then plays or tests.
#   ./velloquin.sh play [game options]   build and start the game
#   ./velloquin.sh test                  build and run every test
set -euo pipefail
cd "$(dirname "$0")"
cmd="${1:-play}"; shift || true
build="${VQ_BUILD_DIR:-build}"

bash scripts/install-deps.sh
# The test path is what CI runs: there a warning fails the build.
options=()
[[ "$cmd" == test ]] && options+=(-DVQ_WERROR=ON)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)"

case "$cmd" in
  play)
    if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
      exec "$build/app/velloquin" "$@"
    fi
    mkdir -p out
    echo "no display: running headless; screenshots go to out/"
    exec "$build/app/velloquin" --headless --seconds 6 --tap 0.5,0.5@1.5 \
      --screenshot out/title.png@1 --screenshot out/game.png@5.5 "$@"
    ;;
  test)
    ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 600
    ;;
  *)
    echo "usage: $0 play|test" >&2; exit 2 ;;
esac
