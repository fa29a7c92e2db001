"""The game as a web page in headless Chromium: replays given after the "#" end on the picture a
native headless run of the same keys dumps, live keys are the window's and the browser keeps the keys
the game does not take, the aiming keys count by their place on another keyboard layout, a gamepad
plays a hole, the colours setting shows the course as the native run draws it, two pages share one
hall of fame and a replay adds nothing to it, a replay shows each score card for a moment, the page
follows its size with a 4:3 frame, "q" ends on a game over page readable at any size, a page that
cannot load says why, links carry holes and courses both ways between the program and the page,
the hole of the day is the program's, byte for byte, a phone plays a round by touch and its keyboard
with the controls beside the picture upright and lying, and the page installs and starts with no
network after one visit.

Usage: web_check.py NATIVE_WREN_GOLF BUILD_WEB_DIR COURSES_DIR [CHECK...] (build-web/ holds page/,
and fixture-page/ with the fixture course it embeds, fixture-course/; the checks are the names of
the check_ functions below without check_, all of them by default)"""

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


def native_run(name, keys, directory, options=()):
    """Plays `keys` in the native headless run, in `directory`."""
    script = os.path.join(WORK, name + '.keys')
    with open(script, 'wb') as out:
        out.write(replay(keys))
    subprocess.run([NATIVE, '--frontend', 'headless', '--dir', directory, '--keys', script, *options], check=True,
                   timeout=60)


def native_picture(name, keys, directory, options=()):
    """What the console model shows at the end of `keys`, as the native headless run dumps it."""
    picture = os.path.join(WORK, name + '.ref.png')
    native_run(name, keys, directory, ['--dump-png', picture, *options])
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


def load(browser, url=None):
    """Loads the page at `url` (a new replay in the address loads it again), or the same page again
    without one, and waits until the game waits for a key."""
    browser.evaluate('window.wrenLoadedBefore = true')
    if url:
        browser.go(url)
    else:
        browser.reload()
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
            if name == 'instructions':
                check_served_gzipped(browser)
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


def check_served_gzipped(browser):
    """The page's server (scripts/web serve's) sends the WebAssembly gzipped, from the build's .gz."""
    sizes = browser.evaluate('(() => { const e = performance.getEntriesByType("resource")'
                             '.find((r) => r.name.endsWith("/wren-golf.wasm")); '
                             'return e && [e.encodedBodySize, e.decodedBodySize]; })()')
    if not sizes or not sizes[0] or sizes[0] * 2 > sizes[1]:
        raise Failure('the WebAssembly did not come gzipped: %r bytes sent, of %r' % tuple(sizes or (None, None)))
    print('web: the WebAssembly comes gzipped (%d of %d bytes)' % tuple(sizes), flush=True)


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
        print('web: "q" ends on the game over page, with a link to watch the game again', flush=True)
        for width, height in ((300, 200), (1280, 720)):
            browser.size(width, height)
            fault = browser.evaluate(OVER_PAGE_FAULT)
            browser.screenshot(os.path.join(WORK, 'game-over-%dx%d.png' % (width, height)))
            if fault:
                raise Failure('the game over page at %d x %d: %s' % (width, height, fault))
        print('web: the game over page stands on its own at 300 x 200 and 1280 x 720', flush=True)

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


# What keeps a player from reading the game over page and reaching its links, or "".
OVER_PAGE_FAULT = """(() => {
  if (getComputedStyle(document.getElementById('screen')).display !== 'none') return 'the picture shows';
  if (parseFloat(getComputedStyle(document.body).fontSize) < 12) return 'its letters are too small';
  const over = document.getElementById('over');
  const heading = over.querySelector('h1').getBoundingClientRect();
  if (heading.top < 0 || heading.left < 0 || heading.right > innerWidth) return 'its heading is cut off';
  for (const link of over.querySelectorAll('a')) {
    link.scrollIntoView({block: 'nearest', inline: 'nearest'});
    const r = link.getBoundingClientRect();
    if (r.width === 0 || r.top < 0 || r.left < 0 || r.bottom > innerHeight || r.right > innerWidth) {
      return link.id + ' cannot be reached';
    }
    if (document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2) !== link) {
      return link.id + ' is covered';
    }
  }
  over.scrollTop = 0;
  return '';
})()"""


def check_browser_keys(server):
    """The keys the game does not take stay the browser's (a headless browser acts on none of its
    shortcuts, so what is checked is that the page leaves them alone), and they leave the waiting
    game's stack where it was; F11 and Alt+Enter fill the screen and leave it."""
    with Browser(WIDTH, HEIGHT) as browser:
        browser.open('about:blank')
        load(browser, address(server, 'page', 'x'))
        browser.evaluate('window.keysSeen = []; window.addEventListener("keydown", '
                         '(e) => keysSeen.push([e.key, e.defaultPrevented]))')
        stack = browser.evaluate('Module.wren.stackPointer()')
        for _ in range(200):
            browser.chord('a', Browser.CTRL)
        after = browser.evaluate('Module.wren.stackPointer()')
        if after != stack:
            raise Failure('200 keys the game does not take moved its stack pointer from %d to %d' % (stack, after))
        browser.chord('r', Browser.CTRL)
        browser.key('F5')
        browser.chord('l', Browser.CTRL)
        browser.chord('=', Browser.CTRL)
        browser.chord('-', Browser.CTRL)
        browser.type('Y')
        seen = browser.evaluate('keysSeen')
        kept = [key for key, prevented in seen if prevented]
        if kept != ['Y'] or len(seen) != 206:
            raise Failure('the page kept these keys from the browser: %r (of %d)' % (kept, len(seen)))
        print('web: keys the game does not take stay the browser\'s and leave its stack as it was', flush=True)

        for name, press in (('F11', lambda: browser.key('F11')),
                            ('Alt+Enter', lambda: browser.key('Enter', Browser.ALT))):
            for full in (True, False):
                press()
                browser.wait_for('!!document.fullscreenElement === %s' % ('true' if full else 'false'), 5,
                                 '%s to %s full screen' % (name, 'fill' if full else 'leave'))
        wait_until_waiting(browser)
    print('web: F11 and Alt+Enter fill the screen and leave it', flush=True)


