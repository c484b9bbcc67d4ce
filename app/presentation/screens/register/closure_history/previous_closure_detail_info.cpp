/*
 * Builds the head of one closure's summary in a single pass, in the constructor, from a closure
 * and its rows that the caller has already read. The closure supplies number, status, times and
 * opening amount; the cashier comes through the reader and the observation is derived from the
 * rows. Nothing here listens for changes, so other data needs a new widget. Three value labels are
 * kept in members, only so that the accessors can read back what is on show.
 */
#include "presentation/screens/register/closure_history/previous_closure_detail_info.h"

#include "presentation/screens/register/closure_history/closure_history_colors.h"
#include "presentation/screens/register/closure_history/previous_closure_reader.h"
#include "presentation/utils/currency_format.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/card_lines.h"
#include "presentation/widgets/common/status_chip.h"
#include "presentation/widgets/common/text_style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Goes through the tone that statusLook picks, so no second table of status strings has to be kept
// in step here.
QColor statusColor(const QString& balanceStatus, const QWidget* widget) {
    return toneColor(ClosureHistoryView::statusLook(balanceStatus).tone, widget);
}

// One labelled value with its icon; the value label is returned.
QLabel* infoCell(QHBoxLayout* row, const QString& icon, const QString& label, const QString& value, bool bold,
                 const char* name, QWidget* parent) {
    // The nested layouts get their owner when addLayout hands them on. A layout can't own widgets,
    // so both text labels and the icon take `parent` explicitly.
    auto* cell = new QHBoxLayout;
    cell->setSpacing(10);
    auto* picture = new QLabel(parent);
    // Drawn for the parent's pixel ratio, so the 22 pixel icon stays sharp on a scaled screen.
    picture->setPixmap(AppIcons::pixmap(icon, look::primary(parent), 22, parent->devicePixelRatioF()));
    cell->addWidget(picture, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(wrappedText(label, 12, 500, AppTone::muted, parent));
    QLabel* shown = wrappedText(value, 15, bold ? 700 : 500, AppTone::onSurface, parent, name);
    texts->addWidget(shown);
    cell->addLayout(texts, 1);
    // Equal stretch makes the two cells of a row share its width evenly, however long their texts
    // are.
    row->addLayout(cell, 1);
    return shown;
}

}  // namespace

PreviousClosureDetailInfo::PreviousClosureDetailInfo(const RegisterScreenDeps& deps, const FiscalClosureModel& closure,
                                                     const std::vector<FiscalClosureDetailModel>& rows, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("PreviousClosureDetailInfo"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    auto* header = new QHBoxLayout;
    header->addWidget(wrappedText(QStringLiteral("Cierre #%1").arg(closure.id), 20, 700, AppTone::onSurface, this,
                                  "closureInfoNumber"),
                      1);
    const QColor tone = statusColor(closure.balanceStatus, this);
    // The badge shows the stored status itself in capitals, so "faltante" reads "FALTANTE"; only
    // the colour goes through statusLook.
    auto* badge = new QLabel(closure.balanceStatus.toUpper(), this);
    badge->setObjectName(QStringLiteral("closureInfoBadge"));
    setChipLook(badge, {.ink = tone,
                        .fill = look::withOpacity(tone, 0.1),
                        .paddingY = 3,
                        .paddingX = 12,
                        .fontSize = 12,
                        .outlined = true});
    header->addWidget(badge, 0, Qt::AlignVCenter);
    column->addLayout(header);

    auto* times = new QHBoxLayout;
    times->setSpacing(16);
    infoCell(times, QStringLiteral("play_circle"), QStringLiteral("Inicio"),
             ClosureHistoryView::momentText(closure.startDateTime), false, "closureInfoStart", this);
    // The end is optional and may be dereferenced only after this test; a closure without one
    // reads "En curso".
    _end = infoCell(
        times, QStringLiteral("stop_circle"), QStringLiteral("Fin"),
        closure.endDateTime ? ClosureHistoryView::momentText(*closure.endDateTime) : QStringLiteral("En curso"), false,
        "closureInfoEnd", this);
    column->addLayout(times);

    auto* money = new QHBoxLayout;
    money->setSpacing(16);
    infoCell(money, QStringLiteral("payments"), QStringLiteral("Monto apertura"),
             formatCurrencyRead(deps.generalSettings.get(), closure.openingAmount), true, "closureInfoOpening", this);
    // Looked up by closure id instead of being taken from the model, which is why this widget
    // needs the reader.
    _cashier = infoCell(money, QStringLiteral("person"), QStringLiteral("Cajero"),
                        PreviousClosureReader::cashierLabel(deps, closure.id), false, "closureInfoCashier", this);
    column->addLayout(money);

    // Both outcomes below must set _observation, the early return included, because
    // observationText() dereferences it without a check.
    const QString note = PreviousClosureRules::observation(rows);
    if (note.isEmpty()) {
        _observation = wrappedText(QStringLiteral("Sin observaciones registradas."), 13, 400, AppTone::muted, this,
                                   "closureInfoObservation");
        // setStyleSheet replaces the whole sheet, so the italic is appended to what wrappedText
        // set; assigning it alone would drop that styling.
        _observation->setStyleSheet(_observation->styleSheet() + QStringLiteral(" font-style: italic;"));
        column->addWidget(_observation);
        return;
    }
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("closureInfoObservationBox"));
    const QColor warning = look::warning(this);
    // The id selector keeps background and border on the frame; without it the labels inside would
    // inherit them. HexArgb is needed because the plain colour name leaves out the alpha, which
    // would turn the 8% tint into a solid fill.
    box->setStyleSheet(QStringLiteral("#closureInfoObservationBox { background: %1; border: 1px solid %2; "
                                      "border-radius: 10px; }")
                           .arg(look::withOpacity(warning, 0.08).name(QColor::HexArgb),
                                look::withOpacity(warning, 0.35).name(QColor::HexArgb)));
    auto* inside = new QVBoxLayout(box);
    inside->setContentsMargins(12, 10, 12, 10);
    inside->setSpacing(4);
    inside->addWidget(wrappedText(QStringLiteral("OBSERVACIONES"), 11, 700, AppTone::muted, box));
    _observation = wrappedText(note, 14, 400, AppTone::onSurface, box, "closureInfoObservation");
    inside->addWidget(_observation);
    column->addWidget(box);
}

// Each accessor returns the label's text, placeholders included: endText() gives "En curso" for an
// open closure, not an empty string.
QString PreviousClosureDetailInfo::cashierText() const { return _cashier->text(); }
QString PreviousClosureDetailInfo::endText() const { return _end->text(); }
QString PreviousClosureDetailInfo::observationText() const { return _observation->text(); }

#include "moc_previous_closure_detail_info.cpp"
