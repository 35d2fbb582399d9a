#!/usr/bin/env python3
"""Serves the browser build's page on 127.0.0.1 and prints its address.

    scripts/web/serve.py FOLDER [PORT]      (scripts/web.sh --serve calls it)

Only the loopback address is bound: this is for trying the page on this machine. To open it on
a phone, copy the folder to any static web host (README.md says how).
"""
import functools
import http.server
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        # Each build replaces every file; a cached old play.js with a new play.wasm would break.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: serve.py FOLDER [PORT]")
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8027
    handler = functools.partial(PageHandler, directory=sys.argv[1])
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"web: serving {sys.argv[1]} at http://127.0.0.1:{server.server_address[1]}/",
              flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
