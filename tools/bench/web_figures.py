"""Figures of the web page in headless Chromium (scripts/bench): its download, the time from loading
the page to the first title frame (also over a slow link, served gzipped as scripts/web serve does and
not), the title ball's speed, and the processor time the browser takes while the game waits at a
question. Usage: web_figures.py BUILD_WEB_DIR"""

import gzip
import os
import statistics
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tests', 'e2e'))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from web_browser import Browser, Server  # noqa: E402

from title_cost import shares, tree  # noqa: E402

PAGE = os.path.join(sys.argv[1], 'page')


def share_of_core(browser, seconds):
    return shares({'browser': tree(browser.process.pid)}, seconds)['browser']


def main():
    total = plain = 0
    for name in ('index.html', 'wren-golf.js', 'wren-golf.wasm'):
        with open(os.path.join(PAGE, name), 'rb') as f:
            data = f.read()
        # What is sent gzipped: the build's own copy, where there is one.
        packed = os.path.getsize(os.path.join(PAGE, name + '.gz')) if os.path.exists(
            os.path.join(PAGE, name + '.gz')) else len(gzip.compress(data, 9))
        total += packed
        plain += len(data)
        print('%-16s %8d bytes, %7d gzipped' % (name, len(data), packed))
    print('download: %.0f KiB, gzipped %.0f KiB' % (plain / 1024, total / 1024))

    # A link of 100 kB a second (and 40 ms each way), nothing in the browser's cache.
    for compressed in (False, True):
        server = Server(PAGE, compressed=compressed)
        with Browser(640, 480) as browser:
            browser.open('about:blank')
            browser.call('Network.enable')
            browser.call('Network.setCacheDisabled', {'cacheDisabled': True})
            browser.call('Network.emulateNetworkConditions', {
                'offline': False, 'latency': 40, 'downloadThroughput': 100000, 'uploadThroughput': 100000})
            browser.go(server.url('index.html'))
            first = browser.wait_for('window.Module && Module.wren && Module.wren.frames.first', 60)
            print('at 100 kB a second, served %s: the first title frame after %.1f s' %
                  ('gzipped' if compressed else 'as it is', first / 1000))
        server.close()

    server = Server(PAGE)
    with Browser(640, 480) as browser:
        browser.open('about:blank')
        firsts = []
        for _ in range(6):
            browser.evaluate('window.wrenLoadedBefore = true')
            browser.go(server.url('index.html?%d' % len(firsts)))
            first = browser.wait_for('!window.wrenLoadedBefore && Module.wren && Module.wren.frames.first', 30)
            firsts.append(first)
        print('page load to the first title frame: %.0f ms the first time (nothing cached), then median %.0f ms'
              % (firsts[0], statistics.median(firsts[1:])))

        time.sleep(1)
        before = browser.evaluate('[Module.wren.frames.count, performance.now()]')
        time.sleep(5)
        after = browser.evaluate('[Module.wren.frames.count, performance.now()]')
        rate = (after[0] - before[0]) * 1000 / (after[1] - before[1])
        print('title: %.1f frames a second, the ball one pixel a frame: %.1f pixels a second' % (rate, rate))
        print('title, ball moving: %.1f%% of one core (all of the browser)' % share_of_core(browser, 5))

    # A browser of its own, with none of the pages above winding down in the background.
    with Browser(640, 480) as browser:
        browser.open('about:blank')
        replay = urllib.parse.quote(b'#wren-golf-replay clock=12:00:00\nx', safe='')
        browser.evaluate('window.wrenLoadedBefore = true')
        browser.go(server.url('index.html?question#' + replay))
        browser.wait_for('!window.wrenLoadedBefore && Module.wren && Module.wren.waiting()', 30)
        time.sleep(3)
        print('waiting at the sound question: %.1f%% of one core (all of the browser)' % share_of_core(browser, 15))
        browser.type('Y\n')
        time.sleep(5)
        print('the same with sound started, at the course question: %.1f%% of one core (audio %s)' %
              (share_of_core(browser, 15), browser.evaluate('Module.wren.audioState()')))
        browser.evaluate('window.wrenKeepAwake = setInterval(() => Module.wren.audioRate(), 200)')
        time.sleep(1)
        print('the same with the audio kept awake: %.1f%% of one core (audio %s)' %
              (share_of_core(browser, 15), browser.evaluate('Module.wren.audioState()')))
    server.close()


if __name__ == '__main__':
    main()
