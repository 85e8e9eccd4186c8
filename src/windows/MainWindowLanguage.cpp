// The main window in the language in force: the check marks of the language
// menu, and the editor's header moved for the English captions.

#include "MainWindow.h"

#include <QAction>
#include <QFrame>
#include <QLabel>

namespace plumtick {

void MainWindow::followLanguage()
{
    if (!m_contentsBuilt)
        return;
    polishAction->setChecked(!m_services.catalogue.isEnglish());
    englishAction->setChecked(m_services.catalogue.isEnglish());
}

void MainWindow::applyEnglishLayout()
{
    if (!m_contentsBuilt)
        return;
    headerPanel->move(-43, headerPanel->y());
    // "reminder ..." keeps its right edge; "Time of" starts where it starts.
    reminderLabel->adjustSize();
    reminderLabel->move(HeaderLabelsRight - reminderLabel->width(), reminderLabel->y());
    timeOfLabel->adjustSize();
    timeOfLabel->move(reminderLabel->x(), timeOfLabel->y());
    nameControls();
}

} // namespace plumtick
