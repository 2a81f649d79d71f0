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

    // program as one argument of an Exec line: quoted and escaped so that any path, with
    // blanks, quotes, '$', '%' or backslashes, reads back as itself.
    static QString execArgument(const QString& program);

private:
    QString name_;
    QString path_;
};

} // namespace quillory
