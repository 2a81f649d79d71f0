// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/AppState.h"
#include "shared/FormHost.h"
#include "shared/Services.h"
#include "store/ContactCard.h"
#include "store/ContactRow.h"
#include "system/Twips.h"

#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace quillory {

class BackgroundSync;
class BirthdayPicker;
class PictureButton;
class Tooltip;

// The card window: the name box that looks contacts up as the user types and the contact's
// fields, shown from and saved through the card's session.
class MainForm final : public QWidget
{
    Q_OBJECT

public:
    MainForm(AppState& state, const Services& services, FormHost& host);
    ~MainForm() override;

    // Places, colours and shows the card as the settings say, with the tray icon and the
    // background sync.
    void load();

    // Name lookup.
    void nameKeyPress(int keyAscii);
    // The character code of the last key typed into the name box (8 is Backspace).
    int lastKey() const { return lastKey_; }
    void nameChanged();
    void nameLostFocus();
    void BackUpdate();
    static QString CharCount(const QString& text);
    void EnableBirthdayFields();
    void DisableBirthdayFields();
    void FocusNameField();
    // The name box takes the focus, whatever the card's state.
    void moveFocusToNameBox();

    // Expand and shrink.
    void cmdExpandClick();

    // Commands, run by their pictures, their keys and the menu.
    void imgHelpClick();
    void imgOptionsClick();
    void imgBrowseClick();
    void imgExportClick();
    void imgSaveClick();
    void imgDeleteClick();
    void imgEditClick();
    void imgClearClick();
    void imgMinClick();
    void imgCloseClick();
    void imgE1Click();
    void imgE2Click();
    void SendEmail(const QString& address);
    // The record operations, telling the user how they ended. Each returns false when the
    // command ends with the card as it is: the book refused the change, or the user chose to
    // keep the card as it is when asked about a change another program made meanwhile.
    // Stores the card as a new contact, unless the last lookup found one.
    bool addContact();
    // Writes what the user changed on the card into the contact the card shows.
    bool saveContact();
    // Asks, and deletes the contact the card shows on Yes. True when it was deleted.
    bool deleteContact();
    // The key map; the key goes on to the focused control afterwards.
    void keyDown(int key);
    // The tray icon's pop-up menu items.
    void mnuBrowseClick();
    void mshowClick();
    void mhideClick();
    void mnuSyncClick();
    void mnucloseClick();
    void trayAction(TrayIcon::Action action);
    bool expanded() const { return mExpanded; }

    void PlaceMainWindow();
    // Where the shrunk card lives on this screen, in twips.
    QPoint homeTwips() const { return home_; }

    // The card added, saved or deleted a contact: the server hears of it soon.
    void contactsChanged();
    // The background sync, from the start-up on.
    BackgroundSync* backgroundSync() const { return sync_.get(); }

    // Colours: the window's background, the command pictures' frames taking the window's
    // present background, and the fifteen captions. The pictures and captions not built yet
    // take them as they are built.
    void applyBackground(const QColor& color);
    void colourCommandPictures();
    void applyLabelColor(const QColor& color);

    // The card's boxes as a contact.
    ContactCard cardFromBoxes() const;
    // Fills the boxes from the current row of the last lookup, with or without the name box.
    // A failing box is skipped when skipFailures is set; otherwise the first failure ends it.
    void fillCard(bool withName, bool skipFailures);
    // Empties the card (the phone box too) and closes the birthday fields.
    void clearCard();
    void setBirthdayFieldsFrom(Recordset& row);
    // The session remembers the row as the card was filled with it, and the boxes as they show it.
    void rememberCard(const ContactRow& row);
    // The card's boxes but the name, filled again from the row a save has just stored.
    void showSavedContact(Recordset& row);

