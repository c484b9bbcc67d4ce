/*
 * Collects the business name, phone, address and e-mail and writes them to three settings records.
 * The fields are filled once from the billing design and the general settings; the closing
 * report's record is not read for that, but receives the same name, phone and address. Pressing
 * the button trims and validates the texts, stores the records one by one and calls the callback
 * that advances the wizard only if all went well. The button shows as busy while a record is
 * loading or a store is running.
 */
#include "presentation/screens/setup/steps/setup_step_business.h"

#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/providers/settings/settings_record_wait.h"
#include "presentation/screens/setup/setup_screen_deps.h"
#include "presentation/screens/setup/steps/setup_business_form.h"
#include "presentation/screens/setup/steps/setup_step_parts.h"
#include "presentation/utils/phone_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kStoreFailed = QStringLiteral("No se pudieron guardar las configuraciones.");
}

SetupStepBusiness::SetupStepBusiness(const SetupScreenDeps& deps, std::function<void()> next, QWidget* parent)
    : QWidget(parent),
      _design(deps.billingPreview.get()),
      _closing(deps.closingSettings.get()),
      _general(deps.generalSettings.get()),
      _next(std::move(next)) {
    setObjectName(QStringLiteral("setupStepBusiness"));
    const SetupStepFrame frame = buildSetupStepFrame(this);
    QWidget* body = frame.body;
    QVBoxLayout* column = frame.column;
    column->addWidget(setupTitle(QStringLiteral("Configura tu negocio"), body));
    column->addWidget(setupSubtitle(QStringLiteral("Estos datos se mostrarán en facturas y reportes."), body));
    column->addSpacing(4);
    _error = new SetupMessageBox(SetupMessageBox::Kind::error, "setupBusinessError", body);
    column->addWidget(_error);
    _name = setupField(QStringLiteral("Nombre del negocio"), QStringLiteral("storefront"), "setupBusinessName", body);
    column->addWidget(_name);
    _phone = setupField(QStringLiteral("Teléfono (opcional)"), QStringLiteral("phone"), "setupBusinessPhone", body);
    // Restricts what can be entered here; setupBusinessFormError still checks the text when the
    // user continues.
    acceptPhoneTextOnly(_phone);
    column->addWidget(_phone);
    _address =
        setupField(QStringLiteral("Dirección (opcional)"), QStringLiteral("location_on"), "setupBusinessAddress", body);
    column->addWidget(_address);
    column->addSpacing(4);
    column->addWidget(setupCaption(QStringLiteral("Correo del negocio"), body));
    _email = setupField(QStringLiteral("Correo electrónico"), QStringLiteral("email"), "setupBusinessEmail", body);
    column->addWidget(_email);
    column->addStretch();
    _continue = new BusyButton(QStringLiteral("Continuar"), [this] { handleNext(); });
    _continue->setObjectName(QStringLiteral("setupBusinessContinue"));
    frame.bar->addWidget(_continue, 1);
    // Enter in the last field is the button: not while it waits.
    connect(_email, &QLineEdit::returnPressed, _continue, &QAbstractButton::click);

    // The three notifiers have different types, so the list names their common base to hold them
    // all.
    for (NotifierBase* record : std::initializer_list<NotifierBase*>{&_design, &_closing, &_general})
        connect(record, &NotifierBase::changed, this, &SetupStepBusiness::refreshButton);
    // A record may have finished loading before the connections above were made, so the button is
    // set from the current states too.
    refreshButton();
    // Once, after the first frame: a record that is not there yet leaves its fields empty.
    QTimer::singleShot(0, this, &SetupStepBusiness::prefill);
}

QString SetupStepBusiness::errorMessage() const { return _error->message(); }

// Not connected to the records' changes: a record that loads or changes later does not overwrite
// what the user has typed. The design and the general settings are looked up separately, so one
// can fill its fields without the other.
void SetupStepBusiness::prefill() {
    if (const BillingPreviewModel* design = loadedRecord(_design)) {
        _name->setText(design->businessName);
        _phone->setText(design->phone);
        _address->setText(design->address);
    }
    if (const GeneralSettingsModel* general = loadedRecord(_general))
        _email->setText(general->businessEmail.value_or(QString()));
}

void SetupStepBusiness::refreshButton() {
    // The closing record counts too, although it fills no field, because continuing stores into
    // it.
    const bool loading = _design.state().isLoading() || _closing.state().isLoading() || _general.state().isLoading();
    _continue->setBusy(loading || _storing);
}

void SetupStepBusiness::handleNext() {
    if (_storing) return;  // one advance per press
    _error->setMessage(std::nullopt);
    // Only this copy is trimmed; the fields keep the text as typed.
    const SetupBusinessForm form =
        SetupBusinessForm{_name->text(), _phone->text(), _address->text(), _email->text()}.trimmed();
    if (const auto problem = setupBusinessFormError(form)) {
        _error->setMessage(problem);
        return;
    }
    // Set around the whole store. The changed signals of the records may call refreshButton
    // meanwhile, and the flag keeps the button busy between one store and the next.
    _storing = true;
    refreshButton();
    const bool stored = store(form);
    _storing = false;
    refreshButton();
    if (!stored) {
        _error->setMessage(kStoreFailed);
        return;
    }
    _next();
}

// One store after the other; the first that fails keeps the user here. A
// record whose last store failed still carries its last good value, which
// is what a new press stores again.
bool SetupStepBusiness::store(const SetupBusinessForm& form) {
    // A record without a value is skipped and does not count as a failure. Nothing is rolled back:
    // if the closing record fails, the design keeps its new texts, and the next press writes both
    // again.
    if (const BillingPreviewModel* design = _design.state().value()) {
        BillingPreviewModel::Changes changes;
        changes.businessName = form.businessName;
        changes.phone = form.phone;
        changes.address = form.address;
        // Saves a copy with only these three fields changed, so the rest of the design stays as it
        // was.
        if (!_design.save(design->copyWith(changes))) return false;
    }
    if (const ClosingPreviewModel* closing = _closing.state().value()) {
        ClosingPreviewModel::Changes changes;
        changes.businessName = form.businessName;
        changes.phone = form.phone;
        changes.address = form.address;
        if (!_closing.save(closing->copyWith(changes))) return false;
    }
    // The e-mail comes last and its result decides the outcome, so true means that no store
    // failed.
    return bool(_general.updateBusinessEmail(form.email));
}

#include "moc_setup_step_business.cpp"
