/*
 * Builds the form for one employee, fills it from the given record or from defaults, and turns it
 * into a create, update, deactivate or delete call on the employees notifier. Texts stay in the
 * line edits until a save reads them, while the two dates live in _entryDate and _exitDate and
 * their fields only show them. Saving, deactivating and deleting share _busy: each returns at once
 * when it is set, and clears it again on a refusal or a failure. After a success it stays set,
 * because the sheet is then closed through _close. Dialogs are awaited, so the sheet may be gone
 * when a coroutine resumes, and a QPointer is tested before any member is touched.
 */
#include "presentation/screens/payroll/employees/employee_form_side_sheet.h"

#include "core/app_error.h"
#include "core/design/app_tone.h"
#include "core/log_sink.h"
#include "core/providers/provider_ref.h"
#include "core/providers/time_providers.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/employees/payroll_providers.h"
#include "presentation/screens/payroll/employees/employee_form_rules.h"
#include "presentation/screens/payroll/financial/financial_widgets.h"
#include "presentation/screens/payroll/widgets/progress_button.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_dialog.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/date_picker_dialog.h"
#include "presentation/widgets/common/text_style.h"
#include "presentation/widgets/keyboard/keyboard_floating_field.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

// Dynamic property under which addField keeps a field's error label, so that showFieldError can
// reach the label from the field alone.
const char* kErrorProperty = "fieldError";

// The upper case is made here, so callers pass the title in ordinary spelling.
QLabel* sectionTitle(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text.toUpper(), parent);
    QFont small = label->font();
    small.setPixelSize(12);
    small.setBold(true);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    label->setFont(small);
    setAppTone(label, AppTone::muted);
    return label;
}

// The colours are read from the widget once and written into the string, so a field keeps them
// until a new style is set. HexArgb carries the alpha of the 4 % tint, which a plain name() would
// drop.
QString fieldStyle(const QWidget* widget) {
    return QStringLiteral(
               "QLineEdit { background: %1; border: 1px solid %2; border-radius: 10px; padding: 0 10px; } "
               "QLineEdit:focus { border: 2px solid %3; }")
        .arg(look::withOpacity(look::onSurface(widget), 0.04).name(QColor::HexArgb),
             look::border(widget).name(QColor::HexArgb), look::primary(widget).name());
}

// After a close, callers pass the window as context, because the sheet itself may already be
// destroyed.
void toast(const QWidget* context, const QString& text, ToastKind kind, const QString& icon,
           std::chrono::milliseconds duration = 4s) {
    Toast::clearMessages(context);
    ToastOptions options;
    options.kind = kind;
    options.duration = duration;
    options.icon = AppIcons::icon(icon, Qt::white);
    Toast::showMessage(context, text, options);
}

// Only the exception's text is available here, so the cause is found by a case-sensitive search in
// it: "FOREIGN KEY constraint failed" gives the long explanation, "disk I/O error" the general
// sentence.
QString deleteRefusal(const QString& error) {
    // Only payroll movements point at an employee.
    if (error.contains(QLatin1String("787")) || error.contains(QLatin1String("FOREIGN KEY")))
        return QStringLiteral("⛔ No se puede eliminar: Tiene movimientos de planilla.\n\nÚsalo como Inactivo.");
    return QStringLiteral("No se pudo eliminar.");
}

}  // namespace

