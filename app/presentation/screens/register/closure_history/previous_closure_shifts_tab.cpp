/*
 * Builds the shifts tab of a past closure: one read through PreviousClosureReader in the
 * constructor decides between an error note, an empty note and a scrolling list of cards. Each
 * card takes over its shift's data and builds both its heading and its hidden part at once, so
 * opening it reads nothing more. The button and the hidden part exist together or not at all, and
 * setExpanded and canExpand rely on that. The list layout is set only when there are shifts, which
 * is how cards() knows whether there is anything to collect.
 */
#include "presentation/screens/register/closure_history/previous_closure_shifts_tab.h"

#include "core/app_error.h"
#include "presentation/screens/register/closure_history/closure_history_colors.h"
#include "presentation/screens/register/closure_history/previous_closure_movements.h"
#include "presentation/utils/currency_format.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/card_lines.h"
#include "presentation/widgets/common/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// Method, expected, counted, difference.
constexpr int kShiftShares[] = {20, 13, 13, 13};

QLabel* shiftCell(QHBoxLayout* row, int column, const QString& text, bool alignEnd, bool bold, AppTone color,
                  QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Plain text keeps a payment method name holding tags from being drawn as rich text.
    label->setTextFormat(Qt::PlainText);
    // Ignored makes the layout disregard the text's own width, so only the shares count and the
    // columns of separate row layouts line up. Of 590 px left after spacing, the method gets 200
    // and each amount 130 (20 and 13 parts of 59). With the default policy a long amount would
    // shift its row against the header.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setAlignment((alignEnd ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    setTextStyle(label, 13, bold ? 700 : 400, color);
    row->addWidget(label, kShiftShares[column]);
    return label;
}

QWidget* countTable(const RegisterScreenDeps& deps, const std::vector<WorkShiftDetailModel>& details, QWidget* parent) {
    auto* table = new QWidget(parent);
    table->setObjectName(QStringLiteral("shiftCountTable"));
    auto* column = new QVBoxLayout(table);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    const AppTone muted = AppTone::muted;
    auto* header = new QHBoxLayout;
    shiftCell(header, 0, QStringLiteral("Método"), false, true, muted, table);
    shiftCell(header, 1, QStringLiteral("Esperado"), true, true, muted, table);
    shiftCell(header, 2, QStringLiteral("Contado"), true, true, muted, table);
    shiftCell(header, 3, QStringLiteral("Diferencia"), true, true, muted, table);
    column->addLayout(header);
    const AppTone text = AppTone::onSurface;
    for (const WorkShiftDetailModel& detail : details) {
        auto* row = new QHBoxLayout;
        shiftCell(row, 0, detail.paymentMethod, false, false, text, table);
        shiftCell(row, 1, formatCurrencyRead(deps.generalSettings.get(), detail.expectedAmount), true, false, text,
                  table);
        shiftCell(row, 2, formatCurrencyRead(deps.generalSettings.get(), detail.countedAmount), true, false, text,
                  table);
        // Only this column is coloured by value, with the per-method tones: a surplus shows as
        // success here, although the same surplus in the card's heading is a warning.
        shiftCell(row, 3, formatCurrencyRead(deps.generalSettings.get(), detail.difference), true, true,
                  appTone(PreviousClosureRules::rowDifferenceTone(detail.difference)), table);
        column->addLayout(row);
    }
    return table;
}

QWidget* centred(const QString& text, AppTone color, const char* name, QWidget* parent, const QString& icon = {}) {
    auto* page = new QWidget(parent);
    auto* column = new QVBoxLayout(page);
    // This stretch and the one at the end share the spare height equally, which keeps the icon and
    // text in the middle.
    column->addStretch();
    if (!icon.isEmpty()) {
        auto* picture = new QLabel(page);
        // Drawn for the screen's pixel ratio so the 56 px icon stays sharp on scaled displays.
        picture->setPixmap(AppIcons::pixmap(icon, look::muted(page), 56, page->devicePixelRatioF()));
        picture->setAlignment(Qt::AlignCenter);
        column->addWidget(picture);
    }
    QLabel* label = wrappedText(text, 15, 400, color, page, name);
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    column->addStretch();
    return page;
}

}  // namespace

