"""Headless Chromium driven over the DevTools protocol on a pipe, and a small web server of our own:
enough to load the game's page, type keys, read its state and take screenshots, with no module
beyond Python's own."""

import base64
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts'))
from web_server import PageHandler  # noqa: E402


class PageError(Exception):
    pass


class Server:
    """Serves a directory on a free loopback port, in a thread of this process, as scripts/web serve
    does (gzipped where the build left a .gz, unless `compressed` is False)."""

    def __init__(self, directory, compressed=True, port=0):
        handler = functools.partial(type('Handler', (QuietHandler,), {'compressed': compressed}),
                                    directory=directory)
        self.httpd = http.server.ThreadingHTTPServer(('127.0.0.1', port), handler)
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def url(self, path=''):
        return 'http://127.0.0.1:%d/%s' % (self.port, path)

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class QuietHandler(PageHandler):
    def log_message(self, *args):
        pass


class Browser:
    """One headless Chromium with a fresh profile (kept across reloads of its pages)."""

    def __init__(self, width=640, height=480):
        self.profile = tempfile.mkdtemp(prefix='wren-web-')
        to_browser_read, to_browser_write = os.pipe()
        from_browser_read, from_browser_write = os.pipe()
        command = [
            'chromium', '--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
            '--disable-component-update', '--disable-sync', '--no-first-run', '--no-default-browser-check',
            '--mute-audio', '--remote-debugging-pipe', '--user-data-dir=' + self.profile,
            '--window-size=%d,%d' % (width, height), 'about:blank'
        ]

        def pipes():
            os.dup2(to_browser_read, 3)
            os.dup2(from_browser_write, 4)

        self.process = subprocess.Popen(command, pass_fds=(3, 4), preexec_fn=pipes, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self.writer = to_browser_write
        self.reader = from_browser_read
        self.buffer = b''
        self.next_id = 0
        self.events = []
        self.session = None
        self.width, self.height = width, height

    def close(self):
        try:
            self.call('Browser.close')
        except Exception:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self.writer)
        os.close(self.reader)
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *args):
        self.close()

    # ---- The protocol

    def call(self, method, params=None, session=True):
        self.next_id += 1
        message = {'id': self.next_id, 'method': method, 'params': params or {}}
        if session and self.session:
            message['sessionId'] = self.session
        os.write(self.writer, json.dumps(message).encode() + b'\0')
        while True:
            answer = self._read()
            if answer.get('id') == self.next_id:
                if 'error' in answer:
                    raise PageError('%s: %s' % (method, answer['error']))
                return answer.get('result', {})
            self.events.append(answer)

    def _read(self):
        while b'\0' not in self.buffer:
            chunk = os.read(self.reader, 1 << 20)
            if not chunk:
                raise PageError('the browser closed its pipe')
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b'\0', 1)
        return json.loads(message)

    def open(self, url):
        """A new window on `url`, which the calls that follow talk to; its handle for use(). Each page
        has a window of its own, so that all stay visible (a hidden tab gets no animation frames)."""
        target = self.call('Target.createTarget', {'url': 'about:blank', 'newWindow': True}, session=False)
        self.session = self.call('Target.attachToTarget', {'targetId': target['targetId'], 'flatten': True},
                                 session=False)['sessionId']
        self.call('Page.enable')
        self.call('Runtime.enable')
        self.size(self.width, self.height)
        self.go(url)
        return self.session

    def use(self, tab):
        """The calls that follow talk to this tab (a handle from open())."""
        self.session = tab

    def size(self, width, height):
        """The page's viewport, as a window of this size would give it."""
        self.call('Emulation.setDeviceMetricsOverride',
                  {'width': width, 'height': height, 'deviceScaleFactor': 1, 'mobile': False})

    def phone(self, width, height, scale=2):
        """A phone's (or a tablet's) screen of this size in CSS pixels: a mobile viewport that takes
        touches."""
        self.call('Emulation.setDeviceMetricsOverride',
                  {'width': width, 'height': height, 'deviceScaleFactor': scale, 'mobile': True,
                   'screenOrientation': {'type': 'portraitPrimary' if height > width else 'landscapePrimary',
                                         'angle': 0 if height > width else 90}})
        self.call('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})

    def go(self, url):
        self.call('Page.navigate', {'url': url})

    def reload(self):
        self.call('Page.reload', {'ignoreCache': False})

    def evaluate(self, expression, await_promise=False):
        result = self.call('Runtime.evaluate', {
            'expression': expression, 'returnByValue': True, 'awaitPromise': await_promise})
        if 'exceptionDetails' in result:
            raise PageError('%s: %s' % (expression, result['exceptionDetails']))
        return result['result'].get('value')

    def wait_for(self, expression, seconds=30, what=None, await_promise=False):
        """Polls until `expression` (or the promise it makes) is true in the page; its value."""
        deadline = time.monotonic() + seconds
        while True:
            try:
                value = self.evaluate(expression, await_promise)
            except PageError:
                value = None
            if value:
                return value
            if time.monotonic() > deadline:
                raise PageError('timed out waiting for ' + (what or expression))
            time.sleep(0.05)

    def screenshot(self, path):
        data = self.call('Page.captureScreenshot', {'format': 'png'})['data']
        with open(path, 'wb') as out:
            out.write(base64.b64decode(data))

    # ---- Keys, as a player types them

    SPECIAL = {
        'Enter': ('Enter', 13, '\r'), 'Backspace': ('Backspace', 8, ''), 'Escape': ('Escape', 27, ''),
        'Tab': ('Tab', 9, ''), 'ArrowUp': ('ArrowUp', 38, ''), 'ArrowDown': ('ArrowDown', 40, ''),
        'ArrowLeft': ('ArrowLeft', 37, ''), 'ArrowRight': ('ArrowRight', 39, ''), 'F1': ('F1', 112, ''),
        'F5': ('F5', 116, ''), 'F11': ('F11', 122, ''),
    }
    ALT, CTRL, META, SHIFT = 1, 2, 4, 8

    def key(self, name, modifiers=0):
        """A key without a character by its DOM name ("Enter", "ArrowUp"); modifiers as the protocol
        counts them (ALT, CTRL, META, SHIFT)."""
        code, key_code, text = self.SPECIAL[name]
        self.press(name, code, key_code, modifiers, '' if modifiers & (self.ALT | self.CTRL) else text)

    def chord(self, letter, modifiers):
        """A letter (or "=", "-") with Ctrl, Alt or the system key, as a browser's shortcuts are typed."""
        code = {'=': 'Equal', '-': 'Minus'}.get(letter, 'Key' + letter.upper())
        self.press(letter, code, ord(letter.upper()) if letter.isalpha() else {'=': 187, '-': 189}[letter], modifiers)

    def press(self, key, code, key_code, modifiers=0, text=''):
        down = {'type': 'keyDown' if text else 'rawKeyDown', 'key': key, 'code': code,
                'windowsVirtualKeyCode': key_code, 'modifiers': modifiers}
        if text:
            down['text'] = text
        self.call('Input.dispatchKeyEvent', down)
        self.call('Input.dispatchKeyEvent', {'type': 'keyUp', 'key': key, 'code': code,
                                             'windowsVirtualKeyCode': key_code, 'modifiers': modifiers})

    def key_at(self, code, text, modifiers=0):
        """The key at `code` ("Digit5") typing `text`, as on a keyboard of another layout."""
        self.call('Input.dispatchKeyEvent', {'type': 'keyDown', 'key': text, 'code': code, 'text': text,
                                             'modifiers': modifiers})
        self.call('Input.dispatchKeyEvent', {'type': 'keyUp', 'key': text, 'code': code, 'modifiers': modifiers})

    # ---- Touches, and the phone's own keyboard

    def touch_down(self, x, y, finger=0):
        self.call('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [{'x': x, 'y': y, 'id': finger}]})

    def touch_up(self):
        self.call('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})

    def tap(self, x, y):
        self.touch_down(x, y)
        self.touch_up()

    def centre(self, selector):
        """The middle of the first element that `selector` finds and the page shows, in CSS pixels."""
        point = self.evaluate('(() => { for (const e of document.querySelectorAll(%s)) { '
                              'const r = e.getBoundingClientRect(); if (r.width > 0 && r.height > 0) '
                              'return [r.left + r.width / 2, r.top + r.height / 2]; } return null; })()'
                              % json.dumps(selector))
        if not point:
            raise PageError('the page shows no ' + selector)
        return point

    def tap_on(self, selector):
        self.tap(*self.centre(selector))

    def insert_text(self, text):
        """Text as a phone's keyboard types it into the field that has the focus."""
        self.call('Input.insertText', {'text': text})

    # ---- A gamepad, as the page's Gamepad API shows one

    FAKE_PAD = r"""(() => {
      const buttons = Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}));
      const pad = {id: 'Wren test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
                   timestamp: 0, axes: [0, 0, 0, 0], buttons};
      Object.defineProperty(Navigator.prototype, 'getGamepads',
                            {configurable: true, value: () => [pad, null, null, null]});
      window.wrenTestPad = pad;
      window.dispatchEvent(new Event('gamepadconnected'));
    })()"""

    def plug_in_pad(self):
        """A pad with the standard mapping, which the page finds through navigator.getGamepads."""
        self.evaluate(self.FAKE_PAD)

    def pad_buttons(self, numbers, pressed):
        """Presses or lets go of the pad's buttons (by the standard mapping's numbers), and waits until
        the page has looked at the pad since."""
        # In one go, so that no look comes between the count and the change.
        looks = self.evaluate('(() => { for (const n of %s) wrenTestPad.buttons[n].pressed = %s; '
                              'return Module.wren.padLooks.count; })()' %
                              (json.dumps(list(numbers)), 'true' if pressed else 'false'))
        self.wait_for('Module.wren.padLooks.count > %d' % looks, 10, 'the page to look at the pad')

    def pad_tap(self, *numbers):
        """Presses the buttons together and lets them go."""
        self.pad_buttons(numbers, True)
        self.pad_buttons(numbers, False)

    def type(self, text):
        """Characters as typed on a US keyboard."""
        for ch in text:
            if ch == '\n':
                self.key('Enter')
                continue
            code = ('Key' + ch.upper()) if ch.isalpha() else ('Digit' + ch) if ch.isdigit() else (
                'Space' if ch == ' ' else 'Comma' if ch == ',' else 'Period' if ch == '.' else '')
            shift = 8 if ch.isalpha() and ch.isupper() else 0
            self.call('Input.dispatchKeyEvent', {'type': 'keyDown', 'key': ch, 'code': code, 'text': ch,
                                                 'modifiers': shift})
            self.call('Input.dispatchKeyEvent', {'type': 'keyUp', 'key': ch, 'code': code, 'modifiers': shift})
