# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a vCard file with vobject, an independent reader, and prints what it finds as JSON:
one object per card with the values of the properties the program writes."""
import json
import sys
import urllib.parse

import vobject


def values(card, name):
    return [line for line in card.contents.get(name, [])]


def phone(value):
    """A tel: URI as the program stores its number: " ext. N" for the ext parameter."""
    if not value.lower().startswith("tel:"):
        return value
    number, *params = value[4:].split(";")
    extensions = [urllib.parse.unquote(p[4:]) for p in params if p.lower().startswith("ext=")]
    others = [urllib.parse.unquote(p) for p in params if not p.lower().startswith("ext=")]
    number = ";".join([urllib.parse.unquote(number)] + others)
    return number + (" ext. " + extensions[0] if extensions else "")


def read(card):
    def one(name):
        lines = values(card, name)
        return lines[0].value if lines else ""

    tel = {}
    for line in values(card, "tel"):
        types = ",".join(sorted(t.lower() for t in line.params.get("TYPE", [])))
        if line.params.get("VALUE", [""])[0].lower() == "uri" and not line.value.startswith("tel:"):
            raise ValueError("a TEL URI that is no tel: URI: " + line.value)
        tel[types] = phone(line.value)
    adr = values(card, "adr")
    address = []
    if adr:
        a = adr[0].value
        address = [a.street, a.city, a.region, a.code, a.country]
    icq = one("x-icq")
    for line in values(card, "impp"):
        if line.value.startswith("icq:"):
            icq = urllib.parse.unquote(line.value[4:])
    return {
        "version": one("version"),
        "fn": one("fn"),
        "tel": tel,
        "email": [line.value for line in values(card, "email")],
        "adr": address,
        "icq": icq,
        "bday": one("bday"),
        "note": one("note"),
    }


with open(sys.argv[1], encoding="utf-8", newline="") as f:
    print(json.dumps([read(card) for card in vobject.readComponents(f.read())]))
