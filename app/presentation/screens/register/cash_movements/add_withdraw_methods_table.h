#pragma once
// The rows of the cash movement dialog: one amount field per payment method
// (add), or per method that holds money (withdraw), with what it holds, the
// lock over hidden balances and its banner. Field texts live in the
// controller, so rows that come and go keep what was typed.

#include "domain/models/method_amounts.h"
#include "presentation/screens/register/register_screen_deps.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class AddWithdrawController;
class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;

class AddWithdrawMethodsTable : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kLockedBanner =
        "El administrador bloqueó la vista de los saldos. Toca el candado para verlos temporalmente.";

    AddWithdrawMethodsTable(AddWithdrawController& controller, const RegisterScreenDeps& deps,
                            QWidget* parent = nullptr);

    // What the withdraw rows show and are checked against.
    void setAvailable(const MethodAmounts& available);
    const MethodAmounts& available() const { return _available; }
    // Shows the controller's state again: rows, exceeded marks, locks.
    void refresh();

    // The amount field of `method`, once its row was shown.
    QLineEdit* field(const QString& method) const;
    // The method names of the rows shown, in order.
    QStringList rowNames() const { return _rowNames; }

signals:
    void unlockAsked();

private:
    void rebuildRows();
    QLineEdit* fieldFor(const QString& method);
    void restyleRows();

    AddWithdrawController& _controller;
    RegisterScreenDeps _deps;
    MethodAmounts _available;
    QStringList _rowNames;
    bool _built = false;
    bool _builtRestricted = false;
    QLabel* _banner;
    QLabel* _availableTitle;
    QLabel* _amountTitle;
    QWidget* _rows;
    QGridLayout* _grid;
    QLabel* _empty;
    QWidget* _loading;
    QHash<QString, QPointer<QLineEdit>> _fields;
    QHash<QString, QPointer<QWidget>> _floating;
    QHash<QString, QPointer<QLabel>> _availableLabels;
    QHash<QString, QPointer<QToolButton>> _locks;
};
