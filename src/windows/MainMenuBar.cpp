/*
 * Builds the main window's menu bar with Polish captions and gives each menu, action and separator
 * a fixed object name, so that they can be found by name later. The bar acts on no command itself:
 * each one only goes out as a signal. The "PL" and "EN" check marks are read from the catalogue,
 * which is held by reference and must outlive the bar. The File menu is kept so that F10 can hand
 * it the keyboard.
 */
#include "MainMenuBar.h"

#include "language/ObjectNames.h"

#include <QAction>
#include <QMenu>

namespace plumtick {

namespace {

// The caption is read as UTF-8 because the Polish captions hold letters such as "ó"; the object
// name is plain Latin-1.
QAction* item(QMenu* menu, const char* name, const char* caption)
{
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// Separators are named too, so that they can also be found by name.
void separator(QMenu* menu, const char* name)
{
    menu->addSeparator()->setObjectName(QString::fromLatin1(name));
}

QMenu* menu(QMenuBar* bar, const char* name, const char* caption)
{
    QMenu* menu = bar->addMenu(QString::fromUtf8(caption));
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

} // namespace

MainMenuBar::MainMenuBar(const Catalogue& catalogue, QWidget* parent)
    : KeyboardMenuBar(parent), m_catalogue(catalogue)
{
    using namespace names::mainWindow;
    setObjectName(QStringLiteral("MainMenu1"));

    m_fileMenu = menu(this, fileMenu, "Plik");
    QAction* newTask = item(m_fileMenu, newTaskAction, "Nowe Zadanie");
    separator(m_fileMenu, "N6");
    QAction* save = item(m_fileMenu, exportAction, "Zapisz ...");
    QAction* open = item(m_fileMenu, importAction, "Otwórz ...");
    separator(m_fileMenu, "N5");
    QAction* quit = item(m_fileMenu, quitAction, "Zakończ");

    QAction* taskTable = addAction(QStringLiteral("Zadania F7"));
    taskTable->setObjectName(QString::fromLatin1(taskTableAction));

    QMenu* options = menu(this, optionsMenu, "Opcje");
    QAction* programOptions = item(options, optionsAction, "Opcje programu");
    QAction* archive = item(options, archiveAction, "Archiwum");
    separator(options, "N1");
    // "PL" starts checked because the captions start in Polish; followLanguage sets the marks
    // again once a language is in force.
    m_polishAction = item(options, polishAction, "PL");
    m_polishAction->setCheckable(true);
    m_polishAction->setChecked(true);
    m_englishAction = item(options, englishAction, "EN");
    m_englishAction->setCheckable(true);
    separator(options, "N7");
    QAction* deleteAll = item(options, deleteAllAction, "Usuń Zadania");

    QMenu* help = menu(this, helpMenu, "Pomoc");
    QAction* about = item(help, aboutAction, "O programie");
    QAction* donate = item(help, donateAction, "Dotacja dla autora");
    separator(help, "N4");
    // The home page item starts with no caption; setHomeAddress gives it the address as its text.
    m_homePageAction = item(help, homePageAction, "");

    connect(newTask, &QAction::triggered, this, &MainMenuBar::newTaskRequested);
    connect(save, &QAction::triggered, this, &MainMenuBar::exportRequested);
    connect(open, &QAction::triggered, this, &MainMenuBar::importRequested);
    connect(quit, &QAction::triggered, this, &MainMenuBar::quitRequested);
    connect(taskTable, &QAction::triggered, this, &MainMenuBar::taskTableRequested);
    connect(programOptions, &QAction::triggered, this, &MainMenuBar::optionsRequested);
    connect(archive, &QAction::triggered, this, &MainMenuBar::archiveRequested);
    // The check marks follow the language in force; the language step moves
    // them.
    for (QAction* language : {m_polishAction, m_englishAction})
        connect(language, &QAction::triggered, this, [this, language] {
            // Triggering a checkable action first flips its own mark. Both marks are set back to
            // the catalogue's language before the request goes out. Example: "EN" clicked while
            // Polish is in force; Qt checks "EN", and this call unchecks it again. The marks move
            // only when the language step changes the language.
            followLanguage();
            emit languageRequested(language == m_englishAction ? Language::English
                                                               : Language::Polish);
        });
    connect(deleteAll, &QAction::triggered, this, &MainMenuBar::deleteAllRequested);
    connect(about, &QAction::triggered, this, &MainMenuBar::aboutRequested);
    // The numbers follow the signal's rule: 2 is the donation page, 1 the home page.
    connect(donate, &QAction::triggered, this, [this] { emit webActionRequested(2); });
    connect(m_homePageAction, &QAction::triggered, this, [this] { emit webActionRequested(1); });
}

void MainMenuBar::followLanguage()
{
    // Both marks come from the same flag, so exactly one of them is checked.
    m_polishAction->setChecked(!m_catalogue.isEnglish());
    m_englishAction->setChecked(m_catalogue.isEnglish());
}

void MainMenuBar::setHomeAddress(const QString& address)
{
    m_homePageAction->setText(address);
}

void MainMenuBar::openFileMenu()
{
    // The File menu's own action on the bar is handed over, so the bar opens at "Plik".
    takeKeyboard(m_fileMenu->menuAction());
}

} // namespace plumtick
