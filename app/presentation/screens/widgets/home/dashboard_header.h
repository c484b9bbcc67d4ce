#pragma once
// The top of the dashboard: the notices, a title that says the register's
// state and the one main button: open the register, start one's shift,
// refuse to sell, or go to the sales screen.

#include "presentation/screens/home/home_screen_deps.h"
#include "presentation/screens/widgets/home/dashboard_header_layout.h"

#include <qcoro/qcorotask.h>
#include <QWidget>

class ProviderRef;
class QPushButton;
class QVBoxLayout;

class DashboardHeader : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kOpenKey = "caja.abrir";

    explicit DashboardHeader(HomeScreenDeps deps, QWidget* parent = nullptr);
    ~DashboardHeader() override;

    const HeaderLayout& layout() const { return _layout; }
    bool isButtonLocked() const { return _buttonLocked; }

    QCoro::Task<void> openRegister();
    QCoro::Task<void> reloginAndStartShift();
    QCoro::Task<void> startSale();

private:
    void rebuild();
    void press();
    bool stillShown() const;

    HomeScreenDeps _deps;
    ProviderRef* _ref;
    HeaderLayout _layout;
    bool _buttonLocked = false;
    QVBoxLayout* _column;
    QWidget* _content = nullptr;
};

// The dialog of a press while another user's shift is open.
QCoro::Task<void> showShiftConflictDialog(QWidget* context);