def play_live_round(browser, tabs):
    """The fixture round typed live in each tab in turn, hole by hole (the shot entry drops keys typed
    ahead, so each stroke waits for its question); ends with every tab at its hall of fame."""
    for _ in range(18):
        for key in '1x':
            for tab in tabs:
                browser.use(tab)
                wait_until_waiting(browser)
                browser.type(key)
    for tab in tabs:
        browser.use(tab)
        wait_until_waiting(browser)


STORED_BOARD = """new Promise((resolve, reject) => {
  const request = indexedDB.open('/wren', 21);
  request.onerror = () => reject(request.error);
  request.onsuccess = () => {
    const get = request.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').get('/wren/FAMEBRD.DAT');
    get.onsuccess = () => resolve(get.result ? new TextDecoder('latin1').decode(get.result.contents) : null);
    get.onerror = () => reject(get.error);
  };
})"""


def stored_board(browser):
    """The hall of fame as the browser's storage holds it, read from IndexedDB itself."""
    return browser.evaluate(STORED_BOARD, await_promise=True)


def fixture_course(name):
    return shutil.copytree(os.path.join(BUILD_WEB, 'fixture-course'), os.path.join(WORK, name))


def yellow_pixels(shot, crop):
    """How many pixels of the screenshot's part `crop` are the overlay's yellow (FFFF55)."""
    result = subprocess.run(['convert', shot, '-crop', crop, '+repage', '-fill', 'black', '+opaque', '#FFFF55',
                             '-fill', 'white', '-opaque', '#FFFF55', '-format', '%[fx:mean*w*h]', 'info:'],
                            capture_output=True, text=True, check=True)
    return int(float(result.stdout))


def check_layout(server):
    """On a French keyboard the digit row types & é " ' ( without Shift: while aiming, the key in the
    place of 1 strikes at 1 all the same (its code), where a question takes the "&" it types."""
    reference = native_picture('layout', SET_UP.replace('AL', 'A&') + '1', fixture_course('layout'))
    with Browser(WIDTH, HEIGHT) as browser:
        browser.open('about:blank')
        load(browser, address(server, 'fixture-page', 'xN\n1\n1\nA'))
        browser.key_at('Digit1', '&')
        browser.key('Enter')
        wait_until_waiting(browser)
        browser.key_at('Digit1', '&')
        wait_until_waiting(browser, 30)
        shows(browser, 'layout', reference)
    print('web: the aiming keys count by their place on a French keyboard', flush=True)


def check_pad(server):
    """A gamepad and nothing else, found through navigator.getGamepads once a button is pressed:
    the title, the questions on the on-screen keyboard, the strength chosen and the stroke, the
    score card, then Start and Back together end the game. The page ends on the native picture of
    the keys the pad typed, and its link to watch the game again holds those keys."""
    typed = '\nN\n1\n1\nA\n1'
    reference = native_picture('pad', typed, fixture_course('pad'))
    with Browser(WIDTH, HEIGHT) as browser:
        browser.open('about:blank')
        browser.go(server.url('fixture-page/index.html'))
        browser.wait_for('Module.wren && Module.wren.frames.count > 10', 60, 'the title screen')
        if browser.evaluate('Module.wren.padLooks.count') != 0:
            raise Failure('the page looks at pads before any is shown')
        browser.plug_in_pad()
        south, east, back, start, up, down, left, right = 0, 1, 8, 9, 12, 13, 14, 15
        browser.pad_tap(south)  # the title
        wait_until_waiting(browser)
        shot = os.path.join(WORK, 'pad-question.png')
        browser.screenshot(shot)
        # The on-screen keyboard at the bottom, its selected cap yellow; nothing of it above.
        if yellow_pixels(shot, '640x80+0+400') < 200 or yellow_pixels(shot, '640x400+0+0') != 0:
            raise Failure('no on-screen keyboard at the bottom of the question (kept in %s)' % shot)
        browser.pad_tap(right)
        browser.pad_tap(south)  # N
        browser.pad_tap(start)
        for _ in range(3):  # the course 1, one player, named A: the first cap each time
            wait_until_waiting(browser)
            browser.pad_tap(south)
            browser.pad_tap(start)
        wait_until_waiting(browser)
        shot = os.path.join(WORK, 'pad-aiming.png')
        browser.screenshot(shot)
        # The strength, 5 of 10, on the bottom row.
        if yellow_pixels(shot, '640x18+0+462') < 5 * 16 * 12:
            raise Failure('no strength on the bottom row while aiming (kept in %s)' % shot)
        for _ in range(4):
            browser.pad_tap(down)
        browser.pad_tap(south)  # a stroke of 1: into the cup
        wait_until_waiting(browser, 30)
        shows(browser, 'pad', reference)
        print('web: a pad plays a hole, the page ends on the native picture', flush=True)

        browser.pad_buttons((start, back), True)  # the game ends: the page looks at pads no more
        browser.wait_for('!document.getElementById("over").hidden', 10, 'the game over page')
        watch = browser.evaluate('document.getElementById("watch").getAttribute("href")')
        # A live game is seeded from the page's own time of day, which the link's first line holds.
        header, recorded = urllib.parse.unquote_to_bytes(watch.split('#', 1)[1]).split(b'\n', 1)
        if not header.startswith(b'#wren-golf-replay ') or b' clock=' not in header or recorded != typed.encode():
            raise Failure('the link to watch the game again holds %r then %r, not the keys %r' % (header, recorded, typed))
    print('web: Start and Back together end the game; its link holds the keys the pad typed', flush=True)


def check_palette(server):
    """The colours setting: kept by the browser and given to the game as the page loads, and changed
    while playing; the course as the native run draws it with --palette."""
    keys = SET_UP + '.'
    clear = native_picture('palette-clear', keys, copy_courses('palette-clear'), ['--palette', 'clear'])
    classic = native_picture('palette-classic', keys, copy_courses('palette-classic'))
    if differing(clear, classic) < 4 * ALLOWED:
        raise Failure('the clear and the classic course look alike')
    with Browser(WIDTH, HEIGHT) as browser:
        browser.open('about:blank')
        load(browser, address(server, 'page', keys))
        shows(browser, 'palette-classic', classic)
        browser.evaluate('document.getElementById("palette").click()')
        shows(browser, 'palette-clear', clear)
        if browser.evaluate('localStorage.getItem("wren-golf-palette")') != 'clear':
            raise Failure('the colours setting was not kept')
        load(browser)
        shows(browser, 'palette-clear-again', clear)
        browser.evaluate('document.getElementById("palette").click()')
        shows(browser, 'palette-classic-again', classic)
    print('web: the colours setting shows the course as the native run draws it', flush=True)


