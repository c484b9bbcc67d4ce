/*
 * Generates the application's Qt style sheet as text from one theme. Helpers write the repeated
 * parts, such as button states and input fields, and the rules are then joined in a deliberate
 * order: between selectors of equal specificity Qt lets the later one win. Some rules match a
 * widget class, others a dynamic property that a widget sets to ask for a look.
 */
#include "core/design/theme_style_sheet.h"

#include "core/design/app_theme.h"
#include "core/design/app_tone.h"

#include <QStringList>

#include <cmath>

namespace {

// The form is #AARRGGBB. Without the alpha part, the translucent disabled colours would come out
// opaque.
QString hex(const QColor& color) { return color.name(QColor::HexArgb); }

// Style sheets take whole pixels only.
int px(double length) { return int(std::lround(length)); }

// Material state layers: the content colour laid over the background.
QColor overlay(const QColor& background, const QColor& content, double opacity) {
    // Mixing into a fully transparent background would keep its alpha of 0 and show nothing, so
    // the content colour itself is laid down thinly.
    if (background.alpha() == 0) return withOpacity(content, opacity);
    // A channel of 100 under content of 200 at 0.08 becomes 108.
    auto channel = [&](int b, int c) { return int(std::lround(b + (c - b) * opacity)); };
    return QColor(channel(background.red(), content.red()), channel(background.green(), content.green()),
                  channel(background.blue(), content.blue()), background.alpha());
}

QString font(const AppTextStyle& style) {
    return QStringLiteral("font-size: %1px; font-weight: %2;").arg(style.size).arg(style.weight);
}

QString button(const QString& selector, const AppTheme::Button& b, const QColor& disabled) {
    const int border = px(b.borderWidth);
    // Qt measures min-width and min-height without border and padding, so both are taken off. A 64
    // × 40 button with a 1 px border gets a minimum width of 64 - 32 - 2 = 30 and a height of 38.
    const int minHeight = b.minimumSize.height() - 2 * border;
    // Each further arg() fills the lowest number still open, so the calls must stay in the order
    // of the placeholders.
    QString css = QStringLiteral(
                      "%1 { background: %2; color: %3; border: %4px solid %5; border-radius: %6px;"
                      " min-width: %7px; min-height: %8px; padding: 0px 16px; %9 }\n")
                      .arg(selector, hex(b.background), hex(b.foreground))
                      .arg(border)
                      .arg(hex(b.borderColor))
                      .arg(b.radius)
                      .arg(b.minimumSize.width() - 32 - 2 * border)
                      .arg(minHeight)
                      .arg(font(b.textStyle));
    // A pressed button is usually hovered too; the pressed rule comes second so that it wins.
    css += QStringLiteral("%1:hover { background: %2; }\n%1:pressed { background: %3; }\n")
               .arg(selector, hex(overlay(b.background, b.foreground, 0.08)),
                    hex(overlay(b.background, b.foreground, 0.12)));
    css += QStringLiteral("%1:disabled { color: %2; }\n").arg(selector, hex(disabled));
    return css;
}

QString inputFields(const AppTheme& t) {
    const AppTheme::InputField& f = t.inputField;
    const QString all = QStringLiteral("QLineEdit, QTextEdit, QPlainTextEdit, QAbstractSpinBox, QComboBox");
    // The suffix has to be added to each selector, since at the end of the list it would apply to
    // QComboBox alone.
    auto state = [&](const QString& suffix) {
        QStringList selectors;
        for (const QString& s : all.split(QStringLiteral(", "))) selectors << s + suffix;
        return selectors.join(QStringLiteral(", "));
    };
    // The focused outline is thicker; the padding shrinks by as much so the text does not move.
    const int border = px(f.borderWidth), focused = px(f.focusedBorderWidth);
    // With borders of 1 and 2 px, a padding of 12 becomes 11 on focus; at rest the difference is 0
    // and the padding is unchanged.
    auto box = [&](int width, const QColor& color) {
        return QStringLiteral("border: %1px solid %2; padding: %3px %4px;")
            .arg(width)
            .arg(hex(color))
            .arg(f.paddingVertical - (width - border))
            .arg(f.paddingHorizontal - (width - border));
    };
    QString css = QStringLiteral("%1 { background: %2; color: %3; border-radius: %4px; %5 }\n")
                      .arg(all, hex(f.fill), hex(t.colorScheme.onSurface))
                      .arg(f.radius)
                      .arg(box(border, f.borderColor));
    css += QStringLiteral("%1 { %2 }\n").arg(state(QStringLiteral(":focus")), box(focused, f.focusedBorderColor));
    // Sets the colour only, so the border keeps its resting or focused width. Standing after the
    // focus rule, it also keeps the error colour on a focused field.
    css +=
        QStringLiteral("%1 { border-color: %2; }\n").arg(state(QStringLiteral("[error=\"true\"]")), hex(f.errorColor));
    return css;
}

}  // namespace

