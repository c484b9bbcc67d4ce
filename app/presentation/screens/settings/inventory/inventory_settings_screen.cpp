/*
 * Fills the page top down: a fixed header, then a stretching column that takes two cards. Card
 * texts and section widgets sit in two parallel arrays, joined by index in one loop that also
 * registers each card with the accordion. That index is the value of the Card enum, so
 * card(printing) finds the printer card in slot 1.
 */
#include "presentation/screens/settings/inventory/inventory_settings_screen.h"

#include "presentation/screens/settings/inventory/inventory_general_section.h"
#include "presentation/screens/settings/printers/inventory_printer_section.h"
#include "presentation/screens/settings/settings_cards.h"
#include "presentation/screens/settings/settings_page_header.h"

#include <QScrollArea>
#include <QVBoxLayout>

InventorySettingsScreen::InventorySettingsScreen(const SettingsPagesDeps& deps, QWidget* parent)
    : QWidget(parent), _accordion(new CardAccordion(2, this)) {
    setObjectName(QStringLiteral("InventorySettingsScreen"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(settingsPageHeader(this, QStringLiteral("Configuración de Inventario")));
    // settingsCardsColumn sets this pointer through its reference argument, so it can be used only
    // after that call.
    QVBoxLayout* column = nullptr;
    page->addWidget(settingsCardsColumn(this, column), 1);
    const SettingsCardSpec specs[] = {
        {QStringLiteral("inventoryGeneralCard"), QStringLiteral("inventory_2"), settings_colors::kBrown600,
         QStringLiteral("Opciones generales"),
         QStringLiteral("Control de stock, aviso de stock bajo y correo de reportes")},
        {QStringLiteral("inventoryPrintingCard"), QStringLiteral("print"), settings_colors::kIndigo,
         QStringLiteral("Impresión"), QStringLiteral("Impresora y tamaño de papel para reportes de inventario")},
    };
    // Keep the order of specs and of the Card enum here: general at 0, printing at 1.
    QWidget* bodies[] = {new InventoryGeneralSection(deps), new InventoryPrinterSection(deps)};
    for (int i = 0; i < 2; ++i) {
        _cardOf[std::size_t(i)] = new ExpandableSettingsCard(specs[i], bodies[i], false);
        _accordion->attach(i, _cardOf[std::size_t(i)]);
        column->addWidget(_cardOf[std::size_t(i)]);
    }
    column->addStretch();
}

#include "moc_inventory_settings_screen.cpp"
