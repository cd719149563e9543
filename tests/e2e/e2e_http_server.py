"""A loopback HTTP server inside an e2e test: fixed answers by path, on 127.0.0.1 and a free port."""
import http.server
import threading
import urllib.parse


class LoopbackServer:
    def __init__(self, answers):
        """answers: decoded path (no query) → bytes."""
        answers = dict(answers)
        self.requests = []
        requests = self.requests

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_GET(self):
                requests.append(self.path)
                body = answers.get(urllib.parse.unquote(self.path.split("?", 1)[0]))
                self.send_response(404 if body is None else 200)
                body = b"Not Found" if body is None else body
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.server.daemon_threads = True
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    @property
    def address(self):
        return f"http://127.0.0.1:{self.server.server_address[1]}"

    def write_setting(self, program_folder):
        """Points the program folder's Server.ini at this server."""
        with open(f"{program_folder}/Server.ini", "w", encoding="ascii") as f:
            f.write(self.address + "\r\n")

    def stop(self):
        self.server.shutdown()
        self.server.server_close()
