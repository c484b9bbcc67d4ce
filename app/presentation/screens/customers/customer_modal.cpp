/*
 * Turns what is typed in a form into a CustomerModel and passes it to the caller's save function.
 * The constructor builds the fields, fills them when a customer is being edited and puts the key
 * lock on the save button; F2, Enter and the lock lead to saveCustomer. That method runs the input
 * through customerFromForm, stops on an empty name, a save already under way or a closed lock, and
 * then calls the save function. A failure comes back as an exception, which failureText turns into
 * words for the log and the toast; success closes the side sheet.
 */
#include "presentation/screens/customers/customer_modal.h"

#include "core/app_error.h"
#include "core/clock.h"
#include "core/design/app_tone.h"
#include "core/log_sink.h"
#include "core/providers/app_context.h"
#include "core/providers/time_providers.h"
#include "core/storage_error.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/screens/widgets/security/form_key_lock.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/side_sheet.h"
#include "presentation/widgets/forms/action_button.h"
#include "presentation/widgets/forms/product_text_field.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Makes an empty field an absent value, so that a customer without a phone carries none instead of
// an empty string. Nothing is trimmed: a single space counts as given.
std::optional<QString> given(const QString& text) {
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// Rethrows the captured exception to sort it by type, so the pointer must not be null. A taken key
// has its own text because a new customer's id is the clock's milliseconds: two customers made in
// the same millisecond collide, and a second try reads a later time. What matches neither type
// ends at the general text.
QString failureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const StorageError& error) {
        if (error.fault() == StorageError::Fault::keyTaken)
            return QStringLiteral("ya existe un cliente con el mismo número interno; intente de nuevo.");
        return error.message();
    } catch (const std::exception& error) {
        return exceptionMessage(error);
    } catch (...) {}
    return QStringLiteral("error desconocido");
}

}  // namespace

const QStringList& customerIdentificationTypes() {
    // Built at the first call and kept for the rest of the run, so the returned reference stays
    // valid. The first entry is also what the form preselects for a new customer.
    static const QStringList types = {QStringLiteral("Cédula Fisica"), QStringLiteral("Cédula Juridica"),
                                      QStringLiteral("Pasaporte")};
    return types;
}

// Only the name is trimmed: "  Ana " is saved as "Ana", and three spaces give no customer.
// `editing` supplies just the id and the creation date; the other values come from the form, so a
// phone erased while editing is erased in the result too.
std::optional<CustomerModel> customerFromForm(const CustomerFormInput& input,
                                              const std::optional<CustomerModel>& editing, const QDateTime& now) {
    const QString name = input.name.trimmed();
    if (name.isEmpty()) return std::nullopt;
    CustomerModel customer;
    customer.id = editing ? editing->id : now.toMSecsSinceEpoch();
    customer.name = name;
    customer.identification = given(input.identification);
    customer.phone = given(input.phone);
    customer.email = given(input.email);
    customer.address = given(input.address);
    customer.customerType = input.customerType;
    customer.createdAt = editing ? editing->createdAt : now;
    return customer;
}