QString themeStyleSheet(const AppTheme& t) {
    const ColorScheme& s = t.colorScheme;
    const QColor disabled = withOpacity(s.onSurface, 0.38);
    QString css;
    css += QStringLiteral("QToolTip { background: %1; color: %2; border: none; }\n")
               .arg(hex(s.inverseSurface), hex(s.onInverseSurface));
    css += button(QStringLiteral("QPushButton"), t.raisedButton, disabled);
    // This also matches the outlined and text buttons, with the same specificity as their own base
    // rules. It must stand before them, so that their background and border win when they are
    // disabled.
    css += QStringLiteral("QPushButton:disabled { background: %1; border-color: %1; }\n")
               .arg(hex(withOpacity(s.onSurface, 0.12)));
    css += button(QStringLiteral("QPushButton[appButton=\"outlined\"]"), t.outlinedButton, disabled);
    css += button(QStringLiteral("QPushButton[appButton=\"text\"]"), t.textButton, disabled);
    css += inputFields(t);
    // A list under the field as tall as its entries: laid over the current
    // entry, a short list opens clipped behind scroll arrows.
    css += QStringLiteral("QComboBox { combobox-popup: 0; }\n");
    // Property selectors are evaluated when a widget is polished; one whose property changes later
    // has to be polished again to take on the new look.
    css += QStringLiteral("QFrame[appCard=\"true\"] { background: %1; border: %2px solid %3; border-radius: %4px; }\n")
               .arg(hex(t.card.color))
               .arg(px(t.card.borderWidth))
               .arg(hex(t.card.borderColor))
               .arg(t.card.radius);
    css += QStringLiteral("QFrame[appDivider=\"true\"] { background: %1; border: none; }\n").arg(hex(t.divider.color));
    css += QStringLiteral("[appBar=\"true\"] { background: %1; color: %2; }\n")
               .arg(hex(t.appBar.background), hex(t.appBar.foreground));
    css += QStringLiteral("[appDialog=\"true\"] { background: %1; border-radius: %2px; }\n")
               .arg(hex(t.dialog.background))
               .arg(t.dialog.radius);
    css += QStringLiteral("[appChip=\"true\"] { background: %1; border: %2px solid %3; border-radius: %4px; %5 }\n")
               .arg(hex(t.chip.background))
               .arg(px(t.chip.borderWidth))
               .arg(hex(t.chip.borderColor))
               .arg(t.chip.radius)
               .arg(font(t.chip.labelStyle));
    // Each text role becomes a rule for labels that name it in appText, with size, weight and
    // colour read through the role's member pointer.
    for (const AppTextTheme::Role& role : AppTextTheme::roles()) {
        const AppTextStyle& style = t.textTheme.*role.style;
        css += QStringLiteral("QLabel[appText=\"%1\"] { %2 color: %3; }\n")
                   .arg(QLatin1String(role.name), font(style), hex(style.color));
    }
    // After the text roles, so that a tone recolours a label of any role.
    for (const AppToneName& tone : appTones()) {
        // QWidget matches subclasses too, and one type with one property weighs the same as the
        // label rules above, so position decides. Only the colour is set; size and weight stay
        // those of the text role.
        css += QStringLiteral("QWidget[appTone=\"%1\"] { color: %2; }\n")
                   .arg(QLatin1String(tone.name), hex(appToneColor(t, tone.tone)));
    }
    return css;
}
