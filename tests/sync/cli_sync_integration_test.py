#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""quillory --sync-account, --sync, --sync-status and --sync-remove against a real CardDAV server
(Radicale or Xandikos), with vdirsyncer editing the same address book as the user's phone
would between Quillory's syncs, and quillory --sync killed with SIGKILL at random moments.

    /usr/bin/python3 cli_sync_integration_test.py PROGRAM SOURCE_DIR radicale|xandikos

QUILLORY_SYNC_KILLS (default 30 on Radicale, 10 on Xandikos) sets how many syncs are killed; QUILLORY_SYNC_ROUNDS (default
4) how many rounds of edits on both sides run before the kills; QUILLORY_SYNC_SEED repeats a
run's random choices.
"""

import json
import os
import re
import signal
import subprocess
import sys
import time

import vobject

# The shared helpers are imported from the source tree, which stays as it is.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cli_harness import (PHONE_ONLY_LINES, Model, card_values, Phone, Program, Server, check, check_equal,  # noqa: E402
                         main_wrapper, random_changes, scratch_folder, seeded_random)

USER = "ann"
PASSWORD = "Quill-S3cret-7xq"
SUMMARY = re.compile(r"^\d+ down, \d+ up(, |$)")


def set_up_account(program, server, work):
    password_file = os.path.join(work, "password")
    with open(password_file, "w", encoding="utf-8") as out:
        out.write(PASSWORD + "\n")
    # Before an account: a sync says there is none, status says so too.
    status, _, err = program.run("--sync", expect=1)
    check("no sync account" in err, f"--sync without an account: {err}")
    _, out, _ = program.run("--sync-status", expect=0)
    check("No sync account" in out, f"--sync-status without an account: {out}")
    # A password command that fails or prints nothing stops the set-up, saying so.
    for command, words in (("exit 4", "failed with status 4"), ("true", "printed no password")):
        _, _, err = program.run("--sync-account", server.root, "--user", USER,
                                "--password-command", command, expect=1)
        check(words in err, f"password command {command!r}: {err}")
    _, out, err = program.run("--sync-account", server.address_book, "--user", USER,
                              "--address-book", "no such book", "--password-command",
                              f"cat {password_file}", expect=1)
    check("no such book" in err, f"an address book that is not there: {err}")
    # The server's root: discovery finds the one address book.
    account = ["--sync-account", server.root, "--user", USER, "--password-command",
               f"cat {password_file}"]
    _, out, err = program.run(*account, expect=0)
    check(server.address_book.rstrip("/") in out, f"--sync-account lists no book: {out}")
    check("Chose" not in out, f"a choice among one book: {out}")
    if server.kind == "radicale":
        several_books(program, account, work)
    return password_file


def several_books(program, account, work):
    """With several address books and none named, the set-up lists them all and says which it
    chose and how to choose another; --address-book chooses by name, ignoring case."""
    family = os.path.join(work, "radicale", "collections", "collection-root", USER, "family")
    os.makedirs(family)
    with open(os.path.join(family, ".Radicale.props"), "w", encoding="utf-8") as out:
        json.dump({"tag": "VADDRESSBOOK", "D:displayname": "Family"}, out)
    _, out, _ = program.run(*account, expect=0)
    check("Found 2 address books:" in out and "  Family  " in out and "  Contacts  " in out,
          f"--sync-account with two books: {out}")
    check(re.search(r'^Chose "(Family|Contacts)"; to sync another, run this again with '
                    r"--address-book NAME$", out, re.MULTILINE), f"no word of the choice: {out}")
    _, out, _ = program.run(*account, "--address-book", "contacts", expect=0)
    check("Chose" not in out and 'with "Contacts"' in out, f"--address-book contacts: {out}")


def first_sync(rng, model, program, phone):
    """Contacts on both sides before the first sync, one of them on both (paired by name)."""
    for _ in range(12):
        name = model.new_name("Book")
        model.contacts[name] = (f"+1 555 {rng.randrange(10**6):06d}", f"{name[-4:]}@b.example")
        program.add(name, *model.contacts[name])
    for _ in range(12):
        name = model.new_name("Phone")
        model.contacts[name] = (f"+1 666 {rng.randrange(10**6):06d}", f"{name[-4:]}@p.example")
        phone.add(name, *model.contacts[name], PHONE_ONLY_LINES)
    model.contacts["Both Sides"] = ("+1 777 000001", "both@example.org")
    program.add("Both Sides", "+1 777 000001", "both@example.org")
    phone.add("Both Sides", "+1 777 000001", "both@example.org")
    phone.sync()
    _, out, _ = program.run("--sync", expect=0)
    check(SUMMARY.match(out), f"--sync's summary: {out}")
    phone.sync()
    check_equal(model, program, phone, "after the first sync")
    backups = [f for f in program.files() if re.search(r"\d{4}-\d\d-\d\d", os.path.basename(f))]
    check(backups, f"no dated copy of the book beside it: {program.files()}")


def created_here_deleted_there(program, phone, model):
    """A contact the last sync uploaded, deleted on the phone before the next one: deleted here
    too (a server may leave a card made and removed since the sync token out of its changes)."""
    model.contacts["Made Here"] = ("+1 888 000001", "made@example.org")
    program.add("Made Here", "+1 888 000001", "made@example.org")
    program.run("--sync", expect=0)
    phone.sync()
    check_equal(model, program, phone, "after uploading a new contact")
    phone.delete("Made Here")
    del model.contacts["Made Here"]
    phone.sync()
    program.run("--sync", expect=0)
    check_equal(model, program, phone, "after the phone deleted a contact the book had just made")


def check_settled(program, phone, when):
    """A further sync on either side changes nothing."""
    before = program.contacts()
    _, out, _ = program.run("--sync", expect=0)
    check(program.contacts() == before, f"{when}: a second sync changed the book ({out})")
    copied = phone.sync()
    check(not copied, f"{when}: a second sync changed the server: {copied}")


def rounds(rng, model, program, phone, count):
    for number in range(count):
        random_changes(rng, model, program, phone, adds=3, edits=3, deletes=1)
        phone.sync()
        program.run("--sync", expect=0)
        phone.sync()
        check_equal(model, program, phone, f"round {number + 1}")
        check_settled(program, phone, f"round {number + 1}")


def kept_lines(phone):
    """The phone's own lines that Quillory's card cannot show survive its uploads."""
    for path, text, card in phone.cards():
        if not card.fn.value.startswith("Phone "):
            continue
        # Servers may write property names in capitals.
        lines = [line.upper() for line in text.splitlines()]
        for line in PHONE_ONLY_LINES:
            check(line.upper() in lines, f"{os.path.basename(path)} lost {line}:\n{text}")


def seconds_of_one_sync(rng, model, program, phone):
    random_changes(rng, model, program, phone, adds=10, edits=4, deletes=1)
    phone.sync()
    start = time.monotonic()
    program.run("--sync", expect=0)
    seconds = time.monotonic() - start
    phone.sync()
    check_equal(model, program, phone, "before the kills")
    return seconds


def no_password_in_arguments():
    listing = subprocess.run(["ps", "-eo", "args"], capture_output=True, text=True).stdout
    # The test's own server launcher is given the password; nothing else may show it.
    shown = [line for line in listing.splitlines()
             if PASSWORD in line and "dav_servers.py" not in line]
    check(not shown, f"the password is in a process's arguments: {shown}")


def kills(rng, model, program, phone, wanted):
    """Syncs killed with SIGKILL at random moments, each round of changes then finished by a
    sync that runs to its end: both sides end equal, nothing twice, nothing lost."""
    duration = seconds_of_one_sync(rng, model, program, phone)
    print(f"one sync of a round's changes takes {duration:.2f} s")
    killed = 0
    attempts = 0
    while killed < wanted:
        attempts += 1
        check(attempts < wanted * 20, f"only {killed} of {wanted} syncs could be killed midway")
        random_changes(rng, model, program, phone, adds=rng.randrange(1, 8),
                       edits=rng.randrange(0, 4), deletes=rng.randrange(0, 2))
        phone.sync()
        for _ in range(rng.randrange(2, 5)):
            sync = program.start("--sync")
            time.sleep(rng.uniform(0.0, duration * 0.9))
            no_password_in_arguments()
            if sync.poll() is None:
                sync.send_signal(signal.SIGKILL)
                killed += 1
            sync.communicate()
        program.run("--sync", expect=0)
        phone.sync()
        check_equal(model, program, phone, f"after {killed} kills")
    check_settled(program, phone, "after the kills")
    print(f"{killed} syncs killed midway in {attempts} rounds")


def side_by_side(program, phone, model):
    """Two syncs started at once (the tray program's and the command line's): one waits for the
    other, and nothing is uploaded twice."""
    for number in range(20):
        name = f"Twin Start{number:02d}"
        model.contacts[name] = (f"+1 999 {number:06d}", "")
        program.add(name, *model.contacts[name])
    syncs = [program.start("--sync") for _ in range(3)]
    for sync in syncs:
        out, err = sync.communicate(timeout=300)
        check(sync.returncode == 0, f"a sync beside another: {sync.returncode} {out} {err}")
    phone.sync()
    check_equal(model, program, phone, "after three syncs at once")


def status_and_conflict(program, phone, model):
    """A field changed on both sides: the server's value on the card, the book's kept and
    listed with both values; a local change waits and is listed."""
    name = sorted(model.contacts)[0]
    program.edit_phone(name, "+1 000 mine")
    phone.edit_phone(name, "+1 000 theirs")
    phone.sync()
    _, out, _ = program.run("--sync-status", expect=0)
    check(name in out and "Local changes waiting: 1" in out, f"--sync-status: {out}")
    _, out, _ = program.run("--sync", expect=0)
    check(f"1 conflict kept: {name} (phone)" in out, f"--sync's summary of a conflict: {out}")
    model.contacts[name] = ("+1 000 theirs", model.contacts[name][1])
    phone.sync()
    check_equal(model, program, phone, "after a conflict")
    _, out, _ = program.run("--sync-status", expect=0)
    for words in (f"Account: {USER} at", "Last sync: ", ", done: ", "Local changes waiting: none",
                  f"{name} (phone): mine \"+1 000 mine\", theirs \"+1 000 theirs\""):
        check(words in out, f"--sync-status lacks {words!r}: {out}")


def dry_run(program, phone, model):
    """--dry-run says what it would do and changes neither side."""
    name = sorted(model.contacts)[1]
    program.edit_phone(name, "+1 000 dry")
    before = program.contacts()
    _, out, _ = program.run("--sync", "--dry-run", expect=0)
    check(re.search(r"\b1 up\b", out), f"--dry-run's summary: {out}")
    check(program.contacts() == before, "--dry-run changed the book")
    check(not phone.sync(), "--dry-run changed the server")
    model.contacts[name] = ("+1 000 dry", model.contacts[name][1])
    program.run("--sync", expect=0)
    phone.sync()
    check_equal(model, program, phone, "after the sync that followed a dry run")


def wrong_password(program, password_file, server):
    """Radicale refuses a wrong password: the sync fails, says so and pauses."""
    with open(password_file, "w", encoding="utf-8") as out:
        out.write("not the password\n")
    _, _, err = program.run("--sync", expect=1)
    check("refused the user name or password" in err, f"a wrong password: {err}")
    _, out, _ = program.run("--sync-status", expect=0)
    check("paused" in out, f"--sync-status after a refused password: {out}")
    with open(password_file, "w", encoding="utf-8") as out:
        out.write(PASSWORD + "\n")
    program.run("--sync-account", server.address_book, "--user", USER, "--password-command",
                f"cat {password_file}", expect=0)
    _, out, _ = program.run("--sync-status", expect=0)
    check("paused" not in out, f"--sync-status after the password was given again: {out}")


def moved_collection(program, model, work):
    """The address book moved on the server (Radicale's folder renamed): the sync finds it again
    by its name from the server's root, and both sides end equal, nothing twice."""
    home = os.path.join(work, "radicale", "collections", "collection-root", USER)
    os.rename(os.path.join(home, "contacts"), os.path.join(home, "moved"))
    _, out, _ = program.run("--sync", expect=0)
    _, status, _ = program.run("--sync-status", expect=0)
    check(f"/{USER}/moved/" in status, f"--sync-status after the move: {status}")
    cards = []
    for name in os.listdir(os.path.join(home, "moved")):
        if name.endswith(".vcf"):
            with open(os.path.join(home, "moved", name), encoding="utf-8") as stored:
                card = vobject.readOne(stored.read())
            cards.append(card_values(card))
    check(program.contacts() == model.expected(), "after the move: the book lost or gained contacts")
    check(sorted(cards) == model.expected(),
          f"after the move: the server differs: {sorted(set(cards) ^ set(model.expected()))}")


def safety_stop(program, phone, model):
    """Half the book deleted here: the sync stops with status 3 and says why, deleting nothing
    there; --force-delete goes on."""
    doomed = sorted(model.contacts)[::2]
    for name in doomed:
        program.delete(name)
        del model.contacts[name]
    _, _, err = program.run("--sync", expect=3)
    check("stopped for safety" in err and "--force-delete" in err, f"a safety stop: {err}")
    check(not phone.sync(), "a safety stop changed the server")
    check(len(phone.contacts()) == len(model.contacts) + len(doomed), "the server lost cards")
    program.run("--sync", "--force-delete", expect=0)
    phone.sync()
    check_equal(model, program, phone, "after --force-delete")


def remove(program, model):
    count = len(program.contacts())
    _, out, _ = program.run("--sync-remove", expect=0)
    check(len(program.contacts()) == count, "--sync-remove took contacts away")
    _, out, _ = program.run("--sync-status", expect=0)
    check("No sync account" in out, f"--sync-status after --sync-remove: {out}")
    with program.connect() as db:
        tables = [row[0] for row in db.execute("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'sync%'")]
        for table in tables:
            rows = db.execute(f"SELECT count(*) FROM {table}").fetchone()[0]
            check(rows == 0, f"--sync-remove left {rows} rows in {table}")


def no_password_in_files(program):
    for path in program.files():
        with open(path, "rb") as stored:
            check(PASSWORD.encode() not in stored.read(), f"the password is in {path}")


def run():
    program_path, source_dir, kind = sys.argv[1:4]
    rng = seeded_random()
    work = scratch_folder()
    server = Server(work, source_dir, kind, USER, PASSWORD)
    try:
        program = Program(work, program_path, source_dir)
        phone = Phone(work, server, USER, PASSWORD)
        model = Model()
        password_file = set_up_account(program, server, work)
        first_sync(rng, model, program, phone)
        created_here_deleted_there(program, phone, model)
        rounds(rng, model, program, phone, int(os.environ.get("QUILLORY_SYNC_ROUNDS", "4")))
        kept_lines(phone)
        side_by_side(program, phone, model)
        status_and_conflict(program, phone, model)
        dry_run(program, phone, model)
        kills(rng, model, program, phone,
              int(os.environ.get("QUILLORY_SYNC_KILLS", "30" if kind == "radicale" else "10")))
        kept_lines(phone)
        safety_stop(program, phone, model)
        if kind == "radicale":
            wrong_password(program, password_file, server)
            # The phone's vdirsyncer keeps the old address; nothing uses it after this.
            moved_collection(program, model, work)
        no_password_in_files(program)
        remove(program, model)
    finally:
        server.stop()
    if os.environ.get("QUILLORY_KEEP_SCRATCH") != "1":
        subprocess.run(["rm", "-rf", work], check=False)


if __name__ == "__main__":
    main_wrapper(run)
