#pragma once
// The register card's small pieces: a tinted tap box for adding or taking
// out money, and a row of icon, label and value.

#include <QColor>
#include <QFrame>
#include <functional>
#include <optional>

class ClosureActionBox : public QFrame {
    Q_OBJECT
public:
    ClosureActionBox(const QColor& colour, const QString& icon, const QString& label, std::function<void()> onTap,
                     bool compact, QWidget* parent = nullptr);

    QString label() const { return _label; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString _label;
    std::function<void()> _onTap;
};

struct ClosureFieldStyle {
    bool highlighted = false;
    bool compact = false;
    std::optional<QColor> valueColour{};
    std::optional<QColor> background{};
};

class ClosureFieldItem : public QFrame {
    Q_OBJECT
public:
    ClosureFieldItem(const QString& icon, const QString& label, const QString& value, ClosureFieldStyle style,
                     QWidget* parent = nullptr);

    QString label() const { return _label; }
    QString value() const { return _value; }

private:
    QString _label;
    QString _value;
};

// The box that stands where the settings hide amounts from sellers.
QWidget* hiddenInfoPlaceholder(const QString& text, bool compact, QWidget* parent);
