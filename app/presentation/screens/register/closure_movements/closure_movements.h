#pragma once
// The register screen's movement panel: the opening, the sales and the cash
// movements of the open closure (or of the user's shift in shift mode),
// newest first, with "Ver todos" for the dialog of all movements. It shows
// every amount, whatever the settings that hide balances say.

#include "presentation/screens/register/closure_movements/closure_movement_rows.h"
#include "presentation/screens/register/register_screen_deps.h"

#include <QWidget>
#include <optional>
#include <vector>

class PagedColumn;
class ProviderRef;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

class ClosureMovements : public QWidget {
    Q_OBJECT
public:
    // Rows built at a time, here and in the dialog.
    static constexpr int kRowPage = 30;

    explicit ClosureMovements(const RegisterScreenDeps& deps, QWidget* parent = nullptr);
    ~ClosureMovements() override;

    const std::vector<ClosureMovementRow>& rows() const { return _rows; }
    QString title() const;

private:
    void rebuild();
    void fill();

    RegisterScreenDeps _deps;
    ProviderRef* _ref;
    std::optional<qint64> _loadedClosure;
    std::vector<ClosureMovementRow> _rows;
    bool _filled = false;
    QLabel* _title;
    QPushButton* _seeAll;
    QStackedWidget* _stack;
    QScrollArea* _scroll;
    QWidget* _list;
    QVBoxLayout* _listColumn;
    PagedColumn* _paged;
    QLabel* _empty;
};
