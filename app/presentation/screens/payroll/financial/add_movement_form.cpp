/*
 * Builds the dialog for one salary movement, with one set of fields for overtime and another for
 * the rest, and runs the save from check to voucher. The type passed in decides whether a money
 * field or an hours list exists, so _amount and _hours are never both set. save() calls
 * validate(), stores the movement, and only then prints, behind a note that covers the form.
 * _saving is the shared guard: it blocks a second save, Cancel and Escape from the moment storing
 * starts. A failed store clears it so the user can try again, while a stored movement leaves it
 * set until the form closes.
 */
#include "presentation/screens/payroll/financial/add_movement_form.h"

#include "core/app_error.h"
#include "core/delay.h"
#include "core/log_sink.h"
#include "core/providers/provider_ref.h"
#include "core/providers/time_providers.h"
#include "core/storage_error.h"
#include "presentation/overlays/dialog_close_button.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/employees/payroll_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/payroll/financial/financial_rules.h"
#include "presentation/screens/payroll/report/employee_voucher_printer.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/common/text_style.h"
#include "presentation/widgets/keyboard/keyboard_floating_field.h"

#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace financial;
using namespace std::chrono_literals;

namespace {

// What changes in the form with the movement type: the accent, the icon, the heading and the
// caption of the first field.
struct FormStyle {
    Tone tone = Tone::muted;
    QString icon{};
    QString title{};
    QString amountLabel{};
};

// Tone and icon come from the matching quick action, so the form looks like the button for the
// same type; only the texts are set here. A type with no quick action falls through to the generic
// style at the end.
FormStyle styleOf(MovementType type) {
    for (const QuickAction& action : quickActions()) {
        if (action.type != type) continue;
        switch (type) {
            case MovementType::vale:
                return {action.tone, action.icon, QStringLiteral("Nuevo Vale"), QStringLiteral("Monto a descontar")};
            case MovementType::abono:
                return {action.tone, action.icon, QStringLiteral("Registrar Abono"), QStringLiteral("Monto a favor")};
            case MovementType::bono:
                return {action.tone, action.icon, QStringLiteral("Tiempo Extra"), QStringLiteral("Horas trabajadas")};
            case MovementType::deduccion:
                return {action.tone, action.icon, QStringLiteral("Deducción"), QStringLiteral("Monto a rebajar")};
            case MovementType::pagoNomina:
                // Leaves the switch, not the loop. A payroll payment has no texts of its own here
                // and ends in the generic style below.
                break;
        }
    }
    return {Tone::muted, QStringLiteral("edit"), QStringLiteral("Movimiento"), QStringLiteral("Monto")};
}

// The colour is written into the style sheet once, when the label is made.
QLabel* inputLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text.toUpper(), parent);
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 12px; font-weight: 700; letter-spacing: 1px; }")
                             .arg(look::muted(parent).name()));
    return label;
}

// A failing field uses the error colour for both the resting and the focus border, so the mark
// stays visible while the user is correcting the text. The border is written as #AARRGGBB because
// a plain name() would drop its alpha.
QString fieldSheet(const QWidget* parent, bool failing) {
    const QColor edge = failing ? look::error(parent) : look::border(parent);
    const QColor focus = failing ? look::error(parent) : look::primary(parent);
    return QStringLiteral(
               "QLineEdit, QComboBox { background: %1; color: %2; border: 1px solid %3; border-radius: 12px; "
               "padding: 10px 12px; font-size: 15px; } QLineEdit:focus, QComboBox:focus { border: 2px solid "
               "%4; } QComboBox::drop-down { border: none; width: 28px; }")
        .arg(look::surface(parent).name(), look::onSurface(parent).name(), edge.name(QColor::HexArgb), focus.name());
}

// Starts hidden, and a hidden label takes no room in the layout, so the form grows only when
// showFieldError has a message to show.
QLabel* errorLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    setTextStyle(label, 12, QFont::Medium, AppTone::error);
    label->hide();
    return label;
}

// An empty name is fine here: the constructor names each field itself after taking it out of its
// KeyboardFloatingField.
QLineEdit* lineField(QWidget* parent, const QString& hint, const QString& name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(hint);
    edit->setMinimumHeight(46);
    edit->setStyleSheet(fieldSheet(parent, false));
    return edit;
}