// The provider callback rebuilds the action zone alone, so a change of session leaves typed text
// untouched. It needs _actionZone and _zoneColumn, which are null until the body creates them; the
// first watch is therefore made by buildActionZone at the very end.
EmployeeFormSideSheet::EmployeeFormSideSheet(const PayrollScreenDeps& deps, std::optional<EmployeeModel> employee,
                                             std::function<void()> close, QWidget* parent)
    : QWidget(parent),
      _deps(deps),
      _employee(std::move(employee)),
      _close(std::move(close)),
      _ref(new ProviderRef(this, [this] { buildActionZone(); })) {
    setObjectName(QStringLiteral("employeeFormSideSheet"));
    const bool editing = _employee.has_value();
    const QDateTime now = _deps.clock.get().now();
    // A new employee, or a stored one without an entry date, starts with the moment the form was
    // opened, time of day included. A save stores this value even when the date field was never
    // touched.
    _entryDate = editing && _employee->entryDate ? *_employee->entryDate : now;
    _exitDate = editing ? _employee->exitDate : std::nullopt;

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(24, 20, 16, 12);
    auto* title =
        new QLabel(editing ? QStringLiteral("Editar Colaborador") : QStringLiteral("Nuevo Colaborador"), this);
    title->setObjectName(QStringLiteral("employeeFormTitle"));
    setTextStyle(title, 22, QFont::Bold, AppTone::onSurface);
    header->addWidget(title, 1);
    _closeButton = new QToolButton(this);
    QToolButton* closeButton = _closeButton;
    closeButton->setObjectName(QStringLiteral("employeeFormClose"));
    closeButton->setIcon(AppIcons::icon(QStringLiteral("close"), look::onSurface(this)));
    closeButton->setToolTip(QStringLiteral("Cerrar"));
    closeButton->setAutoRaise(true);
    // The _close test matters because calling an empty std::function throws; the _busy test keeps
    // the sheet open while a change is under way.
    connect(closeButton, &QToolButton::clicked, this, [this] {
        if (!_busy && _close) _close();
    });
    header->addWidget(closeButton);
    root->addLayout(header);

    // Created without a parent: the scroll area takes ownership in setWidget below.
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("employeeForm"));
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(24, 4, 24, 16);
    column->setSpacing(10);
    column->addWidget(sectionTitle(QStringLiteral("Información Personal"), form));
    _nameCtrl = addField(column, QStringLiteral("Nombre Completo"), QStringLiteral("person"), "employeeName");
    auto* pair = new QHBoxLayout;
    pair->setSpacing(12);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    _idCtrl = addField(left, QStringLiteral("Cédula / ID"), QStringLiteral("badge"), "employeeIdentification");
    _phoneCtrl = addField(right, QStringLiteral("Teléfono"), QStringLiteral("phone"), "employeePhone");
    pair->addLayout(left, 1);
    pair->addLayout(right, 1);
    // The two half columns received their widgets while they belonged to no widget. Adding the
    // pair here moves those widgets from the sheet to the form, so they scroll with it.
    column->addLayout(pair);
    _emailCtrl = addField(column, QStringLiteral("Correo Electrónico"), QStringLiteral("email"), "employeeEmail");
    column->addSpacing(6);
    column->addWidget(sectionTitle(QStringLiteral("Información Laboral"), form));
    _positionCtrl = addField(column, QStringLiteral("Cargo (Puesto)"), QStringLiteral("work"), "employeePosition");
    // The currency sign is a separate label drawn over the field, not part of its text, so
    // salaryOf gets the bare number.
    _salaryCtrl = addField(column, QStringLiteral("Salario Base"), QStringLiteral("payments"), "employeeSalary",
                           QStringLiteral("₡ "));
    auto* dates = new QHBoxLayout;
    dates->setSpacing(12);
    auto* entryColumn = new QVBoxLayout;
    auto* exitColumn = new QVBoxLayout;
    // The last argument tells the two dates apart: true is the entry date, false the exit date,
    // and it is handed on to _pickDate.
    _entryCtrl = addDateField(entryColumn, QStringLiteral("Fecha de Ingreso"), "employeeEntryDate", true);
    _exitCtrl = addDateField(exitColumn, QStringLiteral("Fecha de Salida"), "employeeExitDate", false);
    dates->addLayout(entryColumn, 1);
    dates->addLayout(exitColumn, 1);
    column->addLayout(dates);

    _actionZone = new QWidget(form);
    _actionZone->setObjectName(QStringLiteral("employeeActionZone"));
    _zoneColumn = new QVBoxLayout(_actionZone);
    _zoneColumn->setContentsMargins(0, 8, 0, 0);
    _zoneColumn->setSpacing(10);
    column->addWidget(_actionZone);
    column->addStretch(1);

    auto* scroll = new QScrollArea(this);
    // The form follows the viewport's width, which is why the horizontal bar can be switched off.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(form);
    root->addWidget(scroll, 1);

    // The footer goes into the root layout below the scroll area, so Cancel and Save stay in view
    // however far the form is scrolled.
    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(24, 12, 24, 20);
    footer->setSpacing(12);
    _cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    _cancel->setObjectName(QStringLiteral("employeeFormCancel"));
    _cancel->setMinimumHeight(44);
    _cancel->setCursor(Qt::PointingHandCursor);
    _cancel->setStyleSheet(outlinedButtonStyle(look::muted(this)));
    connect(_cancel, &QPushButton::clicked, this, [this] {
        if (!_busy && _close) _close();
    });
    _submit = new QPushButton(editing ? QStringLiteral("Guardar Cambios") : QStringLiteral("Crear Colaborador"), this);
    _submit->setObjectName(QStringLiteral("employeeFormSave"));
    _submit->setMinimumHeight(44);
    _submit->setCursor(Qt::PointingHandCursor);
    _submit->setStyleSheet(filledButtonStyle(look::primary(this)));
    // Nothing has to follow the coroutine, hence the empty continuation; _save reports its own
    // failures with a toast.
    connect(_submit, &QPushButton::clicked, this, [this] { QCoro::connect(_save(), this, [] {}); });
    footer->addWidget(_cancel, 1);
    footer->addWidget(_submit, 2);
    root->addLayout(footer);

    // An absent optional text becomes an empty field. The salary passes through salaryText, so a
    // stored 350000 opens as "350000.0", a form that salaryOf reads back.
    if (editing) {
        _nameCtrl->setText(_employee->name);
        _idCtrl->setText(_employee->identification.value_or(QString()));
        _phoneCtrl->setText(_employee->phone.value_or(QString()));
        _emailCtrl->setText(_employee->email.value_or(QString()));
        _positionCtrl->setText(_employee->position.value_or(QString()));
        _salaryCtrl->setText(employee_form::salaryText(_employee->baseSalary));
    } else {
        // Zero is a salary that salaryOf accepts, so a new employee can be saved with only the
        // name filled in.
        _salaryCtrl->setText(QStringLiteral("0"));
    }
    // The fields show the day only; the full moments remain in the members, and a save takes them
    // from there.
    _entryCtrl->setText(employee_form::formatDate(_entryDate));
    _exitCtrl->setText(_exitDate ? employee_form::formatDate(*_exitDate) : QString());
    buildActionZone();
}

