#pragma once

#include "WindowContext.h"
#include "store/RegKey.h"

#include <QMainWindow>
#include <string>
#include <vector>

class QAction;
class QTableWidget;
class QTextDocument;
class QTextEdit;

namespace plumtick {

class KeyboardMenuBar;
class ScreenCentring;

// The task table: one row per armed slot with what the slot will do. A double
// click or Enter opens the row's slot in the main window's editor; "Drukuj"
// prints the messages of all slots. Every showing fills it anew.
class TaskTableWindow : public QMainWindow {
    Q_OBJECT
public:
    // Measures the rows' texts on the context's main window.
    explicit TaskTableWindow(const WindowContext& context);
    ~TaskTableWindow() override;

    // The next showing opens centred over this window when it is visible
    // then; otherwise, and on later showings, the table is centred on the screen.
    void setCentreOver(QWidget* window);

    void fillTable();
    void openSelectedRow();
    void printReport();

    // The row last selected in the grid: it survives hiding and filling.
    int selectedRow() const { return m_selectedRow; }
    // What a table made again takes over from the one before it: the row
    // selected and how far the report is indented.
    struct Kept {
        int selectedRow = 0;
        int indentPoints = 0;
    };
    Kept kept() const { return {m_selectedRow, m_indentPoints}; }
    void takeOver(const Kept& kept);
    // What each print raises both paragraph indents of the report by.
    static constexpr int IndentStepPoints = 20;

signals:
    // A row was opened (double click or Enter): its slot is to be shown in
    // the editor. The table hides first.
    void slotChosen(int slot);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showReport(const std::vector<std::string>& lines);

    WindowContext m_context;
    RegKey m_key; // the table's own handle on the main key
    ScreenCentring* m_centring = nullptr;
    int m_selectedRow = 0;
    int m_indentPoints = 0;

public:
    QTableWidget* taskGrid;
    QTextEdit* reportText;
    KeyboardMenuBar* printMenuBar;
    QAction* printAction;
};

} // namespace plumtick
