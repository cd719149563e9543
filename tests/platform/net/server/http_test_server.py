#!/usr/bin/python3
"""A small HTTP server for the tests, on 127.0.0.1 and a free port.

    http_test_server.py FOLDER

Serves the files of FOLDER. FOLDER/routes.json, when present, overrides paths (decoded, without
their query) with prepared answers:
    {"/path": {"status": 200, "body": "<base64>", "length": "exact" | "missing" | "zero" | N,
               "close_after": N, "stall_after": N, "silent": false, "type": "text/html"}}
"length" is what Content-Length says ("missing": no header, the body ends when the connection
closes); "close_after" closes the connection after N body bytes; "stall_after" sends N body bytes and
then nothing more; "drip_ms" sends the body a byte each N milliseconds; "location" adds a Location
header (a redirect with a 3xx status); "silent" accepts the request and never answers. Each request target is appended to FOLDER/requests.log. The first line on
standard output is the port.
"""
import base64
import http.server
import json
import os
import sys
import threading
import time
import urllib.parse

folder = os.path.abspath(sys.argv[1])


def routes():
    try:
        with open(os.path.join(folder, "routes.json"), encoding="utf-8") as f:
            return json.load(f)
    except FileNotFoundError:
        return {}


class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=folder, **kwargs)

    def log_message(self, *args):
        pass

    def do_GET(self):
        with open(os.path.join(folder, "requests.log"), "a", encoding="utf-8") as log:
            log.write(self.path + "\n")
        route = routes().get(urllib.parse.unquote(self.path.split("?", 1)[0]))
        if route is None:
            return super().do_GET()
        if route.get("silent"):
            time.sleep(3600)
            return
        body = base64.b64decode(route.get("body", ""))
        self.send_response(route.get("status", 200))
        self.send_header("Content-Type", route.get("type", "application/octet-stream"))
        if route.get("location"):
            self.send_header("Location", route["location"])
        length = route.get("length", "exact")
        if length == "exact":
            self.send_header("Content-Length", str(len(body)))
        elif length == "zero":
            self.send_header("Content-Length", "0")
        elif length != "missing":
            self.send_header("Content-Length", str(length))
        self.send_header("Connection", "close")
        self.end_headers()
        close_after = route.get("close_after")
        stall_after = route.get("stall_after")
        drip_ms = route.get("drip_ms")
        if drip_ms:
            try:
                for i in range(len(body)):
                    self.wfile.write(body[i:i + 1])
                    self.wfile.flush()
                    time.sleep(drip_ms / 1000)
            except OSError:
                pass  # the client gave up
            return
        if stall_after is not None:
            self.wfile.write(body[:stall_after])
            self.wfile.flush()
            time.sleep(3600)
        self.wfile.write(body if close_after is None else body[:close_after])
        self.wfile.flush()
        self.close_connection = True


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True


server = Server(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
threading.Thread(target=server.serve_forever, daemon=True).start()
# Ends with its parent: the test closes standard input (or dies) and the server goes.
sys.stdin.read()
server.shutdown()
