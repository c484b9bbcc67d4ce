#pragma once
// Plain controls of the settings pages until their own arrive: a card frame
// with an optional heading, and a dense checkbox row.

#include <QCheckBox>
#include <QFrame>
#include <functional>

class QVBoxLayout;

// Card surface, border, rounded corners and 20 of room; with a title, an
// icon, the title and the subtitle head it above a divider.
class CardFrameStandIn final : public QFrame {
    Q_OBJECT
public:
    CardFrameStandIn(QWidget* content, QWidget* parent = nullptr, const QString& icon = {}, const QString& title = {},
                     const QString& subtitle = {});
    QWidget* content() const { return _content; }

private:
    QWidget* _content;
};

// Passes every new state to `onChanged`.
class SubOptionCheckboxStandIn final : public QCheckBox {
    Q_OBJECT
public:
    SubOptionCheckboxStandIn(const QString& label, bool value, std::function<void(bool)> onChanged,
                             QWidget* parent = nullptr);
};
