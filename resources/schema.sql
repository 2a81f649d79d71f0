-- SPDX-License-Identifier: GPL-3.0-or-later
-- The contact book: one table, pdata, with its columns in this order.
-- Dates are calendar dates (yyyy-MM-dd text), never timestamps.
PRAGMA journal_mode = WAL;
CREATE TABLE pdata (
    id      INTEGER PRIMARY KEY AUTOINCREMENT,
    name    TEXT,
    phone   TEXT,
    wphone  TEXT,
    mphone  TEXT,
    email   TEXT,
    email2  TEXT,
    street  TEXT,
    city    TEXT,
    state   TEXT,
    zip     TEXT,
    country TEXT,
    icq     TEXT,
    bday    DATE CHECK (bday IS NULL OR bday = date(bday)),
    notes   TEXT,
    rmdate  TEXT,
    shbday  TEXT
);
-- Lookups walk names in this order; the birthday check runs every second.
CREATE INDEX pdata_name ON pdata (name COLLATE NOCASE);
CREATE INDEX pdata_birthday ON pdata (shbday, rmdate);
