/*
 * Collects and checks the two inputs, then passes the new request to the chat controller. start()
 * drives the whole flow, with setStarting() and setError() switching the form between editable,
 * busy and failed.
 */
#pragma once
// The form that opens a conversation: the user's name (remembered for the
// next time) and the problem.

#include "presentation/screens/support/support_screen_deps.h"

#include <qcoro/qcorotask.h>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class BusyIndicator;

class IntroForm final : public QWidget {
    Q_OBJECT
public:
    explicit IntroForm(const SupportScreenDeps& deps, QWidget* parent = nullptr);

    QLineEdit* nameField() const { return _name; }
    QPlainTextEdit* problemField() const { return _problem; }
    QString errorText() const;
    bool starting() const { return _starting; }

    // Reads the fields itself, so it needs no button press; a call made while starting() is true
    // does nothing.
    QCoro::Task<void> start();

private:
    void setStarting(bool starting);
    void setError(const QString& text);

    SupportScreenDeps _deps;
    QLineEdit* _name;
    QPlainTextEdit* _problem;
    QWidget* _errorRow;
    QLabel* _error;
    QPushButton* _button;
    BusyIndicator* _spinner;
    bool _starting = false;
};
