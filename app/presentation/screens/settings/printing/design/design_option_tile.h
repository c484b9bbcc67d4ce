#pragma once
// One tick option of the print design panels: a compact row with rounded
// corners, the check box at its start, the text and an optional second line
// in the muted colour. A tap anywhere on the row turns the box; a disabled
// row ignores taps and shows its text muted.
//
//   auto* row = new DesignOptionTile("designOption_showSubtotal", "Mostrar subtotal", {}, record.showSubtotal,
//                                    [this](bool on) { ... }, this);

#include <QFrame>
#include <functional>

class QCheckBox;

class DesignOptionTile : public QFrame {
public:
    // `name` names the check box; `onToggled` hears only the user's taps.
    DesignOptionTile(const QString& name, const QString& text, const QString& secondLine, bool checked,
                     std::function<void(bool)> onToggled, QWidget* parent = nullptr, bool disabled = false);

    QCheckBox* checkBox() const { return _check; }
    // Shows a value without telling anyone.
    void setChecked(bool checked);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QCheckBox* _check = nullptr;
};
