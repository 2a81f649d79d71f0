// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quillory {

// The user's entry in the desktop's autostart folder ($XDG_CONFIG_HOME/autostart, else
// ~/.config/autostart), which starts a program with each desktop session.
class AutostartEntry final
{
public:
    // name is what the desktop shows; the file is that name in lower case + ".desktop".
    explicit AutostartEntry(const QString& name);

    QString path() const { return path_; }
    // Writes the entry to start program, replacing any entry of the same name. False when the
    // file cannot be written; an older entry is then left as it was.
    bool write(const QString& program) const;
    // Removes the entry; one that is not there is no failure.
    void remove() const;

    // The command of an Exec line that starts program: the path quoted and escaped so that any
    // path, with blanks, quotes, '$', '%' or backslashes, reads back as itself. A path with a
    // '%' is handed to /bin/sh as an argument, so that launchers which look for the program
    // before expanding "%%" (GLib's) still accept the entry.
    static QString execArgument(const QString& program);

private:
    QString name_;
    QString path_;
};

} // namespace quillory
