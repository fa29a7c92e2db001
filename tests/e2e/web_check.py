"""The game as a web page in headless Chromium: replays given after the "#" end on the picture a
native headless run of the same keys dumps, live keys are the window's, the hall of fame outlives a
reload, the page follows its size with a 4:3 frame, and "q" ends on the game over page.

Usage: web_check.py NATIVE_WREN_GOLF BUILD_WEB_DIR COURSES_DIR (build-web/ holds page/, and
fixture-page/ with the fixture course it embeds, fixture-course/)"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from web_browser import Browser, PageError, Server  # noqa: E402

NATIVE, BUILD_WEB, COURSES = sys.argv[1:4]
WORK = tempfile.mkdtemp(prefix='wren-web-check-')
WIDTH, HEIGHT = 640, 480
# Pixels that may differ clearly where the page's smoothed edges meet ImageMagick's hard ones (none
# at 640 x 480); two screens that differ in a name or a ball's place differ in hundreds.
ALLOWED = 50
CLOCK = '12:00:00'
SET_UP = 'xN\n1\n1\nAL\n'
FIXTURE_ROUND = '1x' * 18


class Failure(Exception):
    pass


def replay(keys):
    return ('#wren-golf-replay clock=%s\n' % CLOCK + keys).encode('latin-1')


def fnv1a64(data):
    value = 0xcbf29ce484222325
    for byte in data:
        value = ((value ^ byte) * 0x100000001b3) & 0xffffffffffffffff
    return value


def recorded(keys, courses):
    """A recording as the game writes it: its header names the hole files it was played on."""
    holes = []
    for hole in range(1, 37):
        with open(os.path.join(courses, 'HOLE%d.DAT' % hole), 'rb') as f:
            holes.append('%016x' % fnv1a64(f.read()))
    return ('#wren-golf-replay format=2 clock=%s holes=%s\n' % (CLOCK, '.'.join(holes)) + keys).encode('latin-1')


def native_picture(name, keys, directory):
    """What the console model shows at the end of `keys`, as the native headless run dumps it."""
    script = os.path.join(WORK, name + '.keys')
    with open(script, 'wb') as out:
        out.write(replay(keys))
    picture = os.path.join(WORK, name + '.ref.png')
    subprocess.run([NATIVE, '--frontend', 'headless', '--dir', directory, '--keys', script, '--dump-png', picture],
                   check=True, timeout=60)
    return picture


def address(server, page, keys, fast=True):
    return server.url('%s/index.html%s#%s' % (page, '?fast' if fast else '',
                                              urllib.parse.quote(replay(keys), safe='')))


def differing(shot, reference, width=WIDTH, height=HEIGHT, crop=None):
    """Pixels of the screenshot that differ clearly from the reference scaled to the frame."""
    scaled = reference + '.%dx%d.png' % (width, height)
    subprocess.run(['convert', reference, '-filter', 'point', '-resize', '%dx%d!' % (width, height), scaled],
                   check=True)
    compared = shot
    if crop:
        compared = shot + '.crop.png'
        subprocess.run(['convert', shot, '-crop', crop, '+repage', compared], check=True)
    result = subprocess.run(['compare', '-metric', 'AE', '-fuzz', '40%', compared, scaled, 'null:'],
                            capture_output=True, text=True)
    return int(float(result.stderr.split()[0]))


def wait_until_waiting(browser, seconds=60):
    browser.wait_for('Module.wren && Module.wren.waiting()', seconds, 'the game to wait for a key')


def load(browser, url):
    """Loads the page at `url` (a new replay in the address loads it again) and waits until the
    game waits for a key."""
    browser.evaluate('window.wrenLoadedBefore = true')
    browser.go(url)
    browser.wait_for('!window.wrenLoadedBefore && Module.wren && Module.wren.waiting()', 60,
                     'the page to load and the game to wait for a key')


def copy_courses(name):
    directory = os.path.join(WORK, name)
    os.makedirs(directory)
    for hole in range(1, 37):
        shutil.copy(os.path.join(COURSES, 'HOLE%d.DAT' % hole), directory)
    return directory


def shows(browser, name, reference, allowed=ALLOWED, **frame):
    """Waits until the page shows the reference picture; fails with the last difference."""
    shot = os.path.join(WORK, name + '.png')
    count = None
    for _ in range(40):
        browser.screenshot(shot)
        count = differing(shot, reference, **frame)
        if count < allowed:
            return shot
        time.sleep(0.1)
    raise Failure('%s: the page differs from the native picture in %d pixels (kept in %s)' % (name, count, shot))


def check_replays(server):
    """Replays end where the native run ends, on every display; each differs from the others'."""
    cases = {
        'instructions': 'x',
        'names': 'xN\n1\n2\nAL\n',
        'aiming': 'xN\n1\n2\nAL\nBO\n,,,,',
        'stroke': SET_UP + '.3',
        'boss': SET_UP + ' ',
        'typed_back': 'xN\n1\n1\nALX\bE\n',
    }
    references = {name: native_picture(name, keys, copy_courses(name)) for name, keys in cases.items()}
    with Browser(WIDTH, HEIGHT) as browser:
        browser.open('about:blank')
        for name, keys in cases.items():
            load(browser, address(server, 'page', keys))
            shot = shows(browser, name, references[name])
            if name == 'stroke':
                # Without "?fast" the replay plays at the game's pace, and ends on the same picture.
                started = time.monotonic()
                load(browser, address(server, 'page', keys, fast=False))
                shows(browser, 'stroke-at-pace', references[name])
                if time.monotonic() - started < 0.5:
                    raise Failure('the replay at the game\'s pace took no time')
            for other, reference in references.items():
                if other != name and differing(shot, reference) < 4 * ALLOWED:
                    raise Failure('%s: the picture check cannot tell it from %s' % (name, other))
            print('web: replay %s ends on the native picture' % name, flush=True)


