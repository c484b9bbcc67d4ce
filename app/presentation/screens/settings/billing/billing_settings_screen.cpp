/*
 * Follows the billing settings notifier and shows a progress page, an error or the cards,
 * depending on its state. _follow is the centre: the first loaded record builds the cards, later
 * records are passed to the existing sections, and loading or an error drops the cards. Sections
 * save through the same notifier, so a save can come back into _follow while the section's handler
 * is still running. The accordion belongs to the page and not to the cards, so it is there before
 * they are built and after they are dropped.
 */
#include "presentation/screens/settings/billing/billing_settings_screen.h"

#include "core/design/app_theme.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/settings/billing/billing_general_section.h"
#include "presentation/screens/settings/billing/billing_payment_methods_section.h"
#include "presentation/screens/settings/printers/billing_printer_section.h"
#include "presentation/screens/settings/settings_cards.h"
#include "presentation/screens/settings/settings_page_header.h"
#include "presentation/utils/animation_speed.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/async_state_view.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/common/card_lines.h"
#include "presentation/widgets/common/text_style.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <memory>

namespace {

// A centred widget on a page of its own.
QWidget* centred(QWidget* parent, QWidget* inner) {
    auto* page = new QWidget(parent);
    auto* box = new QVBoxLayout(page);
    box->addWidget(inner, 0, Qt::AlignCenter);
    return page;
}

}  // namespace

// The accordion has three places, one for each value of Card. _body is made before the first
// _follow, which already needs it to show a face.
BillingSettingsScreen::BillingSettingsScreen(SettingsPagesDeps deps, std::optional<QString> section, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)), _section(std::move(section)), _accordion(new CardAccordion(3, this)) {
    setObjectName(QStringLiteral("BillingSettingsScreen"));
    auto* busy = new BusyIndicator(36, this);
    busy->setObjectName(QStringLiteral("billingSettingsLoading"));
    _message = wrappedText(QString(), 15, 500, AppTone::error, this, "billingSettingsMessage");
    _message->setAlignment(Qt::AlignCenter);
    _body = new AsyncStateView(
        {.loading = centred(this, busy), .error = centred(this, _message), .errorText = _message}, this);
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(_body);
    // Only the first showing's section counts.
    if (!_sectionHandled) {
        if (_section == QStringLiteral("payment")) {
            // The cards may not exist yet; _buildCards later asks the accordion which card is
            // open. Scrolling has to wait for the page to be shown.
            _accordion->open(payment);
            _scrollPending = true;
        }
        _sectionHandled = true;
    }
    connect(&_deps.billingSettings.get(), &NotifierBase::changed, this, &BillingSettingsScreen::_follow);
    _follow();
}

void BillingSettingsScreen::_follow() {
    const auto& state = _deps.billingSettings.get().state();
    if (state.isLoading()) {
        _dropCards();
        _body->showFace(AsyncStateView::Face::loading);
        return;
    }
    // A state can be neither loading nor failed and still hold no record; it gets a plain message
    // in the normal text colour instead of the error colour.
    if (state.isError() || !state.value()) {
        _dropCards();
        const bool failed = state.isError();
        setTextStyle(_message, 15, 500, failed ? AppTone::error : AppTone::onSurface);
        _body->showError(failed ? QStringLiteral("Error: ") + state.error()
                                : QStringLiteral("No se pudo cargar la configuración"));
        return;
    }
    const BillingSettingsModel& record = *state.value();
    // Only the first record builds the cards. Later ones refresh the sections in place, which
    // keeps the open card and the scroll position while the user changes settings.
    if (!_cards) {
        _buildCards();
        return;
    }
    _generalSection->setSettings(record);
    _printerSection->setSettings(record);
    _paymentSection->setSettings(record);
}