// Ends the provider link while the members still exist, since its callback captures this and uses
// them.
EmployeeFormSideSheet::~EmployeeFormSideSheet() { delete _ref; }

// Adds caption, input and hidden error label to the column, in that order, and returns the line
// edit made by the factory. The error label's object name is derived from the field's:
// "employeeName" gives "employeeNameError".
QLineEdit* EmployeeFormSideSheet::addField(QBoxLayout* column, const QString& label, const QString& icon,
                                           const char* name, const QString& prefix) {
    auto* caption = new QLabel(label, this);
    setTextStyle(caption, 13, QFont::DemiBold, AppTone::onSurface);
    column->addWidget(caption);
    // The wrapper supplies the parent for the edit. Label texts are captured by copy, and name is
    // a bare pointer, so callers must pass a string that outlives the wrapper, such as a literal.
    auto* wrapper = new KeyboardFloatingField(
        [this, name, icon, prefix](QWidget* parent) {
            auto* edit = new QLineEdit(parent);
            edit->setObjectName(QLatin1String(name));
            edit->setMinimumHeight(42);
            edit->setStyleSheet(fieldStyle(this));
            edit->addAction(AppIcons::icon(icon, look::muted(this)), QLineEdit::LeadingPosition);
            // The prefix sits at x = 38, to the right of the leading icon, and the text margin
            // grows by its width plus 2, so typing starts behind it: a label 14 pixels wide gives
            // a margin of 16.
            if (!prefix.isEmpty()) {
                auto* shown = new QLabel(prefix, edit);
                shown->setObjectName(QStringLiteral("fieldPrefix"));
                setAppTone(shown, AppTone::muted);
                shown->setStyleSheet(QStringLiteral("background: transparent;"));
                shown->move(38, 12);
                edit->setTextMargins(shown->sizeHint().width() + 2, 0, 0, 0);
            }
            return edit;
        },
        label, false, {}, this);
    column->addWidget(wrapper);
    auto* field = qobject_cast<QLineEdit*>(wrapper->field());
    auto* error = new QLabel(this);
    error->setObjectName(QLatin1String(name) + QStringLiteral("Error"));
    error->setWordWrap(true);
    setTextStyle(error, 12, QFont::Normal, AppTone::error);
    // A hidden label takes no room in the layout, so the form grows only when an error is shown.
    error->hide();
    column->addWidget(error);
    // Stored as QObject* because showFieldError asks the variant for exactly that type before
    // casting to QLabel.
    field->setProperty(kErrorProperty, QVariant::fromValue(static_cast<QObject*>(error)));
    return field;
}

