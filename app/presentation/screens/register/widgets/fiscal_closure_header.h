#pragma once
// The title of the register pages and the tabs between today's closure and
// the earlier ones; the second tab needs "caja.ver_cierres".

#include "presentation/screens/register/register_screen_deps.h"

#include <QWidget>

class QHBoxLayout;
class QPushButton;

class FiscalClosureHeader : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kTodayPath = "/caja/hoy";
    static constexpr const char* kPreviousPath = "/caja/cierres-anteriores";

    explicit FiscalClosureHeader(const RegisterScreenDeps& deps, QWidget* parent = nullptr);

    // Whether the route shown is the history page (else today's tab).
    static bool isPreviousRoute(const QString& location);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    QString currentLocation() const;
    QPushButton* addTab(const QString& name, const QString& text, bool selected, const QString& path);
    void fadeInTabs();

    RegisterScreenDeps _deps;
    QWidget* _strip;
    QHBoxLayout* _tabs;
    // What the strip was last built for: seeing history, selected tab, closures.
    int _shownConfig = -1;
    bool _shownOnce = false;
};
