#pragma once
// The option cards of the payroll hub: each leads to a child route of
// "/planilla" and is unlocked by one permission key of the session; a locked
// card stays visible and says whom to ask.

#include "presentation/screens/payroll/payroll_screen_deps.h"

#include <QLabel>
#include <QString>
#include <QWidget>
#include <vector>

class ExtentGridLayout;
class ProviderRef;
class QVariantAnimation;

struct PlanillaOption {
    QString title{};
    QString subtitle{};
    QString icon{};
    QString route{};
    QString permissionKey{};
};

// Built once, never changed.
const std::vector<PlanillaOption>& settingsOptions();
const std::vector<PlanillaOption>& financeOptions();

// An upper-cased, small, letter-spaced heading in the muted colour.
class SectionTitle : public QLabel {
    Q_OBJECT
public:
    explicit SectionTitle(const QString& title, QWidget* parent = nullptr);
};

class PlanillaOptionCard : public QWidget {
    Q_OBJECT
public:
    PlanillaOptionCard(const PayrollScreenDeps& deps, PlanillaOption option, QWidget* parent = nullptr);
    ~PlanillaOptionCard() override;

    const PlanillaOption& option() const { return _option; }
    bool isAllowed() const { return _allowed; }
    bool isHovered() const { return _hovered; }
    void setCompact(bool compact);

    static constexpr const char* kLockedSubtitle = "Contacta al administrador.";
    static constexpr const char* kDenied = "Acceso denegado: No tienes permiso.";

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void elideTitle();
    void hover(bool on);
    QColor accent() const;

    PayrollScreenDeps _deps;
    PlanillaOption _option;
    ProviderRef* _ref;
    QLabel* _icon;
    QLabel* _title;
    QLabel* _subtitle;
    QLabel* _chevron;
    QVariantAnimation* _animation;
    bool _allowed = false;
    bool _hovered = false;
    bool _compact = false;
    double _lift = 0;
};

class OptionsGrid : public QWidget {
    Q_OBJECT
public:
    OptionsGrid(const PayrollScreenDeps& deps, const std::vector<PlanillaOption>& options, QWidget* parent = nullptr);

    // 2 regular, 2.4 compact: width over height of a card.
    void setCompact(bool compact);
    double aspectRatio() const;
    QList<PlanillaOptionCard*> cards() const;

private:
    ExtentGridLayout* _grid;
    bool _compact = false;
};
