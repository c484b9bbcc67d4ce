#pragma once
// Every row of the register's movement panel in a larger dialog, filtered by
// kind with four chips. It keeps the rows it was opened with.

#include "presentation/screens/register/closure_movements/closure_movement_rows.h"
#include "presentation/screens/register/register_screen_deps.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <vector>

class PagedColumn;
class QLabel;
class QVBoxLayout;

class ClosureMovementsModal : public SurfacePanel {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 600;
    static constexpr int kMaxHeight = 700;

    ClosureMovementsModal(const RegisterScreenDeps& deps, std::vector<ClosureMovementRow> rows,
                          QWidget* parent = nullptr);

    const QString& filter() const { return _filter; }
    void setFilter(const QString& filter);
    // The rows shown, in order.
    std::vector<ClosureMovementRow> shownRows() const { return filterClosureMovementRows(_rows, _filter); }

    static QCoro::Task<void> show(QWidget* context, RegisterScreenDeps deps, std::vector<ClosureMovementRow> rows);

private:
    void fill();

    RegisterScreenDeps _deps;
    std::vector<ClosureMovementRow> _rows;
    QString _filter = QStringLiteral("Todos");
    QWidget* _list;
    QVBoxLayout* _listColumn;
    PagedColumn* _paged;
    std::vector<ClosureMovementRow> _shown;
    QLabel* _empty;
};
