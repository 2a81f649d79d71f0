#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts a real CardDAV server on 127.0.0.1 at a free port, for the tests.

    /usr/bin/python3 dav_servers.py radicale|xandikos --dir D --user U --password P

The server keeps its state in D (made when missing). Once it accepts connections this prints

    READY <port> <address-book collection URL>

on stdout; the user's address book exists and is empty at first. The server stops on SIGTERM,
SIGINT or when stdin closes (stdin is watched only when it is a pipe or socket, as QProcess
gives it: a shell's background job, whose stdin is /dev/null, stops on SIGTERM); this script
then ends with status 0.

Radicale 3 checks the user and password (htpasswd, plain). Xandikos has no authentication at
all: it accepts any user and password (the principal is /U/, so URLs look alike).
"""

import argparse
import base64
import json
import os
import select
import signal
import socket
import stat
import subprocess
import sys
import threading
import time
import urllib.request

START_TIMEOUT_SECONDS = 30
START_ATTEMPTS = 3


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def write_radicale_setup(folder, user, password, port):
    collections = os.path.join(folder, "collections")
    book = os.path.join(collections, "collection-root", user, "contacts")
    os.makedirs(book, exist_ok=True)
    props = os.path.join(book, ".Radicale.props")
    if not os.path.exists(props):
        with open(props, "w", encoding="utf-8") as out:
            json.dump({"tag": "VADDRESSBOOK", "D:displayname": "Contacts"}, out)
    users = os.path.join(folder, "users")
    with open(users, "w", encoding="utf-8") as out:
        out.write(f"{user}:{password}\n")
    config = os.path.join(folder, "radicale.conf")
    with open(config, "w", encoding="utf-8") as out:
        out.write(
            f"""[server]
hosts = 127.0.0.1:{port}
max_content_length = 100000000

[auth]
type = htpasswd
htpasswd_filename = {users}
htpasswd_encryption = plain
delay = 0

[rights]
type = owner_only

[storage]
filesystem_folder = {collections}

[logging]
level = warning
mask_passwords = True
"""
        )
    return config


def radicale(folder, user, password, port):
    config = write_radicale_setup(folder, user, password, port)
    command = ["/usr/bin/python3", "-m", "radicale", "--config", config]
    return command, f"http://127.0.0.1:{port}/{user}/contacts/"


def xandikos(folder, user, password, port):
    del password  # Xandikos has no authentication
    command = [
        "/usr/bin/python3", "/usr/bin/xandikos", "-d", folder, "--defaults",
        "--current-user-principal", f"/{user}/", "-l", "127.0.0.1", "-p", str(port),
    ]
    return command, f"http://127.0.0.1:{port}/{user}/contacts/addressbook/"


SERVERS = {"radicale": radicale, "xandikos": xandikos}


def answers(url, user, password):
    """True once the collection answers a PROPFIND with 207 Multi-Status."""
    request = urllib.request.Request(url, method="PROPFIND", headers={"Depth": "0"})
    token = base64.b64encode(f"{user}:{password}".encode()).decode()
    request.add_header("Authorization", f"Basic {token}")
    try:
        with urllib.request.urlopen(request, timeout=2) as response:
            return response.status == 207
    except OSError:
        return False


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("server", choices=sorted(SERVERS))
    parser.add_argument("--dir", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    arguments = parser.parse_args()

    folder = os.path.abspath(arguments.dir)
    os.makedirs(folder, exist_ok=True)
    log = open(os.path.join(folder, f"{arguments.server}.log"), "ab")

    stop = threading.Event()

    def on_signal(signum, frame):
        del signum, frame
        stop.set()

    signal.signal(signal.SIGTERM, on_signal)
    signal.signal(signal.SIGINT, on_signal)

    def start():
        """The running server, its port and URL; None when it ended before it answered."""
        port = free_port()
        command, url = SERVERS[arguments.server](folder, arguments.user, arguments.password,
                                                 port)
        server = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        deadline = time.monotonic() + START_TIMEOUT_SECONDS
        while not answers(url, arguments.user, arguments.password):
            if server.poll() is not None or time.monotonic() > deadline or stop.is_set():
                server.kill()
                server.wait()
                return None
            time.sleep(0.1)
        return server, port, url

    # The free port may be taken by someone else before the server binds it: another one then.
    started = None
    for _ in range(START_ATTEMPTS):
        if stop.is_set():
            break
        started = start()
        if started:
            break
    if started is None:
        sys.stderr.write(f"{arguments.server} did not start; see {log.name}\n")
        return 1
    server, port, url = started

    print(f"READY {port} {url}", flush=True)

    # Wait for SIGTERM, stdin's end or the server's own end.
    mode = os.fstat(sys.stdin.fileno()).st_mode
    watched = [sys.stdin] if stat.S_ISFIFO(mode) or stat.S_ISSOCK(mode) else []
    while not stop.is_set() and server.poll() is None:
        try:
            readable, _, _ = select.select(watched, [], [], 0.2)
        except InterruptedError:
            continue
        if readable and not os.read(sys.stdin.fileno(), 4096):
            break

    if server.poll() is None:
        server.terminate()
        try:
            server.wait(timeout=10)
        except subprocess.TimeoutExpired:
            server.kill()
            server.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
