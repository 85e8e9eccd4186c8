#pragma once

#include "KeyboardMenuBar.h"
#include "language/Catalogue.h"

class QAction;
class QMenu;

namespace plumtick {

// The main window's menus: "Plik", "Zadania F7", "Opcje" and "Pomoc". Each
// command is told by a signal; the window and the start-up carry them out.
class MainMenuBar : public KeyboardMenuBar {
    Q_OBJECT
public:
    MainMenuBar(const Catalogue& catalogue, QWidget* parent);

    // The check marks of "PL" and "EN" after the language in force.
    void followLanguage();
    // The home address the Help menu shows.
    void setHomeAddress(const QString& address);
    // F10: the menu bar opens at "Plik" and takes the keyboard.
    void openFileMenu();

signals:
    void newTaskRequested();
    void exportRequested();
    void importRequested();
    void quitRequested();
    void taskTableRequested();
    void optionsRequested();
    void archiveRequested();
    void languageRequested(Language language);
    void deleteAllRequested();
    void aboutRequested();
    // 1 opens the home page, 2 the donation page.
    void webActionRequested(int action);

private:
    const Catalogue& m_catalogue;
    QMenu* m_fileMenu = nullptr;
    QAction* m_polishAction = nullptr;
    QAction* m_englishAction = nullptr;
    QAction* m_homePageAction = nullptr;
};

} // namespace plumtick
