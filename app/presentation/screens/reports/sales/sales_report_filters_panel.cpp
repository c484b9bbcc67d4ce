/*
 * Lets the user choose dates and metrics for the custom sales report, then prints it or sends it
 * by e-mail. The filters notifier holds the choices: controls write to it, and its change signal
 * brings the new state back through refresh, so the cards don't keep a truth of their own. The
 * closing settings decide whether the content, a loading block or an error is shown. Both jobs are
 * coroutines that mark the panel busy, read the lines, build the output and clear the mark; while
 * either runs, both buttons are disabled. Since the panel can be destroyed during any wait, they
 * hold a guarded pointer to it and their own copy of the dependencies.
 */
#include "presentation/screens/reports/sales/sales_report_filters_panel.h"

#include "core/app_error.h"
#include "core/clock.h"
#include "core/delay.h"
#include "core/design/app_theme.h"
#include "core/design/theme_controller.h"
#include "core/files/private_temp_folder.h"
#include "core/format/date_patterns.h"
#include "core/log_sink.h"
#include "core/providers/time_providers.h"
#include "infrastructure/services/email/email_service.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/reports/custom_report_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/reports/inventory/pdf/generic_report_pdf.h"
#include "presentation/screens/reports/panels/compact_date_range_row.h"
#include "presentation/screens/reports/panels/filter_section_label.h"
#include "presentation/screens/reports/panels/report_action_buttons.h"
#include "presentation/screens/reports/panels/report_panel_shell.h"
#include "presentation/screens/reports/panels/report_result_states.h"
#include "presentation/screens/reports/panels/selectable_choice_card.h"
#include "presentation/screens/reports/sales/custom_report_printer_helper.h"
#include "presentation/screens/reports/sales/pdf_generator_service.h"
#include "presentation/screens/reports/sales/send_report_dialog.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/async_state_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <chrono>

using namespace std::chrono_literals;
using report_buttons::ActionBarButton;

namespace {

// The attachment is written under this same name at each sending.
const QString kEmailFile = QStringLiteral("reporte_ventas_temp.pdf");

// A missing day becomes empty text, so callers need no check of their own.
QString dayText(const std::optional<QDate>& day) { return day ? day->toString(DatePatterns::kDay) : QString(); }

// The filters keep plain days but the date row takes date-times, hence the conversion to the start
// of the day.
std::optional<QDateTime> atMidnight(const std::optional<QDate>& day) {
    if (!day) return std::nullopt;
    return QDateTime(*day, QTime(0, 0));
}

}  // namespace

// The content has to be built before the signals are connected, because both handlers use widgets
// created here.
SalesReportFiltersPanel::SalesReportFiltersPanel(const ReportsScreenDeps& deps, QWidget* parent)
    : QWidget(parent), _deps(deps) {
    setObjectName(QStringLiteral("salesReportFiltersPanel"));
    auto* loading = new QWidget;
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addStretch(1);
    loadingLayout->addWidget(reportLoadingBlock());
    loadingLayout->addStretch(1);
    _settingsError = reportErrorText(QString());
    _settingsError->setAlignment(Qt::AlignCenter);
    _pages = new AsyncStateView({.loading = loading, .errorText = _settingsError, .data = buildContent()}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_pages);

    ClosingSettingsNotifier& closing = deps.closingSettings.get();
    connect(&closing, &NotifierBase::changed, this, &SalesReportFiltersPanel::showSettings);
    connect(&deps.customReportFilters.get(), &NotifierBase::changed, this, &SalesReportFiltersPanel::refresh);
    // The signals only report later changes, so the present state of settings and filters is
    // applied once by hand.
    showSettings();
    refresh();
}

