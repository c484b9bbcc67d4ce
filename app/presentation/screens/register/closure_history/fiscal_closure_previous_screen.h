#pragma once
// The page of "/caja/cierres-anteriores": past closures, by default those
// that ended in the last seven days (newest first), or the stored filter's
// result in store order, beside the filter panel. Without "caja.ver_cierres"
// only a lock and a line of text show. Asks the per-method rows of the listed
// closures once for each new set of ids.

#include "domain/models/fiscal_closure_model.h"

#include <QWidget>
#include <vector>

class AppContext;
class PreviousClosureCard;
class PreviousClosureFilter;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

class FiscalClosurePreviousScreen : public QWidget {
    Q_OBJECT
public:
    explicit FiscalClosurePreviousScreen(AppContext& providers, QWidget* parent = nullptr);

    bool isLocked() const;
    QString headingText() const;
    // The closures listed now, in order.
    const std::vector<FiscalClosureModel>& listed() const { return _listed; }
    std::vector<PreviousClosureCard*> cards() const;
    // "empty", "loading" or "list".
    QString listState() const;
    QString emptyText() const;
    PreviousClosureFilter* filterPanel() const { return _filter; }
    void openDetail(const FiscalClosureModel& closure);

private:
    void rebuild();
    void rebuildCards();
    void requestDetails();
    void fade(QWidget* target, int milliseconds);

    AppContext& _providers;
    std::vector<FiscalClosureModel> _listed;
    std::vector<qint64> _requestedIds;
    bool _requestRunning = false;
    bool _wasFiltered = false;
    bool _built = false;
    QStackedWidget* _pages;
    QLabel* _headingIcon;
    QLabel* _heading;
    QWidget* _headingRow;
    QStackedWidget* _listPages;
    QLabel* _empty;
    QWidget* _cardList;
    QVBoxLayout* _cardColumn;
    PreviousClosureFilter* _filter;
};