// The modal note over the form while the voucher prints.
QWidget* printingNote() {
    // Made without a parent, since save() hands it to DialogHost::openOver through a builder.
    auto* note = new SurfacePanel(18);
    note->setObjectName(QStringLiteral("movementPrinting"));
    note->setShadow(SurfacePanel::Shadow::elevated);
    auto* column = new QVBoxLayout(note);
    column->setContentsMargins(32, 28, 32, 28);
    column->setSpacing(12);
    column->addWidget(new BusyIndicator(36, note), 0, Qt::AlignHCenter);
    auto* title = new QLabel(AddMovementForm::kPrintingText, note);
    setTextStyle(title, 16, QFont::Bold, AppTone::onSurface);
    column->addWidget(title, 0, Qt::AlignHCenter);
    auto* wait = new QLabel(QStringLiteral("Por favor espere"), note);
    setTextStyle(wait, 13, QFont::Normal, AppTone::muted);
    column->addWidget(wait, 0, Qt::AlignHCenter);
    return note;
}

}  // namespace

// The employee parameter is moved into _employee before the body runs, so everything below must
// read _employee; the parameter is already emptied.
AddMovementForm::AddMovementForm(const PayrollScreenDeps& deps, EmployeeModel employee, MovementType type,
                                 QWidget* parent)
    : SurfacePanel(24, parent),
      _deps(deps),
      _employee(std::move(employee)),
      _type(type),
      _ref(new ProviderRef(this, [] {})) {
    setObjectName(QStringLiteral("addMovementForm"));
    setFixedWidth(kWidth);
    setShadow(Shadow::elevated);
    // Held for the life of the form and read again by validate() on each save, so the limit is the
    // salary known at that moment and not the one at opening.
    _salary = deps.employeeCurrentSalary.get().watch(_employee);
    // The value is not used here, and the callback given to _ref is empty, so a change of the
    // settings redraws nothing.
    _ref->watch(_deps.generalSettings);
    const FormStyle style = styleOf(type);
    const QColor accent = toneColor(style.tone, this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 24, 28, 24);
    column->setSpacing(8);

    auto* head = new QHBoxLayout;
    head->setSpacing(14);
    auto* mark = new QLabel(this);
    mark->setFixedSize(48, 48);
    mark->setAlignment(Qt::AlignCenter);
    mark->setPixmap(AppIcons::pixmap(style.icon, accent, 26, devicePixelRatioF()));
    mark->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 14px; }")
                            .arg(look::withOpacity(accent, 0.12).name(QColor::HexArgb)));
    head->addWidget(mark);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto* title = new QLabel(style.title, this);
    title->setObjectName(QStringLiteral("addMovementTitle"));
    setTextStyle(title, 20, QFont::Bold, AppTone::onSurface);
    titles->addWidget(title);
    auto* name = new QLabel(_employee.name, this);
    name->setObjectName(QStringLiteral("addMovementEmployee"));
    setTextStyle(name, 14, QFont::Normal, AppTone::muted);
    titles->addWidget(name);
    head->addLayout(titles, 1);
    head->addWidget(dialogCloseButton(this, QStringLiteral("addMovementClose"), look::muted(this), 22), 0,
                    Qt::AlignTop);
    column->addLayout(head);
    column->addSpacing(12);

    column->addWidget(inputLabel(style.amountLabel, this));
    // Overtime is entered as hours from a list and turned into money by save(). This branch leaves
    // _amount and _amountError null, which validate() and the focus proxy allow for.
    if (type == MovementType::bono) {
        _hours = new QComboBox(this);
        _hours->setObjectName(QStringLiteral("addMovementHours"));
        _hours->setMinimumHeight(46);
        _hours->setStyleSheet(fieldSheet(this, false));
        const QIcon clock = AppIcons::icon(QStringLiteral("schedule"), look::muted(this));
        // Each item carries its hours as a double in the item data. chosenHours() reads that and
        // never parses the visible text, so the wording can change freely.
        for (const double hours : hourOptions()) _hours->addItem(clock, hourOptionText(hours), hours);
        _hours->setCurrentIndex(1);  // 1.0 h
        column->addWidget(_hours);
        auto* caption = new QLabel(QStringLiteral("Valor por hora (1.5x)"), this);
        caption->setObjectName(QStringLiteral("addMovementRateCaption"));
        caption->setStyleSheet(
            QStringLiteral("QLabel { color: %1; font-size: 12px; font-style: italic; }").arg(look::muted(this).name()));
        column->addWidget(caption);
    } else {
        auto* field = new KeyboardFloatingField(
            [](QWidget* parent) {
                auto* edit = lineField(parent, QString(), QString());
                // Only a hint for input methods; it does not filter a hardware keyboard or a
                // paste. What the field may hold is settled by amountFieldText below.
                edit->setInputMethodHints(Qt::ImhDigitsOnly);
                return edit;
            },
            style.amountLabel, false, {}, this);
        // The factory above returns a QLineEdit, so the cast succeeds. If it ever made another
        // widget, _amount would be null and the next line would crash.
        _amount = qobject_cast<QLineEdit*>(field->field());
        _amount->setObjectName(QStringLiteral("addMovementAmount"));
        _amount->setAccessibleName(style.amountLabel);
        // The "₡ " before the field is its prefix; the hint is the bare number.
        _amount->setPlaceholderText(QStringLiteral("0"));
        auto* prefix = new QLabel(QStringLiteral("₡ "), _amount);
        setTextStyle(prefix, 15, QFont::Bold, AppTone::muted);
        // Pushes the typed digits to the right of the currency sign, which is a label lying on top
        // of the field and not part of its text. text() therefore never contains the sign.
        _amount->setTextMargins(prefix->sizeHint().width() + 4, 0, 0, 0);
        prefix->move(14, 0);
        prefix->setFixedHeight(46);
        // Reformats on every change. setText fires textChanged again, so this runs nested until
        // amountFieldText returns its input unchanged; a format that kept altering its own output
        // would never end. The cursor then goes to the end, so an edit in the middle of the number
        // also leaves it there.
        connect(_amount, &QLineEdit::textChanged, this, [this](const QString& text) {
            const QString shown = amountFieldText(text);
            if (shown != text) _amount->setText(shown);
            _amount->setCursorPosition(int(_amount->text().size()));
        });
        column->addWidget(field);
        _amountError = errorLabel(QStringLiteral("addMovementAmountError"), this);
        column->addWidget(_amountError);
    }
    column->addSpacing(6);

    column->addWidget(inputLabel(QStringLiteral("Motivo / Observación *"), this));
    const QString noteHint = type == MovementType::bono ? QStringLiteral("Ej: Inventario nocturno")
                                                        : QStringLiteral("Ej: Adelanto de quincena...");
    auto* note =
        new KeyboardFloatingField([noteHint](QWidget* parent) { return lineField(parent, noteHint, QString()); },
                                  QStringLiteral("Motivo / Observación"), false, {}, this);
    _note = qobject_cast<QLineEdit*>(note->field());
    _note->setObjectName(QStringLiteral("addMovementNote"));
    _note->setAccessibleName(QStringLiteral("Motivo / Observación"));
    column->addWidget(note);
    _noteError = errorLabel(QStringLiteral("addMovementNoteError"), this);
    column->addWidget(_noteError);
    column->addSpacing(6);

    column->addWidget(inputLabel(QStringLiteral("Autorizado Por *"), this));
    auto* authorized = new KeyboardFloatingField(
        [](QWidget* parent) {
            auto* edit = lineField(parent, QStringLiteral("Ej: Gerencia / Supervisor"), QString());
            edit->addAction(AppIcons::icon(QStringLiteral("badge"), look::muted(parent)), QLineEdit::LeadingPosition);
            return edit;
        },
        QStringLiteral("Autorizado Por"), false, {}, this);
    _authorized = qobject_cast<QLineEdit*>(authorized->field());
    _authorized->setObjectName(QStringLiteral("addMovementAuthorized"));
    _authorized->setAccessibleName(QStringLiteral("Autorizado Por"));
    column->addWidget(authorized);
    _authorizedError = errorLabel(QStringLiteral("addMovementAuthorizedError"), this);
    column->addWidget(_authorizedError);
    column->addSpacing(14);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(12);
    auto* cancel = new AppButton(
        QStringLiteral("Cancelar"),
        [this] {
            // Does nothing while a save runs, so the form cannot be cancelled between storing and
            // the end of printing.
            if (auto* layer = DialogLayer::of(this); layer && !_saving) layer->dismiss();
        },
        AppButtonVariant::secondary, {}, this);
    cancel->setObjectName(QStringLiteral("addMovementCancel"));
    actions->addWidget(cancel, 1);
    auto* confirm = new AppButton(
        QStringLiteral("Guardar (Enter)"), [this] { save(); }, AppButtonVariant::primary, {}, this);
    confirm->setObjectName(QStringLiteral("addMovementSave"));
    confirm->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; }").arg(accent.name()));
    actions->addWidget(confirm, 1);
    column->addLayout(actions);

    // Giving focus to the form lands in the amount field. Overtime has no such field and sets no
    // proxy.
    if (_amount) setFocusProxy(_amount);
}