// Creates the date row, the metric cards and the two action buttons. The callbacks keep a
// reference to the filters notifier, which must therefore outlive these widgets.
QWidget* SalesReportFiltersPanel::buildContent() {
    CustomReportFiltersNotifier& filters = _deps.customReportFilters.get();
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(new FilterSectionLabel(QStringLiteral("Rango de Fechas:")));
    // The row starts without dates; the first refresh fills them in from the filters.
    _dates = new CompactDateRangeRow(
        std::nullopt, std::nullopt, [&filters](const QDateTime& day) { filters.setFromDate(day); },
        [&filters](const QDateTime& day) { filters.setToDate(day); }, &_deps.clock.get());
    layout->addWidget(_dates);
    layout->addSpacing(8);
    layout->addWidget(new FilterSectionLabel(QStringLiteral("Contenido del Reporte:")));

    // Ties a card to the flag it shows and the method that changes it, by member pointers, so one
    // loop can build them all.
    struct Metric {
        const char* label;
        const char* icon;
        bool CustomReportFilters::*shown;
        void (CustomReportFiltersNotifier::*toggle)(bool);
    };
    // The order must match the list of flags in refresh, which pairs them with the cards by
    // position. The table is static because the click callbacks keep pointers into it.
    static const Metric metrics[] = {
        {"Ventas Totales", "attach_money", &CustomReportFilters::showTotalSales,
         &CustomReportFiltersNotifier::toggleTotalSales},
        {"Total Facturas", "receipt_long", &CustomReportFilters::showTotalInvoices,
         &CustomReportFiltersNotifier::toggleTotalInvoices},
        {"Métodos Pago", "credit_card", &CustomReportFilters::showPaymentMethods,
         &CustomReportFiltersNotifier::togglePaymentMethods},
        {"Sobrantes", "trending_up", &CustomReportFilters::showOverage, &CustomReportFiltersNotifier::toggleOverage},
        {"Faltantes", "trending_down", &CustomReportFilters::showShortage,
         &CustomReportFiltersNotifier::toggleShortage},
    };
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    int i = 0;
    for (const Metric& metric : metrics) {
        const Metric* m = &metric;
        auto* card = new SelectableChoiceCard(
            QString::fromUtf8(m->label), QString::fromLatin1(m->icon), filters.state().*(m->shown),
            [&filters, m] { (filters.*(m->toggle))(!(filters.state().*(m->shown))); });
        card->setObjectName(QStringLiteral("customReportMetric%1").arg(i));
        // Three cards to a row: the card with index 4 goes to row 1, column 1, so five cards fill
        // a row of three and a row of two.
        grid->addWidget(card, i / 3, i % 3);
        _cards.push_back(card);
        ++i;
    }
    // Equal stretch keeps the columns level even though the second row has an empty place.
    for (int column = 0; column < 3; ++column) grid->setColumnStretch(column, 1);
    layout->addLayout(grid);
    layout->addStretch(1);

    auto* bar = new QWidget;
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->setSpacing(12);
    // The button actions capture this guarded pointer and not the panel itself, so an action
    // started after the panel is gone does nothing.
    const QPointer<SalesReportFiltersPanel> self(this);
    _email = new ActionBarButton(
        QStringLiteral("CORREO"), QStringLiteral("email"), false,
        [self]() -> QCoro::Task<void> {
            if (!self) co_return;
            QCoro::Task<void> job = self->_handleEmailClick();
            co_await std::move(job);
        },
        bar);
    _email->setObjectName(QStringLiteral("customReportEmailButton"));
    _print = new ActionBarButton(
        QStringLiteral("IMPRIMIR"), QStringLiteral("print"), true,
        [self]() -> QCoro::Task<void> {
            if (!self) co_return;
            QCoro::Task<void> job = self->_handlePrint();
            co_await std::move(job);
        },
        bar);
    _print->setObjectName(QStringLiteral("customReportPrintButton"));
    for (ActionBarButton* button : {_email, _print}) {
        button->setFixedHeight(ReportActionButtons::kHeight);
        barLayout->addWidget(button, 1);
    }
    return new ReportPanelShell(QStringLiteral("Reporte Personalizado"),
                                QStringLiteral("Selecciona las métricas a incluir en el PDF."), content, bar);
}

// Passes the settings state to the page switcher and shows the content when follow answers true.
void SalesReportFiltersPanel::showSettings() {
    const auto& state = _deps.closingSettings.get().state();
    if (_pages->follow(state, QStringLiteral("Error: "))) _pages->showData(false);
}

