#pragma once
// "Configuración de Facturación": the quantity dialog, the invoice printer,
// the payment methods and the invoice design, each stored the moment it
// changes. The cards and their sections are made once the settings have
// loaded and live while the page shows them; while the settings load the page
// is only a progress indicator, and on an error only "Error: " and the error.
// With the section "payment" the payment card opens and is scrolled to.

#include "presentation/screens/settings/settings_pages_deps.h"

#include <QWidget>
#include <array>
#include <optional>

class AsyncStateView;
class BillingGeneralSection;
class BillingPaymentMethodsSection;
class BillingPrinterSection;
class CardAccordion;
class ExpandableSettingsCard;
class QLabel;
class BusyIndicator;
class QScrollArea;

class BillingSettingsScreen final : public QWidget {
    Q_OBJECT
public:
    enum Card { general, printer, payment };

    BillingSettingsScreen(SettingsPagesDeps deps, std::optional<QString> section, QWidget* parent = nullptr);

    CardAccordion& accordion() const { return *_accordion; }
    ExpandableSettingsCard* card(Card which) const { return _cards ? _cardOf[which] : nullptr; }
    QScrollArea* scrollArea() const { return _scroll; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void _follow();
    void _buildCards();
    void _dropCards();
    void _scrollToPayment();

    SettingsPagesDeps _deps;
    std::optional<QString> _section;
    bool _sectionHandled = false;
    bool _scrollPending = false;
    CardAccordion* _accordion;
    AsyncStateView* _body = nullptr;
    QLabel* _message = nullptr;
    QWidget* _cards = nullptr;  // the app bar and the cards, while shown
    QScrollArea* _scroll = nullptr;
    std::array<ExpandableSettingsCard*, 3> _cardOf{};
    BillingGeneralSection* _generalSection = nullptr;
    BillingPrinterSection* _printerSection = nullptr;
    BillingPaymentMethodsSection* _paymentSection = nullptr;
};
