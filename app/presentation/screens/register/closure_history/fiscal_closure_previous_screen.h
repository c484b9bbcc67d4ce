#pragma once
// The page of "/caja/cierres-anteriores": past closures, by default those
// that ended in the last seven days (newest first), or the stored filter's
// result in store order, beside the filter panel. Without "caja.ver_cierres"
// only a lock and a line of text show. Cards are built a page at a time as
// the list scrolls towards its end, so a filter that matches years of
// closures costs one page; the per-method rows are asked once for each new
// set of built cards.

#include "domain/models/fiscal_closure_model.h"
#include "presentation/screens/register/register_screen_deps.h"

#include <QWidget>
#include <vector>

class PreviousClosureCard;
class PreviousClosureFilter;
class PagedColumn;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

class FiscalClosurePreviousScreen : public QWidget {
    Q_OBJECT
public:
    explicit FiscalClosurePreviousScreen(const RegisterScreenDeps& deps, QWidget* parent = nullptr);

    bool isLocked() const;
    QString headingText() const;
    // The closures listed now, in order.
    const std::vector<FiscalClosureModel>& listed() const { return _listed; }
    // Cards built so far: the first pages of `listed()`.
    std::vector<PreviousClosureCard*> cards() const;
    static constexpr int kCardPage = 20;
    // "empty", "loading" or "list".
    QString listState() const;
    QString emptyText() const;
    PreviousClosureFilter* filterPanel() const { return _filter; }
    void openDetail(const FiscalClosureModel& closure);

private:
    void rebuild();
    void rebuildCards();
    std::vector<qint64> builtIds() const;
    void requestDetails();
    void fade(QWidget* target, int milliseconds);

    RegisterScreenDeps _deps;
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
    PagedColumn* _paged;
    bool _cardsShown = false;
    PreviousClosureFilter* _filter;
};
