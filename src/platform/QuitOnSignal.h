#pragma once

#include <QObject>

class QSocketNotifier;

namespace quillory {

// Ends the event loop normally on SIGTERM, SIGINT or SIGHUP (a session logging out), so the
// program shuts down through its usual path instead of being cut off mid-write.
class QuitOnSignal final : public QObject
{
public:
    explicit QuitOnSignal(QObject* parent = nullptr);
    ~QuitOnSignal() override;

private:
    void onSignal();

    QSocketNotifier* notifier_ = nullptr;
};

} // namespace quillory
