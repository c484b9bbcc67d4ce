/*
 * Keeps a text field and the shared search query equal in both directions, and turns Up, Down and
 * Enter into the callbacks handed over at construction. Typing runs from the field through
 * textChanged into the query; a change made elsewhere runs from the query through followState into
 * the field. Each direction compares the two texts first, which is what ends the round trip. The
 * key and resize events of the field arrive through an event filter, and both focus attempts go
 * through the same check in applyFocus.
 */
#include "presentation/screens/widgets/ventas/ventas_search_bar.h"

#include "core/providers/time_providers.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

VentasSearchBar::VentasSearchBar(const VentasScreenDeps& deps, Actions actions, QWidget* parent)
    : QWidget(parent), _deps(deps), _actions(std::move(actions)), _timers(deps.timers.get()) {
    setObjectName(QStringLiteral("ventasSearchBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    _field = new QLineEdit(this);
    _field->setObjectName(QStringLiteral("VentasSearchFocus"));
    _field->setPlaceholderText(QStringLiteral("Buscar producto por nombre, ID o código..."));
    _field->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    _field->setMinimumHeight(52);
    _field->setStyleSheet(
        QStringLiteral("QLineEdit { font-size: 16px; padding: 0 12px; border: 1px solid %1; border-radius: 12px; "
                       "background: %2; } QLineEdit:focus { border: 2px solid %3; }")
            .arg(look::border(this).name(QColor::HexArgb), look::surface(this).name(), look::primary(this).name()));
    _field->addAction(AppIcons::icon(QStringLiteral("search"), look::muted(this)), QLineEdit::LeadingPosition);
    _field->installEventFilter(this);
    row->addWidget(_field);

    // A child of the field and in no layout, so eventFilter has to place it by hand at each
    // resize.
    _clear = new QToolButton(_field);
    _clear->setObjectName(QStringLiteral("ventasSearchClear"));
    _clear->setToolTip(QStringLiteral("Borrar"));
    _clear->setIcon(AppIcons::icon(QStringLiteral("close"), look::error(this)));
    _clear->setIconSize(QSize(20, 20));
    _clear->setCursor(Qt::PointingHandCursor);
    // Without this a click on the button would take the keyboard focus away from the field.
    _clear->setFocusPolicy(Qt::NoFocus);
    _clear->setAutoRaise(true);
    _clear->hide();
    connect(_clear, &QToolButton::clicked, this, [this] { clearSearch(true); });

    auto& query = deps.searchQuery.get();
    _field->setText(query.state());
    connect(_field, &QLineEdit::textChanged, this, [this](const QString& text) {
        _clear->setVisible(!text.isEmpty());
        auto& state = _deps.searchQuery.get();
        if (state.state() != text) state.set(text);
    });
    connect(&query, &NotifierBase::changed, this, [this] { followState(); });
}

void VentasSearchBar::followState() {
    const QString& text = _deps.searchQuery.get().state();
    if (text == _field->text()) return;
    _field->setText(text);
    _field->setCursorPosition(int(text.size()));
}

bool VentasSearchBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _field && event->type() == QEvent::Resize) {
        // Puts the button 10 px from the right edge and centres it vertically: a 28 px square in a
        // field of 400 by 52 lands at x 362, y 12.
        const QSize size = _clear->sizeHint();
        _clear->move(_field->width() - size.width() - 10, (_field->height() - size.height()) / 2);
    }
    if (watched != _field || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const std::function<void()>* action = nullptr;
    switch (key->key()) {
        case Qt::Key_Up:
            action = &_actions.moveUp;
            break;
        case Qt::Key_Down:
            action = &_actions.moveDown;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            action = &_actions.submit;
            break;
        default:
            return QWidget::eventFilter(watched, event);
    }
    // Held keys repeat nothing here: a scanner ends each read with one Enter.
    if (!key->isAutoRepeat() && *action) (*action)();
    // The key ends here even when it repeats or has no action, so the line edit doesn't handle it
    // as well.
    return true;
}

void VentasSearchBar::requestFocusExternally() {
    cancelPendingFocus();
    applyFocus();
    // The timer may fire after the bar is gone; the QPointer is then null and the retry does
    // nothing.
    QPointer<VentasSearchBar> self(this);
    _retry = _timers.singleShot(kFocusRetry, [self] {
        if (self) self->applyFocus();
    });
}

void VentasSearchBar::cancelPendingFocus() { _retry.cancel(); }

void VentasSearchBar::applyFocus() {
    // An unset isFront counts as being in front. The check runs again at the retry, because the
    // screen may have changed in between.
    if (!isVisible() || (_actions.isFront && !_actions.isFront())) return;
    _field->setFocus(Qt::OtherFocusReason);
}

void VentasSearchBar::clearSearch(bool refocus) {
    _field->clear();
    auto& query = _deps.searchQuery.get();
    // Clearing a field that held text has already emptied the query through textChanged; this
    // covers a field that was empty while the query was not.
    if (!query.state().isEmpty()) query.set(QString());
    if (refocus) requestFocusExternally();
}

#include "moc_ventas_search_bar.cpp"
