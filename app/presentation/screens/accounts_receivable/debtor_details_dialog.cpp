/*
 * Shows one debtor's pending invoices and payment history on two tabs, and prints the receipt of a
 * past payment again. The invoice cards come from the ledger held in memory, while the history is
 * read asynchronously through the receivables notifier. A change of that notifier rebuilds the
 * cards and the total, and reads the history again if its tab is open. `loadHistory` stores the
 * outcome in `_history`, `showHistory` turns it into rows, and a row's button passes its index to
 * `reprint`. Both coroutines guard against the dialog being destroyed while they wait.
 */
#include "presentation/screens/accounts_receivable/debtor_details_dialog.h"

#include "core/app_error.h"
#include "core/design/app_tone.h"
#include "core/format/date_patterns.h"
#include "core/format/format_helper.h"
#include "core/format/locale_format.h"
#include "core/format/money.h"
#include "core/log_sink.h"
#include "domain/models/app_currency.h"
#include "domain/receivables/debt_payment_rules.h"
#include "presentation/overlays/dialog_close_button.h"
#include "presentation/overlays/dialog_layer.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/receivables/receivables_providers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/accounts_receivable/widgets/debtor_grid_view.h"
#include "presentation/screens/accounts_receivable/widgets/expandable_invoice_card.h"
#include "presentation/screens/settings/printing/helpers/payment_pdf/payment_receipt_printer.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/common/status_chip.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <map>
#include <set>
#include <stdexcept>