def check_hall_of_fame(server):
    """Two pages of one site each play a round to the hall of fame, both loaded before either saves;
    both rounds are in the stored board. Then a replay of someone else's round shows that board, and
    neither it, nor watching it again, nor opening a replay of a whole game twice adds anything."""
    with Browser(WIDTH, HEIGHT) as browser:
        tabs = []
        for name in ('RED', 'BLUE'):
            tabs.append(browser.open('about:blank'))
            load(browser, address(server, 'fixture-page', SET_UP.replace('AL', name)))
        play_live_round(browser, tabs)
        for tab in tabs:
            browser.use(tab)
            browser.type('x')
        # Each saves, then asks whether to play again.
        for tab in tabs:
            browser.use(tab)
            wait_until_waiting(browser, 10)
        board = stored_board(browser)
        if not board or 'RED,-18 \r\n' not in board or 'BLUE,-18 \r\n' not in board:
            raise Failure('two pages saved their rounds, and the stored hall of fame is %r' % board)
        print('web: two pages of the game save both their rounds in one hall of fame', flush=True)

        # The native run of the replay below, on the board the two pages stored: its hall of fame.
        course = shutil.copytree(os.path.join(BUILD_WEB, 'fixture-course'), os.path.join(WORK, 'fixture-course'))
        with open(os.path.join(course, 'FAMEBRD.DAT'), 'wb') as out:
            out.write(board.encode('latin-1'))
        someone_else = SET_UP.replace('AL', 'PRO') + FIXTURE_ROUND
        reference = native_picture('fame-replayed', someone_else, course)

        browser.use(tabs[0])
        load(browser, address(server, 'fixture-page', someone_else))
        shows(browser, 'fame-replayed', reference)
        browser.type('x')  # the viewer goes on from the hall of fame
        browser.type('N\n')
        browser.wait_for('!document.getElementById("over").hidden', 10, 'the game over page')
        said = browser.evaluate('document.getElementById("over-message").textContent')
        if 'not in your hall of fame' not in said:
            raise Failure('the game over page does not say the round was not kept: %r' % said)
        if stored_board(browser) != board:
            raise Failure('a replayed round changed the stored hall of fame: %r' % stored_board(browser))
        watch = browser.evaluate('document.getElementById("watch").getAttribute("href")')
        whole_game = someone_else + 'xN\n'
        for url in (server.url(watch.lstrip('/').replace('#', '?fast#', 1)),
                    address(server, 'fixture-page', whole_game), address(server, 'fixture-page', whole_game)):
            browser.go('about:blank')  # the same address twice is opened twice
            browser.evaluate('window.wrenLoadedBefore = true')
            browser.go(url)
            browser.wait_for('!window.wrenLoadedBefore && !document.getElementById("over").hidden', 30,
                             'the replay to end on the game over page')
            if stored_board(browser) != board:
                raise Failure('watching a game changed the stored hall of fame: %r' % stored_board(browser))
            said = browser.evaluate('document.getElementById("over-message").textContent')
            if said:
                raise Failure('after a replay the viewer did not play, the game over page says %r' % said)
    print('web: a replay shows the stored hall of fame and leaves it as it was, watched again or opened twice',
          flush=True)


def check_watch_holds_pages(server):
    """A replay at the game's pace shows its score card for a moment before the replay's key ends it."""
    keys = SET_UP + '1'
    reference = native_picture('card', keys, shutil.copytree(os.path.join(BUILD_WEB, 'fixture-course'),
                                                             os.path.join(WORK, 'fixture-course-card')))
    with Browser(WIDTH, HEIGHT) as browser:
        browser.open('about:blank')
        browser.go(address(server, 'fixture-page', keys + 'x1', fast=False))
        browser.wait_for('window.Module && Module.wren.frames.first', 30, 'the page to load')
        shows(browser, 'card', reference)
        seen = time.monotonic()
        shot = os.path.join(WORK, 'card-later.png')
        while time.monotonic() - seen < 1.5:
            browser.screenshot(shot)
            if differing(shot, reference) >= ALLOWED:
                raise Failure('the replay left its score card after %.2f s' % (time.monotonic() - seen))
    print('web: a replay shows its score card for a moment', flush=True)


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


# A browser that refuses the page its storage, as one does in a sandboxed frame.
REFUSE_STORAGE = """IDBFactory.prototype.open = function () {
  throw new DOMException('Access to the Indexed Database API is denied in this context.', 'SecurityError');
};"""


def shown(browser, element, what, seconds=5):
    """Waits until the page shows the element; a screenshot of it is kept."""
    browser.wait_for('(() => { const e = document.getElementById("%s"); '
                     'return e && e.getClientRects().length > 0; })()' % element, seconds, what)
    browser.screenshot(os.path.join(WORK, element + '.png'))


def check_load_failures(server):
    """A page that cannot load says why within seconds: its WebAssembly or its script did not come, or
    it was opened from a file. A browser that refuses the page its storage plays the game, and the
    page says the hall of fame is not kept."""
    with Browser(WIDTH, HEIGHT) as browser:
        browser.open('about:blank')
        browser.call('Network.enable')
        for blocked in ('*/wren-golf.wasm', '*/wren-golf.js'):
            browser.call('Network.setBlockedURLs', {'urls': [blocked]})
            browser.go(server.url('page/index.html?%s' % blocked[2:]))
            shown(browser, 'failed-download', 'the message for a download that failed (%s)' % blocked[2:])
            if browser.evaluate('getComputedStyle(document.getElementById("status")).display') != 'none':
                raise Failure('"Loading..." stays beside the message when %s did not come' % blocked[2:])
        browser.call('Network.setBlockedURLs', {'urls': []})
        browser.go('file://' + os.path.abspath(os.path.join(BUILD_WEB, 'page', 'index.html')))
        shown(browser, 'failed-file', 'the message for a page opened from a file')
    print('web: a download that fails and a page opened from a file each say so', flush=True)

    with Browser(WIDTH, HEIGHT) as browser:
        browser.open('about:blank')
        browser.call('Page.addScriptToEvaluateOnNewDocument', {'source': REFUSE_STORAGE})
        load(browser, address(server, 'page', SET_UP))
        shown(browser, 'notice', 'the notice that the hall of fame is not kept')
        browser.type('q')
        browser.wait_for('!document.getElementById("over").hidden', 10, 'the game over page')
        said = browser.evaluate('document.getElementById("over-message").textContent')
        if 'did not let the page keep the hall of fame' not in said:
            raise Failure('with its storage refused, the game over page says %r' % said)
    print('web: with its storage refused the page plays and says the hall of fame is not kept', flush=True)


