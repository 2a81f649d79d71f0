#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The least a CardDAV client can do, for the sync benchmarks to compare with: the same
requests on one keep-alive connection (http.client), nothing else.

    dav_minimal_client.py URL USER PASSWORD download
    dav_minimal_client.py URL USER PASSWORD state
    dav_minimal_client.py URL USER PASSWORD upload COUNT PREFIX

download: sync-collection REPORT from no token, then addressbook-multiget in batches of 100.
state: one PROPFIND Depth 0 of the sync token. upload: COUNT new cards, each PUT with
If-None-Match: *. Prints "<seconds> <requests> <bytes sent> <bytes received>" (bodies only).
"""

import base64
import http.client
import sys
import time
import urllib.parse
import xml.etree.ElementTree as ElementTree

BATCH = 100


class Client:
    def __init__(self, url, user, password):
        self.url = urllib.parse.urlsplit(url)
        self.connection = http.client.HTTPConnection(self.url.hostname, self.url.port)
        token = base64.b64encode(f"{user}:{password}".encode()).decode()
        self.authorization = f"Basic {token}"
        self.requests = self.sent = self.received = 0

    def send(self, method, path, body=b"", headers=None):
        all_headers = {"Authorization": self.authorization}
        all_headers.update(headers or {})
        self.connection.request(method, path, body=body, headers=all_headers)
        answer = self.connection.getresponse()
        data = answer.read()
        self.requests += 1
        self.sent += len(body)
        self.received += len(data)
        return answer.status, data


def hrefs_of(body):
    tree = ElementTree.fromstring(body)
    return [href.text for href in tree.iter("{DAV:}href")]


def download(client):
    body = (b'<?xml version="1.0"?><sync-collection xmlns="DAV:"><sync-token/>'
            b"<sync-level>1</sync-level><prop><getetag/></prop></sync-collection>")
    _, listing = client.send("REPORT", client.url.path, body,
                             {"Depth": "0", "Content-Type": "application/xml; charset=utf-8"})
    hrefs = [href for href in hrefs_of(listing) if not href.endswith("/")]
    cards = 0
    for first in range(0, len(hrefs), BATCH):
        inner = "".join(f"<d:href>{href}</d:href>" for href in hrefs[first:first + BATCH])
        body = ('<?xml version="1.0"?><card:addressbook-multiget xmlns:d="DAV:" '
                'xmlns:card="urn:ietf:params:xml:ns:carddav"><d:prop><d:getetag/>'
                f"<card:address-data/></d:prop>{inner}</card:addressbook-multiget>").encode()
        _, answer = client.send("REPORT", client.url.path, body,
                                {"Depth": "1", "Content-Type": "application/xml; charset=utf-8"})
        cards += answer.count(b"BEGIN:VCARD")
    if cards != len(hrefs):
        sys.exit(f"fetched {cards} of {len(hrefs)} cards")


def state(client):
    body = b'<?xml version="1.0"?><propfind xmlns="DAV:"><prop><sync-token/></prop></propfind>'
    client.send("PROPFIND", client.url.path, body,
                {"Depth": "0", "Content-Type": "application/xml; charset=utf-8"})


def upload(client, count, prefix):
    for i in range(count):
        uid = f"{prefix}-{i}"
        card = (f"BEGIN:VCARD\r\nVERSION:3.0\r\nUID:{uid}\r\nFN:Name {i}\r\nN:{i};Name;;;\r\n"
                f"TEL;TYPE=CELL:+1 555 {i:07d}\r\nEMAIL:name{i}@example.com\r\n"
                f"ADR;TYPE=HOME:;;{i} Main Street;Springfield;;12345;USA\r\nEND:VCARD\r\n"
                ).encode()
        status, _ = client.send("PUT", f"{client.url.path}{uid}.vcf", card,
                                {"If-None-Match": "*", "Content-Type": "text/vcard; charset=utf-8"})
        if status not in (200, 201, 204):
            sys.exit(f"PUT answered {status}")


def main():
    url, user, password, operation = sys.argv[1:5]
    client = Client(url, user, password)
    start = time.perf_counter()
    if operation == "download":
        download(client)
    elif operation == "state":
        state(client)
    else:
        upload(client, int(sys.argv[5]), sys.argv[6])
    seconds = time.perf_counter() - start
    print(f"{seconds} {client.requests} {client.sent} {client.received}")


if __name__ == "__main__":
    main()
