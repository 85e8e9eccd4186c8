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
    Polski1->setChecked(!m_services.catalogue.isEnglish());
    English1->setChecked(m_services.catalogue.isEnglish());
}

void MainWindow::applyEnglishLayout()
{
    if (!m_contentsBuilt)
        return;
    Panel24->move(-43, Panel24->y());
    // "reminder ..." keeps its right edge; "Time of" starts where it starts.
    Label9->adjustSize();
    Label9->move(HeaderLabelsRight - Label9->width(), Label9->y());
    Label4->adjustSize();
    Label4->move(Label9->x(), Label4->y());
    nameControls();
}

} // namespace plumtick
