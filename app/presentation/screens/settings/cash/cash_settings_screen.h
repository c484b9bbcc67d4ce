#pragma once
// "Configuración de Caja": the register options, the extra features, the
// cash-report printer and the cash-report design. The app bar always shows;
// under it a progress indicator while the closing settings load, their error
// in red, or the cards. The cards and their sections are made once the
// closing settings have loaded and are dropped while the error shows.

#include "presentation/screens/settings/settings_pages_deps.h"

#include <QWidget>
#include <array>

class AsyncStateView;
class CardAccordion;
class CashPrinterSection;
class ExpandableSettingsCard;

class CashSettingsScreen final : public QWidget {
    Q_OBJECT
public:
    enum Card { general, extra, printer };

    explicit CashSettingsScreen(SettingsPagesDeps deps, QWidget* parent = nullptr);

    CardAccordion& accordion() const { return *_accordion; }
    ExpandableSettingsCard* card(Card which) const { return _cards ? _cardOf[which] : nullptr; }

private:
    void _follow();
    void _buildCards();
    void _dropCards();

    SettingsPagesDeps _deps;
    CardAccordion* _accordion;
    AsyncStateView* _body = nullptr;
    QWidget* _cards = nullptr;
    std::array<ExpandableSettingsCard*, 3> _cardOf{};
    CashPrinterSection* _printerSection = nullptr;
};
