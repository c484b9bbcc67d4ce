#pragma once
// "Resumen de hoy": the open closure's sales total (voided sales left out)
// and its number of invoices (voided ones counted), over the caption of the
// sales table.

#include "domain/models/invoice_model.h"
#include "presentation/screens/home/home_screen_deps.h"

#include <QWidget>
#include <vector>

class AsyncStateView;
class QLabel;

struct SalesSummary {
    double total = 0.0;
    int count = 0;
};

// Only the sales of `openClosureId` count; none open: nothing counts.
SalesSummary summarizeSales(const std::vector<InvoiceModel>& invoices, std::optional<qint64> openClosureId);

class SummarySection : public QWidget {
    Q_OBJECT
public:
    explicit SummarySection(HomeScreenDeps deps, QWidget* parent = nullptr);

    // For tests: the two cards' values as shown.
    QString salesText() const;
    QString countText() const;

private:
    void refresh();

    HomeScreenDeps _deps;
    AsyncStateView* _states;
    QLabel* _sales;
    QLabel* _count;
};
