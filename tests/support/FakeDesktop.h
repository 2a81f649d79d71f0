// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/FormHost.h"
#include "system/HelpOpener.h"
#include "system/MailOpener.h"
#include "system/SoundPlayer.h"
#include "system/TrayIcon.h"

#include <QColor>
#include <QIcon>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace quillory::test {

// A tray that records what the program does with its icon and lets a test click it.
class FakeTray final : public TrayIcon
{
public:
    bool available() const override { return hasTray; }
    void add(const QIcon& icon, const QString& text, std::function<void(Action)> onAction) override
    {
        ++adds;
        iconShown = !icon.isNull();
        tip = text;
        act = std::move(onAction);
        isShown = true;
    }
    void remove() override { isShown = false; }
    void setTip(const QString& text) override
    {
        if (isShown)
            tip = text;
    }
    bool shown() const override { return isShown; }

    bool hasTray = true;
    int adds = 0;
    bool iconShown = false;
    bool isShown = false;
    QString tip;
    std::function<void(Action)> act;
};

class FakeMail final : public MailOpener
{
public:
    void open(const QUrl& link) override { links << link; }
    QList<QUrl> links;
};

class FakeHelp final : public HelpOpener
{
public:
    void showContents(const QString& file) override { files << file; }
    QStringList files;
};

// Records every sound it is asked to play, in a log it may share with other fakes.
class FakeSound final : public SoundPlayer
{
public:
    explicit FakeSound(QStringList& log) : log_(log) {}
    void playToEnd(const QString& file) override { log_ << "sound " + file; }

private:
    QStringList& log_;
};

// Records what the card asks of the application.
class FakeFormHost final : public FormHost
{
public:
    void showOptions() override { calls << "showOptions"; }
    void showBrowser(bool modal) override
    {
        calls << (modal ? "showBrowser modal" : "showBrowser");
        if (whileBrowsing)
            whileBrowsing();
    }
    void unloadBrowser() override { calls << "unloadBrowser"; }
    // Runs while the browser would be open (modal: before showBrowser returns).
    std::function<void()> whileBrowsing;
    void unloadOptions() override { calls << "unloadOptions"; }
    bool exportCsv() override
    {
        calls << "exportCsv";
        return true;
    }
    void endProgram() override { calls << "endProgram"; }
    void clearReminderEnable() override { calls << "clearReminderEnable"; }
    void showReminderPopup() override
    {
        calls << "showReminderPopup";
        if (whilePopupShows)
            whilePopupShows();
    }
    void keepCardOnTop() override { calls << "keepCardOnTop"; }
    QStringList calls;
    // What else happens while the pop-up shows (other ticks, for one).
    std::function<void()> whilePopupShows;
};

} // namespace quillory::test
