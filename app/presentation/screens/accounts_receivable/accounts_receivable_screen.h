#pragma once
// The page of "/cuentas-por-cobrar": who owes the business money from credit
// sales, one card per debtor, in the active and the finished group, narrowed
// by name; a card opens the debtor's details. With credit sales switched
// off a banner leads to the invoicing settings; the screen works the same.

#include "domain/receivables/debtor_groups.h"
#include "presentation/screens/accounts_receivable/accounts_receivable_screen_deps.h"

#include <QWidget>

class DebtorGridView;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

class AccountsReceivableScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kSettingsLocation = "/ajustes/facturacion?section=payment";

    explicit AccountsReceivableScreen(const AccountsReceivableScreenDeps& deps, QWidget* parent = nullptr);

    int selectedGroup() const { return _group; }
    void selectGroup(int group);
    void setSearch(const QString& text);
    // The debtors shown now, in order.
    const std::vector<Debtor>& shown() const { return _shown; }
    DebtorGridView* grid() const { return _grid; }
    void openDetails(const Debtor& debtor);

private:
    void rebuild();
    void refilter();
    void goToSettings();

    AccountsReceivableScreenDeps _deps;
    QString _search;
    int _group = 0;
    std::vector<Debtor> _shown;
    QStackedWidget* _pages;
    QWidget* _banner;
    QLineEdit* _searchField;
    QPushButton* _activeTab;
    QPushButton* _finishedTab;
    QLabel* _count;
    QStackedWidget* _body;
    QLabel* _error;
    DebtorGridView* _grid;
};