def course_check(*arguments):
    """What the native course checker prints (wren-course-check lies beside wren-golf)."""
    checker = os.path.join(os.path.dirname(NATIVE), 'wren-course-check')
    return subprocess.run([checker, *arguments], check=True, timeout=120, capture_output=True,
                          text=True).stdout.strip()


def played_fingerprints(browser, url):
    """Opens the page at `url`, whose replay ends the game at once with "q", and reads the hole files'
    fingerprints from the recording its game over page offers to watch."""
    browser.go('about:blank')
    browser.go(url)
    browser.wait_for('!document.getElementById("over").hidden', 60, 'the game over page')
    message = browser.evaluate('document.getElementById("over-message").textContent')
    if message:
        raise Failure('%s ended with: %s' % (url[:100], message))
    watch = browser.evaluate('document.getElementById("watch").getAttribute("href")')
    header = urllib.parse.unquote(watch.split('#', 1)[1]).split('\n', 1)[0]
    holes = [part for part in header.split() if part.startswith('holes=')]
    if not holes:
        raise Failure('the recording of %s names no hole files: %r' % (url[:100], header))
    return watch, holes[0][len('holes='):].split('.')


def hole_print(path):
    with open(path, 'rb') as f:
        return '%016x' % fnv1a64(f.read())


def check_links(server):
    """Every shipped hole's link from the program, opened in the page, plays that hole file byte for
    byte (the fingerprint its recording holds); a course the page played comes back as its link and
    plays those eighteen files; a link that is not one of the game's says what is wrong."""
    keys = urllib.parse.quote('N\n1\nann\nq', safe='')
    with Browser(WIDTH, HEIGHT) as browser:
        browser.open('about:blank')
        for hole in range(1, 37):
            link = course_check('--link', '--holes', '%d-%d' % (hole, hole), COURSES)
            fragment = link.split('#', 1)[1]
            _, prints = played_fingerprints(browser, server.url('page/index.html?fast#%s&replay=%s' % (fragment, keys)))
            if prints[0] != hole_print(os.path.join(COURSES, 'HOLE%d.DAT' % hole)) or set(prints[1:]) != {'-'}:
                raise Failure('the link of HOLE%d.DAT played other bytes in the page: %r' % (hole, prints[:2]))
        print('web: every shipped hole\'s link plays that very file in the page', flush=True)

        for course in (1, 2):
            # The course played from the page's own holes, then the link its game over page makes.
            _, prints = played_fingerprints(
                browser, server.url('page/index.html?fast#' + urllib.parse.quote('xN\n%d\n1\nann\nq' % course, safe='')))
            browser.evaluate('document.getElementById("copy-holes").click()')
            browser.wait_for('/Copied|Select/.test(document.getElementById("copy-holes").textContent)', 10,
                             'the course link to be copied')
            link = browser.evaluate('document.getElementById("copy-by-hand").value || "" ') or \
                browser.evaluate('navigator.clipboard.readText()')
            if '#course=' not in link:
                raise Failure('the game over page of course %d offers no course link: %r' % (course, link))
            if len(link) >= 2000:
                raise Failure('the course link of course %d is %d characters long' % (course, len(link)))
            _, prints = played_fingerprints(browser, link.replace('#', '?fast#', 1) + '&replay=' + keys)
            expected = [hole_print(os.path.join(COURSES, 'HOLE%d.DAT' % (18 * (course - 1) + n))) for n in range(1, 19)]
            if prints[:18] != expected:
                raise Failure('the page\'s link of course %d played other files: %r' % (course, prints[:18]))
            native = course_check('--link', '--holes', '%d-%d' % (18 * course - 17, 18 * course), COURSES)
            _, prints = played_fingerprints(browser, server.url('page/index.html?fast#%s&replay=%s' % (native.split('#', 1)[1], keys)))
            if prints[:18] != expected:
                raise Failure('the program\'s link of course %d played other files in the page' % course)
        print('web: both courses go from the page to a link and back, and from the program to the page', flush=True)

        hostile = (('hole=AAA*AAA', 'The hole link is damaged'),
                   ('hole=' + link.split('#course=', 1)[1][:40], 'The hole link is cut short or damaged'),
                   ('course=', 'The course link is empty'),
                   ('hole=' + 'A' * 70000, 'The hole link is far too long'))
        for fragment, said in hostile:
            browser.go('about:blank')
            browser.go(server.url('page/index.html#' + fragment))
            browser.wait_for('!document.getElementById("over").hidden', 30, 'the game over page of a bad link')
            message = browser.evaluate('document.getElementById("over-message").textContent')
            if not message.startswith(said):
                raise Failure('the link %r... says %r, not %r' % (fragment[:30], message, said))
    print('web: a link that is not one of the game\'s says what is wrong with it', flush=True)


STORED_BOARDS = """new Promise((resolve, reject) => {
  const request = indexedDB.open('/wren', 21);
  request.onerror = () => reject(request.error);
  request.onsuccess = () => {
    const files = request.result.transaction(['FILE_DATA']).objectStore('FILE_DATA');
    const all = files.getAllKeys();
    all.onsuccess = () => resolve(all.result.filter((key) => key.endsWith('/FAMEBRD.DAT')));
    all.onerror = () => reject(all.error);
  };
})"""


