/*
 * Focus changes and keyboard inset changes both lead to scheduleSync, and the deferred sync
 * decides from the current state whether the copy should be up. To show it, buildPanel asks the
 * builder for a second field in the overlay layer and ties its text to the first; focus moves
 * there one turn of the event loop later. hideFloating undoes this and may be called when nothing
 * is shown. A set _panel means that the copy is up.
 */
#include "presentation/widgets/keyboard/keyboard_floating_field.h"

#include "core/app_error.h"
#include "core/design/app_theme.h"
#include "core/design/theme_controller.h"
#include "core/log_sink.h"
#include "presentation/app_root.h"
#include "presentation/overlays/overlay_layer.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/surface_panel.h"
#include "presentation/widgets/common/text_style.h"
#include "presentation/widgets/keyboard/keyboard_inset.h"

#include <QApplication>
#include <QDebug>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

namespace {

// The copy shows and edits the field's own text.
void bindText(QWidget* field, QWidget* copy) {
    // Line edits each hold their own text and need signals in both directions. The two kinds of
    // text edit can share one document instead, so contents and undo history are common to field
    // and copy.
    if (auto* a = qobject_cast<QLineEdit*>(field)) {
        auto* b = qobject_cast<QLineEdit*>(copy);
        if (!b) return;
        b->setText(a->text());
        QObject::connect(a, &QLineEdit::textChanged, b, [b](const QString& t) {
            // When typing in the copy comes back through the field, the text is already equal;
            // writing it again would throw the copy's cursor to the end.
            if (b->text() != t) b->setText(t);
        });
        QObject::connect(b, &QLineEdit::textChanged, a, [a](const QString& t) {
            if (a->text() != t) a->setText(t);
        });
    } else if (auto* a = qobject_cast<QPlainTextEdit*>(field)) {
        if (auto* b = qobject_cast<QPlainTextEdit*>(copy)) b->setDocument(a->document());
    } else if (auto* a = qobject_cast<QTextEdit*>(field)) {
        if (auto* b = qobject_cast<QTextEdit*>(copy)) b->setDocument(a->document());
    }
}

}  // namespace

KeyboardFloatingField::KeyboardFloatingField(Builder builder, std::optional<QString> label, bool multiline,
                                             std::function<void(QWidget*)> onShown, QWidget* parent)
    : QWidget(parent),
      _builder(std::move(builder)),
      _label(std::move(label)),
      _multiline(multiline),
      _onShown(std::move(onShown)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _field = _builder(this);
    layout->addWidget(_field);
    // Lets callers give focus to the wrapper and have it land in the field.
    setFocusProxy(_field);
    // The signal reports every focus change in the application, so changes that touch neither the
    // field nor its copy are dropped here.
    _focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (owns(old) || owns(now)) scheduleSync();
    });
}

KeyboardFloatingField::~KeyboardFloatingField() {
    // QWidget's destructor moves the focus away, after this object has ended.
    disconnect(_focusWatch);
    hideFloating();
}

void KeyboardFloatingField::hideEvent(QHideEvent* event) {
    // The panel is a child of the overlay layer, not of this widget, so it would stay on screen
    // when the form around the field is hidden.
    hideFloating();
    QWidget::hideEvent(event);
}

bool KeyboardFloatingField::owns(const QWidget* w) const {
    if (!w) return false;
    // The copy counts as the field's own: otherwise moving the focus into it would look like
    // leaving the field, and the next sync would close the panel.
    return w == _field || _field->isAncestorOf(w) || (_copy && (w == _copy || _copy->isAncestorOf(w)));
}

void KeyboardFloatingField::scheduleSync() {
    // After the current pass of events, like a frame; every pass re-reads the state.
    QTimer::singleShot(0, this, &KeyboardFloatingField::sync);
}

void KeyboardFloatingField::sync() {
    // Nothing to take down here: hideEvent has already removed the panel of a field that was
    // hidden.
    if (!isVisible()) return;
    AppRoot* root = AppRoot::of(this);
    // The inset is watched from the first sync on: before it the field was never focused.
    if (root && _insetWatched != &root->keyboardInset()) {
        // Remembering the watched inset keeps repeated syncs from connecting to it again, which
        // would multiply the calls for each change.
        _insetWatched = &root->keyboardInset();
        connect(&root->keyboardInset(), &KeyboardInset::changed, this, &KeyboardFloatingField::scheduleSync);
    }
    if (!root || !root->keyboardFloatingFieldsEnabled()) {
        hideFloating();
        return;
    }
    // The comparison is strict: an inset of 120 still counts as no keyboard, 121 as keyboard up.
    const bool keyboardUp = root->keyboardInset().bottomInset() > kKeyboardUpInset;
    const bool focused = owns(QApplication::focusWidget());
    if (keyboardUp && focused) {
        // An existing panel is kept, so a sync during typing does not replace the copy or its
        // cursor.
        if (!_panel) showFloating();
    } else {
        hideFloating();
    }
}

