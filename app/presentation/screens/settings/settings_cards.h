#pragma once
// The cards of the invoicing, cash register and inventory settings pages: an
// expandable card around a section, a simple card that opens something, and
// the accordion that keeps at most one card of a page open. A card's body is
// made with the card and lives as long as it, open or closed.

#include <QAbstractButton>
#include <QColor>
#include <QFrame>
#include <QPointer>
#include <QString>
#include <vector>

class QLabel;
class Tween;
class RevealPanel;

namespace settings_colors {
inline const QColor kIndigo = QColor(0x3F, 0x51, 0xB5);
inline const QColor kTeal = QColor(0x00, 0x96, 0x88);
inline const QColor kBrown600 = QColor(0x6D, 0x4C, 0x41);
}  // namespace settings_colors

struct SettingsCardSpec {
    QString name{};  // object name of the card
    QString icon{};
    QColor accent{};
    QString title{};
    QString subtitle{};
};

// The clickable head of a card; its children are drawn by it.
class SettingsCardHeader final : public QAbstractButton {
    Q_OBJECT
public:
    explicit SettingsCardHeader(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override {}
};

class ExpandableSettingsCard final : public QFrame {
    Q_OBJECT
public:
    static constexpr int kAnimationMs = 300;

    ExpandableSettingsCard(const SettingsCardSpec& spec, QWidget* body, bool expanded, QWidget* parent = nullptr);

    bool isExpanded() const { return _expanded; }
    void setExpanded(bool expanded);
    QWidget* body() const { return _body; }
    SettingsCardHeader* header() const { return _header; }
    // Whether the body is on screen or on its way there.
    bool bodyShown() const;

signals:
    void headerClicked();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor _accent;
    bool _expanded;
    QWidget* _body;
    SettingsCardHeader* _header = nullptr;
    RevealPanel* _reveal = nullptr;
    QLabel* _arrow = nullptr;
    Tween* _turn = nullptr;  // 0 closed, 1 open: arrow and border
};

// "Diseño de impresión" with the page's subtitle and a forward arrow.
class SimpleSettingsCard final : public QAbstractButton {
    Q_OBJECT
public:
    SimpleSettingsCard(const QString& name, const QString& subtitle, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

// Flips a card's flag on a click on its head; opening one closes the others.
// The flags outlive the cards, which a page may make anew.
class CardAccordion final : public QObject {
    Q_OBJECT
public:
    explicit CardAccordion(int cards, QObject* parent = nullptr);

    bool isOpen(int index) const { return _open[std::size_t(index)]; }
    // Sets the flag without a card (before the cards exist).
    void open(int index);
    // Shows `card` as card `index`, with the flag it has now.
    void attach(int index, ExpandableSettingsCard* card);
    void toggle(int index);

private:
    void _apply();
    std::vector<bool> _open;
    std::vector<QPointer<ExpandableSettingsCard>> _cards;
};

class QVBoxLayout;
class QScrollArea;

// The scrolling column of a settings cards page, headed "Ajustes disponibles";
// the cards go into `cards`.
QScrollArea* settingsCardsColumn(QWidget* parent, QVBoxLayout*& cards);