// The field is read-only, so its text can change only together with the date member behind it. The
// picker opens from the calendar icon or from a click on the field, which eventFilter catches.
QLineEdit* EmployeeFormSideSheet::addDateField(QBoxLayout* column, const QString& label, const char* name, bool entry) {
    auto* caption = new QLabel(label, this);
    setTextStyle(caption, 13, QFont::DemiBold, AppTone::onSurface);
    column->addWidget(caption);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    edit->setMinimumHeight(42);
    edit->setCursor(Qt::PointingHandCursor);
    edit->setStyleSheet(fieldStyle(this));
    QAction* pick = edit->addAction(AppIcons::icon(QStringLiteral("calendar_today"), look::primary(this)),
                                    QLineEdit::TrailingPosition);
    // The icon is a button of its own inside the line edit and takes its own clicks, so the event
    // filter on the field does not see them.
    connect(pick, &QAction::triggered, this, [this, entry] { QCoro::connect(_pickDate(entry), this, [] {}); });
    edit->installEventFilter(this);
    column->addWidget(edit);
    return edit;
}

// Runs at the end of the constructor and again from the provider callback, so it must be
// repeatable: it empties the zone and builds it anew for the current session.
void EmployeeFormSideSheet::buildActionZone() {
    financial::clearLayout(_zoneColumn);
    // The old buttons are gone with the cleared layout; the pointers are reset before any early
    // return so that setBusy skips them.
    _deactivate = nullptr;
    _delete = nullptr;
    // For a new employee the test stops at _employee and the session is not watched at all, as
    // there is nothing to deactivate or delete.
    const bool shown = _employee && _ref->watch(_deps.auth).state().can(QStringLiteral("empleados.eliminar"));
    _actionZone->setVisible(shown);
    if (!shown) return;
    auto* divider = new QFrame(_actionZone);
    divider->setFrameShape(QFrame::HLine);
    setAppTone(divider, AppTone::border);
    _zoneColumn->addWidget(divider);
    _zoneColumn->addWidget(sectionTitle(QStringLiteral("Zona de Acciones"), _actionZone));
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    // An inactive employee gets no such button, _deactivate stays null, and Eliminar fills the row
    // alone.
    if (_employee->isActive) {
        _deactivate = new QPushButton(AppIcons::icon(QStringLiteral("block"), look::warning(this)),
                                      QStringLiteral("Inactivar"), _actionZone);
        _deactivate->setObjectName(QStringLiteral("employeeDeactivate"));
        _deactivate->setMinimumHeight(40);
        _deactivate->setCursor(Qt::PointingHandCursor);
        _deactivate->setStyleSheet(outlinedButtonStyle(look::warning(this)));
        connect(_deactivate, &QPushButton::clicked, this,
                [this] { QCoro::connect(_confirmDeactivate(), this, [] {}); });
        row->addWidget(_deactivate, 1);
    }
    _delete = new QPushButton(AppIcons::icon(QStringLiteral("delete"), look::error(this)), QStringLiteral("Eliminar"),
                              _actionZone);
    _delete->setObjectName(QStringLiteral("employeeDelete"));
    _delete->setMinimumHeight(40);
    _delete->setCursor(Qt::PointingHandCursor);
    _delete->setStyleSheet(outlinedButtonStyle(look::error(this)));
    connect(_delete, &QPushButton::clicked, this, [this] { QCoro::connect(_confirmDelete(), this, [] {}); });
    row->addWidget(_delete, 1);
    _zoneColumn->addLayout(row);
    // New buttons are born enabled. If the zone is rebuilt while a dialog is open, this disables
    // them again.
    setBusy(_busy);
}

// Null entries are skipped: a new employee has neither a deactivate nor a delete button. The input
// fields stay enabled, so Enter and the date picker test _busy themselves.
void EmployeeFormSideSheet::setBusy(bool busy) {
    _busy = busy;
    for (QAbstractButton* button :
         std::initializer_list<QAbstractButton*>{_deactivate, _delete, _cancel, _submit, _closeButton})
        if (button) button->setEnabled(!busy);
}

// Passing none empties and hides the label, so one call both reports an error and removes an old
// one. A field without the property, such as a date field, is ignored.
void EmployeeFormSideSheet::showFieldError(QLineEdit* field, const std::optional<QString>& error) {
    auto* label = qobject_cast<QLabel*>(field->property(kErrorProperty).value<QObject*>());
    if (!label) return;
    label->setText(error.value_or(QString()));
    label->setVisible(error.has_value());
}

// QLineEdit leaves Return unaccepted, so a press in a text field climbs up to here. It is accepted
// even while busy, which keeps it from travelling on to the sheet's parents.
void EmployeeFormSideSheet::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        if (!_busy) QCoro::connect(_save(), this, [] {});
        return;
    }
    QWidget::keyPressEvent(event);
}

