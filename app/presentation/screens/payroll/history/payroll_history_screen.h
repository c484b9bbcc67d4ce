#pragma once
// The closed payroll periods at "/planilla/historial", latest end first,
// following the periods table; each card reprints or resends its report.

#include "presentation/screens/payroll/payroll_screen_deps.h"

#include <QHash>
#include <QWidget>

class AsyncStateView;
class PayrollPeriodCard;
class ProviderRef;
class QLabel;
class QVBoxLayout;

class PayrollHistoryScreen : public QWidget {
    Q_OBJECT
public:
    explicit PayrollHistoryScreen(const PayrollScreenDeps& deps, QWidget* parent = nullptr);
    ~PayrollHistoryScreen() override;

    QList<PayrollPeriodCard*> cards() const;

private:
    void rebuild();

    PayrollScreenDeps _deps;
    ProviderRef* _ref;
    AsyncStateView* _body;
    QWidget* _loading;
    QLabel* _error;
    QWidget* _empty;
    QWidget* _list;
    QVBoxLayout* _listColumn;
    // Kept by period id, so a card keeps its running work across updates.
    QHash<qint64, PayrollPeriodCard*> _cards;
};
