#pragma once
// The closure history's filter panel: closure number, "Desde" and "Hasta"
// days (picked in the window's date picker), balance status. "Aplicar
// filtros" runs the filter and stores it for the run; a failed run stores
// nothing and says why. "Limpiar filtros" shows while a filter is stored.

#include <qcoro/qcorotask.h>
#include <QDate>
#include <QString>
#include <QWidget>
#include <optional>
#include "presentation/screens/register/register_screen_deps.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class PreviousClosureFilter : public QWidget {
    Q_OBJECT
public:
    explicit PreviousClosureFilter(const RegisterScreenDeps& deps, QWidget* parent = nullptr);

    const std::optional<QDate>& chosenStart() const { return _start; }
    const std::optional<QDate>& chosenEnd() const { return _end; }
    const std::optional<QString>& chosenStatus() const { return _status; }
    QLineEdit* numberField() const { return _number; }
    void setChosenStart(std::optional<QDate> day);
    void setChosenEnd(std::optional<QDate> day);
    void setChosenStatus(std::optional<QString> status);

    // Opens the date picker for the start (true) or the end day; a dismissed
    // picker changes nothing.
    QCoro::Task<void> selectDate(bool start);
    void applyFilters();
    void clearFilters();

private:
    void showStored();
    void refreshClear();

    RegisterScreenDeps _deps;
    std::optional<QDate> _start;
    std::optional<QDate> _end;
    std::optional<QString> _status;
    QLineEdit* _number;
    QPushButton* _startField;
    QPushButton* _endField;
    QComboBox* _statusField;
    QPushButton* _clear;
};
