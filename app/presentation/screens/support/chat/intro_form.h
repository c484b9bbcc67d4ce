#pragma once
// The form that opens a conversation: the user's name (remembered for the
// next time) and the problem.

#include <qcoro/qcorotask.h>
#include <QWidget>

class AppContext;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class BusyIndicator;

class IntroForm final : public QWidget {
    Q_OBJECT
public:
    explicit IntroForm(AppContext& providers, QWidget* parent = nullptr);

    QLineEdit* nameField() const { return _name; }
    QPlainTextEdit* problemField() const { return _problem; }
    QString errorText() const;
    bool starting() const { return _starting; }

    QCoro::Task<void> start();

private:
    void setStarting(bool starting);
    void setError(const QString& text);

    AppContext& _providers;
    QLineEdit* _name;
    QPlainTextEdit* _problem;
    QWidget* _errorRow;
    QLabel* _error;
    QPushButton* _button;
    BusyIndicator* _spinner;
    bool _starting = false;
};
