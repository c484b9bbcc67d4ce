#pragma once
// The options card of the print design editor: the heading and the four
// expandable panels (header, detail, totals, footer) as an accordion. Opening
// one closes the others, tapping the open one closes it; a panel exists only
// while it is open, made anew from the live record each time.

#include "domain/models/print_design_record.h"

#include <QFrame>
#include <array>
#include <functional>

class PrintDesignPanel;
class PrintingExpandable;

class PrintingDesignOptions : public QFrame {
public:
    enum Panel { header = 0, detail = 1, totals = 2, footer = 3 };
    static constexpr int kPanels = 4;
    // Makes the panel of an open card from the live record.
    using PanelFactory = std::function<PrintDesignPanel*(Panel)>;

    PrintingDesignOptions(bool billing, PanelFactory makePanel, QWidget* parent = nullptr);

    // Hands a new live record to the open panel.
    void setRecord(const PrintDesignRecord& record);
    // What a tap on a card's title row does.
    void toggle(Panel panel);

    bool isOpen(Panel panel) const { return _open[panel]; }
    PrintingExpandable* card(Panel panel) const { return _cards[panel]; }
    // The open card's panel, else none.
    PrintDesignPanel* openPanel() const;

private:
    std::array<bool, kPanels> _open{};
    std::array<PrintingExpandable*, kPanels> _cards{};
};
