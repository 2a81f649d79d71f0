#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A CardDAV server that misbehaves on purpose, for the client's tests.

    /usr/bin/python3 fault_server.py --dir D [--tls CERT KEY]

prints "READY <port> <url>" once it listens on 127.0.0.1 (url: http(s)://127.0.0.1:<port>/)
and stops on SIGTERM or when stdin closes. The first path segment of a request names its
scenario: a collection /<scenario>/book/ answers as SCENARIOS below says. GET /log gives every
request so far (the client's port, method, path, headers, body) as JSON lines; the password is never checked.
"""

import argparse
import email.utils
import http.server
import json
import os
import ssl
import stat
import sys
import threading
import time

MULTISTATUS = '<?xml version="1.0" encoding="utf-8"?>\n<d:multistatus xmlns:d="DAV:" ' \
    'xmlns:card="urn:ietf:params:xml:ns:carddav" xmlns:cs="http://calendarserver.org/ns/">{}' \
    '</d:multistatus>'


def response(href, props="", status=None):
    if status:
        return f"<d:response><d:href>{href}</d:href><d:status>HTTP/1.1 {status}</d:status>" \
            "</d:response>"
    return f"<d:response><d:href>{href}</d:href><d:propstat><d:prop>{props}</d:prop>" \
        "<d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>"


def card(href, etag, uid):
    vcard = f"BEGIN:VCARD\r\nVERSION:3.0\r\nUID:{uid}\r\nFN:{uid}\r\nEND:VCARD\r\n"
    return response(href, f"<d:getetag>{etag}</d:getetag>"
                          f"<card:address-data>{vcard}</card:address-data>")


def error_body(condition, inner=""):
    return '<?xml version="1.0"?><d:error xmlns:d="DAV:" ' \
        f'xmlns:card="urn:ietf:params:xml:ns:carddav"><{condition}>{inner}</{condition}></d:error>'


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    requests = []
    counts = {}
    lock = threading.Lock()

    def log_message(self, format, *args):
        del format, args

    def answer(self, status, body="", headers=None):
        data = body.encode() if isinstance(body, str) else body
        self.send_response(status)
        for name, value in (headers or {}).items():
            self.send_header(name, value)
        if body and not (headers or {}).get("Content-Type"):
            self.send_header("Content-Type", "application/xml; charset=utf-8")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def multistatus(self, inner):
        self.answer(207, MULTISTATUS.format(inner))

    def handle_any(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length).decode("utf-8", "replace")
        parts = [part for part in self.path.split("/") if part]
        scenario = parts[0] if parts else ""
        if self.command == "GET" and scenario == "log":
            with Handler.lock:
                lines = "\n".join(json.dumps(entry) for entry in Handler.requests)
            return self.answer(200, lines, {"Content-Type": "application/json"})
        with Handler.lock:
            Handler.requests.append({"peer": self.client_address[1],
                                     "method": self.command, "path": self.path,
                                     "headers": dict(self.headers), "body": body})
            Handler.counts[scenario] = Handler.counts.get(scenario, 0) + 1
            count = Handler.counts[scenario]
        handler = SCENARIOS.get(scenario)
        if handler is None:
            return self.answer(404)
        handler(self, body, count)

    do_GET = do_PUT = do_DELETE = do_PROPFIND = do_REPORT = handle_any


def book(scenario):
    return f"/{scenario}/book/"


def put_status(status, body="", headers=None):
    """PUT and DELETE answer status; PROPFIND answers a plain collection."""
    def handle(handler, request_body, count):
        del request_body, count
        if handler.command in ("PUT", "DELETE"):
            return handler.answer(status, body, headers)
        return plain_collection(handler)
    return handle


def plain_collection(handler):
    scenario = handler.path.split("/")[1]
    handler.multistatus(response(book(scenario), "<d:resourcetype><d:collection/>"
                                 "<card:addressbook/></d:resourcetype>"
                                 "<d:sync-token>token-1</d:sync-token>"))


def always(status, body="", headers=None):
    def handle(handler, request_body, count):
        del request_body, count
        handler.answer(status, body, headers)
    return handle


def busy_then_fine(status, retry_after):
    """status with Retry-After on every other request, a plain collection between."""
    def handle(handler, request_body, count):
        del request_body
        if count % 2 == 1:
            return handler.answer(status, "", {"Retry-After": retry_after()})
        plain_collection(handler)
    return handle


def redirect(handler, body, count):
    del body, count
    if handler.path.startswith("/redirect/old/"):
        return handler.answer(307, "", {"Location": "/redirect/book/"})
    plain_collection(handler)


def elsewhere(handler, body, count):
    """Sends the request on to another host name (localhost) of this same server."""
    del body, count
    port = handler.server.server_address[1]
    handler.answer(307, "", {"Location": f"http://localhost:{port}/fine/book/"})


def redirect_loop(handler, body, count):
    del body
    handler.answer(302, "", {"Location": f"/redirect-loop/{count}/"})


def listing(handler, inner):
    """A sync-collection REPORT or a PROPFIND answer with these members."""
    scenario = handler.path.split("/")[1]
    if handler.command == "REPORT":
        return handler.multistatus(inner + "<d:sync-token>token-2</d:sync-token>")
    handler.multistatus(response(book(scenario), "<d:sync-token>token-2</d:sync-token>") + inner)


def duplicate_href(handler, body, count):
    del body, count
    one = response("/duplicate-href/book/a.vcf", '<d:getetag>"1"</d:getetag>')
    two = response("/duplicate-href/book/b.vcf", '<d:getetag>"2"</d:getetag>')
    listing(handler, one + two + one)


def missing_getetag(handler, body, count):
    del body, count
    listing(handler, response("/missing-getetag/book/a.vcf", '<d:getetag>"1"</d:getetag>')
            + response("/missing-getetag/book/b.vcf", "<d:displayname>b</d:displayname>"))


def bad_xml(handler, body, count):
    del body, count
    handler.answer(207, '<d:multistatus xmlns:d="DAV:"><d:response><d:href>/a</d:href>')


def truncated(handler, body, count):
    del count
    if "token-a" not in body:
        return handler.multistatus(
            response("/truncated/book/a.vcf", '<d:getetag>"1"</d:getetag>')
            + response("/truncated/book/d.vcf", '<d:getetag>"4"</d:getetag>')
            + response("/truncated/book/", status="507 Insufficient Storage")
            + "<d:sync-token>token-a</d:sync-token>")
    handler.multistatus(response("/truncated/book/b.vcf", '<d:getetag>"2"</d:getetag>')
                        + response("/truncated/book/c.vcf", status="404 Not Found")
                        + response("/truncated/book/d.vcf", status="404 Not Found")
                        + "<d:sync-token>token-b</d:sync-token>")


def invalid_token(handler, body, count):
    del count
    if handler.command == "REPORT" and "<d:sync-token>old</d:sync-token>" in body:
        return handler.answer(403, error_body("d:valid-sync-token"))
    listing(handler, response("/invalid-token/book/a.vcf", '<d:getetag>"1"</d:getetag>'))


def no_sync(handler, body, count):
    del body, count
    if handler.command == "REPORT":
        return handler.answer(501)
    handler.multistatus(
        response(book("no-sync"), "<d:resourcetype><d:collection/><card:addressbook/>"
                 "</d:resourcetype><cs:getctag>ctag-7</cs:getctag>")
        + response("/no-sync/book/a.vcf", '<d:getetag>"1"</d:getetag>')
        + response("/no-sync/book/sub/", "<d:resourcetype><d:collection/></d:resourcetype>"))


def multiget(handler, body, count):
    del body, count
    handler.multistatus(card("/multiget/book/a%40x.vcf", '"1"', "a@x")
                        + response("/multiget/book/gone.vcf", status="404 Not Found")
                        + card("/multiget/book/a%40x.vcf", '"1"', "a@x")
                        + card("/multiget/book/unasked.vcf", '"3"', "unasked"))


def http_date(seconds_ahead):
    return lambda: email.utils.formatdate(time.time() + seconds_ahead, usegmt=True)


SCENARIOS = {
    "fine": put_status(201, "", {"ETag": '"e1"'}),
    "weak-etag": put_status(201, "", {"ETag": 'W/"e1"'}),
    "no-etag": put_status(204),
    "precondition": put_status(412),
    "uid-conflict": put_status(409, error_body("card:no-uid-conflict",
                                               "<d:href>/uid-conflict/book/other.vcf</d:href>")),
    "full": put_status(507),
    "too-large": put_status(413),
    "size-precondition": put_status(403, error_body("card:max-resource-size")),
    "forbidden": put_status(403),
    "gone": put_status(404),
    "unauthorized": always(401, "", {"WWW-Authenticate": 'Basic realm="test"'}),
    "collection-gone": always(404),
    "busy": busy_then_fine(429, lambda: "1"),
    "busy-date": busy_then_fine(503, http_date(1)),
    "always-busy": always(429, "", {"Retry-After": "0"}),
    "redirect": redirect,
    "redirect-loop": redirect_loop,
    "elsewhere": elsewhere,
    "to-http": always(301, "", {"Location": "http://127.0.0.1:9/fine/book/"}),
    "bad-xml": bad_xml,
    "duplicate-href": duplicate_href,
    "missing-getetag": missing_getetag,
    "truncated": truncated,
    "invalid-token": invalid_token,
    "no-sync": no_sync,
    "multiget": multiget,
    "vcard4": always(207, MULTISTATUS.format(response(
        book("vcard4"), "<d:resourcetype><d:collection/><card:addressbook/></d:resourcetype>"
        '<card:supported-address-data><card:address-data-type content-type="text/vcard" '
        'version="4.0"/></card:supported-address-data>'))),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dir", required=True)
    parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"))
    arguments = parser.parse_args()
    del arguments.dir  # the server keeps nothing

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    scheme = "http"
    if arguments.tls:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(*arguments.tls)
        server.socket = context.wrap_socket(server.socket, server_side=True)
        scheme = "https"
    port = server.server_address[1]
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print(f"READY {port} {scheme}://127.0.0.1:{port}/", flush=True)

    mode = os.fstat(sys.stdin.fileno()).st_mode
    if stat.S_ISFIFO(mode) or stat.S_ISSOCK(mode):
        sys.stdin.read()
    else:
        threading.Event().wait()
    server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