namespace {

const QString kColon = QStringLiteral("₡");
// The constructor inserts the history pages at these positions, so their order there has to match.
enum HistoryPage { historyLoading, historyError, historyEmpty, historyList };

QScrollArea* scrolling(QWidget* inner, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    // The content takes the width of the area; with the horizontal bar switched off, only the
    // height scrolls.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The area takes ownership of `inner`, which is why callers can create it without a parent.
    area->setWidget(inner);
    area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    inner->setStyleSheet(QStringLiteral("background: transparent;"));
    return area;
}

// The icon is optional: a null pixmap adds no label, so the text is centred alone.
QWidget* centredText(const QString& text, AppTone tone, const char* name, QWidget* parent, const QPixmap& icon = {}) {
    auto* page = new QWidget(parent);
    page->setObjectName(QLatin1String(name));
    auto* column = new QVBoxLayout(page);
    column->addStretch();
    if (!icon.isNull()) {
        auto* picture = new QLabel(page);
        picture->setPixmap(icon);
        picture->setAlignment(Qt::AlignCenter);
        column->addWidget(picture);
    }
    auto* label = new QLabel(text, page);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    setAppTone(label, tone);
    label->setStyleSheet(QStringLiteral("font-size: 15px;"));
    column->addWidget(label);
    column->addStretch();
    return page;
}

void clear(QVBoxLayout* column) {
    // `takeAt` hands the layout item to the caller, so it is deleted here, stretches included. Its
    // widget goes through `deleteLater`, which keeps it alive until control returns to the event
    // loop, in case the rebuild began in one of the widget's own handlers.
    while (column->count() > 0) {
        QLayoutItem* item = column->takeAt(0);
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
}

}  // namespace

DebtorDetailsDialog::DebtorDetailsDialog(const AccountsReceivableScreenDeps& deps, qint64 customerId,
                                         QString displayName, double amount, QWidget* parent)
    : SurfacePanel(20, parent),
      _deps(deps),
      _customerId(customerId),
      _displayName(std::move(displayName)),
      _amount(amount) {
    setObjectName(QStringLiteral("DebtorDetailsDialog"));
    setShadow(Shadow::elevated);
    setMaximumSize(600, 700);
    setMinimumWidth(420);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(12);

    const QColor primary = look::primary(this);
    const QColor error = look::error(this);
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    auto* avatar = new QLabel(DebtorGridView::initialOf(_displayName), this);
    avatar->setObjectName(QStringLiteral("debtorAvatar"));
    // A fixed square of 48 with a corner radius of 24 gives a circle.
    avatar->setFixedSize(48, 48);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 24px; font-size: 20px; "
                                         "font-weight: 700;")
                              .arg(look::withOpacity(primary, 0.12).name(QColor::HexArgb), primary.name()));
    header->addWidget(avatar);
    auto* who = new QVBoxLayout;
    who->setSpacing(4);
    auto* name = new QLabel(this);
    name->setObjectName(QStringLiteral("debtorName"));
    name->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700;"));
    // A long name is cut with an ellipsis at 400 pixels so that it does not stretch the header;
    // the tooltip keeps it whole.
    name->setText(QFontMetrics(name->font()).elidedText(_displayName, Qt::ElideRight, 400));
    name->setToolTip(_displayName);
    who->addWidget(name);
    _total = new QLabel(QStringLiteral("Deuda Total: ") + FormatHelper::plainAmount(_amount, kColon), this);
    _total->setObjectName(QStringLiteral("debtorTotal"));
    setChipLook(_total, {.ink = error, .fill = look::withOpacity(error, 0.12)});
    who->addWidget(_total, 0, Qt::AlignLeft);
    header->addLayout(who, 1);
    QToolButton* close = dialogCloseButton(this, QStringLiteral("debtorClose"), look::onSurface(this), 20);
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);

    auto* tabs = new QHBoxLayout;
    auto tab = [&](const char* objectName, const QString& label, int index) {
        auto* button = new QPushButton(label, this);
        button->setObjectName(QLatin1String(objectName));
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumHeight(38);
        // The index is captured by value, since the click comes after this helper has returned.
        connect(button, &QPushButton::clicked, this, [this, index] { selectTab(index); });
        tabs->addWidget(button, 1);
        return button;
    };
    _pendingTab = tab("debtorPendingTab", QStringLiteral("Facturas Pendientes"), 0);
    _historyTab = tab("debtorHistoryTab", QStringLiteral("Historial de Abonos"), 1);
    column->addLayout(tabs);

    _pages = new QStackedWidget(this);
    // Page 0 is the text for no invoices and page 1 the scrolled list. `rebuildPending` relies on
    // these numbers, and on this stack being the first widget of `_pages`.
    auto* pendingPage = new QStackedWidget(_pages);
    pendingPage->setObjectName(QStringLiteral("debtorPendingPages"));
    pendingPage->addWidget(
        centredText(QStringLiteral("No hay facturas pendientes."), AppTone::muted, "debtorNoPending", pendingPage));
    // Created without a parent because the scroll area below takes it over.
    _pendingList = new QWidget;
    _pendingColumn = new QVBoxLayout(_pendingList);
    _pendingColumn->setContentsMargins(0, 0, 6, 0);
    _pendingColumn->setSpacing(12);
    pendingPage->addWidget(scrolling(_pendingList, pendingPage));
    _pages->addWidget(pendingPage);

    _historyPages = new QStackedWidget(_pages);
    auto* loading = new QWidget(_historyPages);
    loading->setObjectName(QStringLiteral("debtorHistoryLoading"));
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addStretch();
    loadingColumn->addWidget(new BusyIndicator(32, loading), 0, Qt::AlignCenter);
    loadingColumn->addStretch();
    _historyPages->insertWidget(historyLoading, loading);
    _historyPages->insertWidget(historyError, centredText(QStringLiteral("Error al cargar historial"), AppTone::error,
                                                          "debtorHistoryError", _historyPages));
    _historyPages->insertWidget(historyEmpty, centredText(QStringLiteral("Aún no hay abonos registrados."),
                                                          AppTone::muted, "debtorHistoryEmpty", _historyPages,
                                                          AppIcons::pixmap(QStringLiteral("history"), look::muted(this),
                                                                           56, devicePixelRatioF())));
    auto* historyBox = new QWidget;
    _historyColumn = new QVBoxLayout(historyBox);
    _historyColumn->setContentsMargins(0, 0, 6, 0);
    _historyColumn->setSpacing(12);
    _historyPages->insertWidget(historyList, scrolling(historyBox, _historyPages));
    _pages->addWidget(_historyPages);
    column->addWidget(_pages, 1);

    // The cards follow each change at once, but the history is read again only while its tab is
    // open. The dialog as receiver ends the connection when it is destroyed.
    connect(&deps.receivables.get(), &NotifierBase::changed, this, [this] {
        rebuildPending(true);
        if (_tab == 1) loadHistory();
    });
    // Passing false leaves the total at the amount the caller gave; later changes compute it from
    // the ledger.
    rebuildPending(false);
    selectTab(0);
}

