"""The game as a web page in headless Chromium: replays given after the "#" end on the picture a
native headless run of the same keys dumps, live keys are the window's and the browser keeps the keys
the game does not take, two pages share one hall of fame and a replay adds nothing to it, a replay
shows each score card for a moment, the page follows its size with a 4:3 frame, "q" ends on a game
over page readable at any size, and a page that cannot load says why.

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


def main():
    server = Server(BUILD_WEB)
    try:
        check_replays(server)
        check_live_keys(server)
        check_browser_keys(server)
        check_hall_of_fame(server)
        check_watch_holds_pages(server)
        check_sound(server)
        check_page_size(server)
        check_load_failures(server)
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
