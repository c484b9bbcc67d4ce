#pragma once
// The small controls of the recipe form: section labels, choice tiles, the
// check chips of an ingredient and the link row.

#include <QIcon>
#include <QWidget>
#include <functional>

class QHBoxLayout;
class QLabel;
class QToolButton;

namespace recipe_form {

// An upper-case label, small and bold.
QLabel* sectionLabel(const QString& text, QWidget* parent);
// The label at the left and a text button with an add icon at the right.
QHBoxLayout* sectionHeader(const QString& text, const QString& addLabel, const char* buttonName,
                           std::function<void()> onAdd, QWidget* parent);

// A radio symbol, an icon and a label; selected tiles carry a thicker
// primary border and a light tint.
class ChoiceTile : public QWidget {
    Q_OBJECT
public:
    ChoiceTile(QString value, QString label, QString icon, QWidget* parent = nullptr);
    const QString& value() const { return _value; }
    void setSelected(bool selected);
    bool isSelected() const { return _selected; }

signals:
    void tapped(const QString& value);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString _value;
    QString _icon;
    bool _selected = false;
    QLabel* _radio = nullptr;
};

// A check box and a label. Disabled it is dimmed, unticked and inert.
class FlagChip : public QWidget {
    Q_OBJECT
public:
    FlagChip(QString label, QWidget* parent = nullptr);
    void setValue(bool on);
    bool value() const { return _on; }
    // Ticked only when enabled and on.
    bool isTicked() const { return isEnabled() && _on; }

signals:
    void toggled(bool on);

protected:
    void changeEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void refresh();
    bool _on = false;
    QLabel* _box = nullptr;
    QLabel* _label = nullptr;
};

// An icon, one line of text and, while a link is set, a clear button. A tap
// runs its action; without one it is inert.
class LinkRow : public QWidget {
    Q_OBJECT
public:
    explicit LinkRow(QWidget* parent = nullptr);
    void present(const QString& icon, const QString& text, bool linked, std::function<void()> onTap,
                 std::function<void()> onClear);
    QString text() const;
    bool isLinked() const { return _linked; }
    bool isTappable() const { return bool(_onTap); }
    QToolButton* clearButton() const { return _clear; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* _icon = nullptr;
    QLabel* _text = nullptr;
    QToolButton* _clear = nullptr;
    bool _linked = false;
    std::function<void()> _onTap;
    std::function<void()> _onClear;
};

}  // namespace recipe_form