// Both arguments are moved into members first, so the body must ask `_customer`, not `customer`,
// whether this is an edit. The clock is kept as a reference and has to outlive the panel.
CustomerModalContainer::CustomerModalContainer(const CustomersScreenDeps& deps, CustomerSave onSave,
                                               std::optional<CustomerModel> customer, QWidget* parent)
    : QWidget(parent), _onSave(std::move(onSave)), _customer(std::move(customer)), _clock(deps.clock.get()) {
    setObjectName(QStringLiteral("CustomerModalContainer"));
    // The panel can hold the focus itself, which keyPressEvent relies on when it compares the
    // window's focus widget with `this`.
    setFocusPolicy(Qt::StrongFocus);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 20, 24, 24);
    outer->setSpacing(16);

    auto* titleRow = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto* title = new QLabel(_customer ? QStringLiteral("Editar Cliente") : QStringLiteral("Agregar Cliente"), this);
    title->setObjectName(QStringLiteral("customerModalTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: 700;"));
    titles->addWidget(title);
    if (_customer) {
        auto* storedName = new QLabel(_customer->name, this);
        storedName->setObjectName(QStringLiteral("customerModalStoredName"));
        setAppTone(storedName, AppTone::muted);
        storedName->setStyleSheet(QStringLiteral("font-size: 14px;"));
        titles->addWidget(storedName);
    }
    titleRow->addLayout(titles, 1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("customerModalClose"));
    close->setIcon(AppIcons::icon(QStringLiteral("close"), look::onSurface(this)));
    close->setIconSize(QSize(20, 20));
    close->setFixedSize(36, 36);
    close->setToolTip(QStringLiteral("Cerrar"));
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 18px; background: %1; }"
                                        "QToolButton:hover { background: %2; }")
                             .arg(look::withOpacity(look::onSurface(this), 0.06).name(QColor::HexArgb),
                                  look::withOpacity(look::onSurface(this), 0.12).name(QColor::HexArgb)));
    connect(close, &QToolButton::clicked, this, [this] { SideSheet::close(this); });
    titleRow->addWidget(close, 0, Qt::AlignTop);
    outer->addLayout(titleRow);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* fields = new QWidget(scroll);
    fields->setObjectName(QStringLiteral("CustomerModalFields"));
    auto* column = new QVBoxLayout(fields);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(14);
    scroll->setWidget(fields);
    // The stretch gives the spare height to the scrolling fields, so the title and the save button
    // stay in view on a low window.
    outer->addWidget(scroll, 1);

    // Appends in call order, so the order of the calls below is the order on screen. The column
    // also becomes the way each field gets its parent, since _field creates it without one.
    auto add = [column](ProductTextField* field) {
        column->addWidget(field);
        return field;
    };
    // The callback reads `_identification` when Enter is pressed, not now, so it may name a field
    // that is created only afterwards. The same holds for the fields below.
    _name =
        add(_field(QStringLiteral("Nombre *"), "customerName", true, false, [this] { _identification->focusField(); }));
    _identification = add(_field(QStringLiteral("Identificación"), "customerIdentification", false, true,
                                 [this] { _phone->focusField(); }));

    auto* typeLabel = new QLabel(QStringLiteral("Tipo de identificación"), fields);
    setAppTone(typeLabel, AppTone::muted);
    typeLabel->setStyleSheet(QStringLiteral("font-size: 13px; font-weight: 600;"));
    column->addWidget(typeLabel);
    _type = new QComboBox(fields);
    _type->setObjectName(QStringLiteral("customerIdType"));
    _type->setMinimumHeight(44);
    _type->addItems(customerIdentificationTypes());
    column->addWidget(_type);

    _phone = add(_field(QStringLiteral("Teléfono"), "customerPhone", false, true, [this] { _email->focusField(); }));
    _email = add(_field(QStringLiteral("Email"), "customerEmail", false, false, [this] { _address->focusField(); }));
    _address = add(_field(QStringLiteral("Dirección"), "customerAddress", false, false, [this] { saveCustomer(); }));
    column->addStretch();

    if (_customer) {
        _name->setText(_customer->name);
        // An absent value is shown as an empty field, and `given` turns it back into an absent one
        // on saving, so an untouched field survives the round trip.
        _identification->setText(_customer->identification.value_or(QString()));
        _phone->setText(_customer->phone.value_or(QString()));
        _email->setText(_customer->email.value_or(QString()));
        _address->setText(_customer->address.value_or(QString()));
        // A type the form does not offer stays as stored.
        if (_type->findText(_customer->customerType) < 0) _type->insertItem(0, _customer->customerType);
        // A combo box that cannot be edited only selects an entry it already has, so the insertion
        // above must come first. Without it the first type would stay selected and replace the
        // stored one on saving.
        _type->setCurrentText(_customer->customerType);
    }

    // The button's own action is empty on purpose of the lock: FormKeyLock below receives
    // saveCustomer, along with the right for adding or for editing. An action here as well would
    // be a second way to save beside the lock.
    auto* save = new ActionButton(
        _customer ? QStringLiteral("Guardar") : QStringLiteral("Agregar"), QStringLiteral("check"), look::primary(this),
        56, 18, [] {}, this);
    save->setObjectName(QStringLiteral("customerSave"));
    // The form asks the key itself: the sale's customer choice opens it too.
    _lock = new FormKeyLock(save, deps.security,
                            _customer ? QStringLiteral("clientes.editar") : QStringLiteral("clientes.agregar"),
                            [this] { saveCustomer(); });
    auto* inside = new QHBoxLayout(save);
    inside->setContentsMargins(0, 0, 14, 0);
    inside->addStretch();
    auto* key = new QLabel(QStringLiteral("F2"), save);
    key->setObjectName(QStringLiteral("customerSaveKey"));
    // The label lies on top of the button; without this a click on "F2" would land on the label.
    key->setAttribute(Qt::WA_TransparentForMouseEvents);
    key->setStyleSheet(
        QStringLiteral("color: white; background: rgba(255,255,255,0.22); border-radius: 6px; "
                       "padding: 2px 6px; font-size: 11px; font-weight: 700;"));
    inside->addWidget(key);
    outer->addWidget(save);
}