void BillingSettingsScreen::_buildCards() {
    BillingSettingsNotifier& billing = _deps.billingSettings.get();
    // A copy, so all three sections start from the same record whatever happens to the notifier's
    // state meanwhile.
    const BillingSettingsModel record = *billing.state().value();
    _cards = new QWidget(this);
    _cards->setObjectName(QStringLiteral("billingSettingsCards"));
    auto* page = new QVBoxLayout(_cards);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(settingsPageHeader(_cards, QStringLiteral("Configuración de Facturación")));
    QVBoxLayout* column = nullptr;
    _scroll = settingsCardsColumn(_cards, column);
    page->addWidget(_scroll, 1);

    // The callbacks hold the notifier by reference, so it must outlive the sections.
    auto save = [&billing](const BillingSettingsModel& changed) { return billing.saveSettings(changed); };
    _generalSection = new BillingGeneralSection(record, save);
    _printerSection = new BillingPrinterSection(_deps, record, save);
    QPointer<BillingSettingsScreen> self(this);
    _paymentSection =
        new BillingPaymentMethodsSection(_deps, record, [self, &billing](const BillingSettingsModel& changed) {
            const Result<void> stored = billing.saveSettings(changed);
            // The message hangs on the page, because a failed save may have dropped the section
            // that asked for it. The page itself may also be gone, hence the QPointer. Success
            // shows no message here.
            if (self && !stored.ok()) BillingGeneralSection::showAutoSaveSnack(self, stored);
        });
    const QColor primary = look::primary(this);
    const AppSemanticColors colors = AppSemanticColorsX::semanticColors();
    const SettingsCardSpec specs[] = {
        {QStringLiteral("billingGeneralCard"), QStringLiteral("settings"), primary,
         QStringLiteral("Opciones generales"), QStringLiteral("Controla el diálogo de cantidad al vender")},
        {QStringLiteral("billingPrinterCard"), QStringLiteral("print"), settings_colors::kIndigo,
         QStringLiteral("Impresora predeterminada"),
         QStringLiteral("Impresión automática, conexión y tamaño de papel")},
        {QStringLiteral("billingPaymentCard"), QStringLiteral("credit_card"), colors.warning,
         QStringLiteral("Métodos de pago"), QStringLiteral("Activa o desactiva efectivo, tarjeta, transferencia...")},
    };
    // Specs and bodies must keep the order of the Card enum: the loop index is both the accordion
    // place and the position in _cardOf, so card(payment) reads entry 2.
    QWidget* bodies[] = {_generalSection, _printerSection, _paymentSection};
    for (int i = 0; i < 3; ++i) {
        _cardOf[std::size_t(i)] = new ExpandableSettingsCard(specs[i], bodies[i], _accordion->isOpen(i));
        _accordion->attach(i, _cardOf[std::size_t(i)]);
        column->addWidget(_cardOf[std::size_t(i)]);
    }
    auto* design =
        new SimpleSettingsCard(QStringLiteral("billingDesignCard"), QStringLiteral("Edita vista A4 / Ticket"));
    connect(design, &QAbstractButton::clicked, this,
            [this] { _deps.openPrintDesign(this, QStringLiteral("billing")); });
    column->addWidget(design);
    column->addStretch();
    _body->replaceData(_cards);
    _body->showData(false);
}

// Takes the cards off the page and forgets every pointer into them. A null _cards makes _follow
// build afresh at the next record, and makes card() answer null until then.
void BillingSettingsScreen::_dropCards() {
    if (!_cards) return;
    // The section whose store brought us here is still on the stack.
    _body->replaceData(nullptr);
    _cards->hide();
    // Deleting at once would destroy that section in the middle of its own save handler.
    _cards->deleteLater();
    _cards = nullptr;
    _scroll = nullptr;
    _cardOf = {};
    _generalSection = nullptr;
    _printerSection = nullptr;
    _paymentSection = nullptr;
}

void BillingSettingsScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // _scrollPending stays set until _scrollToPayment runs, so two quick showings may queue two
    // timers; the second finds the flag cleared and does nothing.
    if (!_scrollPending) return;
    // After the first frame, and only for the first showing.
    QTimer::singleShot(0, this, &BillingSettingsScreen::_scrollToPayment);
}

void BillingSettingsScreen::_scrollToPayment() {
    if (!_scrollPending) return;
    // Cleared before the checks below, so a page still loading at this moment gives up the scroll
    // for good.
    _scrollPending = false;
    ExpandableSettingsCard* target = card(payment);
    if (!target || !_scroll) return;  // not on screen: it stays open, unscrolled
    QScrollBar* bar = _scroll->verticalScrollBar();
    QPointer<ExpandableSettingsCard> card(target);
    auto run = [bar, card, body = _scroll->widget()] {
        if (!card) return;
        // The card's top within the scrolled body, limited to what the bar can reach: with the
        // card at 900 and a maximum of 620 the target is 620. Computed inside the lambda, since
        // positions may change while it waits for the range.
        const int to = std::min(card->mapTo(body, QPoint()).y(), bar->maximum());
        const int duration = AnimationSpeed::scaled(300);
        // A scaled duration of zero means no animation, so the bar jumps to its target.
        if (duration == 0) {
            bar->setValue(to);
            return;
        }
        // The bar is the parent, so an animation still running goes away with the cards; otherwise
        // it deletes itself when it stops.
        auto* scrolling = new QVariantAnimation(bar);
        scrolling->setStartValue(bar->value());
        scrolling->setEndValue(to);
        scrolling->setDuration(duration);
        scrolling->setEasingCurve(QEasingCurve::InOutCubic);
        QObject::connect(scrolling, &QVariantAnimation::valueChanged, bar,
                         [bar](const QVariant& v) { bar->setValue(v.toInt()); });
        scrolling->start(QAbstractAnimation::DeleteWhenStopped);
    };
    if (bar->maximum() > 0) {
        run();
        return;
    }
    // The scrolling range comes with the cards' final sizes, a moment later.
    auto waiting = std::make_shared<QMetaObject::Connection>();
    *waiting = connect(bar, &QScrollBar::rangeChanged, this, [waiting, run](int, int maximum) {
        // A range that is still empty leaves the handler waiting; the first one with room to
        // scroll ends the wait, so later resizes do not pull the user back to the payment card.
        if (maximum <= 0) return;
        QObject::disconnect(*waiting);
        run();
    });
}

#include "moc_billing_settings_screen.cpp"
