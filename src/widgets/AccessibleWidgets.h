#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace plumtick {

// Screen readers get the program's own controls as the standard ones they
// stand for: a slot selector a radio button, a combo box one named by its
// caption rather than its text (a picture button and the month grid install
// their own). Names
// come from the captions: a control's accessible name, else its text, else
// its hint. Installed once, before the first window is made.
void installAccessibleWidgets();

// Marks a frame as one of a group of selectors of which one is chosen: a
// radio button to a screen reader, whose press action is a Space key.
void markSelector(QWidget* frame, bool chosen);
// What a selector holds, which the window shows only by its colour: said
// after the selector's name ("Zadanie nr 3, zapisane").
void markSelectorState(QWidget* frame, const QString& state);

// Marks a picture button as showing a setting that is on or off.
void markSwitch(QWidget* picture, bool on);
// The setting a picture button shows, if it shows one.
std::optional<bool> switchState(const QWidget* picture);

// What a screen reader hears for a control that shows text (or only a
// picture): its accessible name, else its text, else its hint; and its hint
// as the description where that is not the name already.
QString accessibleNameOf(const QWidget* widget, const QString& text);
QString accessibleDescriptionOf(const QWidget* widget, const QString& text);

} // namespace plumtick