PreviousClosureShiftCard::PreviousClosureShiftCard(const RegisterScreenDeps& deps, ShiftWithDetails shift,
                                                   QWidget* parent)
    : QFrame(parent), _shift(std::move(shift)) {
    setObjectName(QStringLiteral("previousClosureShiftCard"));
    // The id selector confines the border and background to the card; a sheet without a selector
    // would pass them on to the labels inside. HexArgb keeps the border colour's alpha, which
    // plain name() drops.
    setStyleSheet(QStringLiteral("#previousClosureShiftCard { background: %1; border: 1px solid %2; "
                                 "border-radius: 12px; }")
                      .arg(look::surface(this).name(), look::border(this).name(QColor::HexArgb)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 8);
    column->setSpacing(8);

    // A shift without an end time is still running: it gets the success colour and "Activo" in
    // place of an end moment.
    const bool active = !_shift.shift.endTime;
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    const QColor badgeColor = active ? look::success(this) : look::muted(this);
    auto* badge = new QLabel(this);
    badge->setObjectName(QStringLiteral("shiftCardBadge"));
    // Exposes the state on the widget itself, readable without comparing colours.
    badge->setProperty("active", active);
    badge->setFixedSize(40, 40);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(AppIcons::pixmap(QStringLiteral("badge"), badgeColor, 22, devicePixelRatioF()));
    // A radius of 20 on the fixed 40 px square gives a circle. The 14 % tint needs HexArgb,
    // otherwise the badge would be filled with the full colour and hide the icon drawn in it.
    badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 20px;")
                             .arg(look::withOpacity(badgeColor, 0.14).name(QColor::HexArgb)));
    top->addWidget(badge, 0, Qt::AlignTop);
    auto* who = new QVBoxLayout;
    who->setSpacing(2);
    who->addWidget(wrappedText(_shift.cashier, 15, 700, AppTone::onSurface, this, "shiftCardCashier"));
    const QString end =
        _shift.shift.endTime ? ClosureHistoryView::momentText(*_shift.shift.endTime) : QStringLiteral("Activo");
    who->addWidget(wrappedText(ClosureHistoryView::momentText(_shift.shift.startTime) + QStringLiteral("  ➔  ") + end,
                               12, 400, AppTone::muted, this, "shiftCardTimes"));
    // The stretch gives the name and times all spare width, so the difference stays at the right
    // edge.
    top->addLayout(who, 1);
    auto* result = new QVBoxLayout;
    result->setSpacing(2);
    QLabel* caption = wrappedText(QStringLiteral("Diferencia"), 11, 500, AppTone::muted, this);
    caption->setAlignment(Qt::AlignRight);
    result->addWidget(caption);
    const double difference = _shift.shift.difference;
    const PreviousClosureRules::Tone tone = PreviousClosureRules::shiftDifferenceTone(difference);
    // The success tone comes back only for a difference that compares equal to 0, so testing the
    // tone decides "OK" by the same comparison as the colour. Other differences print their
    // amount.
    QLabel* amount = wrappedText(tone == PreviousClosureRules::Tone::success
                                     ? QStringLiteral("OK")
                                     : formatCurrencyRead(deps.generalSettings.get(), difference),
                                 15, 700, appTone(tone), this, "shiftCardDifference");
    amount->setAlignment(Qt::AlignRight);
    result->addWidget(amount);
    top->addLayout(result);
    column->addLayout(top);

    // Trimmed for the test only: observations made of blanks count as none and do not make the
    // card expandable.
    const QString note = _shift.shift.observations.value_or(QString()).trimmed();
    // Leaving here keeps _more and _toggle null, so canExpand() is false and setExpanded() does
    // nothing. Anything the heading needs must therefore be added before this point.
    if (_shift.details.empty() && _shift.movements.empty() && note.isEmpty()) return;

    _more = new QWidget(this);
    _more->setObjectName(QStringLiteral("shiftCardMore"));
    auto* more = new QVBoxLayout(_more);
    more->setContentsMargins(0, 4, 0, 4);
    more->setSpacing(8);
    if (!_shift.details.empty()) more->addWidget(countTable(deps, _shift.details, _more));
    if (!_shift.movements.empty()) {
        // The divider and caption depend on the movements alone, so a shift with just a count or a
        // note shows neither.
        more->addWidget(dividerLine(_more));
        more->addWidget(wrappedText(QStringLiteral("INGRESOS Y RETIROS DEL TURNO"), 12, 700, AppTone::muted, _more));
        for (const CashMovementModel& movement : _shift.movements) more->addWidget(movementTile(movement, deps, _more));
    }
    if (!note.isEmpty()) {
        auto* noteRow = new QHBoxLayout;
        auto* icon = new QLabel(_more);
        icon->setPixmap(AppIcons::pixmap(QStringLiteral("sticky_note_2"), look::muted(this), 18, devicePixelRatioF()));
        noteRow->addWidget(icon, 0, Qt::AlignTop);
        // A non-empty note implies that observations holds a value, so it can be dereferenced. The
        // text is shown as stored, with its outer blanks.
        QLabel* text = wrappedText(*_shift.shift.observations, 13, 400, AppTone::onSurface, _more, "shiftCardNote");
        // setStyleSheet replaces the whole sheet, so the italic is appended to what the label
        // already has.
        text->setStyleSheet(text->styleSheet() + QStringLiteral(" font-style: italic;"));
        noteRow->addWidget(text, 1);
        more->addLayout(noteRow);
    }
    _more->hide();
    column->addWidget(_more);

    column->addWidget(dividerLine(this));
    _toggle = new QPushButton(this);
    _toggle->setObjectName(QStringLiteral("shiftCardToggle"));
    _toggle->setCursor(Qt::PointingHandCursor);
    _toggle->setFlat(true);
    _toggle->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; font-weight: 600; padding: 4px; }")
                               .arg(look::primary(this).name()));
    // With the card as context object, the connection ends when the card is destroyed.
    connect(_toggle, &QPushButton::clicked, this, [this] { setExpanded(!_expanded); });
    column->addWidget(_toggle);
    // Gives the button its first text and icon; it has neither until this call, which must come
    // after both widgets exist.
    setExpanded(false);
}

