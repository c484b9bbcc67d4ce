/*
 * Declares a checkable tile that signals its own key with the new state, and a widget that
 * arranges such tiles and takes one callback of the same signature for their changes. How many
 * columns fit follows from the width, so height has to be asked for per width, and a resize is the
 * moment to place the tiles again.
 */
#pragma once
// One module's permissions as check tiles in rows that wrap, 12 px apart:
// as many columns of about 200 px as fit (1 to 6).

#include "domain/models/permission_model.h"

#include <QFrame>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;

class PermissionTile : public QFrame {
    Q_OBJECT
public:
    PermissionTile(const PermissionModel& permission, const QString& key, QWidget* parent = nullptr);

    const QString& key() const { return _key; }
    QCheckBox* checkBox() const { return _check; }
    void setGranted(bool granted);
    bool granted() const;

signals:
    void toggled(const QString& key, bool granted);

protected:
    void mouseReleaseEvent(class QMouseEvent* event) override;
    void resizeEvent(class QResizeEvent* event) override;

private:
    void elide();

    QString _key;
    QString _name;
    QCheckBox* _check;
    QLabel* _label;
};

class PermissionRows : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSpacing = 12;

    using Toggle = std::function<void(const QString& key, bool granted)>;

    PermissionRows(const std::vector<PermissionModel>& permissions, const QString& module, Toggle onToggle,
                   bool readOnly, QWidget* parent = nullptr);

    // Static and fed by the width alone, so both can be worked out before any tile exists.
    static int columnsFor(int availableWidth);
    static double tileWidthFor(int availableWidth);

    // Shows the flags of `selection` (keys absent there stay as they are).
    void showSelection(const PermissionSelection& selection);
    const std::vector<PermissionTile*>& tiles() const { return _tiles; }

    // Without this override QWidget answers from its layout or size policy, and a parent layout
    // might not ask heightForWidth().
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(class QResizeEvent* event) override;

private:
    void placeTiles();

    std::vector<PermissionTile*> _tiles;
    bool _readOnly;
};
