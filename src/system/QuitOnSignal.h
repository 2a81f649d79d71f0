// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QSocketNotifier;

namespace quillory {

// Ends every event loop on SIGTERM, SIGINT or SIGHUP (a session logging out), so the program
// shuts down through its usual path instead of being cut off mid-write. That includes the loop
// of a message box or a modal window, and one shown while the program is still starting.
class QuitOnSignal final : public QObject
{
    Q_OBJECT

public:
    explicit QuitOnSignal(QObject* parent = nullptr);
    ~QuitOnSignal() override;

    // A signal has asked the program to end.
    bool raised() const { return raised_; }

private:
    void onSignal();

    QSocketNotifier* notifier_ = nullptr;
    bool raised_ = false;
};

} // namespace quillory
