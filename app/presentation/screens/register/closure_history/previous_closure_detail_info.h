#pragma once
// The top of a past closure's summary: number and balance badge, start and
// end, opening amount and cashier, and the closing's observation.

#include "domain/models/fiscal_closure_detail_model.h"
#include "domain/models/fiscal_closure_model.h"
#include "presentation/screens/register/register_screen_deps.h"

#include <QWidget>
#include <vector>

class QLabel;

class PreviousClosureDetailInfo : public QWidget {
    Q_OBJECT
public:
    // `rows` are the closure's own result rows (the observation is theirs).
    PreviousClosureDetailInfo(const RegisterScreenDeps& deps, const FiscalClosureModel& closure,
                              const std::vector<FiscalClosureDetailModel>& rows, QWidget* parent = nullptr);

    QString cashierText() const;
    QString endText() const;
    QString observationText() const;

private:
    QLabel* _end = nullptr;
    QLabel* _cashier = nullptr;
    QLabel* _observation = nullptr;
};
