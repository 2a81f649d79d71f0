#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A server whose certificate does not verify (made here, signed by itself): --sync-account
refuses it, naming its SHA-256 fingerprint and how to trust it; with --trust-certificate and
that fingerprint (as the user may copy it: any case, with or without colons) the request goes
through, and the server's own answer is what the user reads; another fingerprint is refused.

    /usr/bin/python3 cli_certificate_integration_test.py PROGRAM SOURCE_DIR
"""

import http.server
import os
import ssl
import subprocess
import sys
import threading

# The shared helpers are imported from the source tree, which stays as it is.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cli_harness import Program, check, main_wrapper, scratch_folder  # noqa: E402


class RefuseEveryone(http.server.BaseHTTPRequestHandler):
    def answer(self):
        self.send_response(401)
        self.send_header("WWW-Authenticate", 'Basic realm="test"')
        self.send_header("Content-Length", "0")
        self.end_headers()

    do_GET = do_PROPFIND = do_REPORT = do_OPTIONS = answer

    def log_message(self, *arguments):
        del arguments


def self_signed(work):
    key = os.path.join(work, "key.pem")
    certificate = os.path.join(work, "certificate.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key,
                    "-out", certificate, "-days", "2", "-subj", "/CN=127.0.0.1"],
                   check=True, capture_output=True)
    shown = subprocess.run(["openssl", "x509", "-in", certificate, "-noout", "-fingerprint",
                            "-sha256"], check=True, capture_output=True, text=True).stdout
    return key, certificate, shown.strip().split("=", 1)[1].upper()


def run():
    program_path, source_dir = sys.argv[1:3]
    work = scratch_folder()
    key, certificate, fingerprint = self_signed(work)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), RefuseEveryone)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certificate, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"https://127.0.0.1:{server.server_address[1]}/"
    try:
        program = Program(work, program_path, source_dir)
        account = ["--sync-account", url, "--user", "ann", "--password-command", "echo pw"]
        _, _, err = program.run(*account, expect=1)
        check(f"SHA-256 fingerprint is {fingerprint}" in err,
              f"no fingerprint {fingerprint} in: {err}")
        check(f"--trust-certificate {fingerprint}" in err, f"no way to trust it in: {err}")
        as_copied = fingerprint.replace(":", "").lower()
        _, _, err = program.run(*account, "--trust-certificate", as_copied, expect=1)
        check("refused the user name or password" in err, f"a trusted certificate: {err}")
        other = ("00" if not fingerprint.startswith("00") else "11") + fingerprint[2:]
        _, _, err = program.run(*account, "--trust-certificate", other, expect=1)
        check(f"SHA-256 fingerprint is {fingerprint}" in err, f"another fingerprint: {err}")
    finally:
        server.shutdown()
        subprocess.run(["rm", "-rf", work], check=False)


if __name__ == "__main__":
    main_wrapper(run)
