/*
 * Lays out a closure's count per payment method as stacked frames: a title, a header, one line per
 * shown row and a total bar. Everything is built in the constructor, where line() makes each frame
 * and cell() fills it by column number. There is no grid behind it: the columns line up because
 * every line uses the same margins, spacing and stretch shares.
 */
#include "presentation/screens/register/closure_history/previous_closure_detail_table.h"

#include "presentation/screens/register/closure_history/closure_history_colors.h"
#include "presentation/utils/currency_format.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/card_lines.h"
#include "presentation/widgets/common/text_style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Method, expected, counted, difference.
constexpr int kShares[] = {25, 20, 20, 18};

// Filled by position at the calls, as left alignment, bold, tone; reordering the fields would
// silently change the look of the cells. Omitted values keep these defaults.
struct CellOptions {
    bool alignLeft = false;
    bool bold = false;
    AppTone tone = AppTone::onSurface;
};

// `column` indexes kShares and must be 0 to 3. The shares are relative and add up to 83: with 830
// pixels left for the cells, the columns get 250, 200, 200 and 180.
QLabel* cell(QHBoxLayout* row, int column, const QString& text, const CellOptions& options, QWidget* parent,
             int pixelSize = 14) {
    auto* label = new QLabel(text, parent);
    // Method names are stored data, so they are shown literally and never read as rich text.
    label->setTextFormat(Qt::PlainText);
    // Ignoring the text's own width leaves the shares alone to size the column. Otherwise a long
    // method name would widen its cell in one line and push that line out of step with the header.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setAlignment((options.alignLeft ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
    setTextStyle(label, pixelSize, options.bold ? 700 : 400, options.tone);
    row->addWidget(label, kShares[column]);
    return label;
}

// Returns the row layout for cell() to fill; the frame around it already sits in `column`. The
// name doubles as the style's id selector, so the border or background stays off the labels
// inside. Data rows can share one name because each frame carries its own sheet.
QHBoxLayout* line(QWidget* parent, QVBoxLayout* column, const char* name, const QString& style) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    if (!style.isEmpty()) frame->setStyleSheet(QStringLiteral("#%1 { %2 }").arg(QLatin1String(name), style));
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(6);
    column->addWidget(frame);
    return row;
}

}  // namespace

PreviousClosureDetailTable::PreviousClosureDetailTable(const RegisterScreenDeps& deps,
                                                       const std::vector<FiscalClosureDetailModel>& rows,
                                                       QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("PreviousClosureDetailTable"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Counted before anything is built, since the title and header must not appear above an empty
    // table.
    for (const FiscalClosureDetailModel& row : rows)
        if (PreviousClosureRules::isRowShown(row)) ++_shownRows;
    if (_shownRows == 0) {
        column->addStretch();
        return;
    }
    const auto money = [&](double amount) { return formatCurrencyRead(deps.generalSettings.get(), amount); };
    // Rows and total bar take their tone from the same rule, so equal differences look the same in
    // both.
    const auto differenceTone = [](double difference) {
        return appTone(PreviousClosureRules::rowDifferenceTone(difference));
    };

    QLabel* title = wrappedText(QStringLiteral("DETALLE POR MÉTODO DE PAGO"), 13, 700, AppTone::muted, this);
    title->setContentsMargins(0, 0, 0, 8);
    column->addWidget(title);
    QHBoxLayout* header = line(this, column, "closureDetailHeader",
                               QStringLiteral("background: %1; border-radius: 8px;")
                                   .arg(look::withOpacity(look::primary(this), 0.08).name(QColor::HexArgb)));
    const AppTone headerColor = AppTone::primary;
    cell(header, 0, QStringLiteral("Método"), {true, true, headerColor}, this, 13);
    cell(header, 1, QStringLiteral("Esperado"), {false, true, headerColor}, this, 13);
    cell(header, 2, QStringLiteral("Contado"), {false, true, headerColor}, this, 13);
    cell(header, 3, QStringLiteral("Diferencia"), {false, true, headerColor}, this, 13);

    for (const FiscalClosureDetailModel& row : rows) {
        if (!PreviousClosureRules::isRowShown(row)) continue;
        QHBoxLayout* data =
            line(this, column, "closureDetailRow",
                 QStringLiteral("border-bottom: 1px solid %1;").arg(look::border(this).name(QColor::HexArgb)));
        cell(data, 0, row.paymentMethod, {true, false}, this);
        cell(data, 1, money(row.expectedAmount), {}, this);
        cell(data, 2, money(row.countedAmount), {}, this);
        // The stored difference is printed as it is, not worked out again from the two amounts
        // beside it.
        cell(data, 3, money(row.difference), {false, true, differenceTone(row.difference)}, this);
    }

    // Takes all rows, hidden ones included, so the bar can differ slightly from the sum of the
    // lines above it.
    const PreviousClosureRules::Totals sum = PreviousClosureRules::totals(rows);
    QHBoxLayout* total = line(this, column, "closureDetailTotal",
                              QStringLiteral("background: %1; border-radius: 8px;")
                                  .arg(look::withOpacity(look::onSurface(this), 0.06).name(QColor::HexArgb)));
    cell(total, 0, QStringLiteral("Total"), {true, true}, this);
    cell(total, 1, money(sum.expected), {false, true}, this)->setObjectName(QStringLiteral("closureTotalExpected"));
    cell(total, 2, money(sum.counted), {false, true}, this)->setObjectName(QStringLiteral("closureTotalCounted"));
    cell(total, 3, money(sum.difference), {false, true, differenceTone(sum.difference)}, this)
        ->setObjectName(QStringLiteral("closureTotalDifference"));
    // Takes up spare height, so the lines stay together at the top.
    column->addStretch();
}

#include "moc_previous_closure_detail_table.cpp"
