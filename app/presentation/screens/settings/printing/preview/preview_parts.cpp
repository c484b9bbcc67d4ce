/*
 * Turns design values and sample figures into the texts, fonts and labels the mock-ups are built
 * from. Labels go through label, which fixes their text format and colour, and fonts through
 * previewFont. showBusiness later refills existing labels, so a new record needs no new widgets.
 */
#include "presentation/screens/settings/printing/preview/preview_parts.h"

#include "core/format/format_helper.h"
#include "core/format/money.h"

#include <QLabel>
#include <QPalette>
#include <cstdlib>

namespace print_preview {

QColor accent() { return QColor(0x51, 0x2D, 0xA8); }

// Case matters: "Left" or an empty string gives the centre.
BlockAlignment blockAlignment(const QString& alignment) {
    if (alignment == QLatin1String("left")) return BlockAlignment::left;
    if (alignment == QLatin1String("right")) return BlockAlignment::right;
    return BlockAlignment::center;
}

Qt::Alignment horizontal(BlockAlignment alignment) {
    switch (alignment) {
        case BlockAlignment::left:
            return Qt::AlignLeft;
        case BlockAlignment::right:
            return Qt::AlignRight;
        case BlockAlignment::center:
            break;
    }
    return Qt::AlignHCenter;
}

const std::vector<SampleLine>& sampleLines() {
    static const std::vector<SampleLine> lines{
        {QStringLiteral("Pan dulce"), 2, 1.50},
        {QStringLiteral("Quesillo"), 1, 3.00},
        {QStringLiteral("Empanada de piña"), 3, 1.25},
        {QStringLiteral("Refresco natural"), 2, 1.75},
    };
    return lines;
}

QString amountText(double amount) { return FormatHelper::plainAmount(amount); }

QString quantityText(int quantity) { return QString::number(quantity); }

// For example, 2 × 1.75 gives "3.50".
QString lineAmountText(const SampleLine& line) { return amountText(line.quantity * line.unitPrice); }

RollGeometry rollGeometry(const QString& format) {
    if (format == QLatin1String("ticket_80")) return {480, 1.05};
    return {400, 1.0};
}

// At 96 dpi a pixel is 0.75 points, so 12.6 pixels become 9.45 points. An integer pixel size could
// not hold that fraction.
QFont previewFont(const QString& family, double pixelSize, int weight, bool italic) {
    QFont f(family);
    // Points at the 96 dpi logical resolution, so 12 × 1.05 is not rounded to 13.
    f.setPointSizeF(pixelSize * 0.75);
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setItalic(italic);
    return f;
}

QFont courier(double pixelSize, int weight, bool italic) {
    QFont f = previewFont(QStringLiteral("Courier"), pixelSize, weight, italic);
    // Asks for a typewriter-style substitute where the Courier family is not installed.
    f.setStyleHint(QFont::TypeWriter);
    return f;
}

QLabel* label(QWidget* parent, const char* objectName, const QString& text, const QFont& font, const QColor& color) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(objectName));
    // QLabel's default format guesses from the text, so a business name containing "<b>" could
    // lose those characters.
    l->setTextFormat(Qt::PlainText);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    l->setFont(font);
    setColor(l, color);
    l->setText(text);
    return l;
}

void setColor(QLabel* label, const QColor& color) {
    // Edits a copy of the label's palette, so its other colours stay as they were.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

void showBusiness(QLabel* name, QLabel* address, QLabel* phone, const QString& business, const QString& addressText,
                  const QString& phoneText, const QString& unnamed) {
    name->setText(business.isEmpty() ? unnamed : business);
    address->setText(addressText);
    address->setVisible(!addressText.isEmpty());
    phone->setText(QStringLiteral("Tel: ") + phoneText);
    // Tests the bare number, because the label's text is never empty once "Tel: " is in front.
    phone->setVisible(!phoneText.isEmpty());
}

}  // namespace print_preview
