#pragma once
// A past closure's count per payment method: the rows above a cent and a
// total bar over every row. Nothing at all when no row is shown.

#include "domain/models/fiscal_closure_detail_model.h"

#include <QWidget>
#include <vector>

class AppContext;

class PreviousClosureDetailTable : public QWidget {
    Q_OBJECT
public:
    PreviousClosureDetailTable(AppContext& providers, const std::vector<FiscalClosureDetailModel>& rows,
                               QWidget* parent = nullptr);

    int shownRows() const { return _shownRows; }

private:
    int _shownRows = 0;
};
