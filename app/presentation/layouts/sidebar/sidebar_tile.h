#pragma once
// One entry of the sidebar: icon and label, highlighted when selected, at
// half opacity with a lock badge when the user's keys do not open it.

#include <QAbstractButton>

class SidebarTile : public QAbstractButton {
    Q_OBJECT
public:
    // `iconName` names an icon of the rounded Material set.
    SidebarTile(const QString& iconName, const QString& label, QWidget* parent = nullptr);

    const QString& iconName() const { return _iconName; }

    void setLook(bool expanded, bool selected, bool locked);
    bool isLocked() const { return _locked; }
    bool isSelected() const { return _selected; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _iconName;
    bool _expanded = true;
    bool _selected = false;
    bool _locked = false;
};