// Returning true ends the release here, so the line edit does not handle it as well.
bool EmployeeFormSideSheet::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && (watched == _entryCtrl || watched == _exitCtrl)) {
        const bool entry = watched == _entryCtrl;
        QCoro::connect(_pickDate(entry), this, [] {});
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Nothing is awaited in here, so the whole save, from the checks to the toast, runs within the
// press that started it.
QCoro::Task<void> EmployeeFormSideSheet::_save() {
    if (_busy) co_return;
    const std::optional<QString> nameError = employee_form::nameError(_nameCtrl->text());
    // salaryOf decides and salaryError only words the refusal: an empty text gives 0 and passes,
    // "-5000" gives no value and the message about zero or more.
    const std::optional<double> salary = employee_form::salaryOf(_salaryCtrl->text());
    // Both labels are updated before the return, so two wrong fields are reported together and a
    // corrected one loses its old message.
    showFieldError(_nameCtrl, nameError);
    showFieldError(_salaryCtrl, employee_form::salaryError(_salaryCtrl->text()));
    if (nameError || !salary) co_return;
    // Set only after the checks, so a form with errors stays usable.
    setBusy(true);
    employee_form::Values values;
    values.name = _nameCtrl->text();
    values.identification = _idCtrl->text();
    values.phone = _phoneCtrl->text();
    values.email = _emailCtrl->text();
    values.position = _positionCtrl->text();
    values.baseSalary = *salary;
    values.entryDate = _entryDate;
    values.exitDate = _exitDate;
    EmployeesNotifier& employees = _deps.employees.get();
    try {
        // An existing employee is addressed by its stored id. For a new one the clock is read
        // again, so the creation time is the moment of saving, not of opening the form.
        if (_employee)
            employees.updateEmployee(employee_form::forUpdate(_employee->id, values));
        else
            employees.addEmployee(employee_form::forCreate(values, _deps.clock.get().now()));
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("❌ [Planilla] No se pudo guardar el colaborador"), error);
        // The sheet stays open with everything typed, ready for another try.
        setBusy(false);
        toast(this, QStringLiteral("No se pudo guardar el colaborador.\n") + exceptionMessage(error), ToastKind::error,
              QStringLiteral("error_outline"));
        co_return;
    }
    // Stays busy: the sheet is closing and takes no second press.
    QPointer<QWidget> anchor = window();
    // Read before _close, which may destroy the sheet. Afterwards only locals are used, and anchor
    // is null if the window has gone too.
    const bool created = !_employee;
    if (_close) _close();
    if (anchor)
        toast(anchor, created ? QStringLiteral("Colaborador creado") : QStringLiteral("Colaborador actualizado"),
              ToastKind::success, QStringLiteral("check_circle"));
}

// Sends only the employee's id, so edits typed into the form but not saved are not stored by it.
QCoro::Task<void> EmployeeFormSideSheet::_confirmDeactivate() {
    if (_busy || !_employee) co_return;
    // Busy from before the question, so no save or delete can start while the dialog is open.
    setBusy(true);
    QPointer<EmployeeFormSideSheet> self(this);
    auto* dialog = new AppDialog({QStringLiteral("¿Inactivar Colaborador?"),
                                  QStringLiteral("El colaborador pasará a estado Inactivo. Se registrará la fecha de "
                                                 "salida como HOY."),
                                  QStringLiteral("Inactivar"), QStringLiteral("Cancelar"),
                                  AppIcons::icon(QStringLiteral("block"), look::warning(this)), look::warning(this)});
    dialog->setObjectName(QStringLiteral("employeeDeactivateDialog"));
    if (auto* confirm = dialog->findChild<QPushButton*>(QStringLiteral("appDialogConfirm")))
        confirm->setStyleSheet(filledButtonStyle(look::warning(this)));
    QCoro::Task<std::optional<bool>> asking = AppDialog::present(this, dialog);
    const std::optional<bool> answer = co_await std::move(asking);
    // Must be the first step after resuming: the sheet may have been destroyed while the dialog
    // was open.
    if (!self) co_return;
    // A dialog closed without an answer gives an empty optional, which also differs from true and
    // so counts as no.
    if (answer != true) {
        setBusy(false);
        co_return;
    }
    try {
        _deps.employees.get().deactivateEmployee(_employee->id);
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("❌ [Planilla] No se pudo inactivar el colaborador"), error);
        setBusy(false);
        toast(this, QStringLiteral("No se pudo guardar el colaborador.\n") + exceptionMessage(error), ToastKind::error,
              QStringLiteral("error_outline"));
        co_return;
    }
    QPointer<QWidget> anchor = window();
    if (_close) _close();
    if (anchor) toast(anchor, QStringLiteral("Colaborador inactivado"), ToastKind::warning, QStringLiteral("block"));
}

