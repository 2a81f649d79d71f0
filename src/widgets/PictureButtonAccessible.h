// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

namespace quillory {

class PictureButton;

// What a screen reader sees of a picture button: a push button with the name and description
// the window gave it, which can be pressed. The picture inside is part of the button, not a
// control of its own.
class PictureButtonAccessible final : public QAccessibleWidget
{
public:
    explicit PictureButtonAccessible(PictureButton* button);

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    // For QAccessible::installFactory: the interface of a picture button, none for others.
    static QAccessibleInterface* create(const QString& className, QObject* object);
};

} // namespace quillory
