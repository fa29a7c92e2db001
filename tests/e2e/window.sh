#!/usr/bin/env bash
# The game in a real window on a virtual X display: the title screen must show as the console
# model draws it (scaled to 4:3), a key must move the game on as a headless run with the same key
# does, the question after it must blink its cursor, full screen and back must leave the picture
# as it was, Print Screen must save a screenshot, the volume keys must show in the title and type
# nothing, a gamepad plugged in during the game must play a hole with its drawings shown, on a
# French keyboard the key in the place of 5 must strike at 5, closing the window must end the game
# cleanly, and without a sound card the game must say so in one line.
# Usage: window.sh PATH/TO/wren-golf (wren-fixture-course beside it)
set -euo pipefail

BIN="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
FIXTURE_COURSE="$(dirname "$BIN")/wren-fixture-course"
for tool in Xvfb xdotool import convert compare g++ setxkbmap; do
  command -v "$tool" >/dev/null || { echo "window.sh: $tool is missing" >&2; exit 1; }
done

WORK="$(mktemp -d)"
PIDS=()
cleanup() {
  local pid
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() {
  echo "window.sh: FAIL: $*" >&2
  [ -n "${KEEP_SHOTS:-}" ] && cp "$WORK"/*.png "$KEEP_SHOTS"/ 2>/dev/null
  exit 1
}

# A display of our own: Xvfb picks a free number and tells it on a descriptor. It keeps its
# keyboard layout when its last client leaves (setxkbmap's change would be undone at once).
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$WORK/display" 2>"$WORK/xvfb.log" &
PIDS+=($!)
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
[ -s "$WORK/display" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
export DISPLAY=":$(head -1 "$WORK/display")"
export SDL_AUDIODRIVER=dummy
# Under the sanitizers: libdbus (which SDL uses for input methods) keeps allocations until the
# process ends, partly from libraries unloaded by then, so no suppression can name them all. The
# leak checker is off here; the unit tests check the game's own memory. Every other check stays.
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
mkdir "$WORK/dir" "$WORK/home"

GAME_PID=""
# start_game NAME [VARIABLE=VALUE...] [OPTION...]: the game in a window of 640 x 480, with those
# variables and options, its output kept under NAME, at home in a directory of its own.
start_game() {
  local name="$1"
  shift
  xdotool search --name '^Wren Memorial Miniature Golf$' >"$WORK/old-windows" 2>/dev/null || true
  echo none >>"$WORK/old-windows"
  local variables=()
  while [ $# -gt 0 ] && [[ "$1" == *=* && "$1" != -* ]]; do
    variables+=("$1")
    shift
  done
  env -u XDG_PICTURES_DIR HOME="$WORK/home" "${variables[@]}" \
    timeout -k 5 60 "$BIN" --frontend window --dir "$WORK/dir" --scale 2 "$@" >"$WORK/$name.out" 2>"$WORK/$name.err" &
  GAME_PID=$!
  PIDS+=("$GAME_PID")
  WINDOW=""
  for _ in $(seq 100); do
    # The window of this game, not one an earlier game left behind for a moment: a new window id.
    WINDOW="$(xdotool search --onlyvisible --name '^Wren Memorial Miniature Golf$' 2>/dev/null |
      grep -vxF -f "$WORK/old-windows" | head -1 || true)"
    [ -n "$WINDOW" ] && break
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its window showed: $(cat "$WORK/$name.err")"
    sleep 0.1
  done
  [ -n "$WINDOW" ] || fail "no window appeared; the display has: $(xwininfo -root -children 2>&1 | grep '"' | head -5)" \
    "; the game said: $(cat "$WORK/$1.err")"
}

# game_ends_within SECONDS: waits for the game to end; its exit status goes to STATUS.
game_ends_within() {
  local tenths=$(($1 * 10))
  while [ "$tenths" -gt 0 ] && kill -0 "$GAME_PID" 2>/dev/null; do sleep 0.1; tenths=$((tenths - 1)); done
  kill -0 "$GAME_PID" 2>/dev/null && return 1
  STATUS=0
  wait "$GAME_PID" || STATUS=$?
}

shot() { timeout 10 import -window "$WINDOW" "$WORK/$1.png" 2>/dev/null || fail "cannot take a screenshot"; }
# Where two screenshots differ, as WIDTHxHEIGHT+X+Y (its width 0 when they are the same).
changed_area() {
  convert "$WORK/$1.png" "$WORK/$2.png" -compose difference -composite -threshold 0 -format '%@' info: 2>/dev/null
}
# within AREA X Y WIDTH HEIGHT: whether AREA lies in that rectangle (an empty area does).
within() {
  local w h x y
  IFS='x+' read -r w h x y <<<"$1"
  [ "$w" = 0 ] || [ "$h" = 0 ] && return 0
  [ "$x" -ge "$2" ] && [ "$y" -ge "$3" ] && [ $((x + w)) -le $(($2 + $4)) ] && [ $((y + h)) -le $(($3 + $5)) ]
}
window_size() { xwininfo -id "$WINDOW" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }
pixel() { convert "$WORK/$1.png" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }
# Pixels of the screenshot that differ clearly from the headless picture scaled to the window.
differing() {
  convert "$WORK/$2" -filter point -resize 640x480\! "$WORK/$2.scaled.png"
  compare -metric AE -fuzz 40% "$WORK/$1.png" "$WORK/$2.scaled.png" null: 2>&1 || true
}

# What the console model shows: a headless run with no key (the title, before the ball first
# shows) and with one key (whatever the game shows next, or the title when it ends there).
: >"$WORK/no.keys"
printf 'x' >"$WORK/x.keys"
timeout 30 "$BIN" --frontend headless --dir "$WORK/dir" --keys "$WORK/no.keys" --dump-png "$WORK/title.ref.png" \
  --dump-text "$WORK/title.ref.txt"
timeout 30 "$BIN" --frontend headless --dir "$WORK/dir" --keys "$WORK/x.keys" --dump-png "$WORK/next.ref.png" \
  --dump-text "$WORK/next.ref.txt"

echo "window: the title screen"
start_game title
# The first frame follows the window's appearance; a slow (sanitized) build may take a while.
for _ in $(seq 50); do
  shot title
  [ "$(differing title title.ref.png)" -lt 400 ] && break
  sleep 0.1
done
size="$(convert "$WORK/title.png" -format '%wx%h' info:)"
[ "$size" = "640x480" ] || fail "the window is $size, not 640x480"
# The flag (pixels 300..330 x 85..90 of 640 x 200), the frame's top and left edges, and the
# black field, at their places in the 4:3 window.
[ "$(pixel title 315 210)" = "FFFFFF" ] || fail "no flag at (315, 210): $(pixel title 315 210)"
[ "$(pixel title 300 1)" = "FFFFFF" ] || fail "no top edge of the frame at (300, 1)"
[ "$(pixel title 0 48)" = "FFFFFF" ] || fail "no left edge of the frame at (0, 48)"
[ "$(pixel title 630 48)" = "000000" ] || fail "not black beyond the frame at (630, 48)"
# All of it: only the moving ball (16 x 4 pixels, 16 x 10 in the window) may differ.
diff="$(differing title title.ref.png)"
[ "$diff" -lt 400 ] || fail "the window differs from the title screen in $diff pixels"

# full_screen_and_back NAME WHAT: at the question after the title, F11 must make the window cover
# the screen and show the game's picture whole in it, and F11 again bring back 640 x 480.
full_screen_and_back() {
  timeout 10 xdotool key --clearmodifiers F11
  for _ in $(seq 50); do [ "$(window_size)" = 1280x1024 ] && break; sleep 0.1; done
  [ "$(window_size)" = 1280x1024 ] || fail "$2 left the window at $(window_size), not the screen's 1280x1024"
  convert "$WORK/next.ref.png" -filter point -resize 1280x960\! "$WORK/next.ref.full.png"
  for _ in $(seq 50); do
    shot "$1"
    convert "$WORK/$1.png" -crop 1280x960+0+32 +repage "$WORK/$1-frame.png"
    diff="$(compare -metric AE -fuzz 40% "$WORK/$1-frame.png" "$WORK/next.ref.full.png" null: 2>&1 || true)"
    [ "$diff" -lt 800 ] && break
    sleep 0.1
  done
  [ "$diff" -lt 800 ] || fail "in $2 the picture differs from the game's screen in $diff pixels"
  timeout 10 xdotool key --clearmodifiers F11
  for _ in $(seq 50); do [ "$(window_size)" = 640x480 ] && break; sleep 0.1; done
  [ "$(window_size)" = 640x480 ] || fail "back from $2 the window is $(window_size), not 640x480"
}

# At the question after the title: its cursor blinks in its own cell and nowhere else; full
# screen and back leave the picture as it was; Print Screen saves a screenshot; a volume key
# shows the volume in the title and types nothing.
question_checks() {
  echo "window: the question's cursor blinks"
  # The cursor's cell: after the prompt (its trailing blank is not in the text dump) on the last
  # line with text, in a window of 640 x 480 where a text cell is 8 x 19.2 pixels.
  local row column
  row="$(grep -n . "$WORK/next.ref.txt" | tail -1 | cut -d: -f1)"
  column=$(($(sed -n "${row}p" "$WORK/next.ref.txt" | wc -m) + 1))
  local cell_x=$(((column - 1) * 8)) cell_y=$(((row - 1) * 192 / 10))
  local blinked="" area
  shot blink-0
  for i in $(seq 1 20); do
    shot "blink-$i"
    area="$(changed_area blink-0 "blink-$i")"
    within "$area" "$cell_x" "$cell_y" 8 20 || fail "the window changed outside the cursor's cell: $area"
    [ "${area%%x*}" != 0 ] && blinked=1
    sleep 0.05
  done
  [ -n "$blinked" ] || fail "the cursor does not blink at ($column, $row)"

  echo "window: full screen and back"
  full_screen_and_back full "full screen"
  for _ in $(seq 50); do
    shot back
    area="$(changed_area blink-0 back)"
    within "$area" "$cell_x" "$cell_y" 8 20 && break
    sleep 0.1
  done
  within "$area" "$cell_x" "$cell_y" 8 20 || fail "after full screen and back the picture changed at $area"

  echo "window: Print Screen saves a screenshot"
  timeout 10 xdotool key --clearmodifiers Print
  local saved=""
  for _ in $(seq 50); do
    saved="$(ls "$WORK/home/Pictures/wren-golf/"wren-golf-*.png 2>/dev/null | head -1 || true)"
    [ -n "$saved" ] && break
    sleep 0.1
  done
  [ -n "$saved" ] || fail "no screenshot in \$HOME/Pictures/wren-golf: $(cat "$WORK/title.err")"
  sleep 0.2
  [ "$(identify -format '%wx%h' "$saved")" = 1280x960 ] || fail "the screenshot is $(identify -format '%wx%h' "$saved")"
  grep -qxF "wren-golf: screenshot saved to $saved" "$WORK/title.err" || fail "the game did not say where it saved"

  echo "window: a volume key"
  timeout 10 xdotool key --clearmodifiers ctrl+minus
  local title=""
  for _ in $(seq 20); do
    title="$(xdotool getwindowname "$WINDOW")"
    [ "$title" != "Wren Memorial Miniature Golf" ] && break
    sleep 0.1
  done
  [ "$title" = "Wren Memorial Miniature Golf - volume 40%" ] || fail "the title does not show the volume: $title"
  shot volume
  area="$(changed_area blink-0 volume)"
  within "$area" "$cell_x" "$cell_y" 8 20 || fail "the volume key typed something: the picture changed at $area"
  for _ in $(seq 40); do
    [ "$(xdotool getwindowname "$WINDOW")" = "Wren Memorial Miniature Golf" ] && break
    sleep 0.1
  done
  [ "$(xdotool getwindowname "$WINDOW")" = "Wren Memorial Miniature Golf" ] || fail "the title keeps the volume"
  # The screenshot's line is all the game said.
  grep -v "^wren-golf: screenshot saved to " "$WORK/title.err" >"$WORK/title.err.rest" || true
  mv "$WORK/title.err.rest" "$WORK/title.err"
}

echo "window: a key moves the game on"
timeout 10 xdotool windowfocus --sync "$WINDOW" || fail "cannot give the window the keyboard"
timeout 10 xdotool key --clearmodifiers x
if cmp -s "$WORK/title.ref.txt" "$WORK/next.ref.txt" && cmp -s "$WORK/title.ref.png" "$WORK/next.ref.png"; then
  # The game ends after the title: the window closes and the program exits cleanly.
  game_ends_within 5 || fail "the game did not end after the key"
  [ "$STATUS" = 0 ] || fail "the game ended with status $STATUS: $(cat "$WORK/title.err")"
else
  matched=""
  for _ in $(seq 30); do
    shot next
    diff="$(differing next next.ref.png)"
    if [ "$diff" -lt 100 ]; then matched=1; break; fi
    sleep 0.1
  done
  [ -n "$matched" ] || fail "after the key the window differs from the game's next screen in $diff pixels"
  if grep -q INSTRUCTIONS "$WORK/next.ref.txt"; then
    # The instructions are on the text display: light grey on black, nothing brighter.
    brightest="$(convert "$WORK/next.png" -format '%[fx:maxima]' info:)"
    awk -v b="$brightest" 'BEGIN { exit !(b > 0.6 && b < 0.67) }' ||
      fail "the instructions page is not light grey on black (brightest $brightest)"
  fi
  if grep -q '? *$' "$WORK/next.ref.txt"; then
    question_checks
  fi
  kill "$GAME_PID"
  game_ends_within 5 || fail "the game did not end when asked to"
fi
[ ! -s "$WORK/title.err" ] || fail "the game complained: $(cat "$WORK/title.err")"

echo "window: full screen after the window manager died"
# A window manager that dies leaves the root's _NET_SUPPORTING_WM_CHECK behind, naming a window that
# is gone. Nobody acts on a request for full screen then: the window must cover the screen itself,
# as without any window manager, and not be left cropping the picture. The stand-in manager here
# only names its window as the conventions ask, and dies once the game has started.
cat >"$WORK/dying-wm.cpp" <<'EOF2'
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>
#include <cstdio>
// Names a window of its own on the root, as a window manager does, says "ready" and waits to be
// killed; its window goes with it, the root's property stays.
int main() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return 1;
  const Window root = DefaultRootWindow(d);
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  Window own = XCreateSimpleWindow(d, root, 0, 0, 1, 1, 0, 0, 0);
  XChangeProperty(d, own, check, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&own), 1);
  XChangeProperty(d, root, check, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&own), 1);
  XSync(d, False);
  std::puts("ready");
  std::fflush(stdout);
  pause();
  return 0;
}
EOF2
g++ -o "$WORK/dying-wm" "$WORK/dying-wm.cpp" -lX11 || fail "cannot build the stand-in window manager (libx11-dev)"
"$WORK/dying-wm" >"$WORK/dying-wm.out" &
WM_PID=$!
PIDS+=("$WM_PID")
for _ in $(seq 50); do grep -q ready "$WORK/dying-wm.out" 2>/dev/null && break; sleep 0.1; done
grep -q ready "$WORK/dying-wm.out" || fail "the stand-in window manager did not start"
# At the question after the title, whose picture stands still but for the cursor.
start_game deadwm --keys "$WORK/x.keys"
kill "$WM_PID"
wait "$WM_PID" 2>/dev/null || true
timeout 10 xdotool windowfocus --sync "$WINDOW" || fail "cannot give the window the keyboard"
for _ in $(seq 50); do
  shot deadwm
  [ "$(differing deadwm next.ref.png)" -lt 100 ] && break
  sleep 0.1
done
full_screen_and_back deadwm-full "full screen after the window manager died"
kill "$GAME_PID"
game_ends_within 5 || fail "the game did not end when asked to"

echo "window: the editor walls cells with the mouse and saves them"
# A new hole. Its cell (10, 15), course pixel (84, 62), lies at (169, 149) of the 640 x 480 window;
# a drag with Shift from cell (15, 24) to (15, 30) walls a straight run down.
HOLE="$WORK/dir/HOLE40.DAT"
timeout 30 "$BIN" --frontend headless --edit "$HOLE" --keys "$WORK/no.keys" --dump-png "$WORK/edit.ref.png"
start_game edit --edit "$HOLE"
for _ in $(seq 50); do
  shot edit
  [ "$(differing edit edit.ref.png)" -lt 100 ] && break
  sleep 0.1
done
diff="$(differing edit edit.ref.png)"
[ "$diff" -lt 100 ] || fail "the editor's window differs from its headless screen in $diff pixels"
timeout 10 xdotool mousemove --window "$WINDOW" 169 149 click 1
timeout 10 xdotool mousemove --window "$WINDOW" 244 236 keydown shift mousedown 1 \
  mousemove --window "$WINDOW" 246 260 mousemove --window "$WINDOW" 244 294 mouseup 1 keyup shift
sleep 0.5
timeout 10 xdotool windowfocus --sync "$WINDOW" || fail "cannot give the window the keyboard"
# The cursor follows the mouse: "c" puts the cup on cell (30, 10), course pixel (244, 42), where the
# mouse rests with no button held.
timeout 10 xdotool mousemove --window "$WINDOW" 489 101
sleep 0.5
timeout 10 xdotool key --clearmodifiers c
sleep 0.5
timeout 10 xdotool key --clearmodifiers s
sleep 0.5
timeout 10 xdotool key --clearmodifiers q
game_ends_within 10 || fail "the editor did not end on q after saving"
[ "$STATUS" = 0 ] || fail "the editor ended with status $STATUS: $(cat "$WORK/edit.err")"
[ ! -s "$WORK/edit.err" ] || fail "the editor complained: $(cat "$WORK/edit.err")"
[ -f "$HOLE" ] || fail "the editor saved no hole file"
head -1 "$HOLE" | grep -q '^40,3,30,10,' || fail "the cup is not where the mouse rested: $(head -1 "$HOLE")"
grep -q $'^H,10,10,15\r$' "$HOLE" || fail "the cell walled with the mouse is not in the file: $(cat -A "$HOLE")"
grep -q $'^V,24,30,15\r$' "$HOLE" || fail "the straight run is not in the file: $(cat -A "$HOLE")"
# The game's own reader takes the file: the editor opens it again with both walls.
timeout 30 "$BIN" --frontend headless --edit "$HOLE" --keys "$WORK/no.keys" --dump-png "$WORK/saved.png"
[ "$(convert "$WORK/saved.png" -format '%[hex:p{84,62}]' info: | cut -c1-6)" = "FFFF55" ] ||
  fail "the saved hole has no wall at cell (10, 15)"
[ "$(convert "$WORK/saved.png" -format '%[hex:p{124,110}]' info: | cut -c1-6)" = "FFFF55" ] ||
  fail "the saved hole has no wall at cell (15, 27)"

# The last keys the game took, as its recording has them: the bytes after its first line.
recorded() { tail -n +2 "$WORK/$1.keys" 2>/dev/null || true; }
# until_recorded NAME BYTES: waits until the game NAME has taken these keys (printf's escapes).
until_recorded() {
  local want
  want="$(printf "$2")"
  for _ in $(seq 100); do
    [ "$(recorded "$1")" = "$want" ] && return 0
    sleep 0.1
  done
  fail "the game took $(recorded "$1" | od -c | head -3), not $(printf "$2" | od -c | head -3)"
}
# Pixels of the screenshot's part (WIDTHxHEIGHT+X+Y) that are the pad's yellow.
yellow() { convert "$WORK/$1.png" -crop "$2" +repage -fill black +opaque '#FFFF55' -fill white -opaque '#FFFF55' -format '%[fx:mean*w*h]' info: | cut -d. -f1; }
# until_yellow NAME PART LEAST WHAT: takes screenshots NAME until PART has LEAST yellow pixels.
until_yellow() {
  for _ in $(seq 50); do
    shot "$1"
    [ "$(yellow "$1" "$2")" -ge "$3" ] && return 0
    sleep 0.1
  done
  fail "$4"
}

echo "window: a gamepad plugged in during the game plays a hole"
# The test pad (WREN_TEST_PAD): SDL's virtual joystick in the game's own process, plugged in once
# the window shows, each line of the file one change of it.
[ -x "$FIXTURE_COURSE" ] || fail "no $FIXTURE_COURSE to write the fixture course with"
"$FIXTURE_COURSE" "$WORK/fixture" >/dev/null
: >"$WORK/pad.commands"
pad() { printf '%s\n' "$@" >>"$WORK/pad.commands"; }
tap() { local b; for b in "$@"; do pad "press $b" "release $b"; done; }
printf '\nN\n1\n1\nA\n1' >"$WORK/pad.script"
timeout 30 "$BIN" --frontend headless --dir "$WORK/fixture" --keys "$WORK/pad.script" --dump-png "$WORK/pad.ref.png"
start_game pad WREN_TEST_PAD="$WORK/pad.commands" --dir "$WORK/fixture" --record "$WORK/pad.keys"
# SDL gives a window's pads to it only while it has the keyboard.
timeout 10 xdotool windowfocus --sync "$WINDOW" || fail "cannot give the window the keyboard"
pad "attach controller"
tap a
until_recorded pad '\n'
# The on-screen keyboard at the bottom of the text display, its selected cap yellow; nothing above.
until_yellow pad-question 640x80+0+400 200 "no on-screen keyboard at the question"
[ "$(yellow pad-question 640x400+0+0)" = 0 ] || fail "the pad's drawings cover the question"
tap dpright a start
until_recorded pad '\nN\n'
tap a start
until_recorded pad '\nN\n1\n'
tap a start
until_recorded pad '\nN\n1\n1\n'
tap a start
until_recorded pad '\nN\n1\n1\nA\n'
# The strength, 5 of 10 blocks of 16 x 19 pixels, on the bottom row.
until_yellow pad-aiming 640x18+0+462 960 "no strength on the bottom row while aiming"
tap dpdown dpdown dpdown dpdown a
until_recorded pad '\nN\n1\n1\nA\n1'
for _ in $(seq 100); do
  shot pad-card
  [ "$(differing pad-card pad.ref.png)" -lt 100 ] && break
  sleep 0.1
done
diff="$(differing pad-card pad.ref.png)"
[ "$diff" -lt 100 ] || fail "after the pad's stroke the window differs from the score card in $diff pixels"
echo "window: Start and Back together end the game"
pad "press start" "press back"
game_ends_within 10 || fail "Start and Back together did not end the game"
[ "$STATUS" = 0 ] || fail "the pad ended the game with status $STATUS: $(cat "$WORK/pad.err")"
[ ! -s "$WORK/pad.err" ] || fail "the game complained: $(cat "$WORK/pad.err")"

echo "window: on a French keyboard the key in the place of 5 strikes at 5"
timeout 10 setxkbmap -display "$DISPLAY" fr || fail "cannot switch the display's keyboard to French"
printf 'xN\n1\n1\n' >"$WORK/fr.script"
start_game fr --dir "$WORK/fixture" --keys "$WORK/fr.script" --record "$WORK/fr.keys"
timeout 10 xdotool windowfocus --sync "$WINDOW" || fail "cannot give the window the keyboard"
until_recorded fr 'xN\n1\n1\n'
# That key types "(" on a French keyboard: the name takes it as typed, aiming takes it by its place.
timeout 10 xdotool key --clearmodifiers parenleft Return
until_recorded fr 'xN\n1\n1\n(\n'
timeout 10 xdotool key --clearmodifiers parenleft
until_recorded fr 'xN\n1\n1\n(\n5'
kill "$GAME_PID"
game_ends_within 5 || fail "the game did not end when asked to"
setxkbmap -display "$DISPLAY" us
[ ! -s "$WORK/fr.err" ] || fail "the game complained: $(cat "$WORK/fr.err")"

echo "window: closing the window ends the game"
# The window manager's close button, as a client message: no window manager runs on this display.
cat >"$WORK/close.cpp" <<'EOF'
#include <X11/Xlib.h>
#include <cstdlib>
int main(int argc, char** argv) {
  Display* d = XOpenDisplay(nullptr);
  if (!d || argc < 2) return 1;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = std::strtoul(argv[1], nullptr, 10);
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = XInternAtom(d, "WM_DELETE_WINDOW", False);
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, e.xclient.window, False, NoEventMask, &e);
  XCloseDisplay(d);
  return 0;
}
EOF
g++ -o "$WORK/close" "$WORK/close.cpp" -lX11 || fail "cannot build the close helper (libx11-dev)"
# close_window: closes the game's window; false when the game does not end. The close may arrive
# before the game listens for it: a few tries, as a player clicks again.
close_window() {
  for _ in 1 2 3 4 5; do
    sleep 0.3
    timeout 10 "$WORK/close" "$WINDOW" 2>/dev/null || true
    game_ends_within 2 && return 0
  done
  return 1
}
start_game close
close_window || fail "the game did not end when its window was closed"
[ "$STATUS" = 0 ] || fail "closing the window ended the game with status $STATUS: $(cat "$WORK/close.err")"
[ ! -s "$WORK/close.err" ] || fail "the game complained on closing: $(cat "$WORK/close.err")"

echo "window: without a sound card the game says so in one line"
# ALSA asked for a card that is not there: its library complains on standard error itself.
start_game nosound SDL_AUDIODRIVER=alsa AUDIODEV=hw:99,0
close_window || fail "the game without sound did not end when its window was closed"
[ "$(wc -l <"$WORK/nosound.err")" -le 1 ] || fail "more than one line on standard error: $(cat "$WORK/nosound.err")"
if [ -s "$WORK/nosound.err" ]; then
  grep -q '^wren-golf: no sound (.*); the game plays silently$' "$WORK/nosound.err" ||
    fail "not the game's notice: $(cat "$WORK/nosound.err")"
fi

echo "window: all checks passed"