AddMovementForm::~AddMovementForm() { delete _ref; }

// Gives 1.0 when there is no hours list. save() uses the result only for overtime, so that
// fallback never reaches an amount.
double AddMovementForm::chosenHours() const { return _hours ? _hours->currentData().toDouble() : 1.0; }

// An empty text means the field is fine: it hides the message and restores the normal border.
// validate() calls this for good fields too, which is how an old error disappears.
void AddMovementForm::showFieldError(QLineEdit* field, QLabel* message, const QString& text) {
    message->setText(text);
    message->setVisible(!text.isEmpty());
    field->setStyleSheet(fieldSheet(this, !text.isEmpty()));
}

// Checks every field before answering, without stopping at the first failure, so all the errors
// show at once. The amount is skipped for overtime.
bool AddMovementForm::validate() {
    bool ok = true;
    if (_amount) {
        QString failure;
        const double amount = amountOf(_amount->text());
        const AsyncValue<double>& salary = _salary->state();
        if (_amount->text().isEmpty()) {
            // Only a voucher advance or a deduction is held to the current salary; a credit needs
            // just some text here. With a salary of 50000, an amount of 50000 passes and 50001 is
            // refused. A salary that failed to load refuses both types with its own message.
            failure = QStringLiteral("Requerido");
        } else if (_type == MovementType::vale || _type == MovementType::deduccion) {
            // While the salary is still loading the limit is 0.
            if (salary.isError())
                failure = QStringLiteral("No se pudo leer el saldo disponible");
            else if (amount > (salary.value() ? *salary.value() : 0.0))
                failure = QStringLiteral("Excede el saldo disponible");
        }
        showFieldError(_amount, _amountError, failure);
        ok = ok && failure.isEmpty();
    }
    const bool noteOk = !_note->text().trimmed().isEmpty();
    showFieldError(_note, _noteError, noteOk ? QString() : QStringLiteral("El detalle es obligatorio"));
    const bool authorizedOk = !_authorized->text().trimmed().isEmpty();
    showFieldError(_authorized, _authorizedError, authorizedOk ? QString() : QStringLiteral("Autorización requerida"));
    return ok && noteOk && authorizedOk;
}

