/*
 * Builds the note dialog and returns its text through the dialog layer that hosts it. show() opens
 * the dialog and waits; save() closes the layer with the trimmed text, while Cancel dismisses it
 * without one. The length limit is applied to the initial text once and then again after each
 * change of the field.
 */
#include "presentation/screens/register/widgets/add_observation_dialog.h"

#include "core/design/app_tone.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/keyboard/keyboard_floating_field.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// Cuts the text at `limit` characters, keeping the caret where it can be.
void keepWithin(QPlainTextEdit* edit, std::optional<int> limit) {
    // Without a limit the text is left as it is.
    if (!limit) return;
    const QString text = edit->toPlainText();
    // The size counts UTF-16 units, so an emoji usually takes two or more of the limit.
    if (text.size() <= *limit) return;
    // setPlainText() would emit textChanged and call this function again from within itself.
    const QSignalBlocker quiet(edit);
    edit->setPlainText(text.left(*limit));
    // Replacing the text sends the caret to the start, so it is moved behind the last kept
    // character. With a limit of 5, "abcdefg" becomes "abcde" and typing goes on after the "e".
    edit->moveCursor(QTextCursor::End);
}

}  // namespace

AddObservationDialog::AddObservationDialog(std::optional<QString> initial, std::optional<int> maxLength,
                                           QWidget* parent)
    : SurfacePanel(16, parent), _maxLength(maxLength) {
    setObjectName(QStringLiteral("addObservationDialog"));
    setMaximumWidth(kMaxWidth);
    setMinimumWidth(360);
    setShadow(Shadow::elevated);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 20);
    column->setSpacing(14);

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    auto* icon = new QLabel(this);
    icon->setPixmap(AppIcons::pixmap(QStringLiteral("edit_note"), look::primary(this), 26, devicePixelRatioF()));
    header->addWidget(icon);
    auto* title = new QLabel(QStringLiteral("Agregar observación"), this);
    title->setObjectName(QStringLiteral("addObservationTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700;"));
    header->addWidget(title, 1);
    column->addLayout(header);

    const QString start = initial.value_or(QString());
    auto* floating = new KeyboardFloatingField(
        [this, start](QWidget* parent) {
            auto* edit = new QPlainTextEdit(parent);
            edit->setPlaceholderText(QStringLiteral("Escribe una observación..."));
            edit->setPlainText(start);
            const int line = QFontMetrics(edit->font()).lineSpacing();
            // The field grows from three to five text lines, with 20 pixels added for its frame
            // and margins: at a line spacing of 18 that is 74 to 110 pixels.
            edit->setMinimumHeight(line * 3 + 20);
            edit->setMaximumHeight(line * 5 + 20);
            // Connected after the initial text is set, so that text does not pass through here.
            // The limit is copied into the lambda, and `edit` as context ends the connection
            // together with the field.
            connect(edit, &QPlainTextEdit::textChanged, edit, [edit, limit = _maxLength] { keepWithin(edit, limit); });
            return edit;
        },
        QStringLiteral("Observación"), true, {}, this);
    _field = qobject_cast<QPlainTextEdit*>(floating->field());
    _field->setObjectName(QStringLiteral("addObservationField"));
    // Cuts an initial text that is already too long, which the handler above has not seen.
    keepWithin(_field, _maxLength);
    _field->moveCursor(QTextCursor::End);
    auto* caption = new QLabel(QStringLiteral("Observación"), this);
    setAppTone(caption, AppTone::muted);
    column->addWidget(caption);
    column->addWidget(floating);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch(1);
    auto* cancel = new AppButton(
        QStringLiteral("Cancelar"),
        [this] {
            // Dismissing gives the caller no value, which differs from saving an empty note.
            if (auto* layer = DialogLayer::of(this)) layer->dismiss();
        },
        AppButtonVariant::secondary, {}, this);
    cancel->setObjectName(QStringLiteral("addObservationCancel"));
    auto* saveButton = new AppButton(
        QStringLiteral("Guardar"), [this] { this->save(); }, AppButtonVariant::primary, {}, this);
    saveButton->setObjectName(QStringLiteral("addObservationSave"));
    actions->addWidget(cancel);
    actions->addWidget(saveButton);
    column->addLayout(actions);
    // Focus given to the dialog goes to the text field, so typing can start at once.
    setFocusProxy(_field);
}

void AddObservationDialog::save() {
    // An emptied field still returns "", which lets a caller tell a cleared note from a cancelled
    // one. Outside a dialog layer nothing happens.
    if (auto* layer = DialogLayer::of(this)) layer->close(_field->toPlainText().trimmed());
}

QCoro::Task<std::optional<QString>> AddObservationDialog::show(QWidget* context, std::optional<QString> initial,
                                                               std::optional<int> maxLength) {
    // The lambda may refer to `initial` because the parameter lives in this coroutine's frame
    // until the await ends. It moves the text out, so it is good for one call only.
    QCoro::Task<std::optional<QString>> asking = DialogHost::ask<QString>(
        context, [&initial, maxLength] { return new AddObservationDialog(std::move(initial), maxLength); });
    co_return co_await std::move(asking);
}

#include "moc_add_observation_dialog.cpp"