// The one condition for starting a job: both dates chosen and neither job running. It serves the
// buttons' enabled state and is checked again at the start of each handler.
bool SalesReportFiltersPanel::idleWithDates() const {
    const CustomReportFilters& filters = _deps.customReportFilters.get().state();
    return filters.fromDate && filters.toDate && !_printing && !_sending;
}

// Brings every control into line with the filters and the two busy flags. The flags have no
// signal, so whoever changes one has to call this afterwards.
void SalesReportFiltersPanel::refresh() {
    const CustomReportFilters& filters = _deps.customReportFilters.get().state();
    _dates->setDates(atMidnight(filters.fromDate), atMidnight(filters.toDate));
    // Same order as the metrics table in buildContent.
    const bool shown[] = {filters.showTotalSales, filters.showTotalInvoices, filters.showPaymentMethods,
                          filters.showOverage, filters.showShortage};
    for (std::size_t i = 0; i < _cards.size(); ++i) _cards[i]->setSelected(shown[i]);
    const bool ready = idleWithDates();
    _email->setEnabled(ready);
    _print->setEnabled(ready);
    _email->setBusy(_sending);
    _print->setBusy(_printing);
}

// Copies just the fields the report uses; the others keep the model's defaults. If the settings
// have no value yet, the result is a default model. The e-mail variant is A4 whatever paper the
// shop prints on, and carries no printer address.
ClosingPreviewModel SalesReportFiltersPanel::settingsCopy(bool forEmail) const {
    ClosingPreviewModel copy;
    if (const ClosingPreviewModel* stored = _deps.closingSettings.get().state().value()) {
        copy.paperSize = stored->paperSize;
        copy.printerName = stored->printerName;
        copy.printerMacAddress = stored->printerMacAddress;
        copy.businessName = stored->businessName;
        copy.address = stored->address;
        copy.phone = stored->phone;
    }
    if (forEmail) {
        copy.paperSize = QStringLiteral("A4");
        copy.printerMacAddress = std::nullopt;
    }
    return copy;
}

// Shows a message for four seconds. An icon is set only when one is named, tinted with the
// foreground colour that belongs to the kind of message and the theme in force.
void SalesReportFiltersPanel::tell(const QString& text, ToastKind kind, const QString& icon) {
    ToastOptions options;
    options.kind = kind;
    options.duration = 4s;
    if (!icon.isEmpty())
        options.icon = AppIcons::icon(icon, Toast::foregroundFor(options.kind, ThemeController::inForce()));
    Toast::showMessage(this, text, options);
}

// Runs one print job. An error from reading the lines or building the PDF is caught and shown
// here; the success path shows no message of its own.
QCoro::Task<void> SalesReportFiltersPanel::_handlePrint() {
    if (!idleWithDates()) co_return;
    const QPointer<SalesReportFiltersPanel> self(this);
    // A copy in the coroutine, because the member is gone if the panel is destroyed during a wait.
    const ReportsScreenDeps deps = _deps;
    // Set before the first wait, so a second click meanwhile fails the check above.
    _printing = true;
    refresh();
    // Returns to the event loop for a moment so that the busy button can be painted before the
    // work begins.
    co_await delay(deps.timers.get(), 100ms);
    QString failure;
    try {
        QCoro::Task<CustomReportEntries> reading = deps.readCustomReport();
        CustomReportEntries data = co_await std::move(reading);
        const CustomReportFilters filters = deps.customReportFilters.get().state();
        const QString family = reportFontFamily();
        // With the panel gone there is no widget to print for, and its settings can't be read, so
        // the job ends quietly.
        if (self) {
            QCoro::Task<CustomReportPrintOutcome> printed = CustomReportPrinterHelper::printReport(
                self.data(), std::move(data), dayText(filters.toDate), family, self->settingsCopy(false),
                dayText(filters.fromDate), deps.printOutputs());
            co_await std::move(printed);
        }
    } catch (const std::exception& error) {
        failure = exceptionMessage(error);
    } catch (...) {
        failure = QStringLiteral("error desconocido");
    }
    // The failure is logged even when the panel no longer exists; only the message needs it alive.
    if (!failure.isEmpty()) {
        LogSink::log(QStringLiteral("❌ Error al imprimir: ") + failure);
        if (self) self->tell(QStringLiteral("Error: ") + failure, ToastKind::error);
    }
    if (!self) co_return;
    // Reached after success and failure alike, otherwise the buttons would stay disabled.
    self->_printing = false;
    self->refresh();
}

