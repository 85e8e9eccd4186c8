#include "MainUnit.h"

#include <QFrame>
#include <QLabel>

namespace plumtick {

void TMainForm::applyEnglishLayout()
{
    if (!m_contentsBuilt)
        return;
    Panel24->move(-43, Panel24->y());
    // "reminder ..." keeps its right edge; "Time of" starts where it starts.
    Label9->adjustSize();
    Label9->move(HeaderLabelsRight - Label9->width(), Label9->y());
    Label4->adjustSize();
    Label4->move(Label9->x(), Label4->y());
}

} // namespace plumtick
