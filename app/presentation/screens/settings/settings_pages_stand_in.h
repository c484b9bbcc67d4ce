#pragma once
// Host pages for the settings routes until their full pages arrive: the hub
// with its grid, the invoicing page with its payment methods card, and the
// cash page with its two cards.

#include <QWidget>

class AppContext;
class BillingPaymentMethodsSection;

class SettingsScreenStandIn final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsScreenStandIn(AppContext& providers, QWidget* parent = nullptr);
};

class BillingSettingsScreenStandIn final : public QWidget {
    Q_OBJECT
public:
    explicit BillingSettingsScreenStandIn(AppContext& providers, QWidget* parent = nullptr);

private:
    void _follow();

    AppContext& _providers;
    QWidget* _body = nullptr;
    BillingPaymentMethodsSection* _section = nullptr;
};

class CashSettingsScreenStandIn final : public QWidget {
    Q_OBJECT
public:
    explicit CashSettingsScreenStandIn(AppContext& providers, QWidget* parent = nullptr);
};