void PreviousClosureShiftCard::setExpanded(bool expanded) {
    // One check covers both pointers, because the constructor creates _more before _toggle and
    // never leaves between them.
    if (!_toggle) return;
    _expanded = expanded;
    _more->setVisible(expanded);
    _toggle->setText(expanded ? QStringLiteral("Ocultar") : QStringLiteral("Ver info completa"));
    _toggle->setIcon(
        AppIcons::icon(expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), look::primary(this)));
}

PreviousClosureShiftsTab::PreviousClosureShiftsTab(const RegisterScreenDeps& deps, qint64 closureId, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("PreviousClosureShiftsTab"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Declared outside the try so that it guards only the read; an exception while building cards
    // is not reported as a loading error.
    std::vector<ShiftWithDetails> shifts;
    try {
        shifts = PreviousClosureReader::shiftsWithDetails(deps, closureId);
    } catch (const std::exception& error) {
        _shown = Shown::error;
        // The note takes the place of the list, and _list stays null, so cards() returns nothing
        // in this state.
        column->addWidget(centred(QStringLiteral("Error al cargar turnos: ") + exceptionMessage(error), AppTone::error,
                                  "closureShiftsNote", this));
        return;
    }
    if (shifts.empty()) {
        _shown = Shown::empty;
        column->addWidget(centred(QStringLiteral("No hay turnos asociados a este cierre."), AppTone::muted,
                                  "closureShiftsNote", this, QStringLiteral("person_off")));
        return;
    }
    _shown = Shown::list;
    // Created without a parent because the scroll area takes ownership in setWidget.
    auto* inner = new QWidget;
    _list = new QVBoxLayout(inner);
    _list->setContentsMargins(0, 0, 6, 0);
    _list->setSpacing(12);
    // Each shift is moved into its card, so the vector's entries must not be read after this loop.
    // Cards keep the reader's order.
    for (ShiftWithDetails& shift : shifts)
        _list->addWidget(new PreviousClosureShiftCard(deps, std::move(shift), inner));
    // Takes the spare height when the cards don't fill the area; without it they would be
    // stretched to fit.
    _list->addStretch();
    auto* area = new QScrollArea(this);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Called once the inner widget has its layout, as QScrollArea requires for the content to be
    // sized and shown properly.
    area->setWidget(inner);
    area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    // This sheet has no selector, so it reaches the children too. The cards keep their surface
    // colour because a widget's own sheet wins over an ancestor's.
    inner->setStyleSheet(QStringLiteral("background: transparent;"));
    column->addWidget(area, 1);
}

std::vector<PreviousClosureShiftCard*> PreviousClosureShiftsTab::cards() const {
    std::vector<PreviousClosureShiftCard*> found;
    if (!_list) return found;
    // The closing stretch is an item without a widget: widget() gives null, the cast passes null
    // on, and the item is skipped.
    for (int i = 0; i < _list->count(); ++i)
        if (auto* card = qobject_cast<PreviousClosureShiftCard*>(_list->itemAt(i)->widget())) found.push_back(card);
    return found;
}

#include "moc_previous_closure_shifts_tab.cpp"