def check_live_keys(server):
    """Keys typed on the page's keyboard after a replay: characters (an accented one through code
    page 437), Backspace and Enter, as the window takes them; then "q" while aiming ends on the game
    over page."""
    reference = native_picture('live', 'xN\n1\n1\nBEA\bN\x82\n', copy_courses('live'))
    with Browser(WIDTH, HEIGHT) as browser:
        browser.open('about:blank')
        load(browser, address(server, 'page', 'xN\n1\n1\n'))
        browser.type('BEA')
        browser.key('Backspace')
        browser.type('N\u00e9')
        browser.key('ArrowUp')  # a key without a character: the line input takes none
        browser.key('Enter')
        wait_until_waiting(browser)
        shows(browser, 'live', reference)
        print('web: live keys are the window\'s', flush=True)

        browser.type('q')
        browser.wait_for('!document.getElementById("over").hidden', 10, 'the game over page')
        heading = browser.evaluate('document.querySelector("#over h1").textContent')
        if heading != 'Game over':
            raise Failure('the end page says %r' % heading)
        if not browser.evaluate('document.getElementById("screen").hidden'):
            raise Failure('the game stays on the screen after "q"')
        # Its link replays the game just played, live keys included.
        watch = browser.evaluate('document.getElementById("watch").getAttribute("href")')
        link = urllib.parse.unquote_to_bytes(watch.split('#', 1)[1])
        expected = recorded('xN\n1\n1\nBEA\bN\x82\nq', COURSES)
        if link.replace(b'\0H', b'') != expected:
            raise Failure('the link to watch the game again holds %r, not %r' % (link, expected))
        if b'\0H' not in link:
            raise Failure('the link left out the arrow key: %r' % link)
        browser.screenshot(os.path.join(WORK, 'game-over.png'))
        print('web: "q" ends on the game over page, with a link to watch the game again', flush=True)

        # The same game recorded on other hole files (the fixture course's) is not played: the page
        # says so on its own page, naming the first hole file that differs.
        other = recorded('xN\n1\n1\nBEA\n', os.path.join(BUILD_WEB, 'fixture-course'))
        browser.evaluate('window.wrenLoadedBefore = true')
        browser.go(server.url('page/index.html#' + urllib.parse.quote(other, safe='')))
        browser.wait_for('!window.wrenLoadedBefore && !document.getElementById("over").hidden', 60,
                         'the page to refuse the replay')
        said = browser.evaluate('document.getElementById("over-message").textContent')
        if 'other hole files' not in said or 'HOLE1.DAT' not in said:
            raise Failure('a replay on other hole files says %r' % said)
        if not browser.evaluate('document.getElementById("screen").hidden'):
            raise Failure('a replay on other hole files was played')
        print('web: a replay recorded on other hole files is refused on the page, naming the file', flush=True)


