/*
 * Shows the cash settings page as a header above a view that switches between loading, error and
 * cards, driven by the closing settings. The cards are built when a record first arrives and kept
 * through later changes, so the controls the user is working with are not replaced. When the
 * record goes away they are dropped, and the next one builds them anew. The accordion belongs to
 * the screen and not to the cards, so it outlives them.
 */
#include "presentation/screens/settings/cash/cash_settings_screen.h"

#include "core/design/app_theme.h"
#include "core/providers/app_context.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/settings/cash/cash_extra_features_section.h"
#include "presentation/screens/settings/cash/cash_general_section.h"
#include "presentation/screens/settings/printers/cash_printer_section.h"
#include "presentation/screens/settings/settings_cards.h"
#include "presentation/screens/settings/settings_page_header.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/async_state_view.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/common/card_lines.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

// The accordion gets three places, one for each expandable card; the design card is a plain button
// and takes none.
CashSettingsScreen::CashSettingsScreen(SettingsPagesDeps deps, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)), _accordion(new CardAccordion(3, this)) {
    setObjectName(QStringLiteral("CashSettingsScreen"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(settingsPageHeader(this, QStringLiteral("Configuración de Caja")));
    auto* loading = new QWidget(this);
    auto* busyBox = new QVBoxLayout(loading);
    auto* busy = new BusyIndicator(36, loading);
    busy->setObjectName(QStringLiteral("cashSettingsLoading"));
    busyBox->addWidget(busy, 0, Qt::AlignCenter);
    auto* errorPage = new QWidget(this);
    auto* errorBox = new QVBoxLayout(errorPage);
    QLabel* error = wrappedText(QString(), 15, 500, AppTone::error, errorPage, "cashSettingsError");
    error->setAlignment(Qt::AlignCenter);
    errorBox->addWidget(error, 0, Qt::AlignCenter);
    _body = new AsyncStateView({.loading = loading, .error = errorPage, .errorText = error}, this);
    page->addWidget(_body, 1);
    connect(&_deps.closingSettings.get(), &NotifierBase::changed, this, &CashSettingsScreen::_follow);
    // Called once by hand, since settings that are already loaded would send no signal.
    _follow();
}

// `follow` updates the view for the state and returns the record to show, or null when the cards
// must go.
void CashSettingsScreen::_follow() {
    const auto& state = _deps.closingSettings.get().state();
    const ClosingPreviewModel* record = _body->follow(state, QStringLiteral("Error al cargar configuración:\n"));
    if (!record) {
        _dropCards();
        return;
    }
    // On later changes only the printer section is handed the new record. The other two sections
    // listen to their notifiers themselves and rebuild on their own.
    if (!_cards)
        _buildCards();
    else
        _printerSection->setSettings(*record);
}

// Needs a loaded closing record, which it reads without a test; `_follow` calls it only when it
// has one and no cards exist.
void CashSettingsScreen::_buildCards() {
    ClosingSettingsNotifier& closing = _deps.closingSettings.get();
    _cards = new QWidget(this);
    _cards->setObjectName(QStringLiteral("cashSettingsCards"));
    auto* holder = new QVBoxLayout(_cards);
    holder->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* column = nullptr;
    // The helper sets `column` through its reference parameter, so it is null before this line and
    // the cards can be added only after it.
    holder->addWidget(settingsCardsColumn(_cards, column));

    _printerSection =
        new CashPrinterSection(_deps, *closing.state().value(),
                               [&closing](const ClosingPreviewModel& changed) { return closing.save(changed); });
    const AppSemanticColors colors = AppSemanticColorsX::semanticColors();
    const SettingsCardSpec specs[] = {
        {QStringLiteral("cashGeneralCard"), QStringLiteral("settings"), colors.success,
         QStringLiteral("Opciones generales"), QStringLiteral("Controla la apertura, cierres y comportamiento")},
        {QStringLiteral("cashExtraCard"), QStringLiteral("auto_awesome"), colors.warning,
         QStringLiteral("Funciones adicionales"),
         QStringLiteral("Gasto personal y facturas acumuladas para el resumen mensual")},
        {QStringLiteral("cashPrinterCard"), QStringLiteral("print"), settings_colors::kIndigo,
         QStringLiteral("Configuración de impresión"), QStringLiteral("Selecciona la impresora para reportes de caja")},
    };
    // The order matters: index i picks the spec, the body, the accordion place and the entry in
    // `_cardOf`. For example, 2 joins "cashPrinterCard" with `_printerSection`. A card moved in
    // one array has to move in the other.
    QWidget* bodies[] = {new CashGeneralSection(_deps), new CashExtraFeaturesSection(_deps), _printerSection};
    for (int i = 0; i < 3; ++i) {
        // The open state is read from the accordion, so cards built again after a drop start as it
        // remembers them.
        _cardOf[std::size_t(i)] = new ExpandableSettingsCard(specs[i], bodies[i], _accordion->isOpen(i));
        _accordion->attach(i, _cardOf[std::size_t(i)]);
        column->addWidget(_cardOf[std::size_t(i)]);
    }
    auto* design = new SimpleSettingsCard(QStringLiteral("cashDesignCard"),
                                          QStringLiteral("Edita el formato visual de los reportes"));
    connect(design, &QAbstractButton::clicked, this,
            [this] { _deps.openPrintDesign(this, QStringLiteral("closing")); });
    column->addWidget(design);
    column->addStretch();
    _body->replaceData(_cards);
    _body->showData(false);
}

// Does nothing without cards, so repeated loading or error states are harmless. The view lets go
// of the widget before it is set to be deleted.
void CashSettingsScreen::_dropCards() {
    if (!_cards) return;
    _body->replaceData(nullptr);
    _cards->hide();
    _cards->deleteLater();
    // A null `_cards` is what makes `_follow` build again. The card pointers and `_printerSection`
    // refer to widgets inside the deleted one, so they are cleared with it.
    _cards = nullptr;
    _cardOf = {};
    _printerSection = nullptr;
}

#include "moc_cash_settings_screen.cpp"
