#pragma once

#include <QString>

namespace quillory {

// The folder of the running program, and every file the program keeps there.
class ProgramFolder final
{
public:
    explicit ProgramFolder(QString root) : root_(std::move(root)) {}

    const QString& root() const { return root_; }
    QString database() const { return root_ + QStringLiteral("/system/phonedata.mdb"); }
    QString settings() const { return root_ + QStringLiteral("/system/psetting.ini"); }
    QString sound() const { return root_ + QStringLiteral("/wav/rmdmsg.wav"); }
    QString help() const { return root_ + QStringLiteral("/help.html"); }
    QString program() const { return root_ + QStringLiteral("/quillory"); }
    QString instanceLock() const { return root_ + QStringLiteral("/system/quillory.lock"); }

private:
    QString root_;
};

} // namespace quillory