def check_course_board(server):
    """A round played live from a course link keeps its hall of fame apart from the page's own
    courses', under the course's own name."""
    link = course_check('--link', os.path.join(BUILD_WEB, 'fixture-course'))
    with Browser(WIDTH, HEIGHT) as browser:
        tab = browser.open('about:blank')
        load(browser, server.url('fixture-page/index.html#' + link.split('#', 1)[1]))
        # No title and no course question: the instructions and the set-up at once.
        for answer in ('N\n', '1\n', 'LINKED\n'):
            wait_until_waiting(browser)
            browser.type(answer)
        play_live_round(browser, [tab])
        browser.type('x')
        wait_until_waiting(browser, 10)
        boards = browser.evaluate(STORED_BOARDS, await_promise=True)
        apart = [board for board in boards if board.startswith('/wren/courses/')]
        if len(apart) != 1 or '/wren/FAMEBRD.DAT' in boards:
            raise Failure('a linked course\'s round stored its hall of fame as %r' % boards)
        stored = browser.evaluate(STORED_BOARD.replace("'/wren/FAMEBRD.DAT'", repr(apart[0])), await_promise=True)
        if not stored or 'LINKED,-18 \r\n' not in stored:
            raise Failure('the linked course\'s hall of fame holds %r' % stored)
    print('web: a linked course keeps its hall of fame apart, under its own name', flush=True)


def check_daily(server):
    """The hole of the day in the page is the program's, byte for byte, for a table of days; after
    its score card the game over page has the result to share."""
    with Browser(WIDTH, HEIGHT) as browser:
        browser.open('about:blank')
        for day in ('2026-12-13', '2027-01-01', '2028-02-29', '2031-07-04'):
            record = os.path.join(WORK, 'daily-%s.keys' % day)
            subprocess.run([NATIVE, '--frontend', 'headless', '--daily', day, '--keys', '/dev/null', '--record', record],
                           check=True, timeout=60, capture_output=True)
            with open(record, 'rb') as f:
                header = f.read().split(b'\n', 1)[0].decode()
            native = [part for part in header.split() if part.startswith('holes=')][0][len('holes='):].split('.')
            keys = urllib.parse.quote('N\n1\nann\nq', safe='')
            watch, prints = played_fingerprints(browser, server.url('page/index.html?fast&daily=%s#%s' % (day, keys)))
            if prints != native:
                raise Failure('the hole of %s in the page is not the program\'s: %r, not %r' % (day, prints[0], native[0]))
            if not watch.startswith('/page/index.html?daily=%s#' % day):
                raise Failure('the page\'s link to watch the day\'s game again is %r' % watch)
    print('web: the hole of the day is the program\'s in the page, byte for byte', flush=True)


# ---- Phones and tablets

PHONE_UPRIGHT, PHONE_LYING = (390, 844), (844, 390)
# Pixels that may differ from the native picture in a frame that is no whole multiple of it: each
# letter's edges blend there.
TOUCH_ALLOWED = 1500
TABLET_UPRIGHT, TABLET_LYING = (768, 1024), (1024, 768)


def at(browser, wait, seconds=30):
    """Waits until the game waits for `wait` ("any", "aim", "hidden", "answer"), as its controls say."""
    browser.wait_for('Module.wren && Module.wren.waiting() && Module.wren.panel().wait === "%s"' % wait, seconds,
                     'the game to wait (%s)' % wait)


def typed_by_touch(browser):
    return browser.evaluate('Module.wren.touchKeys.count')


def check_touch_round(server):
    """A one-player round of the fixture course played on a phone held upright, by touch and the
    phone's own keyboard alone: the title tapped away (the sound starts with that tap), Y/N and the
    course by their buttons, the number of players and the name typed into the answer field (a slip
    taken back with the keyboard's Backspace, ended with its Enter), the putter walked with a held
    arrow and back as far, the strength chosen, every stroke struck and every score card tapped away.
    The stored hall of fame is the one the keyboard replay of the same keys stores, and the page's
    recording holds those keys."""
    with Browser(WIDTH, HEIGHT) as browser:
        browser.open('about:blank')
        browser.phone(*PHONE_UPRIGHT)
        browser.go(server.url('fixture-page/index.html'))
        browser.wait_for('Module.wren && Module.wren.frames.count > 10', 60, 'the title screen')
        if browser.evaluate('Module.wren.panel().shown || !document.getElementById("touch").hidden'):
            raise Failure('the touch controls show before the page is touched')
        browser.tap(PHONE_UPRIGHT[0] / 2, 100)
        at(browser, 'answer')
        browser.wait_for('Module.wren.sound.started', 10, 'the sound to start with the first tap')
        if browser.evaluate('document.activeElement && document.activeElement.id') != 'answer':
            raise Failure('the answer field does not have the focus at a question (the phone\'s keyboard stays shut)')
        browser.tap_on('#choices button:nth-child(2)')  # N: no sound
        browser.wait_for('Module.wren.waiting() && Module.wren.panel().choices === "12C"', 10, 'the course question')
        browser.tap_on('#choices button:nth-child(1)')  # the first course
        browser.wait_for('Module.wren.waiting() && Module.wren.panel().digits', 10, 'the number of players')
        if browser.evaluate('document.getElementById("answer").inputMode') != 'numeric':
            raise Failure('the number of players opens no keyboard of digits')
        browser.insert_text('1')
        browser.tap_on('#touch-right [data-control=go]')
        browser.wait_for('Module.wren.waiting() && Module.wren.panel().wait === "answer" && '
                         '!Module.wren.panel().digits && !document.getElementById("answer").value', 10, 'the name')
        browser.insert_text('alx')
        browser.key('Backspace')
        # What the phone's keyboard typed shows in the picture as typed on a keyboard.
        shows(browser, 'touch-name', native_picture('touch-name', 'xN\n1\n1\nalx\b', fixture_course('touch-name')),
              TOUCH_ALLOWED, **picture_frame(browser, 2))
        browser.key('Enter')
        at(browser, 'aim')

        for _ in range(4):
            browser.tap_on('[data-control=weaker]')
        if browser.evaluate('document.querySelector("#strength b").textContent') != '1':
            raise Failure('four taps on "weaker" did not show the strength 1')
        before = typed_by_touch(browser)
        browser.touch_down(*browser.centre('[data-control=right]'))
        browser.wait_for('Module.wren.touchKeys.count >= %d' % (before + 3), 10, 'the held arrow to repeat')
        browser.touch_up()
        walked = typed_by_touch(browser) - before
        for _ in range(walked):
            at(browser, 'aim')
            browser.tap_on('[data-control=left]')
        for hole in range(18):
            at(browser, 'aim')
            browser.tap_on('[data-control=strike]')
            at(browser, 'any')
            # The score card goes by its button, or a tap on the picture.
            if hole % 2:
                browser.tap(PHONE_UPRIGHT[0] / 2, 100)
            else:
                browser.tap_on('#touch-right [data-control=go]')
        at(browser, 'any')  # the hall of fame
        browser.tap(PHONE_UPRIGHT[0] / 2, 100)
        browser.wait_for('Module.wren.waiting() && Module.wren.panel().choices === "YN"', 10, 'the play-again question')
        browser.tap_on('#choices button:nth-child(2)')
        browser.wait_for('!document.getElementById("over").hidden', 10, 'the game over page')
        if browser.evaluate('!document.getElementById("touch").hidden || document.body.classList.contains("touch")'):
            raise Failure('the touch controls stay on the game over page')

        # Any key, as the keyboard's replay has it and as the touches type it (Enter).
        any_key = ('x', '\n')
        keys = ['%sN\n1\n1\nalx\b\n' % k + '.' * walked + ',' * walked + ('1' + k) * 18 + k + 'N\n' for k in any_key]
        watch = browser.evaluate('document.getElementById("watch").getAttribute("href")')
        played = urllib.parse.unquote_to_bytes(watch.split('#', 1)[1]).split(b'\n', 1)[1]
        if played != keys[1].encode():
            raise Failure('the touches typed %r, not %r' % (played, keys[1]))
        keys = keys[0]
        course = fixture_course('touch-round')
        native_run('touch-round', keys, course)
        with open(os.path.join(course, 'FAMEBRD.DAT'), 'rb') as f:
            expected = f.read().decode('latin-1')
        board = stored_board(browser)
        if board != expected or 'AL,-18 ' not in board:
            raise Failure('the round played by touch stored %r, the keyboard\'s replay %r' % (board, expected))
    print('web: a round played by touch on a phone (the putter walked %d and back) stores the keyboard\'s '
          'hall of fame' % walked, flush=True)


