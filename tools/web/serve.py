#!/usr/bin/env python3
"""Serves the deployable page (tools/web/deploy.js's folder) to a browser on this machine, or with
--bind to phones on the same network: its files only, over HTTP/1.1 with keep-alive, each in the
brotli or gzip form written beside it when the browser takes that, content-named files cached for
a year and the entry points checked on every load."""
import argparse
import email.utils
import http.server
import os
import re
import socket
import subprocess
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".json": "application/json",
}
CONTENT_NAMED = re.compile(r"\.[0-9a-f]{12}\.[a-z0-9]+$")
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]


class PageHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "MakeoverPage"
    sys_version = ""
    folder = ""
    quiet = True

    def do_GET(self):
        self.answer(send_body=True)

    def do_HEAD(self):
        self.answer(send_body=False)

    def file_for(self):
        """The served file for the request's path, or None: only the folder's own regular files,
        by name, no dot files, nothing through a link."""
        name = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if name.endswith("/"):
            name += "index.html"
        name = name.lstrip("/")
        if not name or any(part in ("", ".", "..") or part.startswith(".") for part in name.split("/")):
            return None
        file = os.path.join(self.folder, name)
        if os.path.islink(file) or not os.path.isfile(file):
            return None
        if os.path.commonpath([os.path.realpath(file), self.folder]) != self.folder:
            return None
        return file

    def answer(self, send_body):
        file = self.file_for()
        if not file or file.endswith((".br", ".gz")):
            body = b"Not found\n"
            self.send_response(404)
            self.send_header("Content-Type", "text/plain; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if send_body:
                self.wfile.write(body)
            return
        accepted = {e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")}
        encoding, served = None, file
        ext = os.path.splitext(file)[1]
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(file + suffix):
                encoding, served = name, file + suffix
                break
        try:
            with open(served, "rb") as f:
                body = f.read()
        except OSError:
            self.send_error(500)
            return
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        if os.path.isfile(file + ".gz") or os.path.isfile(file + ".br"):
            self.send_header("Vary", "Accept-Encoding")
        if CONTENT_NAMED.search(os.path.basename(file)):
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
            self.send_header("Cache-Control", "no-cache")
            self.send_header("Last-Modified", email.utils.formatdate(os.path.getmtime(file), usegmt=True))
        self.send_header("X-Content-Type-Options", "nosniff")
        self.end_headers()
        if send_body:
            self.wfile.write(body)

    def log_message(self, format, *args):
        if not self.quiet:
            sys.stderr.write("%s %s\n" % (self.address_string(), format % args))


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
    parser.add_argument("--port", type=int, default=8080, help="0 takes a free one")
    parser.add_argument("--bind", default="127.0.0.1",
                        help="the address to listen on; 0.0.0.0 lets phones on the same network in")
    parser.add_argument("--log", action="store_true", help="print each request")
    parser.add_argument("folder", nargs="?", default="build-web/site")
    args = parser.parse_args()
    folder = os.path.realpath(args.folder)
    if not os.path.isfile(os.path.join(folder, "index.html")):
        sys.exit(f"No page in '{args.folder}': write it first (./play --web builds, writes and serves it).")
    PageHandler.folder = folder
    PageHandler.quiet = not args.log
    try:
        server = http.server.ThreadingHTTPServer((args.bind, args.port), PageHandler)
    except OSError as e:
        sys.exit(f"Failed to serve on {args.bind}:{args.port}: {e.strerror}. Try --port N.")
    server.daemon_threads = True
    port = server.server_address[1]
    host = "localhost" if args.bind in ("127.0.0.1", "0.0.0.0") else args.bind
    print(f"The game is at http://{host}:{port}/")
    if args.bind == "0.0.0.0":
        for address in network_addresses() or ["<this machine's address>"]:
            print(f"On a phone on the same network: http://{address}:{port}/")
    print("Ctrl+C stops the server.", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