// Checks that the shop has an address, asks the user, and only then starts sending. The busy flag
// isn't set while the question is open.
QCoro::Task<void> SalesReportFiltersPanel::_handleEmailClick() {
    if (!idleWithDates()) co_return;
    const QPointer<SalesReportFiltersPanel> self(this);
    const GeneralSettingsModel* general = _deps.generalSettings.get().state().value();
    // Settings not yet loaded and a missing address both become empty text and lead to the same
    // warning. An address of blanks counts as empty too.
    const QString address = general ? general->businessEmail.value_or(QString()) : QString();
    if (address.trimmed().isEmpty()) {
        tell(QStringLiteral("No hay un correo registrado en Configuración General"), ToastKind::warning);
        co_return;
    }
    QCoro::Task<bool> asked = SendReportDialog::ask(this, address);
    const bool send = co_await std::move(asked);
    // The panel may have been closed while the dialog was open, so it is checked before its
    // settings are copied.
    if (!send || !self) co_return;
    QCoro::Task<void> sending = self->_processAndSendEmail(self->settingsCopy(true), address);
    co_await std::move(sending);
}

// Takes settings and address by value so they last through the waits. Unlike printing, it doesn't
// stop when the panel disappears: the mail is still sent, only without a message.
QCoro::Task<void> SalesReportFiltersPanel::_processAndSendEmail(ClosingPreviewModel settings, QString address) {
    const QPointer<SalesReportFiltersPanel> self(this);
    const ReportsScreenDeps deps = _deps;
    _sending = true;
    refresh();
    QString failure;
    try {
        QCoro::Task<CustomReportEntries> reading = deps.readCustomReport();
        const CustomReportEntries data = co_await std::move(reading);
        const CustomReportFilters filters = deps.customReportFilters.get().state();
        const QString start = dayText(filters.fromDate);
        const QString end = dayText(filters.toDate);
        // Set here as well as in settingsCopy, so the attachment is A4 whatever settings a caller
        // hands in.
        settings.paperSize = QStringLiteral("A4");
        settings.printerMacAddress = std::nullopt;
        const QByteArray bytes =
            PdfGeneratorService::generate(data, end, reportFontFamily(), settings, start, deps.clock.get().now())
                .toPdf();
        // The shop's figures stay private: the program's own folder, a
        // planted link replaced, never followed.
        const QString path = PrivateTempFolder::write(kEmailFile, bytes);
        // The file has to be written before this call, which receives its path and not the bytes.
        QCoro::Task<void> sent = EmailService::sendCustomReportEmail(path, settings.businessName,
                                                                     start + QStringLiteral(" - ") + end, address);
        co_await std::move(sent);
    } catch (const std::exception& error) {
        // The mail service words its own errors for the user, where printing uses the plain
        // exception text.
        failure = EmailService::failureReason(error);
    } catch (...) {
        failure = QStringLiteral("error desconocido");
    }
    if (!self) co_return;
    // An empty failure text is the sign of success, so each catch branch has to leave some text in
    // it.
    if (failure.isEmpty())
        self->tell(QStringLiteral("Reporte enviado exitosamente"), ToastKind::success, QStringLiteral("check_circle"));
    else
        self->tell(QStringLiteral("Error al enviar correo: ") + failure, ToastKind::error);
    // Cleared after either result, and refresh then makes both buttons usable again if the dates
    // are still set.
    self->_sending = false;
    self->refresh();
}

#include "moc_sales_report_filters_panel.cpp"
