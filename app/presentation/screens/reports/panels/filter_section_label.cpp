/*
 * Sets the heading's font once and takes its colour from the theme in force, again after each
 * style change.
 */
#include "presentation/screens/reports/panels/filter_section_label.h"

#include "core/design/app_theme.h"
#include "core/design/theme_controller.h"

#include <QEvent>

FilterSectionLabel::FilterSectionLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    QFont bold = font();
    bold.setPixelSize(14);
    bold.setWeight(QFont::Bold);
    bold.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    setFont(bold);
    applyLook();
}

void FilterSectionLabel::applyLook() {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, AppSemanticColorsX::semanticColors().muted);
    setPalette(colours);
}

void FilterSectionLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // Only StyleChange is answered: setPalette sends a PaletteChange, and reacting to that would
    // make applyLook call itself.
    if (event->type() == QEvent::StyleChange) applyLook();
}

#include "moc_filter_section_label.cpp"
