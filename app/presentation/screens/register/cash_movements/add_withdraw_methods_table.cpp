/*
 * Lays out the payment method rows in a grid and ties each amount field to the controller. refresh
 * is the central step: it rebuilds the rows where needed, picks which of spinner, empty notice,
 * rows and banner are visible, and then colours the exceeded ones. A typed text goes to the
 * controller, which validates it and emits changed(). Nothing here listens to that signal, so the
 * owner of both objects has to call refresh. Likewise a lock only emits unlockAsked and leaves the
 * unlocking to the owner.
 */
#include "presentation/screens/register/cash_movements/add_withdraw_methods_table.h"

#include "presentation/screens/register/cash_movements/add_withdraw_controller.h"
#include "presentation/utils/currency_format.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/common/text_style.h"
#include "presentation/widgets/keyboard/keyboard_floating_field.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel* columnTitle(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    setTextStyle(label, 13, QFont::DemiBold, AppTone::muted);
    return label;
}

}  // namespace

AddWithdrawMethodsTable::AddWithdrawMethodsTable(AddWithdrawController& controller, const RegisterScreenDeps& deps,
                                                 QWidget* parent)
    : QWidget(parent), _controller(controller), _deps(deps) {
    setObjectName(QStringLiteral("addWithdrawMethodsTable"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    _banner = new QLabel(QString::fromUtf8(kLockedBanner), this);
    _banner->setObjectName(QStringLiteral("addWithdrawLockBanner"));
    _banner->setWordWrap(true);
    // HexArgb keeps the alpha in the colour's name; plain name() would drop it and paint the fill
    // and border solid.
    _banner->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; "
                                          "border-radius: 10px; padding: 10px 12px; font-weight: 600; }")
                               .arg(look::warning(this).darker(125).name(),
                                    look::withOpacity(look::warning(this), 0.12).name(QColor::HexArgb),
                                    look::withOpacity(look::warning(this), 0.5).name(QColor::HexArgb)));
    column->addWidget(_banner);

    _rows = new QWidget(this);
    _grid = new QGridLayout(_rows);
    _grid->setContentsMargins(0, 0, 0, 0);
    _grid->setHorizontalSpacing(16);
    _grid->setVerticalSpacing(10);
    column->addWidget(_rows);
    // Both titles are members because rebuildRows puts the same two labels back into the grid each
    // time.
    _availableTitle = columnTitle(QStringLiteral("Disponible"), _rows);
    // Money going in shows no balance.
    _availableTitle->setVisible(!_controller.isAdd());
    _amountTitle = columnTitle(
        _controller.isAdd() ? QStringLiteral("Monto a ingresar") : QStringLiteral("Monto a retirar"), _rows);

    _empty = new QLabel(QStringLiteral("No hay fondos disponibles."), this);
    _empty->setObjectName(QStringLiteral("addWithdrawNoFunds"));
    _empty->setAlignment(Qt::AlignCenter);
    setTextStyle(_empty, 15, QFont::Normal, AppTone::muted);
    column->addWidget(_empty);

    _loading = new BusyIndicator(28, this);
    _loading->setObjectName(QStringLiteral("addWithdrawMethodsLoading"));
    column->addWidget(_loading, 0, Qt::AlignHCenter);
    // Comes last because it sets the visibility of the widgets made above and fills the grid.
    refresh();
}

QLineEdit* AddWithdrawMethodsTable::field(const QString& method) const { return _fields.value(method); }

// Also replaces the totals that the next text change is validated against. It runs no validation
// itself, so the exceeded marks stay as the last one left them.
void AddWithdrawMethodsTable::setAvailable(const MethodAmounts& available) {
    _available = available;
    refresh();
}

// Makes a method's field on first use and returns the same one afterwards. The hash holds
// QPointers, so a field that was destroyed reads as null and is made again.
QLineEdit* AddWithdrawMethodsTable::fieldFor(const QString& method) {
    if (QLineEdit* existing = _fields.value(method)) return existing;
    auto* floating = new KeyboardFloatingField(
        [](QWidget* parent) {
            auto* edit = new QLineEdit(parent);
            edit->setPlaceholderText(QStringLiteral("0.00"));
            edit->setAlignment(Qt::AlignCenter);
            edit->setMinimumHeight(44);
            edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
            return edit;
        },
        method, false, {}, _rows);
    // The cast succeeds because the factory above builds a QLineEdit.
    auto* edit = qobject_cast<QLineEdit*>(floating->field());
    edit->setObjectName(QStringLiteral("addWithdrawAmount:") + method);
    edit->setAccessibleName(method);
    // Set before the connection below, so that restoring a text neither writes it back nor starts
    // a validation.
    edit->setText(_controller.amountText(method));
    connect(edit, &QLineEdit::textChanged, this, [this, method](const QString& text) {
        // The text is stored first because the validation reads it from the controller, not from
        // the field.
        _controller.setAmountText(method, text);
        _controller.validateWithdrawals(_available);
    });
    _fields.insert(method, edit);
    _floating.insert(method, floating);
    return edit;
}

