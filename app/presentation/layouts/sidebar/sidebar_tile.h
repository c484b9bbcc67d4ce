#pragma once
// One entry of the sidebar: icon and label, highlighted when selected, at
// half opacity with a lock badge when the user's keys do not open it.

#include <QAbstractButton>

class SidebarTile : public QAbstractButton {
    Q_OBJECT
public:
    SidebarTile(const QIcon& icon, const QString& label, QWidget* parent = nullptr);

    void setLook(bool expanded, bool selected, bool locked);
    bool isLocked() const { return _locked; }
    bool isSelected() const { return _selected; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _expanded = true;
    bool _selected = false;
    bool _locked = false;
};
