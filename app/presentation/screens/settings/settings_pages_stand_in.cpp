/*
 * Assembles three settings pages as plain widget trees: a hub around the tile grid, and two pages
 * that stack cards in a scroll area. The hub and the cash page are built once and left to their
 * child widgets. The billing page also follows a provider: each change leads to `_follow`, which
 * creates the payment methods section when the first record is there and afterwards only feeds it
 * new ones. Edits travel the other way, from the section's callback into the notifier's save,
 * after which the section is set again from the notifier's state.
 */
#include "presentation/screens/settings/settings_pages_stand_in.h"

#include "core/providers/app_context.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/settings/billing/billing_general_section.h"
#include "presentation/screens/settings/billing/billing_payment_methods_section.h"
#include "presentation/screens/settings/cash/cash_extra_features_section.h"
#include "presentation/screens/settings/cash/cash_general_section.h"
#include "presentation/screens/settings/settings_controls_stand_in.h"
#include "presentation/screens/settings/settings_grid.h"
#include "presentation/screens/settings/settings_page_header.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/contact_support_footer.h"
#include "presentation/widgets/common/text_style.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A scrolling column of cards under the page's header.
QVBoxLayout* scrollingPage(QWidget* page, const QString& title) {
    // The header goes into the outer column, outside the scroll area, so it stays in place while
    // the cards move. The returned layout is the inner one, and callers add their cards and the
    // final stretch to it.
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(settingsPageHeader(page, title));
    auto* scroll = new QScrollArea(page);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Created without a parent because `setWidget` below hands it to the scroll area, which then
    // owns it.
    auto* body = new QWidget;
    auto* cards = new QVBoxLayout(body);
    cards->setContentsMargins(24, 20, 24, 24);
    cards->setSpacing(16);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    return cards;
}

}  // namespace

SettingsScreenStandIn::SettingsScreenStandIn(AppContext& providers, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SettingsScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 12);
    column->setSpacing(12);
    auto* title = new QLabel(QStringLiteral("Ajustes"), this);
    title->setObjectName(QStringLiteral("settingsTitle"));
    setTextStyle(title, 26, 700, look::onSurface(this));
    column->addWidget(title);
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("settingsGridCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(
        QStringLiteral("#settingsGridCard { background: %1; border: 1px solid %2; border-radius: 20px; }")
            .arg(look::surface(this).name(), look::border(this).name(QColor::HexArgb)));
    auto* inside = new QVBoxLayout(card);
    inside->setContentsMargins(8, 8, 8, 8);
    inside->addWidget(new SettingsGrid(providers, card));
    column->addWidget(card, 1);
    column->addWidget(new ContactSupportFooter(this), 0, Qt::AlignHCenter);
}

BillingSettingsScreenStandIn::BillingSettingsScreenStandIn(AppContext& providers, QWidget* parent)
    : QWidget(parent), _providers(providers) {
    setObjectName(QStringLiteral("BillingSettingsScreen"));
    QVBoxLayout* cards = scrollingPage(this, QStringLiteral("Facturación"));
    // Starts as an empty holder, so the card can be shown before any record has loaded. `_follow`
    // later reaches this layout through `_body->layout()`, so it must be set before the call at
    // the end.
    _body = new QWidget;
    auto* holder = new QVBoxLayout(_body);
    holder->setContentsMargins(0, 0, 0, 0);
    cards->addWidget(new CardFrameStandIn(_body, this, QStringLiteral("payments"), QStringLiteral("Métodos de pago")));
    cards->addStretch();
    connect(&providers.read(billingSettingsProvider), &NotifierBase::changed, this,
            &BillingSettingsScreenStandIn::_follow);
    // The signal only reports later changes, so a record that is already loaded has to be picked
    // up by this direct call.
    _follow();
}

void BillingSettingsScreenStandIn::_follow() {
    BillingSettingsNotifier& billing = _providers.read(billingSettingsProvider);
    const BillingSettingsModel* record = billing.state().value();
    // Without a record nothing is built, and a section that already exists keeps what it last
    // showed.
    if (!record) return;
    // The section is built once and then updated in place; building it again on each change would
    // add a second one to the layout.
    if (_section) {
        _section->setSettings(*record);
        return;
    }
    // Saving may end with this page gone, so the callback holds a guarded pointer and tests it
    // before touching a member. The notifier is captured by reference and must outlive the
    // section.
    QPointer<BillingSettingsScreenStandIn> self(this);
    _section = new BillingPaymentMethodsSection(
        _providers, *record,
        [self, &billing](const BillingSettingsModel& changed) {
            const Result<void> stored = billing.saveSettings(changed);
            if (!self) return;
            // A refused write shows its error and the switch the stored value.
            if (!stored.ok()) BillingGeneralSection::showAutoSaveSnack(self, stored);
            // Runs after a successful save as well as a refused one, so the section ends up on the
            // notifier's value and not on what the user just clicked.
            if (const BillingSettingsModel* now = billing.state().value()) self->_section->setSettings(*now);
        },
        _body);
    _body->layout()->addWidget(_section);
}

// Both sections are created without a parent and handed to their card frames. The page keeps no
// pointer to them and passes on only the providers.
CashSettingsScreenStandIn::CashSettingsScreenStandIn(AppContext& providers, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CashSettingsScreen"));
    QVBoxLayout* cards = scrollingPage(this, QStringLiteral("Caja"));
    cards->addWidget(new CardFrameStandIn(new CashGeneralSection(providers), this, QStringLiteral("point_of_sale"),
                                          QStringLiteral("Opciones generales")));
    cards->addWidget(new CardFrameStandIn(new CashExtraFeaturesSection(providers), this, QStringLiteral("auto_awesome"),
                                          QStringLiteral("Funciones adicionales")));
    cards->addStretch();
}
