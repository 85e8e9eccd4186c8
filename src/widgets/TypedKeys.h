#pragma once

#include <QObject>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>

class QKeyEvent;

namespace plumtick {

// The physical key where the platform tells it, so that a press and its
// release match even when the modifiers changed in between.
qint64 keyIdentity(const QKeyEvent& event);

// Tells when a key was typed in one of the boxes it watches: a key counts
// only when its press and its release both reached the box since the box
// took the focus and its window was last activated, so that the release of
// a key that closed a dialog, opened one or moved the focus types nothing.
// A key that changes nothing counts too; Tab and Shift+Tab only pass
// through.
class TypedKeys : public QObject {
    Q_OBJECT
public:
    // paused: true while the boxes are being filled by the program.
    TypedKeys(QObject* parent, std::function<bool()> paused);

    // parts: every object the box's keys and focus reach (an editable combo
    // box and its line edit).
    void watch(std::initializer_list<QObject*> parts);

signals:
    void typed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool()> m_paused;
    QObject* m_window = nullptr;
    // Each part's box, named by its first part.
    std::map<const QObject*, const QObject*> m_boxOf;
    std::map<const QObject*, std::set<qint64>> m_keysDown;
};

} // namespace plumtick