void DebtorDetailsDialog::selectTab(int tab) {
    // Anything other than 1 means the pending tab, which keeps `_tab` a valid index of `_pages`.
    _tab = tab == 1 ? 1 : 0;
    _pages->setCurrentIndex(_tab);
    const QColor primary = look::primary(this);
    for (QPushButton* button : {_pendingTab, _historyTab}) {
        // The selected button is the one for which both comparisons agree: with `_tab` 1 the
        // history button gives false == false, and the pending button true == false.
        const bool selected = (button == _pendingTab) == (_tab == 0);
        button->setStyleSheet(selected
                                  ? QStringLiteral("QPushButton { color: %1; background: transparent; border: none; "
                                                   "border-bottom: 3px solid %1; font-weight: 700; font-size: 14px; }")
                                        .arg(primary.name())
                                  : QStringLiteral("QPushButton { color: %1; background: transparent; border: none; "
                                                   "border-bottom: 1px solid %2; font-size: 14px; }")
                                        .arg(look::muted(this).name(), look::border(this).name(QColor::HexArgb)));
    }
    // The history is read at each opening of the tab, because changes that came while it was
    // hidden did not load it.
    if (_tab == 1) loadHistory();
}

std::vector<ExpandableInvoiceCard*> DebtorDetailsDialog::invoiceCards() const {
    std::vector<ExpandableInvoiceCard*> cards;
    // The column ends in a stretch, whose item has no widget. `qobject_cast` returns null for it,
    // so the stretch is skipped like any widget that is not a card. Cards marked `leaving` are on
    // their way out and are not reported either.
    for (int i = 0; i < _pendingColumn->count(); ++i)
        if (auto* card = qobject_cast<ExpandableInvoiceCard*>(_pendingColumn->itemAt(i)->widget()))
            if (!card->property("leaving").toBool()) cards.push_back(card);
    return cards;
}

// Replaces the cards with new ones built from the customer's pending invoices, so that each shows
// the invoice as the ledger now has it. Without a ledger value the list becomes empty, while the
// total stays as it was.
void DebtorDetailsDialog::rebuildPending(bool followBalance) {
    const CreditLedger* ledger = _deps.receivables->state().value();
    const std::vector<InvoiceModel> pending =
        ledger ? DebtorGrouping::pendingOf(ledger->invoices, _customerId) : std::vector<InvoiceModel>{};
    // A card keeps its expanded flag while its invoice stays.
    std::set<qint64> expanded;
    // The flags have to be collected before `clear` takes the old cards out of the column.
    for (ExpandableInvoiceCard* card : invoiceCards())
        if (card->isExpanded()) expanded.insert(card->invoice().id);
    // From here on `invoiceCards` leaves the old cards out, although they exist until their
    // deferred deletion.
    for (ExpandableInvoiceCard* card : invoiceCards()) card->setProperty("leaving", true);
    clear(_pendingColumn);
    for (const InvoiceModel& invoice : pending) {
        auto* card = new ExpandableInvoiceCard(_deps, invoice, _displayName, _pendingList);
        if (expanded.count(invoice.id)) card->setExpanded(true);
        _pendingColumn->addWidget(card);
    }
    // The stretch takes up the spare height, so a few cards stay at the top. The next `clear`
    // removes it together with them.
    _pendingColumn->addStretch();
    // A missing ledger says nothing about the debt, so the last total is kept rather than shown as
    // zero.
    if (ledger && followBalance) {
        // A payment made here lowers the total at once, as it lowers its card.
        qint64 cents = 0;
        // The balances are added in whole cents so that binary fractions do not pile up: 0.1 and
        // 0.2 give 10 + 20 = 30 cents and so 0.3, where adding the doubles gives
        // 0.30000000000000004.
        for (const InvoiceModel& invoice : pending) cents += Money::toCents(invoice.balance);
        _amount = double(cents) / 100.0;
        _total->setText(QStringLiteral("Deuda Total: ") + FormatHelper::plainAmount(_amount, kColon));
    }
    // The pending stack was the first page added in the constructor, which is what makes this cast
    // valid.
    auto* pages = static_cast<QStackedWidget*>(_pages->widget(0));
    pages->setCurrentIndex(pending.empty() ? 0 : 1);
}

