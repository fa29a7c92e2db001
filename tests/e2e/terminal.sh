#!/usr/bin/env bash
# The game in a real terminal: tmux runs the binary with no display, send-keys types as a player
# would, and capture-pane reads what the terminal shows.
# Usage: tests/e2e/terminal.sh path/to/wren-golf
set -euo pipefail

if [ $# -ne 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 path/to/wren-golf" >&2
  exit 2
fi
BINARY="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
command -v tmux >/dev/null || { echo "tmux is missing (apt-get install tmux)" >&2; exit 1; }

WORK="$(mktemp -d)"
# A tmux server of its own, its socket inside the work directory so that nothing is left behind.
tmx() { tmux -S "$WORK/tmux.socket" -f /dev/null "$@"; }
cleanup() {
  tmx kill-server >/dev/null 2>&1 || true
  rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A simple walled hole: par 2, the cup at (20, 5), three tee cells from (19, 35).
mkdir "$WORK/holes"
for n in $(seq 1 36); do
  printf '1,2,20,5,3,19,35\nH,1,39,1\nH,1,39,39\nV,1,39,1\nV,1,39,39\n' >"$WORK/holes/HOLE$n.DAT"
done

# capture-pane drops the blanks at the ends of rows, so texts are matched without them.
screen_text() { tmx capture-pane -p -t wren; }
screen_colours() { tmx capture-pane -p -e -t wren; }
row() { screen_text | sed -n "${1}p"; }
# Braille dots (U+2800..U+28FF) or upper half blocks (U+2580), matched as UTF-8 bytes so that no
# locale is needed.
shows_graphics() { LC_ALL=C grep -q $'\xe2[\xa0-\xa3]\|\xe2\x96\x80'; }
fail() {
  echo "FAIL: $*"
  echo "--- the terminal shows:"
  screen_text || true
  exit 1
}
pass() { echo "ok: $*"; }
# wait_for TEXT [SECONDS]: until the terminal shows TEXT, or fail.
wait_for() {
  local text="$1" limit="${2:-10}"
  local deadline=$((SECONDS + limit))
  until screen_text | grep -qF -- "$text"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "waited ${limit}s for: $text"
    sleep 0.1
  done
}
# wait_until WHAT COMMAND...: until COMMAND succeeds, or fail saying WHAT.
wait_until() {
  local what="$1" deadline=$((SECONDS + 10))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$what"
    sleep 0.1
  done
}
# answer QUESTION KEYS...: once the terminal shows QUESTION, types KEYS.
answer() {
  wait_for "$1"
  shift
  tmx send-keys -t wren "$@"
}
# still FILE: waits until the screen stands still (the same on two looks a tenth of a second
# apart), and keeps it in FILE.
still() {
  local deadline=$((SECONDS + 10)) before=""
  until [ -n "$before" ] && [ "$before" = "$(screen_text)" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the screen did not stand still"
    before="$(screen_text)"
    sleep 0.1
  done
  printf '%s\n' "$before" >"$1"
}
cursor_is() { [ "$(tmx display -p -t wren '#{cursor_flag} #{cursor_x},#{cursor_y}')" = "$1" ]; }
# Starts the game without a display in the pane's shell; the shell reports how it ended.
start_game() {
  tmx send-keys -t wren "clear; \"$BINARY\" --dir \"$WORK/holes\"; echo WREN-EXIT=\$?" Enter
}
# After the game: the shell is back with its own screen, nothing of the game left on it, the
# terminal's modes restored and the cursor shown.
expect_clean_terminal() {
  local status="$1"
  wait_for "WREN-EXIT=$status"
  local text
  text="$(screen_text)"
  if shows_graphics <<<"$text" || grep -qE 'W R E N|INSTRUCTIONS|HOLE #' <<<"$text"; then
    fail "the game's picture is still on the terminal after it ended"
  fi
  [ "$(tmx display -p -t wren '#{cursor_flag}')" = 1 ] || fail "the cursor is still hidden"
  tmx send-keys -t wren "stty -a | tr ' ' '\n' | grep -xE -- '-?(icanon|echo|isig|icrnl)' | tr '\n' ' '; echo" Enter
  wait_for "icrnl"
  local modes
  modes="$(screen_text | grep -E 'icanon' | tail -1)"
  for mode in icanon echo isig icrnl; do
    grep -qw -- "-$mode" <<<"$modes" && fail "terminal mode $mode was not restored: $modes"
  done
  tmx send-keys -t wren "clear" Enter
  sleep 0.2
}

# A shell with no display and a plain prompt, in an 80 x 25 terminal.
tmx new-session -d -s wren -x 80 -y 25 "env -u DISPLAY -u WAYLAND_DISPLAY PS1='$ ' bash --norc --noprofile"
tmx set-option -t wren status off
sleep 0.3

# --- The title, chosen without a display and without --frontend.
start_game
wait_for "W R E N   M E M O R I A L"
for text in "18 HOLE MINIATURE GOLF" "3.0" "AN ADVENTURE IN MINIATURE GOLFING" "PRESS ANY KEY TO BEGIN..."; do
  wait_for "$text"
done
screen_text | sed -n 1p | shows_graphics || fail "the title's frame is not drawn in braille"
first="$(screen_text)"
sleep 0.5
[ "$(screen_text)" != "$first" ] || fail "the attract ball does not move"
pass "title screen with its texts, frame and moving ball"

# --- The instructions and the set-up questions, answered as a player types them.
tmx send-keys -t wren x
wait_for "INSTRUCTIONS"
wait_for "Do you want sound(Y/N)?"
# The terminal's own cursor shows where the answer is typed, just after the prompt.
question_row="$(screen_text | grep -n 'Do you want sound' | cut -d: -f1)"
wait_until "the cursor is not shown after the question: $(tmx display -p -t wren '#{cursor_flag} #{cursor_x},#{cursor_y}')" \
  cursor_is "1 24,$((question_row - 1))"
tmx send-keys -t wren N
wait_until "the cursor did not move on after the letter typed" cursor_is "1 25,$((question_row - 1))"
tmx send-keys -t wren Enter
answer "First or second course or computer pick(1,2,C)?" 1 Enter
answer "Number of players?" 1 Enter
answer "Player #1?" annx BSpace
wait_for "Player #1? ann"
screen_text | grep -q "annx" && fail "Backspace did not take back the last letter"
pass "instructions and set-up questions, with Backspace in the answer"
tmx send-keys -t wren Enter

# --- The first hole: the course in half blocks and its status lines.
deadline=$((SECONDS + 10))
until screen_text | grep -qE 'HOLE #|WREN-EXIT='; do
  [ "$SECONDS" -lt "$deadline" ] || fail "neither the course nor the end of the game came after set-up"
  sleep 0.1
done
if screen_text | grep -q 'WREN-EXIT='; then
  echo "SKIP: the game ends after the set-up; the course check waits for the round to be played"
  expect_clean_terminal 0
  pass "a clean terminal after the game ended"
else
  wait_for "ANN'S TURN"
  row 21 | grep -qE '^ *HOLE # 1 +PAR  2 +REFERENCE # 1 *$' || fail "row 21 is not the hole's status line"
  row 23 | grep -qE "^ *ANN'S TURN *$" || fail "row 23 is not the turn line"
  screen_text | sed -n 1,20p | shows_graphics || fail "the course is not drawn in half blocks"
  colours="$(screen_colours)"
  grep -q $'\e\\[104m' <<<"$colours" || fail "the green is not bright blue"
  grep -q $'\e\\[93m\\|\e\\[103m' <<<"$colours" || fail "the walls are not yellow"
  grep -q $'\e\\[97m\\|\e\\[107m' <<<"$colours" || fail "the ball does not show"
  [ "$(tmx display -p -t wren '#{cursor_flag}')" = 0 ] || fail "the cursor shows while aiming"
  pass "the first hole with its walls, ball and status lines"
  tmx send-keys -t wren q
  expect_clean_terminal 0
  pass "a clean terminal after q"
fi

# --- Ctrl-C ends the game at once and restores the terminal.
start_game
wait_for "PRESS ANY KEY TO BEGIN..."
tmx send-keys -t wren C-c
expect_clean_terminal 130
pass "a clean terminal after Ctrl-C"

# --- Too small a terminal stops the game with a message; it goes on when the terminal grows.
start_game
wait_for "PRESS ANY KEY TO BEGIN..."
tmx resize-window -t wren -x 60 -y 20
wait_for "The terminal is too small for the game."
wait_for "It needs 80 x 25 characters and has 60 x 20."
tmx send-keys -t wren x  # dropped: nobody sees what it would do
sleep 0.3
tmx resize-window -t wren -x 80 -y 25
wait_for "PRESS ANY KEY TO BEGIN..."
screen_text | grep -q "too small" && fail "the message stayed after the terminal grew"
pass "a message while the terminal is too small, the title again once it is large enough"
tmx send-keys -t wren C-c
wait_for "WREN-EXIT=130"

# --- The editor's cursor follows the mouse, which the terminal reports on every move while the
# editor runs and on none afterwards. The course is drawn from column 21: character (33, 5), with
# no button held, lies over cell (12, 8).
tmx send-keys -t wren "clear; \"$BINARY\" --edit \"$WORK/EDITED.DAT\"; echo WREN-EXIT=\$?" Enter
wait_for "ARROWS W C T"
[ "$(tmx display -p -t wren '#{mouse_all_flag}')" = 1 ] || fail "the editor does not ask for every mouse move"
tmx send-keys -t wren -l $'\e[MCA%'
wait_for "CELL 12 8: OPEN"
tmx send-keys -t wren c
wait_for "CELL 12 8: CUP"
tmx send-keys -t wren q y
wait_for "WREN-EXIT=0"
[ "$(tmx display -p -t wren '#{mouse_any_flag}')" = 0 ] || fail "the terminal still reports the mouse after the editor"
pass "the editor's cursor follows the mouse in the terminal"
tmx send-keys -t wren "clear" Enter

# --- Ctrl-Z and `fg`: the game gives the terminal back to the shell, and when it is taken up again
# the whole screen is drawn at once, with no key pressed. At the title, while aiming and in the
# editor. The game runs as a job of its own here (a list would go on to its next command).
# now_ms: the time in milliseconds.
now_ms() { echo $(($(date +%s%N) / 1000000)); }
# stop_and_continue WHAT CHECK...: Ctrl-Z, the shell's prompt, `fg`, then CHECK must hold within a
# second of the shell taking `fg`.
stop_and_continue() {
  local what="$1"
  shift
  tmx send-keys -t wren C-z
  wait_for "Stopped"
  "$@" && fail "$what: the game's screen is still there after Ctrl-Z"
  tmx send-keys -t wren "fg" Enter
  local deadline=$(($(now_ms) + 1000))
  until "$@"; do
    [ "$(now_ms)" -lt "$deadline" ] || fail "$what: the screen was not whole again a second after fg"
    sleep 0.05
  done
  pass "$what: Ctrl-Z gives the terminal back, fg draws the whole screen again without a key"
}
title_is_whole() {
  local text
  text="$(screen_text)"
  grep -qF "PRESS ANY KEY TO BEGIN..." <<<"$text" && grep -qF "W R E N   M E M O R I A L" <<<"$text" &&
    sed -n 1p <<<"$text" | shows_graphics
}
screen_is() { [ "$(screen_text)" = "$(cat "$1")" ]; }
# The job's end: its status as the shell's `fg` left it, and a clean terminal.
end_job() {
  # Anchored at the start of the command line, so that it never finds the check itself.
  wait_until "the game did not end" sh -c "! pgrep -f -- '^$BINARY --(dir|edit) $WORK' >/dev/null"
  tmx send-keys -t wren "clear; echo WREN-EXIT=\$?" Enter
  expect_clean_terminal "$1"
}

tmx send-keys -t wren "clear; \"$BINARY\" --dir \"$WORK/holes\"" Enter
wait_for "PRESS ANY KEY TO BEGIN..."
stop_and_continue "the title" title_is_whole
tmx send-keys -t wren x
answer "Do you want sound(Y/N)?" N Enter
answer "First or second course or computer pick(1,2,C)?" 1 Enter
answer "Number of players?" 1 Enter
answer "Player #1?" ann Enter
wait_for "ANN'S TURN"
still "$WORK/aiming"
shows_graphics <"$WORK/aiming" || fail "the course is not drawn before Ctrl-Z"
stop_and_continue "while aiming" screen_is "$WORK/aiming"

# --- Too small while aiming: the message fits every width, and nothing of the course stays beside it.
tmx resize-window -t wren -x 60 -y 20
wait_for "The terminal is too small for the game."
wait_for "It needs 80 x 25 characters and has 60 x 20."
screen_text | shows_graphics && fail "the course (its top wall) stays on the screen beside the message"
tmx resize-window -t wren -x 24 -y 12
wait_for "24 x 12."
screen_text | shows_graphics && fail "the course stays on the screen beside the narrow message"
said="$(screen_text | sed '/^$/d' | tr '\n' ' ' | sed 's/ *$//')"
[ "$said" = "The terminal is too small for the game. It needs 80 x 25 characters and has 24 x 12. Make it larger and the game goes on. (Ctrl-C ends the game.)" ] ||
  fail "at 24 columns the message is not whole, word for word: $said"
tmx resize-window -t wren -x 80 -y 25
wait_until "the course did not come back as it was after the terminal grew" screen_is "$WORK/aiming"
pass "too small while aiming: the message wraps to 60 and 24 columns, the course comes back whole"
tmx send-keys -t wren q
end_job 0

tmx send-keys -t wren "clear; \"$BINARY\" --edit \"$WORK/HOLE40.DAT\"" Enter
wait_for "ARROWS W C T [ ] + - U R S P L Q"
wait_for "FEWEST STROKES"
still "$WORK/editing"
stop_and_continue "in the editor" screen_is "$WORK/editing"
tmx send-keys -t wren q y
end_job 0

# --- Every signal that ends the game leaves the terminal exactly as it found it. The game runs
# under dash, which restores nothing itself, and `stty -a` is taken just before and just after it.
cat >"$WORK/launch" <<'LAUNCH'
# launch WORK BINARY: the game with its process number in WORK/pid, the terminal's modes around it.
stty -a >"$1/before"
sh -c 'echo $$ >"$1/pid"; exec "$2" --dir "$1/holes"' sh "$1" "$2"
status=$?
stty -a >"$1/after"
echo "WREN-EXIT=$status"
LAUNCH
for signal in TERM INT HUP QUIT; do
  rm -f "$WORK/pid" "$WORK/before" "$WORK/after"
  tmx send-keys -t wren "clear; dash \"$WORK/launch\" \"$WORK\" \"$BINARY\"" Enter
  wait_for "PRESS ANY KEY TO BEGIN..."
  kill "-$signal" "$(cat "$WORK/pid")"
  wait_for "WREN-EXIT=$((128 + $(kill -l "$signal")))"
  diff "$WORK/before" "$WORK/after" >/dev/null ||
    fail "SIG$signal left the terminal's modes changed: $(diff "$WORK/before" "$WORK/after" | tr '\n' ' ')"
  [ "$(tmx display -p -t wren '#{cursor_flag}')" = 1 ] || fail "SIG$signal left the cursor hidden"
  [ "$(tmx display -p -t wren '#{alternate_on}')" = 0 ] || fail "SIG$signal left the alternate screen on"
  pass "SIG$signal ends the game and restores the terminal's modes (stty -a), cursor and screen"
done

# --- A terminal that goes away while the game ignores SIGHUP (as under nohup): its input ends, and
# the game ends too, instead of spinning on reads that return at once.
cat >"$WORK/nohup-launch" <<'LAUNCH'
trap '' HUP
echo $$ >"$1/pid"
exec env -u DISPLAY -u WAYLAND_DISPLAY "$2" --dir "$1/holes"
LAUNCH
rm -f "$WORK/pid"
tmx new-session -d -s gone -x 80 -y 25 "dash \"$WORK/nohup-launch\" \"$WORK\" \"$BINARY\""
deadline=$((SECONDS + 10))
until [ -s "$WORK/pid" ]; do
  [ "$SECONDS" -lt "$deadline" ] || fail "the game under nohup did not start"
  sleep 0.1
done
game="$(cat "$WORK/pid")"
sleep 1
tmx kill-session -t gone
deadline=$((SECONDS + 5))
while kill -0 "$game" 2>/dev/null; do
  if [ "$SECONDS" -ge "$deadline" ]; then
    ticks="$(awk '{print $14 + $15}' "/proc/$game/stat" 2>/dev/null || echo '?')"
    kill -9 "$game" 2>/dev/null || true
    fail "the game still ran 5 s after its terminal went away (${ticks} ticks of processor time)"
  fi
  sleep 0.1
done
pass "a game that ignores SIGHUP ends when its terminal goes away"

# --- The course editor: its verdict shows as soon as its search has it, with no key to wake it
# (the search ends the editor's wait for a key). The verdicts are the headless editor's.
verdict_of() {
  timeout 60 "$BINARY" --frontend headless --edit "$WORK/edit/HOLE1.DAT" --keys "$1" --dump-text "$WORK/edit.txt"
  grep -oE 'FEWEST STROKES[ 0-9TO]*[0-9]|NOT PLAYABLE|PAR TOO LOW' "$WORK/edit.txt" | head -1
}
mkdir "$WORK/edit"
cp "$WORK/holes/HOLE1.DAT" "$WORK/edit/"
: >"$WORK/edit-none.keys"
printf '\0P\0Pw' >"$WORK/edit-wall.keys"  # a wall two cells below the cup
first="$(verdict_of "$WORK/edit-none.keys")"
walled="$(verdict_of "$WORK/edit-wall.keys")"
[ -n "$first" ] && [ -n "$walled" ] && [ "$first" != "$walled" ] ||
  fail "the headless editor's verdicts do not tell the wall: '$first', '$walled'"
tmx send-keys -t wren "clear; \"$BINARY\" --edit \"$WORK/edit/HOLE1.DAT\"; echo WREN-EXIT=\$?" Enter
wait_for "$first"
tmx send-keys -t wren Down Down w
wait_for "$walled"
pass "the editor shows each verdict once found, without another key"
tmx send-keys -t wren u q
wait_for "WREN-EXIT=0"

echo "terminal: all checks passed"
