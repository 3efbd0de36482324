#!/usr/bin/env python3
"""Serves build-web/ for a browser on this machine and on phones on the same network."""
import argparse
import functools
import http.server
import os
import re
import socket
import subprocess
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".data": "application/octet-stream",
        ".js": "text/javascript",
    }

    def end_headers(self):
        # A rebuilt page is picked up by a reload.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def network_addresses():
    """This machine's IPv4 addresses other than loopback, from its own name (nothing is sent)."""
    found = set()
    try:
        for info in socket.getaddrinfo(socket.gethostname(), None, socket.AF_INET):
            found.add(info[4][0])
    except OSError:
        pass
    try:
        out = subprocess.run(["ip", "-4", "-o", "addr", "show", "scope", "global"],
                             capture_output=True, text=True, timeout=5).stdout
        found.update(re.findall(r"inet (\d+\.\d+\.\d+\.\d+)", out))
    except (OSError, subprocess.SubprocessError):
        pass
    return sorted(a for a in found if not a.startswith("127."))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="0.0.0.0", help="127.0.0.1 keeps the page to this machine")
    parser.add_argument("folder", nargs="?", default="build-web")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.folder, "makeover.html")):
        sys.exit(f"No page in '{args.folder}': build it first (./play --web builds and serves it).")
    handler = functools.partial(PageHandler, directory=args.folder)
    try:
        server = http.server.ThreadingHTTPServer((args.bind, args.port), handler)
    except OSError as e:
        sys.exit(f"Failed to serve on port {args.port}: {e.strerror}. Try --port N.")
    port = server.server_address[1]
    print(f"The game is at http://localhost:{port}/makeover.html")
    if args.bind != "127.0.0.1":
        addresses = network_addresses() or ["<this machine's address>"]
        for address in addresses:
            print(f"On a phone on the same network: http://{address}:{port}/makeover.html")
    print("Ctrl+C stops the server.", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
