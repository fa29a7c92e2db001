"""What the title screen, its ball moving, costs the machine: the native window beside the web page in
headless Chromium, one after the other in one run, each at a window of the same size (scripts/bench).
The share of one core is the processor time (user and system, from /proc) over the time measured:
the game and the X server for the window; every process of the browser for the page, and each kind
of them (the browser itself, the page's renderer, the GPU process that composites its frames). Last,
the least any page pays in this browser to show a change at every frame: a window-filling canvas
with one ball-sized rectangle put on it a frame.

Usage: title_cost.py NATIVE_WREN_GOLF COURSES PAGE_DIR [BEFORE_PAGE_DIR]
  [--size WIDTHxHEIGHT] [--seconds S] [--x-server PID]
BEFORE_PAGE_DIR: another build of the page to measure beside it (the page as it was). Runs on the
X display in DISPLAY (whose server's process --x-server names), or on a virtual one of its own
(Xvfb) when there is none."""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tests', 'e2e'))
from web_browser import Browser, Server  # noqa: E402

HZ = os.sysconf('SC_CLK_TCK')


def stat(pid):
    with open('/proc/%d/stat' % pid) as f:
        return f.read().rsplit(')', 1)[1].split()


def tree(pid):
    """The process and all its descendants."""
    children = {}
    for entry in os.listdir('/proc'):
        if entry.isdigit():
            try:
                children.setdefault(int(stat(int(entry))[1]), []).append(int(entry))
            except OSError:
                pass
    found, todo = [], [pid]
    while todo:
        p = todo.pop()
        found.append(p)
        todo.extend(children.get(p, []))
    return found


def cpu_seconds(pid):
    try:
        fields = stat(pid)
        return (int(fields[11]) + int(fields[12])) / HZ
    except OSError:
        return 0


def kind(pid):
    """What a process of the browser does: "browser", "renderer", "gpu-process", "utility"..."""
    try:
        with open('/proc/%d/cmdline' % pid, 'rb') as f:
            command = f.read()
    except OSError:
        return 'gone'
    # The browser's children write their arguments as one line, split by blanks.
    found = re.search(rb'--type=([a-z-]+)', command)
    return found.group(1).decode() if found else 'browser'


def shares(groups, seconds):
    """The share of one core (in %) each group of processes used over `seconds`."""
    before = {name: sum(cpu_seconds(p) for p in pids) for name, pids in groups.items()}
    time.sleep(seconds)
    return {name: 100 * (sum(cpu_seconds(p) for p in pids) - before[name]) / seconds for name, pids in groups.items()}


def measure_window(native, courses, width, height, seconds, x_server):
    work = tempfile.mkdtemp(prefix='wren-title-cost-')
    game = subprocess.Popen([native, '--frontend', 'window', '--dir', work, '--scale', '3'],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            env=dict(os.environ, SDL_AUDIODRIVER='dummy'))
    for name in os.listdir(courses):
        if name.startswith('HOLE'):
            os.symlink(os.path.join(os.path.abspath(courses), name), os.path.join(work, name))
    try:
        window = None
        deadline = time.monotonic() + 10
        while not window and time.monotonic() < deadline:
            found = subprocess.run(['xdotool', 'search', '--onlyvisible', '--name', '^Wren Memorial'],
                                   capture_output=True, text=True).stdout.split()
            window = found[0] if found else None
            time.sleep(0.05)
        if not window:
            raise RuntimeError('the game\'s window did not show')
        subprocess.run(['xdotool', 'windowsize', window, str(width), str(height)], check=True)
        time.sleep(2)
        groups = {'game': [game.pid]}
        if x_server:
            groups['X server'] = [x_server]
        return shares(groups, seconds)
    finally:
        game.kill()
        game.wait()
        subprocess.run(['rm', '-rf', work])


# The least a page pays to show a change at every frame: a canvas that fills the window, as the
# game's does, with one ball-sized rectangle put on it at each animation frame, nothing else.
FLOOR_PAGE = """<!doctype html>
<body style="margin: 0; overflow: hidden; background: #000">
<canvas style="position: fixed; inset: 0; width: 100%; height: 100%; display: block"></canvas>
<script>
const canvas = document.querySelector('canvas');
const context = canvas.getContext('2d', {alpha: false});
canvas.width = innerWidth;
canvas.height = innerHeight;
const ball = new ImageData(24, 12);
ball.data.fill(255);
let x = 0;
window.Module = {wren: {frames: {first: null, count: 0}}};
function frame() {
  context.fillRect(x % 900, 300, 24, 12);
  context.putImageData(ball, ++x % 900, 300);
  Module.wren.frames.first = Module.wren.frames.first || performance.now();
  Module.wren.frames.count++;
  requestAnimationFrame(frame);
}
requestAnimationFrame(frame);
</script>"""


def measure_page(page, width, height, seconds):
    server = Server(page)
    try:
        with Browser(width, height) as browser:
            browser.open(server.url('index.html'))
            browser.wait_for('window.Module && Module.wren && Module.wren.frames.first', 30, 'the title')
            time.sleep(2)
            pids = tree(browser.process.pid)
            groups = {}
            for pid in pids:
                groups.setdefault(kind(pid), []).append(pid)
            frames = browser.evaluate('Module.wren.frames.count')
            result = shares(groups, seconds)
            result['frames a second'] = (browser.evaluate('Module.wren.frames.count') - frames) / seconds
            return result
    finally:
        server.close()


def own_display():
    """A virtual X display for the window, when there is none."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(['Xvfb', '-displayfd', str(write), '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                            pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    number = b''
    while not number.endswith(b'\n'):
        chunk = os.read(read, 16)
        if not chunk:
            raise RuntimeError('Xvfb did not start')
        number += chunk
    os.close(read)
    os.environ['DISPLAY'] = ':' + number.decode().strip()
    return xvfb


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('native')
    parser.add_argument('courses')
    parser.add_argument('page')
    parser.add_argument('before', nargs='?')
    parser.add_argument('--size', default='1024x713')
    parser.add_argument('--seconds', type=float, default=10)
    parser.add_argument('--x-server', type=int, help='the process of the X server in DISPLAY, to count it too')
    args = parser.parse_args()
    width, height = (int(n) for n in args.size.split('x'))
    xvfb = own_display() if 'DISPLAY' not in os.environ else None
    x_server = xvfb.pid if xvfb else args.x_server
    try:
        def show(what, result):
            total = sum(value for name, value in result.items() if name != 'frames a second')
            parts = ', '.join('%s %.1f%%' % (name, value) for name, value in sorted(result.items())
                              if name != 'frames a second' and value >= 0.05)
            rate = (', %.0f frames a second' % result['frames a second']) if 'frames a second' in result else ''
            print('%-34s %5.1f%% of one core (%s%s)' % (what, total, parts, rate), flush=True)

        print('the title screen at %d x %d, over %g s each:' % (width, height, args.seconds))
        show('native window' + (', game and X server' if x_server else ''),
             measure_window(args.native, args.courses, width, height, args.seconds, x_server))
        show('web page in headless Chromium', measure_page(args.page, width, height, args.seconds))
        if args.before:
            show('the page before', measure_page(args.before, width, height, args.seconds))
        with tempfile.TemporaryDirectory() as floor:
            with open(os.path.join(floor, 'index.html'), 'w') as out:
                out.write(FLOOR_PAGE)
            show('a canvas with one change a frame', measure_page(floor, width, height, args.seconds))
    finally:
        if xvfb:
            xvfb.kill()
            xvfb.wait()


if __name__ == '__main__':
    main()