# What is wrong with the touch controls beside the picture, or "": each one shown lies inside the
# page and inside its side, apart from the picture, large enough for a thumb and not covered; the
# canvas is drawn at the screen's own pixels.
TOUCH_LAYOUT_FAULT = """(() => {
  const faults = [];
  const canvas = document.getElementById('screen');
  const picture = canvas.getBoundingClientRect();
  const ratio = devicePixelRatio || 1;
  if (Math.abs(canvas.width - Math.round(picture.width * ratio)) > 1 ||
      Math.abs(canvas.height - Math.round(picture.height * ratio)) > 1) {
    faults.push('the canvas is drawn at ' + canvas.width + ' x ' + canvas.height + ' for ' + picture.width +
                ' x ' + picture.height + ' CSS pixels');
  }
  const apart = (a, b) => a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
  let shown = 0;
  for (const e of document.querySelectorAll('#touch button, #touch input, #touch output')) {
    const r = e.getBoundingClientRect();
    if (r.width === 0 && r.height === 0) continue;
    shown++;
    const name = e.id || e.dataset.control || e.textContent.trim() || e.tagName;
    const side = e.closest('.touch-side').getBoundingClientRect();
    if (r.left < 0 || r.top < 0 || r.right > innerWidth || r.bottom > innerHeight) faults.push(name + ' is off the page');
    if (r.left < side.left || r.top < side.top || r.right > side.right || r.bottom > side.bottom) {
      faults.push(name + ' is cut off');
    }
    if (!apart(r, picture)) faults.push(name + ' lies on the picture');
    if (e.tagName !== 'OUTPUT' && (r.width < 44 || r.height < 44)) {
      faults.push(name + ' is ' + r.width + ' x ' + r.height + ', too small for a thumb');
    }
    const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    if (!e.contains(hit)) faults.push(name + ' is covered');
  }
  if (shown === 0) faults.push('no control shows');
  return faults.join('; ');
})()"""


def touch_layout_fault(browser):
    return browser.evaluate(TOUCH_LAYOUT_FAULT)


