/*
 * Builds the print design panel as a single label joining a fixed heading and the kind, such as
 * "billing"; the panel owns both.
 */
#include "presentation/screens/settings/pending_sections.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

void placeholderLabel(QWidget* panel, const QString& text) {
    auto* column = new QVBoxLayout(panel);
    column->addWidget(new QLabel(text, panel));
}

}  // namespace

PrintingDesignSection::PrintingDesignSection(AppContext&, QString kind, QWidget* parent) : QWidget(parent) {
    placeholderLabel(this, QStringLiteral("Diseño de impresión: ") + kind);
}