// Runs one read at a time. A call that arrives during a read only leaves a mark and returns, and
// the running call then reads once more, so the rows finally shown come from a read begun after
// the latest request. Three changes during one read lead to one further read, not three.
QCoro::Task<void> DebtorDetailsDialog::loadHistory() {
    if (_historyLoading) {
        _historyAgain = true;
        co_return;
    }
    // The dialog can be destroyed while the read is awaited. This pointer then becomes null, which
    // is the only way to tell before touching a member.
    QPointer<DebtorDetailsDialog> self(this);
    ReceivablesNotifier& receivables = _deps.receivables.get();
    _historyLoading = true;
    // The busy page appears only when there are no rows to show. A later read leaves the present
    // rows in view until the new ones are ready.
    if (!_history) _historyPages->setCurrentIndex(historyLoading);
    do {
        // Cleared before the read and not after it, so that a request made during the wait is not
        // lost.
        _historyAgain = false;
        bool failed = false;
        std::vector<CreditPaymentEntry> rows;
        try {
            auto read = receivables.paymentsOf(_customerId);
            rows = co_await std::move(read);
        } catch (const std::exception& error) {
            // The failure is only noted here and touches no member, because the dialog may already
            // be gone; the check below serves both outcomes.
            failed = true;
            LogSink::debug(QStringLiteral("Error al cargar historial: ") + exceptionMessage(error));
        }
        // This has to precede every use of a member, including the loop's own condition.
        if (!self) co_return;
        // A failed read also drops the rows of an earlier one, so the tab shows the error and not
        // an outdated list.
        if (failed)
            _history.reset();
        else
            _history = std::move(rows);
    } while (_historyAgain);
    // Reset only after the last round, so requests in between join this call and do not start a
    // second read.
    _historyLoading = false;
    showHistory();
}

void DebtorDetailsDialog::showHistory() {
    clear(_historyColumn);
    // An empty optional means the read failed, while an empty list means it worked and found no
    // payments. The two lead to different pages.
    if (!_history) {
        _historyPages->setCurrentIndex(historyError);
        return;
    }
    if (_history->empty()) {
        _historyPages->setCurrentIndex(historyEmpty);
        return;
    }
    const QColor success = look::success(this);
    // The loop counts by index because each row's button needs its position in `_history`.
    for (int index = 0; index < int(_history->size()); ++index) {
        const CreditPaymentModel& row = (*_history)[std::size_t(index)].payment;
        auto* entry = new QFrame;
        entry->setObjectName(QStringLiteral("historyEntry"));
        entry->setStyleSheet(QStringLiteral("#historyEntry { background: %1; border: 1px solid %2; "
                                            "border-radius: 12px; }")
                                 .arg(look::withOpacity(success, 0.07).name(QColor::HexArgb),
                                      look::withOpacity(success, 0.3).name(QColor::HexArgb)));
        auto* rowLayout = new QHBoxLayout(entry);
        rowLayout->setContentsMargins(14, 10, 14, 10);
        auto* left = new QVBoxLayout;
        left->setSpacing(2);
        auto* noteRow = new QHBoxLayout;
        auto* check = new QLabel(entry);
        check->setPixmap(AppIcons::pixmap(QStringLiteral("check_circle"), success, 18, devicePixelRatioF()));
        noteRow->addWidget(check);
        // A missing note and an empty one both give the plain word for a payment.
        auto* note = new QLabel(row.note && !row.note->isEmpty() ? *row.note : QStringLiteral("Abono"), entry);
        note->setObjectName(QStringLiteral("historyNote"));
        note->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 14px; background: transparent;"));
        noteRow->addWidget(note, 1);
        left->addLayout(noteRow);
        auto* target = new QLabel(QStringLiteral("Abono a Factura #%1").arg(row.invoiceId), entry);
        target->setStyleSheet(QStringLiteral("font-size: 13px; background: transparent;"));
        left->addWidget(target);
        auto* when = new QLabel(LocaleFormat::date(row.date, DatePatterns::kDayTime12), entry);
        setAppTone(when, AppTone::muted);
        when->setStyleSheet(QStringLiteral("font-size: 12px; background: transparent;"));
        left->addWidget(when);
        rowLayout->addLayout(left, 1);
        auto* right = new QVBoxLayout;
        auto* amount = new QLabel(QStringLiteral("+ ") + FormatHelper::plainAmount(row.amount, kColon), entry);
        amount->setObjectName(QStringLiteral("historyAmount"));
        setAppTone(amount, AppTone::success);
        amount->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700; background: transparent;"));
        right->addWidget(amount, 0, Qt::AlignRight);
        auto* again = new QPushButton(AppIcons::icon(QStringLiteral("receipt"), look::primary(this)),
                                      QStringLiteral("REIMPRIMIR"), entry);
        again->setObjectName(QStringLiteral("historyReprint"));
        again->setCursor(Qt::PointingHandCursor);
        again->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 1px solid %1; border-radius: 8px; "
                                            "padding: 4px 10px; font-weight: 600; background: transparent; }")
                                 .arg(look::primary(this).name()));
        // The button keeps only the position; `reprint` checks it against the history held at the
        // time of the click.
        connect(again, &QPushButton::clicked, this, [this, index] { reprint(index); });
        right->addWidget(again, 0, Qt::AlignRight);
        rowLayout->addLayout(right);
        _historyColumn->addWidget(entry);
    }
    // Keeps a short history at the top of the area, as with the invoice cards.
    _historyColumn->addStretch();
    _historyPages->setCurrentIndex(historyList);
}

