#pragma once
// A plain settings tile until the hub's own card arrives: the item's icon
// (a lock when locked) and title in the accent colour, muted and at half
// opacity while locked. A locked tile ignores clicks and hovering.

#include "presentation/screens/settings/setting_item.h"

#include <QAbstractButton>

class SettingCardStandIn final : public QAbstractButton {
    Q_OBJECT
public:
    SettingCardStandIn(SettingItem item, bool compact, bool dense, QWidget* parent = nullptr);

    const SettingItem& item() const { return _item; }
    bool compact() const { return _compact; }
    bool dense() const { return _dense; }
    void setLayoutFlags(bool compact, bool dense);

signals:
    // The route of an unlocked tile without an action.
    void navigate(const QString& route);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void _activate();

    SettingItem _item;
    bool _compact;
    bool _dense;
};
