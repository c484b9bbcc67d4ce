#pragma once
// A past closure's count per payment method: the rows above a cent and a
// total bar over every row. Nothing at all when no row is shown.

#include "domain/models/fiscal_closure_detail_model.h"
#include "presentation/screens/register/register_screen_deps.h"

#include <QWidget>
#include <vector>

class PreviousClosureDetailTable : public QWidget {
    Q_OBJECT
public:
    PreviousClosureDetailTable(const RegisterScreenDeps& deps, const std::vector<FiscalClosureDetailModel>& rows,
                               QWidget* parent = nullptr);

    int shownRows() const { return _shownRows; }

private:
    int _shownRows = 0;
};
