"""The web page's folder served as `scripts/web serve` serves it (and the tests and figures with it):
each file with its type, and gzipped, from the .gz the build leaves beside it, to every browser that
takes that; a file the browser already holds (If-Modified-Since) is not sent again. Python's own
modules only.

Usage as a program: web_server.py DIRECTORY PORT"""

import datetime
import email.utils
import functools
import http.server
import os
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{'.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json'})
    compressed = True  # False: every file as it stands (for the figures' "before")

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split('?', 1)[0].endswith('/'):
            path = os.path.join(path, 'index.html')
        packed = path + '.gz'
        takes_gzip = 'gzip' in self.headers.get('Accept-Encoding', '')
        if not (self.compressed and takes_gzip and os.path.isfile(path) and os.path.isfile(packed)):
            return super().send_head()
        modified = int(os.path.getmtime(path))
        if self.unchanged_since_asked(modified):
            # The browser's copy is this one: the page's service worker asks each visit.
            self.send_response(304)
            self.send_header('Vary', 'Accept-Encoding')
            self.end_headers()
            return None
        f = open(packed, 'rb')
        try:
            size = os.fstat(f.fileno()).st_size
            self.send_response(200)
            self.send_header('Content-Type', self.guess_type(path))
            self.send_header('Content-Encoding', 'gzip')
            self.send_header('Content-Length', str(size))
            self.send_header('Vary', 'Accept-Encoding')
            self.send_header('Last-Modified', self.date_time_string(modified))
            self.end_headers()
            return f
        except Exception:
            f.close()
            raise


    def unchanged_since_asked(self, modified):
        """Whether the request asks for the file only if it changed after `modified` (If-Modified-Since),
        and it did not."""
        asked = self.headers.get('If-Modified-Since')
        if not asked or 'If-None-Match' in self.headers:
            return False
        try:
            since = email.utils.parsedate_to_datetime(asked)
        except (TypeError, IndexError, OverflowError, ValueError):
            return False
        if since.tzinfo is None:
            since = since.replace(tzinfo=datetime.timezone.utc)
        return datetime.datetime.fromtimestamp(modified, datetime.timezone.utc) <= since


def serve(directory, port):
    handler = functools.partial(PageHandler, directory=directory)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), handler)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    serve(sys.argv[1], int(sys.argv[2]))