// Order matters: check, work out the amount and texts, set _saving, store, then print. Everything
// before the first co_await runs at once inside the caller, so a second Enter already finds
// _saving set.
QCoro::Task<void> AddMovementForm::save() {
    if (_saving) co_return;
    if (!validate()) co_return;
    const bool overtime = _type == MovementType::bono;
    // The same figure is stored and printed, so the record and the voucher cannot differ. Overtime
    // is worked out from the chosen hours and the base salary.
    const double amount = overtime ? overtimeAmount(chosenHours(), _employee.baseSalary) : amountOf(_amount->text());
    // Written as a negation so that NaN stops here as well as zero and negative amounts; amount <=
    // 0 would let NaN through.
    if (!(amount > 0)) co_return;
    const QString reason = _note->text().trimmed();
    const QString hours = hoursText(chosenHours());
    // For overtime the hours go in front of the reason. With H as the hours text and "Inventario
    // nocturno" as the reason, the store gets "Tiempo extra: H horas (x 1.5). Inventario nocturno"
    // and the voucher the shorter "Horas: H. Inventario nocturno". Other types use the trimmed
    // reason for both.
    const QString stored =
        overtime ? QStringLiteral("Tiempo extra: ") + hours + QStringLiteral(" horas (x 1.5). ") + reason : reason;
    const QString printed = overtime ? QStringLiteral("Horas: ") + hours + QStringLiteral(". ") + reason : reason;
    const QString authorizer = _authorized->text().trimmed();

    // The form can be destroyed while this coroutine is suspended, so members must not be touched
    // after the waits below until this pointer has been tested.
    QPointer<AddMovementForm> self(this);
    _saving = true;
    bool registered = false;
    try {
        registered = _deps.movements.get().registerMovement(authorizer, _employee, stored, _type, amount);
    } catch (const std::exception& error) {
        _saving = false;
        // The store's own words, without its code and statement.
        const auto* storage = dynamic_cast<const StorageError*>(&error);
        const QString text = storage ? storage->message() : exceptionMessage(error);
        LogSink::debug(QStringLiteral("❌ [Planilla] No se pudo registrar el movimiento: ") + text);
        ToastOptions options;
        options.kind = ToastKind::error;
        Toast::showMessage(this, QStringLiteral("No se pudo registrar el movimiento. ") + text, options);
        co_return;
    }
    // A false result, unlike an exception, is reported as there being no open payroll period. The
    // guard is cleared so the user can save again once there is one.
    if (!registered) {
        _saving = false;
        ToastOptions options;
        options.kind = ToastKind::error;
        options.duration = 4s;
        Toast::showMessage(this, QStringLiteral("Error: No hay periodo de planilla activo"), options);
        co_return;
    }

    // Outside a dialog layer the work ends here: the movement is stored, but no voucher prints.
    // _saving stays true, so the same form cannot store it twice.
    if (!DialogLayer::of(this)) co_return;
    DialogOptions modal;
    // Neither a tap outside nor Escape may remove the note; it goes when this coroutine dismisses
    // it.
    modal.barrierDismissible = false;
    modal.escapeDismissible = false;
    QPointer<DialogLayer> note = DialogHost::openOver(
        this, [] { return printingNote(); }, modal);

    EmployeeVoucher voucher;
    voucher.authorizer = authorizer;
    voucher.context = this;
    voucher.employee = _employee;
    voucher.detail = printed;
    voucher.type = _type;
    voucher.amount = amount;
    Timers& timers = _deps.timers.get();
    // The note stays at least 2 s, however quick the printer.
    QCoro::Task<void> printing = _deps.voucherPrinter.get().printTicket(std::move(voucher));
    // Printing was started on the line above and goes on during this delay, so the waits overlap
    // instead of adding up: a 1 s print keeps the note for 2 s, a 5 s print for about 5 s.
    co_await delay(timers, 2s);
    co_await std::move(printing);
    // Comes before the test of self, so the note is removed even if the form has gone meanwhile.
    if (note) note->dismiss();
    if (!self) co_return;
    if (auto* layer = DialogLayer::of(this)) layer->close(true);
}

// Gets the keys that the focused child leaves unhandled, as QLineEdit does with Enter. Key_Return
// is the main key and Key_Enter the one on the keypad.
void AddMovementForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The returned task is dropped on purpose of running on: a QCoro task starts at once and
        // is not cancelled when its handle is destroyed.
        save();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        if (auto* layer = DialogLayer::of(this); layer && !_saving) layer->dismiss();
        // Accepted even when a running save blocks the dismissal, so the key does not travel on to
        // the parent widgets.
        event->accept();
        return;
    }
    SurfacePanel::keyPressEvent(event);
}

// deps and employee are taken by value because they then live in the coroutine frame until the
// dialog closes; the builder's references point there. The builder moves employee out, so it can
// serve for one form only.
QCoro::Task<void> showAddMovementForm(QWidget* context, PayrollScreenDeps deps, EmployeeModel employee,
                                      MovementType type) {
    DialogOptions options;
    options.margin = 20;
    QCoro::Task<void> shown = DialogHost::openAndWait(
        context, [&deps, &employee, type] { return new AddMovementForm(deps, std::move(employee), type); }, options);
    co_await std::move(shown);
}

#include "moc_add_movement_form.cpp"
