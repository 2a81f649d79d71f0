// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/PictureButtonAccessible.h"

#include "widgets/PictureButton.h"

namespace quillory {

// Presents the button to assistive tools with a single action, press, which emits the same clicked
// signal as the mouse does; other action names are ignored.
PictureButtonAccessible::PictureButtonAccessible(PictureButton* button)
    : QAccessibleWidget(button, QAccessible::Button)
{
}

QStringList PictureButtonAccessible::actionNames() const
{
    return {pressAction()};
}

void PictureButtonAccessible::doAction(const QString& actionName)
{
    if (actionName == pressAction())
        Q_EMIT static_cast<PictureButton*>(widget())->clicked();
}

QAccessibleInterface* PictureButtonAccessible::create(const QString& className, QObject* object)
{
    auto* button = qobject_cast<PictureButton*>(object);
    // Null leaves the object to Qt's other factories, and the cast also turns away a null object.
    if (className != QLatin1String("quillory::PictureButton") || !button)
        return nullptr;
    return new PictureButtonAccessible(button);
}

} // namespace quillory
