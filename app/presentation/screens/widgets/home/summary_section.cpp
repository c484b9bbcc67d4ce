/*
 * Builds the dashboard's two figure cards and keeps them in step with the sales, the closure and
 * the general settings. A change in one of the three ends in refresh(), which computes both
 * figures anew from the whole list through summarizeSales, so no running total can drift.
 * AsyncStateView holds the busy, error and cards pages and picks the one that fits the state of
 * the list.
 */
#include "presentation/screens/widgets/home/summary_section.h"

#include "core/design/app_theme.h"
#include "core/design/app_tone.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/utils/currency_format.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/async_state_view.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/common/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A card with a round tinted badge, the caption and the value.
QWidget* summaryCard(const QString& objectName, const QString& caption, const QString& icon, const QColor& color,
                     QLabel*& value, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(objectName);
    // The style is tied to the object name, so the border and background stay on the card and do
    // not spread to the labels inside it. The name must therefore be set on the card.
    card->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 14px; }")
                            .arg(objectName, AppSemanticColorsX::semanticColors().cardSurface.name(),
                                 look::border(parent).name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(14);
    auto* badge = new QLabel(card);
    badge->setFixedSize(44, 44);
    badge->setAlignment(Qt::AlignCenter);
    // A radius of 22 is half the fixed side of 44, which turns the square label into a circle.
    badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 22px;")
                             .arg(look::withOpacity(color, 0.12).name(QColor::HexArgb)));
    badge->setPixmap(AppIcons::pixmap(icon, color, 24, parent->devicePixelRatioF()));
    row->addWidget(badge);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* captionLabel = new QLabel(caption, card);
    setAppTone(captionLabel, AppTone::muted);
    captionLabel->setStyleSheet(QStringLiteral("font-size: 13px;"));
    // Handed back through the reference parameter so that refresh() can rewrite the text later;
    // the card stays its owner. Its object name is the card's plus "Value", as in
    // salesTotalCardValue.
    value = new QLabel(card);
    value->setObjectName(objectName + QStringLiteral("Value"));
    setTextStyle(value, 22, 800, color);
    for (QLabel* label : {captionLabel, value}) {
        // Ignoring the text's width keeps a long amount from widening its card, so both cards
        // share the row equally. Plain text stops the label from reading markup in the value.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        label->setTextFormat(Qt::PlainText);
        texts->addWidget(label);
    }
    row->addLayout(texts, 1);
    return card;
}

// The text is set whole; when the label is too narrow for it, the tooltip still gives the full
// figure.
void setElided(QLabel* label, const QString& text) {
    label->setToolTip(text);
    label->setText(text);
}

}  // namespace

SalesSummary summarizeSales(const std::vector<InvoiceModel>& invoices, std::optional<qint64> openClosureId) {
    SalesSummary summary;
    if (!openClosureId) return summary;
    for (const InvoiceModel& invoice : invoices) {
        if (invoice.fiscalCloseId != *openClosureId) continue;
        ++summary.count;
        if (!invoice.isVoided()) summary.total += invoice.total;
    }
    return summary;
}

SummarySection::SummarySection(HomeScreenDeps deps, QWidget* parent) : QWidget(parent), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("SummarySection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* headline = new QLabel(QStringLiteral("Resumen de hoy"), this);
    headline->setObjectName(QStringLiteral("summaryHeadline"));
    headline->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 800;"));
    column->addWidget(headline);

    auto* busy = new QWidget(this);
    auto* busyRow = new QHBoxLayout(busy);
    busyRow->addWidget(new BusyIndicator(28, busy, look::primary(this)), 0, Qt::AlignCenter);
    auto* error = new QLabel(this);
    error->setObjectName(QStringLiteral("summaryError"));
    error->setAlignment(Qt::AlignCenter);
    error->setWordWrap(true);
    setAppTone(error, AppTone::error);
    auto* cards = new QWidget(this);
    auto* cardRow = new QHBoxLayout(cards);
    cardRow->setContentsMargins(0, 0, 0, 0);
    cardRow->setSpacing(14);
    cardRow->addWidget(
        summaryCard(QStringLiteral("salesTotalCard"), QStringLiteral("Ventas del día"), QStringLiteral("payments"),
                    AppSemanticColorsX::semanticColors().success, _sales, cards),
        1);
    cardRow->addWidget(summaryCard(QStringLiteral("invoiceCountCard"), QStringLiteral("Facturas emitidas"),
                                   QStringLiteral("receipt_long"), look::primary(this), _count, cards),
                       1);
    _states = new AsyncStateView({.loading = busy, .errorText = error, .data = cards}, this);
    _states->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // One height for all three pages, so the caption below does not move when loading turns into
    // cards or an error.
    _states->setFixedHeight(74);
    column->addWidget(_states);

    auto* caption = new QLabel(QStringLiteral("Tickets del día:"), this);
    caption->setObjectName(QStringLiteral("ticketsCaption"));
    caption->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 700;"));
    column->addWidget(caption);

    // The settings are followed too because the currency format is read from them. The first
    // refresh() must come last: it writes to the two value labels and the state view created
    // above.
    connect(&_deps.todayInvoices.get(), &NotifierBase::changed, this, [this] { refresh(); });
    connect(&_deps.fiscalClosure.get(), &NotifierBase::changed, this, [this] { refresh(); });
    connect(&_deps.generalSettings.get(), &NotifierBase::changed, this, [this] { refresh(); });
    refresh();
}

void SummarySection::refresh() {
    const AsyncValue<std::vector<InvoiceModel>>& invoices = _deps.todayInvoices->state();
    const std::vector<InvoiceModel>* today =
        _states->follow(invoices, QStringLiteral("Error al cargar las facturas: "));
    // Without a list to show, the state view has already been updated by follow() and the cards
    // keep their last texts.
    if (!today) return;
    const std::optional<FiscalClosureModel>& open = _deps.fiscalClosure->state().openClosure;
    const SalesSummary summary = summarizeSales(*today, open ? std::optional<qint64>(open->id) : std::nullopt);
    setElided(_sales, formatCurrencyRead(_deps.generalSettings.get(), summary.total));
    setElided(_count, QString::number(summary.count));
    // The labels are filled before this call, so the cards come up with the new figures.
    _states->showData(false);
}

QString SummarySection::salesText() const { return _sales->text(); }
QString SummarySection::countText() const { return _count->text(); }

#include "moc_summary_section.cpp"
