# SPDX-License-Identifier: GPL-3.0-or-later
"""What the command-line sync tests share: a copy of the program with its own empty book, a
real CardDAV server from tests/dav/dav_servers.py, and vdirsyncer playing the user's phone
through a vdir folder paired with the same address book."""

import os
import random
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import uuid

import vobject

# Lines of a phone's card that Quillory's card cannot show: an upload keeps them.
PHONE_ONLY_LINES = ["ORG:Quill Works", "X-QUILL-MARK:kept", "item1.URL:https://ex.example",
                    "item1.X-ABLabel:_$!<HomePage>!$_"]


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Program:
    """The built quillory with its sync module, copied into a program folder of its own so that
    its book lies in system/ beside it."""

    def __init__(self, work, program, source_dir):
        self.folder = os.path.join(work, "program")
        os.makedirs(os.path.join(self.folder, "system"))
        self.path = os.path.join(self.folder, "quillory")
        shutil.copy(program, self.path)
        modules = os.path.join(self.folder, "modules")
        os.makedirs(modules)
        shutil.copy(os.path.join(os.path.dirname(program), "modules", "libquillory_sync.so"),
                    modules)
        self.book = os.path.join(self.folder, "system", "phonedata.mdb")
        with open(os.path.join(source_dir, "resources", "schema.sql"), encoding="utf-8") as schema:
            subprocess.run(["sqlite3", self.book], stdin=schema, stdout=subprocess.DEVNULL,
                           check=True)
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        self.env["LC_ALL"] = "C.UTF-8"

    def run(self, *arguments, expect=None, stdin=subprocess.DEVNULL):
        """Runs quillory; returns (status, stdout, stderr). expect: the status it must end with."""
        done = subprocess.run([self.path, *arguments], env=self.env, stdin=stdin,
                              capture_output=True, text=True, timeout=300)
        if expect is not None and done.returncode != expect:
            raise Failure(f"quillory {' '.join(arguments)}: expected status {expect}, saw "
                          f"{done.returncode}\n  stdout: {done.stdout}\n  stderr: {done.stderr}")
        return done.returncode, done.stdout, done.stderr

    def start(self, *arguments):
        return subprocess.Popen([self.path, *arguments], env=self.env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def connect(self):
        return sqlite3.connect(self.book, timeout=10)

    def contacts(self):
        """The book's contacts as sorted (name, phone, email) tuples, repeats kept."""
        with self.connect() as db:
            rows = db.execute("SELECT name, coalesce(phone, ''), coalesce(email, '') FROM pdata")
            return sorted(tuple(row) for row in rows)

    def add(self, name, phone, email):
        with self.connect() as db:
            db.execute("INSERT INTO pdata (name, phone, email, rmdate) VALUES (?, ?, ?, '0')",
                       (name, phone, email))

    def edit_phone(self, name, phone):
        with self.connect() as db:
            changed = db.execute("UPDATE pdata SET phone = ? WHERE name = ?", (phone, name))
            check(changed.rowcount == 1, f"the book holds no single contact {name}")

    def delete(self, name):
        with self.connect() as db:
            db.execute("DELETE FROM pdata WHERE name = ?", (name,))

    def files(self):
        """Every file of the data folder: the book, its journal, its backups, the settings."""
        system = os.path.join(self.folder, "system")
        return [os.path.join(system, name) for name in os.listdir(system)]


class Server:
    """A real CardDAV server on 127.0.0.1, its state in work."""

    def __init__(self, work, source_dir, kind, user, password):
        self.kind = kind
        self.process = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(source_dir, "tests", "dav", "dav_servers.py"), kind,
             "--dir", os.path.join(work, kind), "--user", user, "--password", password],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        words = self.process.stdout.readline().split()
        if len(words) != 3 or words[0] != "READY":
            self.stop()
            raise Failure(f"{kind} did not start")
        self.port = int(words[1])
        self.address_book = words[2]
        self.root = f"http://127.0.0.1:{self.port}/"

    def stop(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


def card_values(card):
    """A card read by vobject as (name, phone, email): its first TEL and EMAIL."""
    phones = [tel.value for tel in card.contents.get("tel", [])]
    emails = [email.value for email in card.contents.get("email", [])]
    return (card.fn.value, phones[0] if phones else "", emails[0] if emails else "")


class Phone:
    """vdirsyncer syncing a vdir folder with the address book: what the user's phone does."""

    def __init__(self, work, server, user, password):
        self.vdir = os.path.join(work, "phone")
        status = os.path.join(work, "phone-status")
        os.makedirs(self.vdir)
        os.makedirs(status)
        self.config = os.path.join(work, "vdirsyncer.conf")
        with open(self.config, "w", encoding="utf-8") as out:
            out.write(f"""[general]
status_path = "{status}/"

[pair phone]
a = "phone_local"
b = "phone_remote"
collections = null

[storage phone_local]
type = "filesystem"
path = "{self.vdir}/"
fileext = ".vcf"

[storage phone_remote]
type = "carddav"
url = "{server.address_book}"
username = "{user}"
password = "{password}"
""")
        self._vdirsyncer("discover")

    def _vdirsyncer(self, command):
        done = subprocess.run(["vdirsyncer", "-c", self.config, command], capture_output=True,
                              text=True, timeout=300, stdin=subprocess.DEVNULL)
        if done.returncode != 0:
            raise Failure(f"vdirsyncer {command} failed:\n{done.stdout}{done.stderr}")
        return done.stdout + done.stderr

    def sync(self):
        """Syncs; returns the lines saying what vdirsyncer copied or deleted."""
        output = self._vdirsyncer("sync")
        return [line for line in output.splitlines() if "Copying" in line or "Deleting" in line]

    def _paths(self):
        return sorted(os.path.join(self.vdir, name) for name in os.listdir(self.vdir)
                      if name.endswith(".vcf"))

    def cards(self):
        """(path, text, vobject) of every card, each read by vobject."""
        cards = []
        for path in self._paths():
            with open(path, encoding="utf-8", newline="") as card:
                text = card.read()
            try:
                cards.append((path, text, vobject.readOne(text)))
            except Exception as error:  # vobject's parse errors have no common base
                raise Failure(f"vobject cannot read {os.path.basename(path)}: {error}\n{text}")
        return cards

    def contacts(self):
        """The cards as sorted (name, phone, email) tuples, repeats kept."""
        return sorted(card_values(card) for _, _, card in self.cards())

    def uids(self):
        return [card.uid.value for _, _, card in self.cards()]

    def path_of(self, name):
        matches = [path for path, _, card in self.cards() if card.fn.value == name]
        check(len(matches) == 1, f"the phone holds {len(matches)} cards named {name}")
        return matches[0]

    def add(self, name, phone, email, extra=()):
        uid = str(uuid.uuid4())
        lines = ["BEGIN:VCARD", "VERSION:3.0", f"UID:{uid}", f"FN:{name}",
                 f"N:{name.split()[-1]};{' '.join(name.split()[:-1])};;;"]
        if phone:
            lines.append(f"TEL;TYPE=HOME,VOICE:{phone}")
        if email:
            lines.append(f"EMAIL;TYPE=INTERNET:{email}")
        lines += list(extra)
        lines.append("END:VCARD")
        with open(os.path.join(self.vdir, uid + ".vcf"), "w", encoding="utf-8",
                  newline="") as out:
            out.write("\r\n".join(lines) + "\r\n")

    def edit_phone(self, name, phone):
        """Replaces the first TEL's value, every other line as it was: as a phone edits."""
        path = self.path_of(name)
        with open(path, encoding="utf-8", newline="") as card:
            lines = card.read().splitlines()
        for index, line in enumerate(lines):
            if line.upper().startswith(("TEL", "ITEM1.TEL")) and ":" in line:
                lines[index] = line[: line.index(":") + 1] + phone
                break
        else:
            lines.insert(lines.index("END:VCARD"), f"TEL;TYPE=HOME,VOICE:{phone}")
        with open(path, "w", encoding="utf-8", newline="") as out:
            out.write("\r\n".join(lines) + "\r\n")

    def delete(self, name):
        os.remove(self.path_of(name))


class Model:
    """What both sides must hold: name -> (phone, email)."""

    def __init__(self):
        self.contacts = {}
        self.counter = 0

    def new_name(self, side):
        self.counter += 1
        return f"{side} Person{self.counter:04d}"

    def expected(self):
        return sorted((name, phone, email) for name, (phone, email) in self.contacts.items())

    def pick(self, rng, count, taken):
        free = sorted(set(self.contacts) - taken)
        chosen = rng.sample(free, min(count, len(free)))
        taken.update(chosen)
        return chosen


def random_changes(rng, model, program, phone, adds, edits, deletes):
    """Adds, edits and deletes on both sides, never on the same contact from both (that is a
    conflict, checked on its own)."""
    taken = set()
    for side in ("Book", "Phone"):
        target = program if side == "Book" else phone
        for name in model.pick(rng, edits, taken):
            number = f"+1 555 {rng.randrange(10**6):06d}"
            target.edit_phone(name, number)
            model.contacts[name] = (number, model.contacts[name][1])
        for name in model.pick(rng, deletes, taken):
            target.delete(name)
            del model.contacts[name]
        for _ in range(adds):
            name = model.new_name(side)
            number = f"+44 20 {rng.randrange(10**6):06d}"
            email = f"{name.split()[-1].lower()}@{side.lower()}.example"
            target.add(name, number, email, *([PHONE_ONLY_LINES] if side == "Phone" else []))
            model.contacts[name] = (number, email)
            taken.add(name)


def check_equal(model, program, phone, when):
    expected = model.expected()
    book = program.contacts()
    cards = phone.contacts()
    check(book == expected, f"{when}: the book differs from what both sides should hold:\n"
          f"  missing {sorted(set(expected) - set(book))}\n  extra {sorted(set(book) - set(expected))}"
          f"\n  repeated {sorted({c for c in book if book.count(c) > 1})}")
    check(cards == expected, f"{when}: the server differs from what both sides should hold:\n"
          f"  missing {sorted(set(expected) - set(cards))}\n  extra {sorted(set(cards) - set(expected))}"
          f"\n  repeated {sorted({c for c in cards if cards.count(c) > 1})}")
    uids = phone.uids()
    check(len(uids) == len(set(uids)), f"{when}: the server holds a UID twice")


def scratch_folder():
    return tempfile.mkdtemp(prefix="quillory-sync-")


def main_wrapper(run):
    try:
        run()
    except Failure as failure:
        sys.stderr.write(f"FAIL: {failure}\n")
        sys.exit(1)
    print("ok")


def seeded_random():
    seed = int(os.environ.get("QUILLORY_SYNC_SEED", random.randrange(10**6)))
    print(f"seed {seed} (QUILLORY_SYNC_SEED={seed} repeats this run)")
    return random.Random(seed)