    const std::vector<std::unique_ptr<Tooltip>>& tips() const { return tips_; }
    // The book, the sync, the tips and the day of the start are there: the card has been
    // painted once, or was put away at its start, or a second has passed since its load.
    bool startFinished() const { return startFinished_; }
    const Services& services() const { return services_; }
    const Twips& twips() const { return twips_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Whether the shrunk card shows any of a control placed there.
    bool onStrip(const QRect& place) const;
    QRect placeOf(const char* box) const;
    // The control in its place on the card, named as the box it is.
    template <class Control> Control* placed(Control* control, const char* box);
    QLineEdit* textBox(QWidget* parent, const char* box);
    void buildStrip();
    void buildRestOfCard(QWidget* apart);
    // Builds the captions, or the command pictures, the strip shows, or those it does not.
    void buildCaptions(QWidget* parent, bool strip);
    void buildCommandPictures(QWidget* parent, bool strip);
    void nameBoxesByCaptions();
    void showRestOfCard();
    QList<QWidget*> dataFields() const;
    void buildMenu();
    // Away from the screen: hidden with the tray icon as the way back, or minimised to the
    // taskbar where the desktop has no tray.
    void putAway();
    void followSettings();
    void recordLastOpened();
    void setWindowTwips(int left, int top);
    // The place in twips nearest to (left, top) where a card of this size lies wholly inside
    // the screen's usable area.
    QPoint fittedTwips(int left, int top, int widthTwips, int heightTwips) const;
    void setCardSize(int widthTwips, int heightTwips);
    void applyTabOrder(bool expandedCard);
    void fillDataBoxes(Recordset& row, bool skipFailures);
    void showNotes(const QString& notes);
    void setExpandTip(const QString& text);

    // Puts the card back where it was shown, should Qt have taken another place for it.
    void keepShownPlace();
    // The steps of the start that wait for the card's first paint: the contact book, the rest
    // of the card, the icons, the sync, the day of the start and the balloon tips.
    void finishStart();
    void openContactBook();
    void drawStripAhead();
    void addTrayIcon();
    void startBackgroundSync();
    void createTips();
    bool keepCardValue(int column, const ContactCard& edited, const QVariant& stored);
    bool offerToAddAgain(const ContactCard& card);
    bool offerToOpen(const QString& name);

    // The controls; tests find them by their object names. Those the shrunk card does not show
    // are null until the rest of the card is built.
    QLineEdit* txtWho = nullptr;
    QLineEdit* txtPhone = nullptr;
    QPushButton* cmdExpand = nullptr;
    QLineEdit* txtWPhone = nullptr;
    QLineEdit* txtMPhone = nullptr;
    QLineEdit* txtEmail = nullptr;
    QLineEdit* txtAltEmail = nullptr;
    QLineEdit* txtICQ = nullptr;
    QLineEdit* txtStreet = nullptr;
    QLineEdit* txtCity = nullptr;
    QLineEdit* txtState = nullptr;
    QLineEdit* txtZip = nullptr;
    QLineEdit* txtCountry = nullptr;
    BirthdayPicker* pickBDay = nullptr;
    QCheckBox* chkBdayRmd = nullptr;
    QPlainTextEdit* txtNotes = nullptr;
    QPushButton* cmdHideMe = nullptr;
    std::array<QLabel*, 15> Label{};
    // close, minimise, the two e-mail buttons, then the command bar of eight.
    std::array<PictureButton*, 12> pictures_{};
    QMenu* menu;

    AppState& state_;
    CardSession& session_;
    Services services_;
    FormHost& host_;
    Twips twips_;
    bool mExpanded = false;
    int lastKey_ = 0;
    QPoint home_;
    // The end of a note too long for the notes box to show at once: kept as it is, after
    // whatever the box holds.
    QString notesTail_;
    // The name box is being filled with a stored name by the lookup itself.
    bool completing_ = false;
    // Counts the name box's changes, so a lookup can tell that a newer one has run inside it.
    quint64 nameChanges_ = 0;
    // The balloon tips of the command pictures, the expand button and the birthday picker.
    std::vector<std::unique_ptr<Tooltip>> tips_;
    std::unique_ptr<BackgroundSync> sync_;
    bool startFinished_ = false;
    // Where the card was when it was last shown, until its first paint after that.
    std::optional<QPoint> shownAt_;
    // The captions' colour, once one is set: the captions built later take it too.
    std::optional<QColor> captionColour_;
};

} // namespace quillory
