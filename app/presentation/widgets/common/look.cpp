/*
 * Maps colour names to palette roles, read from the given widget or, when it is null, from the
 * application. Colours without a role of their own are picked from two fixed sets, depending on
 * whether the window background is dark. The style sheet reaches the same roles through palette(),
 * so the palette set by installInterimLook drives both the colours returned here and the styled
 * controls. Nothing is cached: each call reads the palette as it stands at that moment.
 */
#include "presentation/widgets/common/look.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyleFactory>
#include <QWidget>

namespace look {

namespace {
QPalette paletteOf(const QWidget* widget) { return widget ? widget->palette() : QApplication::palette(); }
}  // namespace

QColor primary(const QWidget* w) { return paletteOf(w).color(QPalette::Highlight); }
QColor onPrimary(const QWidget* w) { return paletteOf(w).color(QPalette::HighlightedText); }
QColor surface(const QWidget* w) { return paletteOf(w).color(QPalette::Window); }
QColor onSurface(const QWidget* w) { return paletteOf(w).color(QPalette::WindowText); }
QColor cardSurface(const QWidget* w) { return paletteOf(w).color(QPalette::Base); }
QColor muted(const QWidget* w) { return paletteOf(w).color(QPalette::PlaceholderText); }
// Judged by the window background alone: white has lightness 1.0 and counts as light, while a
// background of #1C1B1F has about 0.11 and counts as dark.
bool isDark(const QWidget* w) { return surface(w).lightnessF() < 0.5; }
// Alpha 0x24 is 36 of 255, about 14 %. The light variant equals the rgba(0, 0, 0, 36) written out
// for #appCard below, so the two need changing together.
QColor border(const QWidget* w) { return isDark(w) ? QColor(255, 255, 255, 0x24) : QColor(0, 0, 0, 0x24); }
QColor success(const QWidget* w) { return isDark(w) ? QColor(0x4F, 0xC9, 0x7B) : QColor(0x34, 0xA8, 0x53); }
QColor error(const QWidget* w) { return isDark(w) ? QColor(0xFF, 0xB4, 0xAB) : QColor(0xBA, 0x1A, 0x1A); }

QColor withOpacity(QColor color, double opacity) {
    color.setAlphaF(float(opacity));
    return color;
}

QString sharedControlsStyleSheet() {
    // The disabled rules name the primary and secondary variants as well, so that they outweigh
    // those variants' own background and border rules; the tertiary one then puts back its
    // transparent background. Rules with an object name or a property match only widgets that
    // carry exactly that value.
    return QStringLiteral(R"(
AppButton { font-size: 15px; font-weight: 600; border-radius: 10px; padding: 0 20px; }
AppButton[variant="primary"] { background: palette(highlight); color: palette(highlighted-text);
    border: 1px solid rgba(0, 0, 0, 20); }
AppButton[variant="primary"]:hover { background: palette(dark); }
AppButton[variant="secondary"] { background: palette(base); color: palette(window-text);
    border: 1px solid rgba(0, 0, 0, 50); }
AppButton[variant="secondary"]:hover { background: palette(alternate-base); }
AppButton[variant="tertiary"] { background: transparent; color: palette(highlight); border: none; padding: 0 12px; }
AppButton[variant="tertiary"]:hover { background: rgba(0, 0, 0, 13); }
AppButton:disabled, AppButton[variant="primary"]:disabled, AppButton[variant="secondary"]:disabled {
    background: rgba(0, 0, 0, 20); color: rgba(0, 0, 0, 97); border: none; }
AppButton[variant="tertiary"]:disabled { background: transparent; }
AppButton:focus { outline: none; }
#appCard { background: palette(base); border: 1px solid rgba(0, 0, 0, 36); border-radius: 16px; }
#appDialog { background: palette(base); border-radius: 24px; }
#appDialogTitle { font-size: 22px; font-weight: 600; color: palette(window-text); }
#appDialogMessage { font-size: 15px; color: palette(window-text); }
#backupProgressDialog { background: palette(base); border-radius: 20px; }
#backupProgressText { font-size: 15px; font-weight: 600; color: palette(window-text); }
#backupProgressText[result="true"] { font-size: 16px; font-weight: 700; }
#contactSupportFooter { background: palette(base); border: 1px solid rgba(154, 160, 166, 51); border-radius: 14px; }
#contactSupportQuestion { font-size: 12px; color: #9AA0A6; }
#contactChip { border-radius: 8px; padding: 2px 4px; }
#contactChip:hover { background: rgba(0, 0, 0, 13); }
#contactChipLabel { font-size: 13px; font-weight: 600; color: #9AA0A6; }
#keyboardFloatingPanel { background: palette(base); border-radius: 16px; }
#keyboardFloatingCaption { font-size: 13px; font-weight: 600; color: #9AA0A6; }
#toast { background: #323232; border-radius: 12px; }
#toast[kind="success"] { background: #1E6B34; }
#toast[kind="error"] { background: #8C1D18; }
#toastText { color: white; font-size: 14px; }
[placeholder="true"] { background: palette(window); }
#placeholderName { font-size: 24px; font-weight: 600; color: #9AA0A6; }
#placeholderArgument { font-size: 15px; color: #9AA0A6; }
#sidebarStandIn { background: palette(window); border-right: 1px solid rgba(0, 0, 0, 36);
    color: #9AA0A6; font-size: 15px; font-weight: 600; padding-top: 24px; }
#routeNotFoundTitle { font-size: 22px; font-weight: 600; }
)");
}

void installInterimLook(QApplication& application) {
    // The application takes ownership of the style. The palette is set after it, and before the
    // sheet whose palette() references are resolved against it.
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The "Púrpura Clásico" style in light mode.
    QPalette p;
    // Used twice: as Highlight, and darkened as Dark, which the sheet paints behind a hovered
    // primary button.
    const QColor primaryColor(0x7B, 0x61, 0xFF);
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, QColor(0x1C, 0x1B, 0x1F));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xF4, 0xF2, 0xFA));
    p.setColor(QPalette::Text, QColor(0x1C, 0x1B, 0x1F));
    p.setColor(QPalette::Button, Qt::white);
    p.setColor(QPalette::ButtonText, QColor(0x1C, 0x1B, 0x1F));
    p.setColor(QPalette::Highlight, primaryColor);
    p.setColor(QPalette::HighlightedText, Qt::white);
    // A factor of 115 divides the brightness by 1.15, here from 255 to about 222.
    p.setColor(QPalette::Dark, primaryColor.darker(115));
    p.setColor(QPalette::Mid, QColor(0xDB, 0xDB, 0xDB));
    // The same grey as the literal #9AA0A6 in the style sheet; changing only one would split the
    // muted texts into two shades.
    p.setColor(QPalette::PlaceholderText, QColor(0x9A, 0xA0, 0xA6));
    p.setColor(QPalette::ToolTipBase, QColor(0x32, 0x32, 0x32));
    p.setColor(QPalette::ToolTipText, Qt::white);
    application.setPalette(p);
    QFont font(QStringLiteral("Open Sans"));
    // Set in pixels, the unit the sheet uses for its own font sizes, so both follow the same
    // scale.
    font.setPixelSize(14);
    application.setFont(font);
    application.setStyleSheet(sharedControlsStyleSheet());
}

}  // namespace look