void AddWithdrawMethodsTable::rebuildRows() {
    QStringList names;
    // Runs parallel to names, but is filled for withdrawals only; the code below reads it by row
    // index in that mode alone.
    std::vector<double> amounts;
    if (_controller.isAdd()) {
        for (const PaymentMethodModel& method : _controller.paymentMethods()) names << method.name;
    } else {
        for (const auto& [name, amount] : _controller.withdrawRows(_available)) {
            names << name;
            amounts.push_back(amount);
        }
    }
    // One flag is enough for all rows, since isHidden gives the same answer for every method.
    const bool restricted = _controller.isRestricted();
    if (_built && names == _rowNames && restricted == _builtRestricted) return;
    // An empty first list equals the initial _rowNames, so without this flag the first pass could
    // be mistaken for a repeat.
    _built = true;
    _rowNames = names;
    _builtRestricted = restricted;

    // Fields stay (their text and focus); everything else is made anew.
    while (QLayoutItem* item = _grid->takeAt(0)) {
        QWidget* widget = item->widget();
        // takeAt hands over the layout item but leaves the widget a child of _rows, so the item is
        // deleted here and the widget is dealt with on its own.
        delete item;
        if (!widget || widget == _availableTitle || widget == _amountTitle) continue;
        // key() gives an empty string for a widget that is not a field. Such widgets go through
        // deleteLater because a click on a lock can lead back here while that button is still
        // handling it.
        if (_floating.key(widget).isEmpty())
            widget->deleteLater();
        else
            widget->hide();
    }
    // The old labels and locks live on until the event loop deletes them, and clearing the hashes
    // keeps restyleRows away from them.
    _availableLabels.clear();
    _locks.clear();
    if (names.isEmpty()) return;

    const bool withdraw = !_controller.isAdd();
    int col = 0;
    _grid->addWidget(columnTitle(QStringLiteral("Método de pago"), _rows), 0, col++);
    if (withdraw) _grid->addWidget(_availableTitle, 0, col++);
    _grid->addWidget(_amountTitle, 0, col);
    _grid->setColumnStretch(0, 2);
    // The amount column is 2 when the balance stands before it and 1 when adding. It gets three
    // parts of the spare width to the name's two.
    _grid->setColumnStretch(withdraw ? 2 : 1, 3);

    for (int i = 0; i < names.size(); ++i) {
        const QString& name = names.at(i);
        // Row 0 holds the titles, so the first name goes into row 1.
        const int row = i + 1;
        col = 0;
        auto* label = new QLabel(name, _rows);
        setTextStyle(label, 15, QFont::DemiBold, AppTone::onSurface);
        _grid->addWidget(label, row, col++);
        if (withdraw) {
            // The lock takes the balance's place in the same column, so the amount field lands in
            // column 2 either way.
            if (_controller.isHidden(name)) {
                auto* lock = new QToolButton(_rows);
                lock->setObjectName(QStringLiteral("addWithdrawLock:") + name);
                lock->setIcon(AppIcons::icon(QStringLiteral("lock"), look::warning(this)));
                lock->setIconSize(QSize(22, 22));
                lock->setToolTip(QStringLiteral("Ver saldo"));
                lock->setCursor(Qt::PointingHandCursor);
                lock->setAutoRaise(true);
                connect(lock, &QToolButton::clicked, this, &AddWithdrawMethodsTable::unlockAsked);
                _locks.insert(name, lock);
                _grid->addWidget(lock, row, col++, Qt::AlignLeft);
            } else {
                auto* amount =
                    new QLabel(formatCurrencyRead(_deps.generalSettings.get(), amounts.at(std::size_t(i))), _rows);
                amount->setObjectName(QStringLiteral("addWithdrawAvailable:") + name);
                _availableLabels.insert(name, amount);
                _grid->addWidget(amount, row, col++);
            }
        }
        fieldFor(name);
        QWidget* floating = _floating.value(name);
        _grid->addWidget(floating, row, col);
        // A field hidden when its row went away stays hidden until it is shown explicitly; adding
        // it to the layout does not undo that.
        floating->show();
    }
}

void AddWithdrawMethodsTable::restyleRows() {
    for (auto it = _availableLabels.begin(); it != _availableLabels.end(); ++it)
        if (QLabel* label = it.value())
            setTextStyle(label, 15, QFont::DemiBold,
                         _controller.isExceeded(it.key()) ? AppTone::error : AppTone::onSurface);
    // Covers fields whose rows are gone as well, so they carry the right mark when they return.
    // The empty style sheet takes the red border off once the amount fits.
    for (auto it = _fields.begin(); it != _fields.end(); ++it)
        if (QLineEdit* edit = it.value()) {
            const bool exceeded = _controller.isExceeded(it.key());
            edit->setProperty("exceeded", exceeded);
            edit->setStyleSheet(exceeded ? QStringLiteral("QLineEdit { border: 2px solid %1; border-radius: 8px; }")
                                               .arg(look::error(this).name())
                                         : QString());
        }
}

void AddWithdrawMethodsTable::refresh() {
    // Has to run first, because the visibility below depends on the _rowNames it leaves.
    rebuildRows();
    // Only adding shows the spinner while no methods are loaded; a withdrawal without rows shows
    // the empty notice instead.
    const bool loading = _controller.paymentMethods().empty() && _controller.isAdd();
    _loading->setVisible(loading);
    _empty->setVisible(!_controller.isAdd() && _rowNames.isEmpty());
    _rows->setVisible(!_rowNames.isEmpty());
    _banner->setVisible(_controller.isRestricted());
    restyleRows();
}

#include "moc_add_withdraw_methods_table.cpp"
