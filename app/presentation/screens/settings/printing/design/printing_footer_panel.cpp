/*
 * Builds a multi-line message field with a heading and a note, and keeps it in step with the
 * design record in both directions. Typed text goes through the length limit of `keepWithin` and
 * then `_onText`, which commits a changed copy of the record; `_refresh` writes the message of a
 * newer record back into the field. `_refilling` separates the two directions, so text written by
 * the panel is not taken for typing. For cash reports both directions return early and the field
 * is linked to nothing.
 */
#include "presentation/screens/settings/printing/design/printing_footer_panel.h"

#include "presentation/screens/settings/printing/design/design_field_style.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/text_style.h"
#include "presentation/widgets/keyboard/keyboard_floating_field.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// The texts hold accented letters and must be read as UTF-8; only the icon name is plain ASCII and
// is read as Latin-1.
struct Texts {
    const char* heading;
    const char* label;
    const char* hint;
    const char* note;
    const char* icon;
};
constexpr Texts kBilling{"MENSAJE DEL PIE", "Mensaje del pie", "Ej: ¡Gracias por su preferencia!",
                         "Este mensaje aparecerá al final de la factura.", "info"};
constexpr Texts kClosing{"OBSERVACIONES (PREVISUALIZACIÓN)", "Observaciones", "Escribe aquí para probar el diseño...",
                         "Este texto es solo para probar el diseño, no se guarda.", "visibility"};

// Keeps the text within `limit` characters by taking back what the last
// edit added beyond it, wherever it was typed or pasted.
void keepWithin(QPlainTextEdit* edit, int limit) {
    // QPlainTextEdit has no maximum length of its own. With a limit of 80 and 78 characters
    // present, pasting 5 at position 10 gives a length of 83, an excess of 3 and an end of 15, so
    // positions 12 to 15 are removed: two pasted characters stay and the older text is untouched.
    QObject::connect(edit->document(), &QTextDocument::contentsChange, edit,
                     [edit, limit](int position, int, int added) {
                         const int length = edit->document()->characterCount() - 1;  // without the last separator
                         const int excess = length - limit;
                         // Deletions add nothing and are never cut, even when the text is still
                         // too long.
                         if (excess <= 0 || added <= 0) return;
                         // A change of the first block counts its separator too.
                         const int end = std::min(position + added, length);
                         // The cut never reaches back past the start of the edit. Filling an empty
                         // field with 85 characters may report 86 added; `end` is held at 85, a
                         // valid cursor position, and the last 5 go.
                         const int cut = std::min(excess, end - position);
                         QTextCursor cursor(edit->document());
                         cursor.setPosition(end - cut);
                         cursor.setPosition(end, QTextCursor::KeepAnchor);
                         cursor.removeSelectedText();
                     });
}

}  // namespace

PrintingFooterPanel::PrintingFooterPanel(const PrintDesignRecord& record, DesignChange onChange,
                                         PrintDesignStore& store, QWidget* parent)
    : PrintDesignPanel(record, std::move(onChange), store, parent) {
    setObjectName(QStringLiteral("printingFooterPanel"));
    const Texts& texts = isBilling() ? kBilling : kClosing;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* heading = new QLabel(QString::fromUtf8(texts.heading), this);
    heading->setObjectName(QStringLiteral("designFooterHeading"));
    setTextStyle(heading, 12, QFont::Bold, AppTone::muted);
    column->addWidget(heading);

    // Limit, style and heights are set inside the factory, so an edit built for any parent has
    // them. The object name is given afterwards, to the field in the panel alone.
    auto* holder = new KeyboardFloatingField(
        [hint = QString::fromUtf8(texts.hint)](QWidget* parent) {
            auto* edit = new QPlainTextEdit(parent);
            edit->setPlaceholderText(hint);
            // Tab moves to the next control instead of putting a tab character into the message.
            edit->setTabChangesFocus(true);
            styleDesignField(edit);
            // Measured after styling, because the style may change the font. With a line spacing
            // of 17 the field is between 58 and 75 px high, room for two to three lines.
            const int line = QFontMetrics(edit->font()).lineSpacing();
            edit->setMinimumHeight(line * 2 + 24);
            edit->setMaximumHeight(line * 3 + 24);
            keepWithin(edit, kMessageLength);
            return edit;
        },
        QString::fromUtf8(texts.label), true, {}, this);
    _controller = qobject_cast<QPlainTextEdit*>(holder->field());
    _controller->setObjectName(QStringLiteral("designFooterMessage"));
    _controller->setAccessibleName(QString::fromUtf8(texts.label));
    if (isBilling()) {
        _refilling = true;
        // Filled before `textChanged` is connected, so opening the panel commits nothing. A longer
        // stored message is shortened in the field only; the record takes the short text with the
        // next edit.
        _controller->setPlainText(_billing().footerMessage.left(kMessageLength));
        _controller->moveCursor(QTextCursor::End);
        _refilling = false;
    }
    // `_onText` has no length check of its own and relies on `keepWithin` for that.
    connect(_controller, &QPlainTextEdit::textChanged, this, &PrintingFooterPanel::_onText);
    column->addWidget(holder);

    auto* note = new QHBoxLayout;
    note->setSpacing(6);
    auto* icon = new QLabel(this);
    icon->setPixmap(AppIcons::pixmap(QLatin1String(texts.icon), look::muted(this), 14, devicePixelRatioF()));
    note->addWidget(icon, 0, Qt::AlignTop);
    auto* caption = new QLabel(QString::fromUtf8(texts.note), this);
    caption->setObjectName(QStringLiteral("designFooterNote"));
    caption->setWordWrap(true);
    caption->setStyleSheet(
        QStringLiteral("QLabel { color: %1; font-size: 12px; font-style: italic; }").arg(look::muted(this).name()));
    note->addWidget(caption, 1);
    column->addLayout(note);
}

void PrintingFooterPanel::_onText() {
    // The cash report's observations are only for trying the design.
    if (_refilling || !isBilling()) return;
    const QString text = _controller->toPlainText();
    // Text equal to the record's needs no new commit.
    if (text == _billing().footerMessage) return;
    BillingPreviewModel::Changes changes;
    changes.footerMessage = text;
    _commit(_billing().copyWith(changes));
}

void PrintingFooterPanel::_refresh() {
    if (!isBilling()) return;
    const QString message = _billing().footerMessage;
    // After a keystroke the record comes back with the text already in the field. Setting it again
    // would throw the cursor to the end and clear the undo history while the user is typing.
    if (_controller->toPlainText() == message) return;
    _refilling = true;
    _controller->setPlainText(message);
    _controller->moveCursor(QTextCursor::End);
    _refilling = false;
}
