/*
 * Builds a confirmation panel from a set of fields and turns its outcome into a bool. A subclass
 * calls build() in its constructor, which creates the buttons and the spinner that confirm() later
 * works on. ask() shows the panel through the dialog host and waits for it: the cancel button
 * closes the layer with false, the confirm button with true once the pause is over. The _busy flag
 * keeps a confirm press from being handled twice.
 */
#include "presentation/widgets/common/busy_confirm_dialog.h"

#include "core/delay.h"
#include "core/design/app_tone.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/tour/tour_target.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// An empty result leaves the button to the theme: build() then sets no style sheet on it.
QString confirmStyle(ConfirmLook look, const QColor& tone) {
    switch (look) {
        case ConfirmLook::solid:
            return QStringLiteral(
                       "QPushButton { background: %1; color: white; border: none; "
                       "border-radius: 10px; font-weight: 700; }")
                .arg(tone.name());
        case ConfirmLook::solidBorder:
            return QStringLiteral("QPushButton { background: %1; border-color: %1; color: white; }").arg(tone.name());
        case ConfirmLook::standard:
            break;
    }
    return {};
}

void nameIfGiven(QWidget* widget, const QString& name) {
    if (!name.isEmpty()) widget->setObjectName(name);
}

}  // namespace

BusyConfirmDialog::BusyConfirmDialog(Timers& timers, QWidget* parent) : SurfacePanel(20, parent), _timers(timers) {}

void BusyConfirmDialog::build(const BusyConfirmFields& fields) {
    setObjectName(fields.name);
    _pause = fields.pause;
    _width = fields.width;
    // sizeHint() depends on this flag too. Width 420 with minWidth 0 fixes the panel at 420, while
    // minWidth 300 lets it range from 300 to 420.
    _fixedWidth = fields.minWidth <= 0;
    if (_fixedWidth) {
        // A fixed width keeps the wrapped text's height exact.
        setFixedWidth(fields.width);
    } else {
        setMaximumWidth(fields.width);
        setMinimumWidth(fields.minWidth);
    }
    setShadow(Shadow::elevated);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 26, 28, 22);
    column->setSpacing(12);
    auto* icon = new QLabel(this);
    nameIfGiven(icon, fields.iconName);
    icon->setProperty("iconName", fields.icon);
    icon->setPixmap(AppIcons::pixmap(fields.icon, fields.tone, 34, devicePixelRatioF()));
    icon->setFixedSize(68, 68);
    icon->setAlignment(Qt::AlignCenter);
    // A radius of 34 on a 68-pixel square rounds the background into a full circle.
    icon->setStyleSheet(QStringLiteral("background: %1; border-radius: 34px;")
                            .arg(look::withOpacity(fields.tone, 0.12).name(QColor::HexArgb)));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* title = new QLabel(fields.title, this);
    nameIfGiven(title, fields.titleName);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
    column->addWidget(title);
    auto* text = new QLabel(this);
    nameIfGiven(text, fields.textName);
    text->setTextFormat(fields.textFormat);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setText(fields.text);
    if (fields.mutedText) setAppTone(text, AppTone::muted);
    column->addWidget(text);
    if (fields.extra) {
        // Reparenting hands the extra widget to the dialog, which deletes it along with its other
        // children.
        fields.extra->setParent(this);
        column->addWidget(fields.extra);
    }

    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    _cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    nameIfGiven(_cancel, fields.cancelName);
    _cancel->setProperty("appButton", QStringLiteral("outlined"));
    _cancel->setMinimumHeight(46);
    // The layer is looked up at the press, since the panel is in none yet while it is being built.
    // Without a layer the press does nothing.
    connect(_cancel, &QPushButton::clicked, this, [this] {
        if (auto* layer = DialogLayer::of(this)) layer->close(false);
    });
    _confirm = new QPushButton(fields.confirmLabel, this);
    nameIfGiven(_confirm, fields.confirmName);
    _confirm->setMinimumHeight(46);
    if (const QString style = confirmStyle(fields.confirmLook, fields.tone); !style.isEmpty())
        _confirm->setStyleSheet(style);
    // The button gets a layout of its own so that the spinner sits centred where the label was.
    auto* inside = new QHBoxLayout(_confirm);
    inside->setContentsMargins(0, 0, 0, 0);
    _spinner = new BusyIndicator(20, _confirm, Qt::white);
    nameIfGiven(_spinner, fields.spinnerName);
    _spinner->hide();
    inside->addWidget(_spinner, 0, Qt::AlignCenter);
    // The returned task is dropped on purpose of no one waiting for it: a QCoro coroutine starts
    // at once and runs on by itself.
    connect(_confirm, &QPushButton::clicked, this, [this] { confirm(); });
    if (!fields.tourTarget.isEmpty()) TourTarget::mark(_confirm, fields.tourTarget);
    actions->addWidget(_cancel, 1);
    actions->addWidget(_confirm, 1);
    column->addSpacing(6);
    column->addLayout(actions);
    setFocusProxy(_confirm);
}

// With a fixed width the height is computed for exactly that width, so the wrapped lines are
// counted as they will be shown.
QSize BusyConfirmDialog::sizeHint() const {
    if (!_fixedWidth) return SurfacePanel::sizeHint();
    return {_width, heightForWidth(_width)};
}

QCoro::Task<void> BusyConfirmDialog::confirm() {
    // A second press while waiting closes nothing twice.
    if (_busy) co_return;
    _busy = true;
    // With both buttons off, "Cancelar" cannot answer false during the pause of a question already
    // confirmed.
    _cancel->setEnabled(false);
    _confirm->setEnabled(false);
    _confirm->setText(QString());
    _spinner->show();
    // The dialog can be destroyed while the coroutine is suspended, so the guard is taken before
    // the wait and checked before any member is used again.
    QPointer<BusyConfirmDialog> self(this);
    co_await delay(_timers, _pause);
    if (!self) co_return;
    if (auto* layer = DialogLayer::of(this)) layer->close(true);
}

QCoro::Task<bool> BusyConfirmDialog::ask(QWidget* context, std::function<BusyConfirmDialog*()> make,
                                         DialogOptions options) {
    QCoro::Task<std::optional<bool>> asking = DialogHost::ask<bool>(context, std::move(make), std::move(options));
    const std::optional<bool> answer = co_await std::move(asking);
    // A missing answer, as after a dismissal, counts as a no.
    co_return answer.value_or(false);
}

#include "moc_busy_confirm_dialog.cpp"