def picture_frame(browser, scale):
    """The 4:3 frame in which the game draws, in the screenshot's pixels, as a crop for differing()."""
    left, top, width, height = browser.evaluate(
        '(() => { const r = document.getElementById("screen").getBoundingClientRect(); '
        'return [r.left, r.top, r.width, r.height]; })()')
    width, height, left, top = round(width * scale), round(height * scale), round(left * scale), round(top * scale)
    frame_width, frame_height = min(width, height * 4 // 3), min(height, width * 3 // 4)
    x, y = left + (width - frame_width) // 2, top + (height - frame_height) // 2
    return {'width': frame_width, 'height': frame_height, 'crop': '%dx%d+%d+%d' % (frame_width, frame_height, x, y)}


def check_touch_layout(server):
    """On a phone and a tablet, upright and lying, at a question, while aiming, on the hidden game and
    on a score card: the controls the game waits for lie beside the picture, never on it, inside the
    page, each at least 44 x 44; the picture keeps its 4:3 frame, drawn as the native run draws it.
    Turning the phone lays them out again. Nothing scrolls, zooms or is selected while playing; a key
    of the keyboard, or a pad, takes the controls away and gives the picture the whole page."""
    aim_keys = 'xN\n1\n1\nAL\n'
    aiming = native_picture('touch-aiming', aim_keys, fixture_course('touch-aiming'))
    question = native_picture('touch-question', 'x', fixture_course('touch-question'))
    with Browser(WIDTH, HEIGHT) as browser:
        browser.open('about:blank')
        for width, height, scale in (PHONE_UPRIGHT + (2,), PHONE_LYING + (2,), TABLET_UPRIGHT + (1,),
                                     TABLET_LYING + (1,)):
            screen = '%dx%d' % (width, height)
            browser.phone(width, height, scale)
            browser.go('about:blank')  # the same address again is loaded again
            load(browser, address(server, 'fixture-page', 'x'))
            browser.tap(width / 2, 10)
            at(browser, 'answer')
            for state in ('question', 'course', 'aiming', 'hidden', 'card'):
                if state == 'course':
                    browser.tap_on('#choices button:nth-child(2)')
                    browser.wait_for('Module.wren.waiting() && Module.wren.panel().choices === "12C"', 10)
                elif state == 'aiming':
                    browser.tap_on('#choices button:nth-child(1)')
                    browser.wait_for('Module.wren.waiting() && Module.wren.panel().digits', 10)
                    browser.insert_text('1')
                    browser.key('Enter')
                    browser.wait_for('Module.wren.waiting() && !Module.wren.panel().digits', 10)
                    browser.insert_text('AL')
                    browser.tap_on('#touch-right [data-control=go]')
                    at(browser, 'aim')
                elif state == 'hidden':
                    browser.tap_on('[data-for=aim][data-control=boss]')
                    at(browser, 'hidden')
                elif state == 'card':
                    browser.tap_on('[data-for=hidden][data-control=boss]')
                    at(browser, 'aim')
                    for _ in range(4):
                        browser.tap_on('[data-control=weaker]')
                    browser.tap_on('[data-control=strike]')
                    at(browser, 'any')
                fault = touch_layout_fault(browser)
                browser.screenshot(os.path.join(WORK, 'touch-%s-%s.png' % (screen, state)))
                if fault:
                    raise Failure('%s, %s: %s' % (screen, state, fault))
                if state in ('question', 'aiming'):
                    shows(browser, 'touch-%s-%s' % (screen, state), question if state == 'question' else aiming,
                          TOUCH_ALLOWED, **picture_frame(browser, scale))
            print('web: %s: the controls beside the 4:3 picture at two questions, aiming, hidden and on a card'
                  % screen, flush=True)

        # A question with the phone's keyboard open, which leaves the page a strip of the screen.
        for width, height in ((390, 480), (844, 200)):
            browser.phone(width, height)
            browser.go('about:blank')
            load(browser, address(server, 'fixture-page', 'xN\n'))
            browser.tap(width / 2, 10)
            browser.wait_for('Module.wren.waiting() && Module.wren.panel().choices === "12C"', 10)
            fault = touch_layout_fault(browser)
            browser.screenshot(os.path.join(WORK, 'touch-%dx%d-keyboard-open.png' % (width, height)))
            if fault:
                raise Failure('%dx%d, the phone\'s keyboard open: %s' % (width, height, fault))
        print('web: a question\'s controls fit beside the picture with the phone\'s keyboard open', flush=True)

        # The phone turned while aiming: the controls follow.
        load(browser, address(server, 'fixture-page', aim_keys))
        for width, height in (PHONE_UPRIGHT, PHONE_LYING, PHONE_UPRIGHT):
            browser.phone(width, height)
            browser.tap(width / 2, 10)
            browser.wait_for('(() => { const r = document.getElementById("screen").getBoundingClientRect(); '
                             'return %s; })()' % ('r.height < innerHeight' if height > width else 'r.width < innerWidth'),
                             10, 'the picture to make room for the controls')
            fault = touch_layout_fault(browser)
            if fault:
                raise Failure('turned to %dx%d: %s' % (width, height, fault))
            shows(browser, 'touch-turned-%dx%d' % (width, height), aiming, TOUCH_ALLOWED, **picture_frame(browser, 2))
        print('web: a phone turned while aiming lays its controls out again', flush=True)

        # Nothing scrolls, zooms or is selected: a double tap and a swipe beside the controls.
        style = browser.evaluate('[getComputedStyle(document.body).touchAction, '
                                 'getComputedStyle(document.body).userSelect]')
        if style != ['none', 'none']:
            raise Failure('while playing by touch the page takes touch-action %r and user-select %r' % tuple(style))
        x, y = PHONE_UPRIGHT[0] / 2, PHONE_UPRIGHT[1] * 0.6  # below the picture, above the controls
        for _ in range(2):
            browser.tap(x, y)
        browser.touch_down(x, y)
        browser.call('Input.dispatchTouchEvent', {'type': 'touchMove', 'touchPoints': [{'x': x, 'y': y - 200}]})
        browser.touch_up()
        view = browser.evaluate('[visualViewport.scale, scrollX, scrollY, document.scrollingElement.scrollTop, '
                                'String(getSelection())]')
        if view != [1, 0, 0, 0, '']:
            raise Failure('a double tap and a swipe left the page at scale %r, scrolled to %r, %r, %r, selecting %r'
                          % tuple(view))

        # A key of the keyboard takes the controls away; a touch brings them back; a pad takes them.
        browser.type(',')
        browser.wait_for('document.getElementById("touch").hidden && '
                         'document.getElementById("screen").getBoundingClientRect().height === innerHeight', 10,
                         'the controls to go with a key of the keyboard')
        browser.tap(PHONE_UPRIGHT[0] / 2, 10)
        browser.wait_for('!document.getElementById("touch").hidden', 10, 'the controls to come back with a touch')
        browser.plug_in_pad()
        browser.pad_tap(14)  # left on the D-pad
        browser.wait_for('document.getElementById("touch").hidden', 10, 'the controls to go with a pad')
    print('web: nothing scrolls or zooms while playing by touch; a key or a pad takes the controls away', flush=True)


# A browser without the Fullscreen API, as on an iPhone.
NO_FULL_SCREEN = """for (const name of ['fullscreenEnabled', 'webkitFullscreenEnabled']) {
  Object.defineProperty(Document.prototype, name, {configurable: true, get: () => undefined});
}
delete Element.prototype.requestFullscreen;
delete Element.prototype.webkitRequestFullscreen;"""


def check_full_screen_button(server):
    """The Full screen button shows with the mouse where the browser has the Fullscreen API, and never
    where it has none (an iPhone's), on the page or among the touch controls; a mouse on the picture
    never brings the touch controls."""
    for api in (True, False):
        with Browser(WIDTH, HEIGHT) as browser:
            browser.open('about:blank')
            if not api:
                browser.call('Page.addScriptToEvaluateOnNewDocument', {'source': NO_FULL_SCREEN})
            load(browser, address(server, 'page', SET_UP))
            for kind in ('mouseMoved', 'mousePressed', 'mouseReleased'):
                browser.call('Input.dispatchMouseEvent', {'type': kind, 'x': 300, 'y': 200, 'button': 'left',
                                                          'clickCount': 1})
            browser.wait_for('!document.getElementById("palette").hidden', 5, 'the buttons to show with the mouse')
            if browser.evaluate('!document.getElementById("full-screen").hidden') != api:
                raise Failure('the Full screen button %s where the browser %s the Fullscreen API' %
                              ('hides' if api else 'shows', 'has' if api else 'lacks'))
            if browser.evaluate('!document.getElementById("touch").hidden || Module.wren.panel().shown'):
                raise Failure('a mouse click on the picture brought the touch controls')
            browser.phone(*PHONE_LYING)
            browser.tap(PHONE_LYING[0] / 2, 10)
            at(browser, 'aim')
            if browser.evaluate('document.getElementById("touch-full-screen").getClientRects().length > 0') != api:
                raise Failure('the controls\' Full screen button %s where the browser %s the Fullscreen API' %
                              ('hides' if api else 'shows', 'has' if api else 'lacks'))
    print('web: the Full screen button shows only where the browser has the Fullscreen API', flush=True)


def check_offline(server):
    """The page installs and keeps itself: its manifest has no installability errors; after one visit
    it reaches the title with its server stopped; a new build served in its place is what the next
    visit gets, and after that what a visit with no network gets; the site's two pages keep their
    files apart."""
    site = os.path.join(WORK, 'site')
    for page in ('page', 'fixture-page'):
        shutil.copytree(os.path.join(BUILD_WEB, page), os.path.join(site, page))
    served = Server(site)
    port = served.port
    loaded = 'window.Module && Module.wren && Module.wren.frames.count > 10'
    try:
        with Browser(WIDTH, HEIGHT) as browser:
            browser.open('about:blank')
            for page in ('page', 'fixture-page'):
                browser.go(served.url(page + '/index.html'))
                browser.wait_for(loaded, 60, 'the title of ' + page)
                browser.wait_for('navigator.serviceWorker.controller !== null', 30, page + ' to be kept by its worker')
            errors = browser.call('Page.getInstallabilityErrors')['installabilityErrors']
            if errors:
                raise Failure('the page cannot be installed: %r' % errors)
            manifest = browser.call('Page.getAppManifest')
            if manifest.get('errors') or not manifest.get('url', '').endswith('/manifest.webmanifest'):
                raise Failure('the manifest: %r' % manifest)
            print('web: the page has no installability errors', flush=True)

            served.close()
            served = None
            for page in ('page', 'fixture-page'):
                browser.go(served_url(port, page + '/index.html?offline'))
                browser.wait_for(loaded, 30, page + ' to reach its title with no server')
            print('web: after one visit both pages reach the title with their server stopped', flush=True)

            # A new build of the page: another index.html, and a service worker with another hash.
            served = Server(site, port=port)
            rebuild(os.path.join(site, 'page'))
            browser.go(served.url('page/index.html'))
            browser.wait_for(loaded + ' && !!document.querySelector("meta[name=wren-test-build]")', 30,
                             'the next visit to get the new build')
            browser.wait_for(KEPT_BUILDS % 'page' + '.then((names) => names.length === 1 && '
                             'names[0].endsWith("%s"))' % NEW_BUILD, 30, 'the new build to replace the old files',
                             await_promise=True)
            served.close()
            served = None
            browser.go(served_url(port, 'page/index.html'))
            browser.wait_for(loaded + ' && !!document.querySelector("meta[name=wren-test-build]")', 30,
                             'the new build with no server')
            browser.go(served_url(port, 'fixture-page/index.html'))
            browser.wait_for(loaded + ' && !document.querySelector("meta[name=wren-test-build]")', 30,
                             'the other page\'s own files with no server')
    finally:
        if served:
            served.close()
    print('web: a new build replaces the old files on the next visit; each page keeps its own', flush=True)


def served_url(port, path):
    return 'http://127.0.0.1:%d/%s' % (port, path)


NEW_BUILD = '0123456789abcdef'
# The names of the caches in which the page at the site's folder %s keeps its files.
KEPT_BUILDS = ('caches.keys().then((names) => names.filter((name) => '
               'name.startsWith("wren-golf " + location.origin + "/%s/ ")))')


def rebuild(directory):
    """Makes the page in `directory` look as a new build does: another index.html, and the service
    worker that the build writes with the new files' hash."""
    import gzip
    import re
    with open(os.path.join(directory, 'index.html')) as f:
        page = f.read().replace('<head>', '<head>\n<meta name="wren-test-build" content="2">', 1)
    with open(os.path.join(directory, 'service-worker.js')) as f:
        worker, count = re.subn(r"const BUILD = '[0-9a-f]+';", "const BUILD = '%s';" % NEW_BUILD, f.read())
    if count != 1:
        raise Failure('the service worker names no build')
    for name, text in (('index.html', page), ('service-worker.js', worker)):
        with open(os.path.join(directory, name), 'w') as f:
            f.write(text)
        with open(os.path.join(directory, name + '.gz'), 'wb') as f:
            f.write(gzip.compress(text.encode(), 9))


def check_download_size(server):
    """What a first visit downloads, gzipped as the server sends it, stays under 400 KiB."""
    page = os.path.join(BUILD_WEB, 'page')
    names = ('index.html', 'wren-golf.js', 'wren-golf.wasm', 'manifest.webmanifest', 'service-worker.js',
             'icon-32.png')
    size = sum(os.path.getsize(os.path.join(page, name + '.gz')) if os.path.exists(os.path.join(page, name + '.gz'))
               else os.path.getsize(os.path.join(page, name)) for name in names)
    if size >= 400 * 1024:
        raise Failure('a first visit downloads %.0f KiB gzipped' % (size / 1024))
    # C++ streams (a single std::cerr will do) bring libc++'s locales along, a sixth of the download;
    # their day names are the trace they leave in the WebAssembly.
    with open(os.path.join(page, 'wren-golf.wasm'), 'rb') as f:
        if b'Wednesday' in f.read():
            raise Failure('the WebAssembly carries C++ streams and their locales: write with stdio instead')
    print('web: a first visit downloads %.1f KiB gzipped' % (size / 1024), flush=True)


CHECKS = {'replays': check_replays, 'live_keys': check_live_keys, 'browser_keys': check_browser_keys,
          'layout': check_layout, 'pad': check_pad, 'palette': check_palette, 'hall_of_fame': check_hall_of_fame,
          'watch_holds_pages': check_watch_holds_pages, 'sound': check_sound, 'page_size': check_page_size,
          'load_failures': check_load_failures, 'links': check_links, 'course_board': check_course_board,
          'daily': check_daily, 'touch_round': check_touch_round, 'touch_layout': check_touch_layout,
          'full_screen_button': check_full_screen_button, 'offline': check_offline,
          'download_size': check_download_size}


def main():
    server = Server(BUILD_WEB)
    try:
        for name in sys.argv[4:] or CHECKS:
            CHECKS[name](server)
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