// Follows the same steps as _confirmDeactivate up to the answer, but explains a failure in a
// second dialog instead of a toast.
QCoro::Task<void> EmployeeFormSideSheet::_confirmDelete() {
    if (_busy || !_employee) co_return;
    setBusy(true);
    QPointer<EmployeeFormSideSheet> self(this);
    auto* dialog = new AppDialog(
        {QStringLiteral("¿Eliminar Permanentemente?"),
         QStringLiteral("Esta acción intentará borrar todo rastro del empleado.\n\n⚠️ Si tiene ventas "
                        "registradas, el sistema bloqueará esta acción por seguridad."),
         QStringLiteral("Eliminar"), QStringLiteral("Cancelar"),
         AppIcons::icon(QStringLiteral("delete"), look::error(this)), look::error(this)});
    dialog->setObjectName(QStringLiteral("employeeDeleteDialog"));
    if (auto* message = dialog->findChild<QLabel*>(QStringLiteral("appDialogMessage")))
        setAppTone(message, AppTone::error);
    if (auto* confirm = dialog->findChild<QPushButton*>(QStringLiteral("appDialogConfirm")))
        confirm->setStyleSheet(filledButtonStyle(look::error(this)) +
                               QStringLiteral(" QPushButton { font-weight: 700; }"));
    QCoro::Task<std::optional<bool>> asking = AppDialog::present(this, dialog);
    const std::optional<bool> answer = co_await std::move(asking);
    if (!self) co_return;
    if (answer != true) {
        setBusy(false);
        co_return;
    }
    // Carries the failure out of the catch block, because co_await is not allowed inside a handler
    // and the explanation has to be awaited.
    std::optional<QString> refusal;
    try {
        _deps.employees.get().hardDeleteEmployee(_employee->id);
    } catch (const std::exception& error) {
        LogSink::debug(QStringLiteral("Error al borrar: ") + exceptionMessage(error));
        refusal = deleteRefusal(exceptionMessage(error));
    }
    if (!refusal) {
        QPointer<QWidget> anchor = window();
        if (_close) _close();
        if (anchor)
            toast(anchor, QStringLiteral("Colaborador eliminado"), ToastKind::error, QStringLiteral("delete"), 4s);
        co_return;
    }
    auto* blocked =
        new AppDialog({QStringLiteral("Acción Bloqueada"), *refusal, QStringLiteral("Entendido"), std::nullopt,
                       AppIcons::icon(QStringLiteral("block"), look::error(this)), look::error(this)});
    blocked->setObjectName(QStringLiteral("employeeBlockedDialog"));
    QCoro::Task<std::optional<bool>> telling = AppDialog::present(this, blocked);
    co_await std::move(telling);
    // The answer does not matter here. The buttons come back only once the explanation is closed,
    // and only if the sheet still exists.
    if (self) setBusy(false);
}

QCoro::Task<void> EmployeeFormSideSheet::_pickDate(bool entry) {
    if (_busy) co_return;
    QPointer<EmployeeFormSideSheet> self(this);
    const QDate today = _deps.clock.get().now().date();
    // The picker opens on the date already held; an employee without an exit date starts from
    // today.
    QDate initial = today;
    if (entry)
        initial = _entryDate.date();
    else if (_exitDate)
        initial = _exitDate->date();
    DatePickerRequest request{initial, QDate(2000, 1, 1), QDate(2100, 1, 1)};
    QCoro::Task<std::optional<QDate>> picking = showDatePicker(this, request);
    const std::optional<QDate> day = co_await std::move(picking);
    // A cancelled picker leaves both the member and the shown text as they were.
    if (!self || !day) co_return;
    // A picked day is stored as local midnight: the fifth of March 2025 becomes 2025-03-05 00:00
    // and is shown as 05/03/2025.
    const QDateTime picked(*day, QTime(0, 0));
    if (entry) {
        _entryDate = picked;
        _entryCtrl->setText(employee_form::formatDate(picked));
    } else {
        _exitDate = picked;
        _exitCtrl->setText(employee_form::formatDate(picked));
    }
}

#include "moc_employee_form_side_sheet.cpp"