def check_hall_of_fame(server):
    """A round to the hall of fame on the fixture course, then a reload of the page for another:
    the board shows the first round's entry, read back from the browser's storage."""
    first = SET_UP.replace('AL', 'RED') + FIXTURE_ROUND + 'x'
    second = SET_UP.replace('AL', 'BLUE') + FIXTURE_ROUND
    # The course the fixture page embeds.
    course = shutil.copytree(os.path.join(BUILD_WEB, 'fixture-course'), os.path.join(WORK, 'fixture-course'))
    native_picture('fame-first', first, course)
    kept = native_picture('fame-kept', second, course)
    course = shutil.copytree(os.path.join(BUILD_WEB, 'fixture-course'), os.path.join(WORK, 'fixture-course-2'))
    lost = native_picture('fame-lost', second, course)
    if differing(kept, lost) < 4 * ALLOWED:
        raise Failure('the boards with and without the first round look alike')

    with Browser(WIDTH, HEIGHT) as browser:
        browser.open('about:blank')
        load(browser, address(server, 'fixture-page', first))
        if not browser.evaluate('Module.wren.saved()'):
            raise Failure('the hall of fame was not stored after the round')
        board = browser.evaluate('new TextDecoder().decode(Module.FS.readFile("/wren/FAMEBRD.DAT"))')
        if not board.startswith('RED,-18 \r\n'):
            raise Failure('the stored hall of fame is %r' % board)
        # A new address in the same tab loads the page again, which reads the board back.
        load(browser, address(server, 'fixture-page', second))
        shows(browser, 'fame-kept', kept)
    print('web: the hall of fame outlives a reload', flush=True)


def check_sound(server):
    """Sound starts with the first key typed on the page, and the hole in one's tune (4 s) sounds
    through Web Audio from the game's square waves for its whole length."""
    with Browser(WIDTH, HEIGHT) as browser:
        browser.open('about:blank')
        load(browser, address(server, 'fixture-page', 'x'))
        if browser.evaluate('Module.wren.audioState()') != 'none':
            raise Failure('the page made sound before a key was pressed')
        browser.type('Y\n1\n1\nAL\n')
        wait_until_waiting(browser)
        rate = browser.evaluate('Module.wren.sound.rate')
        if not rate:
            raise Failure('no audio after the first key: %s' % browser.evaluate('Module.wren.audioState()'))
        browser.type('1')
        # The score card follows the tune, and waits.
        wait_until_waiting(browser, 30)
        blocks = browser.evaluate('Module.wren.sound.blocks')
        if blocks * 1024 < 0.9 * 4 * rate:
            raise Failure('the tune sounded for %.2f s, not 4 s' % (blocks * 1024 / rate))
    print('web: the hole in one\'s tune sounds through Web Audio', flush=True)


def check_page_size(server):
    """A wide page: the 4:3 frame in the middle, black bars beside it, redrawn as the page changes."""
    reference = native_picture('size', 'x', copy_courses('size'))
    other = native_picture('size-other', 'xN\n1\n2\nAL\n', copy_courses('size-other'))
    # The 80 x 25 text display enlarged by 1.04 across and 1.25 down: a few pixels of each letter's
    # edges blend with the paper where ImageMagick's copy keeps them hard.
    allowed, frame = 1000, {'width': 666, 'height': 500, 'crop': '666x500+167+0'}
    with Browser(WIDTH, HEIGHT) as browser:
        browser.open('about:blank')
        load(browser, address(server, 'page', 'x'))
        browser.call('Emulation.setDeviceMetricsOverride',
                     {'width': 1000, 'height': 500, 'deviceScaleFactor': 1, 'mobile': False})
        shot = shows(browser, 'wide', reference, allowed, **frame)
        if differing(shot, other, **frame) < 4 * allowed:
            raise Failure('wide: the picture check cannot tell the instructions from the names question')
        for x in (0, 160, 840, 999):
            pixel = subprocess.run(['convert', shot, '-format', '%[hex:p{' + str(x) + ',250}]', 'info:'],
                                   capture_output=True, text=True, check=True).stdout.strip()
            if pixel[:6] != '000000':
                raise Failure('not black beside the frame at x=%d: %s' % (x, pixel))
    print('web: a wide page shows the 4:3 frame between black bars', flush=True)


def main():
    server = Server(BUILD_WEB)
    try:
        check_replays(server)
        check_live_keys(server)
        check_hall_of_fame(server)
        check_sound(server)
        check_page_size(server)
    except (Failure, PageError) as failure:
        print('web: FAIL: %s' % failure, file=sys.stderr)
        return 1
    finally:
        server.close()
    shutil.rmtree(WORK, ignore_errors=True)
    print('web: all checks passed')
    return 0


if __name__ == '__main__':
    sys.exit(main())
