#pragma once

class QWidget;

namespace plumtick {

// Screen readers get the program's own controls as the standard ones they
// stand for: a picture button is a button (a check box where it shows a
// setting), a slot selector a radio button, the month grid a table, a combo
// box one named by its caption rather than its text. Names
// come from the captions: a control's accessible name, else its text, else
// its hint. Installed once, before the first window is made.
void installAccessibleWidgets();

// Marks a frame as one of a group of selectors of which one is chosen: a
// radio button to a screen reader, whose press action is a Space key.
void markSelector(QWidget* frame, bool chosen);

// Marks a picture button as showing a setting that is on or off.
void markSwitch(QWidget* picture, bool on);

} // namespace plumtick
