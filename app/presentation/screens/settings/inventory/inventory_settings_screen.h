#pragma once
// "Configuración de Inventario": the stock options and the inventory-report
// printer, each in an expandable card; both sections are made with the page
// and read and store their settings themselves.

#include "presentation/screens/settings/settings_pages_deps.h"

#include <QWidget>
#include <array>

class CardAccordion;
class ExpandableSettingsCard;

class InventorySettingsScreen final : public QWidget {
    Q_OBJECT
public:
    enum Card { general, printing };

    explicit InventorySettingsScreen(const SettingsPagesDeps& deps, QWidget* parent = nullptr);

    CardAccordion& accordion() const { return *_accordion; }
    ExpandableSettingsCard* card(Card which) const { return _cardOf[which]; }

private:
    CardAccordion* _accordion;
    std::array<ExpandableSettingsCard*, 2> _cardOf{};
};
