#pragma once

#include "engine/NoteClosing.h"
#include "engine/Ports.h"
#include "engine/ProgramSettings.h"

#include <QWidget>
#include <functional>

class QFrame;
class QMenu;
class QAction;
class QPlainTextEdit;

namespace plumtick {

class Catalogue;
class PictureButton;
class SpokenNotice;

// The note: a small frameless window that rises at the bottom-right corner
// of the work area when a slot fires, with its close button and, for
// one-time slots, the postpone button and menu.
class NoteWindow : public QWidget, public NoteDisplay {
    Q_OBJECT
public:
    explicit NoteWindow(QWidget* parent = nullptr);

    // Set once the engine exists: what closing the note does to its slot,
    // true when the slot was deleted.
    void setCloseHandler(std::function<bool(CloseCode)> handler) { m_close = std::move(handler); }
    void setMainWindow(QWidget* mainWindow) { m_mainWindow = mainWindow; }
    // The language whose captions the controls get when they are made.
    void setCatalogue(const Catalogue* catalogue) { m_catalogue = catalogue; }
    // The controls are made the first time the note is needed: most runs
    // never show it.
    void ensureContents();
    void setVisible(bool visible) override;
    // The live settings: milliseconds of pause per pixel of the slide-in.
    void setSettings(const ProgramSettings* settings) { m_settings = settings; }
    // The pause between two steps of the slide-in; tests replace it.
    void setPause(std::function<void(int ms)> pause) { m_pause = std::move(pause); }

    // NoteDisplay
    bool isVisible() const override { return QWidget::isVisible(); }
    void setText(const std::string& text) override;
    void clearText() override;
    void setPostponeVisible(bool visible) override;
    void slideIn() override;
    void hide() override { QWidget::hide(); }
    void repaintMainWindow() override;
    void announce(const std::string& text) override;

    QString text() const;
    // The close button and the postpone menu's items end here.
    void closeWith(CloseCode code);

    QMenu* postponeMenu()
    {
        ensureContents();
        return postponeChoices;
    }
    // Whether the shown note offers the postpone menu (one-time slots).
    bool offersPostpone() const;
    // The postpone menu below the postpone button, as the keyboard opens it.
    void openPostponeMenu();

signals:
    // A one-time slot was deleted by closing its note.
    void slotDeleted();
    // The slide-in has ended with the note at its place.
    void arrived();
    // The note has come on screen or left it.
    void shownChanged(bool shown);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* m_mainWindow = nullptr;
    std::function<bool(CloseCode)> m_close;
    const ProgramSettings* m_settings = nullptr;
    std::function<void(int)> m_pause;
    const Catalogue* m_catalogue = nullptr;
    bool m_contentsBuilt = false;

    QFrame* notePanel = nullptr;
    QPlainTextEdit* messageText = nullptr;
    PictureButton* closeButton = nullptr;
    PictureButton* postponeButton = nullptr;
    QMenu* postponeChoices = nullptr;
    SpokenNotice* m_notice = nullptr;
};

} // namespace plumtick
