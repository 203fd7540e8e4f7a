#!/usr/bin/env python3
"""Serves a folder (the web build) over HTTP, sending FILE.br or FILE.gz in place of FILE
when the build made one and the browser accepts that encoding, with Content-Encoding and
the original file's type, so a phone downloads a fraction of the bytes.

    python3 scripts/serve_web.py [--port 8080] [--bind 0.0.0.0] DIR
"""
import argparse
import http.server
import os
import sys

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript',
    '.css': 'text/css',
    '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
    '.json': 'application/json',
}
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))


def accepted(header):
    """The encodings an Accept-Encoding header allows (q=0 refuses one)."""
    out = set()
    for part in (header or '').split(','):
        name, _, params = part.strip().partition(';')
        q = params.strip()
        if q.startswith('q=') and q[2:].strip() in ('0', '0.0', '0.00', '0.000'):
            continue
        if name.strip():
            out.add(name.strip().lower())
    return out


class Handler(http.server.SimpleHTTPRequestHandler):
    def end_headers(self):
        self.send_header('Cache-Control', 'no-cache')  # the service worker decides what to keep
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)  # stays inside the folder
        if os.path.isdir(path):
            if not self.path.split('?', 1)[0].endswith('/'):
                return super().send_head()  # the redirect to DIR/
            path = os.path.join(path, 'index.html')
        base, ext = os.path.splitext(path)
        if ext in ('.gz', '.br') or not os.path.isfile(path):
            return super().send_head()
        allowed = accepted(self.headers.get('Accept-Encoding'))
        for encoding, suffix in ENCODINGS:
            if encoding in allowed and os.path.isfile(path + suffix):
                try:
                    f = open(path + suffix, 'rb')
                except OSError:
                    break
                size = os.fstat(f.fileno()).st_size
                self.send_response(200)
                self.send_header('Content-Type', TYPES.get(ext, 'application/octet-stream'))
                self.send_header('Content-Encoding', encoding)
                self.send_header('Content-Length', str(size))
                self.send_header('Vary', 'Accept-Encoding')
                self.end_headers()
                return f
        return super().send_head()

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], None) or super().guess_type(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--port', type=int, default=8080)
    parser.add_argument('--bind', default='0.0.0.0')
    parser.add_argument('directory')
    args = parser.parse_args()
    if not os.path.isdir(args.directory):
        print(f'serve_web.py: {args.directory} is not a folder', file=sys.stderr)
        return 2
    handler = lambda *a, **k: Handler(*a, directory=os.path.abspath(args.directory), **k)
    with http.server.ThreadingHTTPServer((args.bind, args.port), handler) as server:
        print(f'serve_web.py: serving {args.directory} on port {server.server_address[1]}', flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