// Prints the receipt of one history row again. Its balances are worked out from the invoice total
// and the payments on record, not taken from the invoice's present balance. Whatever is missing
// for the receipt is thrown and handled at the end, where it becomes a log entry and a toast.
QCoro::Task<void> DebtorDetailsDialog::reprint(int index) {
    QPointer<DebtorDetailsDialog> self(this);
    // The history may have been dropped or become shorter since the button was made, in which case
    // nothing is printed.
    if (!_history || index < 0 || index >= int(_history->size())) co_return;
    const CreditPaymentEntry entry = (*_history)[std::size_t(index)];
    try {
        const PaymentMethodState& methods = _deps.paymentMethods->state();
        // Calling `front` on an empty list is undefined, so this case has to be ruled out before
        // the next statement.
        if (methods.methods.empty()) throw std::runtime_error("no hay métodos de pago");
        QString methodName = methods.methods.front().name;
        // The first method's name stays in use when the payment's own method id has no name.
        if (const std::optional<QString> named = methods.nameOf(entry.payment.methodId)) methodName = *named;
        // Without the invoice's total the balances before and after the payment cannot be worked
        // out, so no receipt is printed.
        if (!entry.invoiceTotal)
            throw std::runtime_error(
                QStringLiteral("la factura #%1 no existe").arg(entry.payment.invoiceId).toStdString());

        // The invoice's payments are all in this customer's history.
        std::vector<DebtPaymentRules::PaidEntry> paid;
        // The history spans all the customer's invoices, so only payments on the same one are
        // kept, the reprinted payment among them. If the rows belong to invoices 7, 9 and 7,
        // reprinting the first collects two entries.
        for (const CreditPaymentEntry& other : *_history)
            if (other.payment.invoiceId == entry.payment.invoiceId)
                paid.push_back({other.payment.id, other.payment.date, other.payment.amount});
        const DebtPaymentRules::ReceiptFigures figures = DebtPaymentRules::receiptFigures(
            *entry.invoiceTotal, paid, {entry.payment.id, entry.payment.date, entry.payment.amount});

        const BillingPreviewModel* design = _deps.billingPreview->state().value();
        const GeneralSettingsModel* general = _deps.generalSettings->state().value();
        // Missing settings and an empty currency code both fall back to CRC.
        const QString code =
            general && !general->currencyCode.isEmpty() ? general->currencyCode : QStringLiteral("CRC");
        PaymentReceipt receipt;
        receipt.context = this;
        receipt.currencySymbol = AppCurrencies::byCode(code).symbol;
        receipt.customerName = _displayName;
        receipt.invoiceId = entry.payment.invoiceId;
        receipt.paymentMethod = methodName;
        // A design that is not available does not stop the reprint; a default one is used in its
        // place.
        receipt.design = design ? *design : BillingPreviewModel{};
        receipt.previousBalance = figures.previousBalance;
        receipt.amountPaid = figures.amountPaid;
        receipt.remainingBalance = figures.remainingBalance;
        receipt.paymentDate = entry.payment.date;
        // The receipt is complete and handed over before the wait, so nothing has to be read from
        // the dialog afterwards.
        auto printing = _deps.paymentReceiptPrinter->print(std::move(receipt));
        co_await std::move(printing);
        // Shown once the awaited print call has finished, and only if the dialog still exists to
        // carry the toast.
        if (self) Toast::showMessage(this, QStringLiteral("Reimprimiendo comprobante..."), ToastKind::info);
    } catch (const std::exception& error) {
        // Both the refusals thrown above and errors from printing end here. The log entry is
        // written even when the dialog is gone, while the toast needs it.
        LogSink::debug(QStringLiteral("Error al reimprimir abono: ") + exceptionMessage(error));
        if (self) Toast::showMessage(this, QStringLiteral("Error al reimprimir."), ToastKind::error);
    }
}

#include "moc_debtor_details_dialog.cpp"
