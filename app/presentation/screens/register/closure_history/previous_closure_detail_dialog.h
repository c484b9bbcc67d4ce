#pragma once
// One past closure in full, as a dialog layer: the global summary (times,
// opening, cashier, observation, the count per method with its totals and the
// cash movements) and the shifts that ran inside it; "Reimprimir" prints its
// closing report again. It shows its own closure's rows only: after a failed
// read it says so instead of showing rows another screen left behind.

#include "domain/models/fiscal_closure_detail_model.h"
#include "domain/models/fiscal_closure_model.h"
#include "presentation/screens/register/register_screen_deps.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <QString>
#include <optional>
#include <vector>

class PreviousClosureShiftsTab;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

class PreviousClosureDetailDialog : public SurfacePanel {
    Q_OBJECT
public:
    PreviousClosureDetailDialog(const RegisterScreenDeps& deps, FiscalClosureModel closure, QWidget* parent = nullptr);

    const FiscalClosureModel& closure() const { return _closure; }
    bool isLoading() const { return _loading; }
    // The closure's rows as last read; none after a failed read.
    const std::optional<std::vector<FiscalClosureDetailModel>>& rows() const { return _rows; }
    const QString& loadError() const { return _error; }

    void selectTab(int tab);
    int selectedTab() const { return _tab; }
    // Built on the first visit of its tab.
    PreviousClosureShiftsTab* shiftsTab() const { return _shiftsTab; }

    // Reads the rows again and, when the closure has any, prints it again.
    QCoro::Task<void> reprint();

    QSize sizeHint() const override { return {880, 760}; }
    // As tall as the window allows: the tabs scroll inside.
    bool hasHeightForWidth() const override { return false; }

private:
    void load();
    // loadDetails for this closure; false when it failed.
    bool readRows();
    void rebuildSummary();

    RegisterScreenDeps _deps;
    FiscalClosureModel _closure;
    bool _loading = true;
    std::optional<std::vector<FiscalClosureDetailModel>> _rows;
    QString _error;
    int _tab = 0;
    QPushButton* _summaryTab;
    QPushButton* _shiftsTabButton;
    QStackedWidget* _pages;
    QWidget* _summary;
    QVBoxLayout* _summaryColumn;
    QWidget* _shiftsPage;
    PreviousClosureShiftsTab* _shiftsTab = nullptr;
};

// Opens the dialog for `closure` over the window holding `context`.
void showPreviousClosureDetailDialog(QWidget* context, const RegisterScreenDeps& deps,
                                     const FiscalClosureModel& closure);
