#pragma once
// The note under the closing and shift counts: an "add" text button while
// there is none, else a tinted panel with the note and an edit button. Both
// buttons call `edit`.

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

class NoteSection final : public QWidget {
public:
    // Object names of the parts, for styling and tests.
    struct Names {
        QString add;
        QString panel;
        QString text;
        QString edit;
    };

    NoteSection(const QString& addLabel, const QString& editTip, const Names& names, std::function<void()> edit,
                QWidget* parent);

    // The panel with `text` when `has`, else the add button.
    void showNote(bool has, const QString& text);
    QLabel* label() const { return _text; }

private:
    QPushButton* _add;
    QWidget* _panel;
    QLabel* _text;
};
