#pragma once
// The collapsible card of one option panel of the print design editor: an
// icon, a bold title and a chevron; a tap anywhere on the title row calls the
// tap routine (the editor then switches the open flags). The panel is made
// only while the card is open.
//
//   auto* card = new PrintingExpandable(QStringLiteral("receipt_long"), QStringLiteral("Encabezado"), open,
//                                       [this] { toggle(0); }, [this] { return new HeaderPanel(record); });
//   card->setOpen(false);

#include <QFrame>
#include <functional>

class QLabel;
class QVBoxLayout;
class QVariantAnimation;

class PrintingExpandable : public QFrame {
public:
    using PanelFactory = std::function<QWidget*()>;

    PrintingExpandable(const QString& icon, const QString& title, bool open, std::function<void()> onTap,
                       PanelFactory panel, QWidget* parent = nullptr);

    bool isOpen() const { return _open; }
    // Opening makes the panel, closing destroys it.
    void setOpen(bool open);
    // The panel while open, else none.
    QWidget* panel() const { return _panel; }

private:
    class TitleRow;
    void updateChevron();

    bool _open = false;
    std::function<void()> _onTap;
    PanelFactory _factory;
    QLabel* _chevron = nullptr;
    QWidget* _area = nullptr;
    QWidget* _panel = nullptr;
    QVariantAnimation* _reveal = nullptr;
};
