/*
 * Builds the options card and keeps its accordion state. `_open` has at most one true entry;
 * toggle changes it and passes it to the cards, and openPanel reads it to find the panel that
 * setRecord updates. The billing flag only chooses the heading and the card titles, while the
 * panels come from the caller's factory.
 */
#include "presentation/screens/settings/printing/design/printing_design_options.h"

#include "core/design/app_theme.h"
#include "presentation/screens/payroll/widgets/width_fit_scroll.h"
#include "presentation/screens/settings/printing/design/print_design_panel.h"
#include "presentation/screens/settings/printing/preview/printing_expandable.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/text_style.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

struct Card {
    const char* icon;
    const char* billingTitle;
    const char* closingTitle;
};
// Rows follow the order of the Panel enum, because the constructor uses one index for both;
// reordering only one of them would put titles over the wrong panels.
constexpr Card kCards[PrintingDesignOptions::kPanels] = {
    {"account_balance", "Encabezado", "Encabezado"},
    {"receipt_long", "Detalle de ticket", "Resumen principal"},
    {"summarize", "Totales y valores", "Totales y valores"},
    {"notes", "Pie de página", "Pie de página"},
};

}  // namespace

PrintingDesignOptions::PrintingDesignOptions(bool billing, PanelFactory makePanel, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("printingDesignOptions"));
    setStyleSheet(
        QStringLiteral("#printingDesignOptions { background: %1; border: 1px solid %2; border-radius: 16px; }")
            .arg(AppSemanticColorsX::semanticColors().cardSurface.name(QColor::HexArgb),
                 look::border(this).name(QColor::HexArgb)));
    auto* outer = new QVBoxLayout(this);
    // Leaves room for the 1 px outline, which the scroll area would otherwise cover.
    outer->setContentsMargins(1, 1, 1, 1);
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("printingDesignOptionsList"));
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);
    auto* heading =
        new QLabel(billing ? QStringLiteral("Personalizar Factura") : QStringLiteral("Personalizar Cierre"), list);
    heading->setObjectName(QStringLiteral("printingDesignOptionsHeading"));
    setTextStyle(heading, 14, QFont::Bold, AppTone::muted);
    column->addWidget(heading);
    for (int i = 0; i < kPanels; ++i) {
        const Panel panel = Panel(i);
        const Card& card = kCards[i];
        // Both callbacks capture `panel` by value, since it ends with each loop pass, and every
        // card holds its own copy of the factory. The titles are read as UTF-8 because of accents
        // such as in "Pie de página".
        _cards[i] = new PrintingExpandable(
            QLatin1String(card.icon), QString::fromUtf8(billing ? card.billingTitle : card.closingTitle), false,
            [this, panel] { toggle(panel); }, [makePanel, panel]() -> QWidget* { return makePanel(panel); }, list);
        column->addWidget(_cards[i]);
    }
    column->addStretch(1);
    auto* scroll = new WidthFitScroll(list, this);
    scroll->setObjectName(QStringLiteral("printingDesignOptionsScroll"));
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    // Neither the viewport nor the list fills its background, so the card colour and its rounded
    // corners stay visible.
    scroll->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);
    outer->addWidget(scroll);
}

void PrintingDesignOptions::toggle(Panel panel) {
    // Read before the fill clears it. With detail open, toggling detail gives false and closes
    // everything; toggling totals gives true, so detail closes and totals opens.
    const bool next = !_open[panel];
    _open.fill(false);
    _open[panel] = next;
    // Every card gets its state, including those whose state did not change.
    for (int i = 0; i < kPanels; ++i) _cards[i]->setOpen(_open[i]);
}

// The cast gives none when the open card's panel is not a PrintDesignPanel, so callers must check
// the result even while a card is open.
PrintDesignPanel* PrintingDesignOptions::openPanel() const {
    for (int i = 0; i < kPanels; ++i)
        if (_open[i]) return dynamic_cast<PrintDesignPanel*>(_cards[i]->panel());
    return nullptr;
}

void PrintingDesignOptions::setRecord(const PrintDesignRecord& record) {
    // With no card open the record is not kept here; a panel opened later gets its record from the
    // factory.
    if (PrintDesignPanel* panel = openPanel()) panel->setRecord(record);
}
