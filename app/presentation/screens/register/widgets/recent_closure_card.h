#pragma once
// The three most recent closures of a list, newest first, each opening its
// detail; "Ver todos" runs the given action.

#include "domain/models/fiscal_closure_model.h"
#include "presentation/providers/register/fiscal_closure_state.h"
#include "presentation/screens/register/register_screen_deps.h"

#include <QFrame>
#include <functional>
#include <vector>

class QVBoxLayout;

class RecentClosureCard : public QFrame {
    Q_OBJECT
public:
    static constexpr int kShown = FiscalClosureState::kNewestKept;

    RecentClosureCard(const RegisterScreenDeps& deps, std::vector<FiscalClosureModel> closures,
                      std::function<void()> onSeeAll, QString title, QWidget* parent = nullptr);

    void setClosures(std::vector<FiscalClosureModel> closures);
    // The ids listed, in order.
    const std::vector<qint64>& shownIds() const { return _shownIds; }

    // "Faltante", "Sobrante" or "Correcto", whatever the letter case stored.
    static QString balanceTag(const QString& balanceStatus);

private:
    void fill();

    RegisterScreenDeps _deps;
    std::vector<FiscalClosureModel> _closures;
    std::function<void()> _onSeeAll;
    std::vector<qint64> _shownIds;
    QWidget* _seeAll;
    QVBoxLayout* _list;
};
