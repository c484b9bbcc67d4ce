/*
 * Holds two alternative parts in one column, an add button and a panel with the note, and showNote
 * switches between them. Both exist from construction and neither is hidden there, so showNote has
 * to be called once before the section is shown. The section doesn't store or change the note
 * itself; it passes clicks to the callback.
 */
#include "presentation/screens/register/widgets/note_section.h"

#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QColor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

NoteSection::NoteSection(const QString& addLabel, const QString& editTip, const Names& names,
                         std::function<void()> edit, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    _add = new QPushButton(addLabel, this);
    _add->setObjectName(names.add);
    _add->setProperty("appButton", QStringLiteral("text"));
    _add->setIcon(AppIcons::icon(QStringLiteral("note_add"), look::primary(this)));
    connect(_add, &QPushButton::clicked, this, edit);
    column->addWidget(_add, 0, Qt::AlignLeft);

    _panel = new QFrame(this);
    _panel->setObjectName(names.panel);
    // The id selector keeps the fill off the label and button inside, so names.panel must be
    // usable as a style sheet id.
    _panel->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 8px; }")
                              .arg(names.panel, look::withOpacity(look::primary(this), 0.06).name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(_panel);
    row->setContentsMargins(12, 8, 8, 8);
    _text = new QLabel(_panel);
    _text->setObjectName(names.text);
    _text->setWordWrap(true);
    // Room for two lines plus 4 px, for example 36 px at a line spacing of 16; longer notes are
    // cut off there.
    _text->setMaximumHeight(_text->fontMetrics().lineSpacing() * 2 + 4);
    row->addWidget(_text, 1);
    auto* editButton = new QPushButton(_panel);
    editButton->setObjectName(names.edit);
    editButton->setToolTip(editTip);
    editButton->setIcon(AppIcons::icon(QStringLiteral("edit"), look::primary(this)));
    editButton->setProperty("appButton", QStringLiteral("text"));
    connect(editButton, &QPushButton::clicked, this, edit);
    row->addWidget(editButton);
    column->addWidget(_panel);
}

// The caller's flag decides, not the text: an empty note with the flag set still shows the panel.
void NoteSection::showNote(bool has, const QString& text) {
    _add->setVisible(!has);
    _panel->setVisible(has);
    _text->setText(text);
}
