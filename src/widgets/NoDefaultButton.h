#pragma once

class QDialog;

namespace plumtick {

// A dialog without a default button: Enter presses the button that has the
// focus and nothing else. Qt would otherwise make the first button in the tab
// order the dialog's default at its first showing, so that Enter in any box
// of the dialog presses it. Called once the dialog's buttons are made.
void keepWithoutDefaultButton(QDialog* dialog);

} // namespace plumtick
