// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QWidget>
#include <stdexcept>
#include <string>

namespace quillory::test {

// The control of this type and object name inside a window, found as the user's eye would find
// it: by what it is called, not by the window's members. A control that is missing, or named
// twice, ends the test with a message that says which.
template <class T> T& control(const QWidget& window, const QString& name)
{
    const QList<T*> found = window.findChildren<T*>(name);
    if (found.size() != 1) {
        throw std::logic_error(
            QStringLiteral("%1 \"%2\" has %3 %4 named \"%5\"")
                .arg(QLatin1String(window.metaObject()->className()), window.objectName(),
                     found.isEmpty() ? QStringLiteral("no") : QString::number(found.size()),
                     QLatin1String(T::staticMetaObject.className()), name)
                .toStdString());
    }
    return *found.front();
}

} // namespace quillory::test
