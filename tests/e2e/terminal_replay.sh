#!/usr/bin/env bash
# What the terminal frontend sends, frame by frame through a whole game, must leave a real
# terminal (tmux) showing exactly what drawing that frame alone on a blank terminal shows: the
# characters, their colours and the cursor. wren-terminal-frames, built beside the game, writes
# both byte streams at checkpoints along the game. Usage: terminal_replay.sh PATH/TO/wren-golf
set -euo pipefail

FRAMES="$(cd "$(dirname "$1")" && pwd)/wren-terminal-frames"
[ -x "$FRAMES" ] || { echo "terminal_replay.sh: $FRAMES is missing" >&2; exit 1; }
command -v tmux >/dev/null || { echo "terminal_replay.sh: tmux is missing" >&2; exit 1; }

WORK="$(mktemp -d)"
tmx() { tmux -S "$WORK/tmux.socket" -f /dev/null "$@"; }
cleanup() {
  tmx kill-server >/dev/null 2>&1 || true
  rm -rf "$WORK"
}
trap cleanup EXIT

"$FRAMES" "$WORK/frames" >/dev/null
# A session that keeps the server up between the others.
tmx new-session -d -s keeper "exec sleep 600"

# shows NAME FILE: a terminal of 80 x 25 that has been sent FILE, as tmux shows it.
shows() {
  tmx new-session -d -s "$1" -x 80 -y 25 \
    "cat '$2'; tmux -S '$WORK/tmux.socket' wait-for -S '$1-done'; exec sleep 600"
  tmx wait-for "$1-done"
  tmx capture-pane -p -e -t "$1"
  # Where the cursor stands matters only when it is shown.
  local cursor
  cursor="$(tmx display -p -t "$1" '#{cursor_flag} #{cursor_x},#{cursor_y}')"
  case "$cursor" in
    1\ *) echo "cursor shown at ${cursor#1 }" ;;
    *) echo "cursor hidden" ;;
  esac
  tmx kill-session -t "$1"
}

checked=0
for stream in "$WORK"/frames/*.stream; do
  n="$(basename "$stream" .stream)"
  shows "stream-$n" "$stream" >"$WORK/stream-$n.shown"
  shows "full-$n" "$WORK/frames/$n.full" >"$WORK/full-$n.shown"
  if ! cmp -s "$WORK/stream-$n.shown" "$WORK/full-$n.shown"; then
    echo "terminal_replay.sh: FAIL: checkpoint $n: the frames sent one after another show" >&2
    diff "$WORK/stream-$n.shown" "$WORK/full-$n.shown" | cat -v | head -20 >&2
    exit 1
  fi
  checked=$((checked + 1))
done
[ "$checked" -gt 10 ] || { echo "terminal_replay.sh: FAIL: only $checked checkpoints" >&2; exit 1; }
echo "terminal replay: $checked checkpoints show the same as a full redraw"
