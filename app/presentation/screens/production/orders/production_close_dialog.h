#pragma once
// The review of an order: how much dough was really prepared and whether it
// was just right, too much or too little.

#include "presentation/screens/production/orders/production_review_rules.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <memory>
#include <optional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class ProductionCloseDialog : public SurfacePanel {
    Q_OBJECT
public:
    ProductionCloseDialog(double calculatedKg, double recommendedKg,
                          std::shared_ptr<std::optional<production_orders::ProductionCloseResult>> answer,
                          QWidget* parent = nullptr);

    QString outcome() const;
    void chooseOutcome(const QString& outcome);
    // Closes with the review when its figures are in range.
    void confirm();

private:
    QLineEdit* _prepared = nullptr;
    QButtonGroup* _outcomes = nullptr;
    QWidget* _amountSection = nullptr;
    QLabel* _amountLabel = nullptr;
    QLineEdit* _amount = nullptr;
    QPlainTextEdit* _notes = nullptr;
    QLabel* _error = nullptr;
    std::shared_ptr<std::optional<production_orders::ProductionCloseResult>> _answer;
};

// None when cancelled.
QCoro::Task<std::optional<production_orders::ProductionCloseResult>> showProductionCloseDialog(QWidget* context,
                                                                                               double calculatedKg,
                                                                                               double recommendedKg);