// Wraps `next` as the action for Enter, dropping the submitted text because input() reads the
// fields itself. The last field is recognised by its object name, so renaming "customerAddress" or
// adding a field after it means changing the comparison here. The caller must put the returned
// field in a layout, which gives it its parent.
ProductTextField* CustomerModalContainer::_field(const QString& label, const char* name, bool onlyText,
                                                 bool onlyNumbers, std::function<void()> next) {
    ProductTextFieldOptions options;
    options.onlyText = onlyText;
    options.onlyNumbers = onlyNumbers;
    options.isLastField = QLatin1String(name) == QLatin1String("customerAddress");
    options.onSubmitted = [next = std::move(next)](const QString&) { next(); };
    auto* field = new ProductTextField(label, std::move(options));
    field->setObjectName(QLatin1String(name));
    return field;
}

CustomerFormInput CustomerModalContainer::input() const {
    // The values are matched to CustomerFormInput by position. They are all strings, so a swapped
    // pair would compile and store, say, the phone as the e-mail.
    return {_name->text(),  _identification->text(), _phone->text(),
            _email->text(), _address->text(),        _type->currentText()};
}

void CustomerModalContainer::keyPressEvent(QKeyEvent* event) {
    // A key held down sends repeated presses; leaving those to the base class keeps one long F2
    // from starting save after save.
    if (event->isAutoRepeat()) return QWidget::keyPressEvent(event);
    if (event->key() == Qt::Key_F2) {
        event->accept();
        saveCustomer();
        return;
    }
    // Enter in a field moves on (or saves from the last one); only on the panel itself it saves.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && window()->focusWidget() == this) {
        event->accept();
        saveCustomer();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CustomerModalContainer::saveCustomer() {
    // Clears the message of an earlier attempt, so that a name corrected since then does not keep
    // its error.
    _name->setErrorText({});
    const std::optional<CustomerModel> customer = customerFromForm(input(), _customer, _clock.now());
    if (!customer) {
        _name->setErrorText(QString::fromUtf8(kNameRequired));
        return;
    }
    // A successful save leaves this flag set, so a second F2 while the sheet closes does not store
    // the customer twice. Only a failure resets it, to allow another try.
    if (_saving) return;
    // Nothing of this attempt is kept: the lock holds saveCustomer from the constructor, and a
    // later run reads the fields and the clock again.
    if (!_lock->open()) return _lock->ask();
    _saving = true;
    // The save action is the caller's code and may lead to the panel being destroyed, so members
    // are touched afterwards only if this pointer is still set.
    QPointer<CustomerModalContainer> self(this);
    try {
        if (_onSave) _onSave(*customer);
    } catch (...) {
        const QString reason = failureText(std::current_exception());
        // Logged before the check on `self`, so the failure is recorded even when there is no
        // panel left to show it.
        LogSink::log(QStringLiteral("Error al guardar el cliente"), reason);
        if (!self) return;
        _saving = false;
        Toast::showMessage(this, QStringLiteral("Error al guardar el cliente: ") + reason, ToastKind::error, 0,
                           AppIcons::icon(QStringLiteral("error"), Qt::white));
        return;
    }
    if (!self) return;
    DialogLayer* layer = DialogLayer::of(this);
    DialogHost* host = DialogHost::of(this);
    // Closes only while this panel's own layer is on top and still open, so a dialog that the save
    // action opened above it is not disturbed.
    if (layer && host && host->top() == layer && !layer->isFinished()) SideSheet::close(this);
}

void showCustomerModal(QWidget* context, const CustomersScreenDeps& deps, CustomerSave onSave,
                       std::optional<CustomerModel> customer) {
    // The options are set before opening, and the focus is given only if the sheet did open.
    auto* panel = new CustomerModalContainer(deps, std::move(onSave), std::move(customer));
    SideSheetOptions options;
    options.width = SideSheetOptions::responsive(480, 550, 0.9);
    options.barrierOpacity = 0.54;
    options.slide = std::chrono::milliseconds(250);
    if (SideSheet::open(context, panel, options)) panel->setFocus(Qt::OtherFocusReason);
}

#include "moc_customer_modal.cpp"
