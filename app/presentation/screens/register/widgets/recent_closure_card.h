#pragma once
// The three most recent closures of a list, newest first, each opening its
// detail; "Ver todos" runs the given action.

#include "domain/models/fiscal_closure_model.h"

#include <QFrame>
#include <functional>
#include <vector>

class AppContext;
class QVBoxLayout;

class RecentClosureCard : public QFrame {
    Q_OBJECT
public:
    static constexpr int kShown = 3;

    RecentClosureCard(AppContext& providers, std::vector<FiscalClosureModel> closures, std::function<void()> onSeeAll,
                      QString title, QWidget* parent = nullptr);

    void setClosures(std::vector<FiscalClosureModel> closures);
    // The ids listed, in order.
    const std::vector<qint64>& shownIds() const { return _shownIds; }

    // "Faltante", "Sobrante" or "Correcto", whatever the letter case stored.
    static QString balanceTag(const QString& balanceStatus);

private:
    void fill();

    AppContext& _providers;
    std::vector<FiscalClosureModel> _closures;
    std::function<void()> _onSeeAll;
    std::vector<qint64> _shownIds;
    QWidget* _seeAll;
    QVBoxLayout* _list;
};