void KeyboardFloatingField::showFloating() {
    try {
        OverlayLayer* layer = OverlayLayer::of(this, OverlayKind::FloatingFields);
        // The throw ends in the handler below, which logs it; the user goes on typing in the field
        // in place.
        if (!layer) throw std::runtime_error("no hay capa para el campo flotante");
        buildPanel(layer);
        // Having _copy as context cancels the call if the copy is destroyed first. The test inside
        // covers the time between hideFloating, which clears the pointer, and the actual deletion.
        QTimer::singleShot(0, _copy, [this] {
            if (!_copy) return;
            _copy->setFocus(Qt::OtherFocusReason);
            if (_onShown) _onShown(_copy);
        });
    } catch (const std::exception& error) {
        LogSink::debug(QStringLiteral("🔥 KeyboardFloatingField._showFloatingField ERROR:  ") + exceptionMessage(error));
        hideFloating();
    }
}

void KeyboardFloatingField::buildPanel(QWidget* layer) {
    auto* panel = new SurfacePanel(16, layer);
    panel->setObjectName(QStringLiteral("keyboardFloatingPanel"));
    auto* shadow = new QGraphicsDropShadowEffect(panel);
    shadow->setColor(QColor(0, 0, 0, 89));
    shadow->setBlurRadius(20);
    shadow->setOffset(0, 6);
    panel->setGraphicsEffect(shadow);

    QLabel* caption = nullptr;
    if (_label) {
        caption = new QLabel(*_label, panel);
        caption->setObjectName(QStringLiteral("keyboardFloatingCaption"));
        setTextStyle(caption, 13, 600, AppTone::muted);
    }
    auto* done = new QToolButton(panel);
    done->setObjectName(QStringLiteral("keyboardFloatingDone"));
    done->setToolTip(QStringLiteral("Listo"));
    done->setIcon(AppIcons::icon(QStringLiteral("check_circle"), ThemeController::inForce().colorScheme.primary));
    done->setIconSize(QSize(24, 24));
    done->setAutoRaise(true);
    // A press on the button must not take the focus from the copy before its click is handled.
    done->setFocusPolicy(Qt::NoFocus);
    _copy = _builder(panel);
    bindText(_field, _copy);
    connect(done, &QToolButton::clicked, this, [this] {
        // With the focus gone from the copy, the sync that follows finds no owned widget focused
        // and hides the panel.
        if (_copy) _copy->clearFocus();
        scheduleSync();
    });

    if (_multiline) {
        auto* column = new QVBoxLayout(panel);
        column->setContentsMargins(16, 12, 8, 12);
        auto* head = new QHBoxLayout;
        if (caption) head->addWidget(caption);
        head->addStretch();
        head->addWidget(done);
        column->addLayout(head);
        column->addWidget(_copy);
    } else {
        auto* row = new QHBoxLayout(panel);
        row->setContentsMargins(16, 12, 8, 12);
        row->setSpacing(0);
        if (caption) {
            row->addWidget(caption);
            row->addSpacing(10);
        }
        row->addWidget(_copy, 1);
        row->addWidget(done);
    }
    panel->show();  // first: hidden children do not count in the size
    // Leaves 16 pixels on either side, so a layer 800 wide gives a panel of 768; a layer narrower
    // than 32 gives 0 instead of a negative width.
    const int width = qMax(0, layer->width() - 32);
    panel->setGeometry(16, 16, width, panel->sizeHint().height());
    _panel = panel;
}

void KeyboardFloatingField::hideFloating() {
    if (_panel) {
        _panel->hide();
        // Deletion waits for the event loop, because this can be reached from a signal handler of
        // a widget inside the panel.
        _panel->deleteLater();
    }
    // Cleared at once, since a QPointer stays set until the object is really destroyed, and a sync
    // in between would take the old panel for a live one.
    _panel = nullptr;
    _copy = nullptr;
}

#include "moc_keyboard_floating_field.cpp"
