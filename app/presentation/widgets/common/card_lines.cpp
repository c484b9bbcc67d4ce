/*
 * Creates the labels and divider lines of a card. Both wrappedText() overloads share wrapped() for
 * the label itself and differ only in whether the colour is a fixed one or a tone.
 */
#include "presentation/widgets/common/card_lines.h"

#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/text_style.h"

#include <QFrame>
#include <QLabel>

namespace {

QLabel* wrapped(const QString& content, QWidget* parent, const char* name) {
    auto* label = new QLabel(content, parent);
    label->setWordWrap(true);
    // Plain text shows any markup in the content literally instead of interpreting it.
    label->setTextFormat(Qt::PlainText);
    if (name) label->setObjectName(QLatin1String(name));
    return label;
}

}  // namespace

QLabel* wrappedText(const QString& content, int pixelSize, int weight, const QColor& color, QWidget* parent,
                    const char* name) {
    QLabel* label = wrapped(content, parent, name);
    setTextStyle(label, pixelSize, weight, color);
    return label;
}

QLabel* wrappedText(const QString& content, int pixelSize, int weight, AppTone tone, QWidget* parent,
                    const char* name) {
    QLabel* label = wrapped(content, parent, name);
    setTextStyle(label, pixelSize, weight, tone);
    return label;
}

QFrame* dividerLine(QWidget* parent) {
    auto* rule = new QFrame(parent);
    rule->setFixedHeight(1);
    // The border colour is read once and written into the style sheet as a fixed value; the
    // HexArgb form keeps its alpha.
    rule->setStyleSheet(
        QStringLiteral("background: %1; border: none;").arg(look::border(parent).name(QColor::HexArgb)));
    return rule;
}
