#pragma once
// The customer form in a side panel: name (required), identification and
// its type, phone, e-mail and address. It builds the CustomerModel and hands
// it to the caller's save action; it stores nothing itself.
//
//   showCustomerModal(this, deps, [](const CustomerModel& c) { store(c); });            // add
//   showCustomerModal(this, deps, [](const CustomerModel& c) { store(c); }, customer);  // edit
//
// A save action that throws keeps the panel open with what was typed; the
// failure is logged and shown. F2 saves from anywhere in the panel, Enter
// on the panel itself (where the focus is when it opens). Saving needs
// "clientes.agregar" (add) or "clientes.editar" (edit), or the
// administrator's unlock, whoever opened the form.

#include "domain/models/customer_model.h"
#include "presentation/screens/customers/customers_screen_deps.h"

#include <QComboBox>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class Clock;
class FormKeyLock;
class ProductTextField;

using CustomerSave = std::function<void(const CustomerModel&)>;

// What the form shows, as the user typed it.
struct CustomerFormInput {
    QString name;
    QString identification;
    QString phone;
    QString email;
    QString address;
    QString customerType;
};

// The identification types offered, in their order.
const QStringList& customerIdentificationTypes();

// The customer the form saves; none when the trimmed name is empty. A new
// customer's id is `now` in milliseconds since the epoch, and `now` its
// creation date; an edited one keeps both.
std::optional<CustomerModel> customerFromForm(const CustomerFormInput& input,
                                              const std::optional<CustomerModel>& editing, const QDateTime& now);

class CustomerModalContainer : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kNameRequired = "El nombre es obligatorio";

    CustomerModalContainer(const CustomersScreenDeps& deps, CustomerSave onSave, std::optional<CustomerModel> customer,
                           QWidget* parent = nullptr);

    void saveCustomer();
    bool saving() const { return _saving; }
    CustomerFormInput input() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    ProductTextField* _field(const QString& label, const char* name, bool onlyText, bool onlyNumbers,
                             std::function<void()> next);

    CustomerSave _onSave;
    std::optional<CustomerModel> _customer;
    const Clock& _clock;
    ProductTextField* _name;
    ProductTextField* _identification;
    QComboBox* _type;
    ProductTextField* _phone;
    ProductTextField* _email;
    ProductTextField* _address;
    FormKeyLock* _lock;
    bool _saving = false;
};

// Opens the panel over the window of `context` and returns once it shows.
// The run's clock dates new customers.
void showCustomerModal(QWidget* context, const CustomersScreenDeps& deps, CustomerSave onSave,
                       std::optional<CustomerModel> customer = std::nullopt);
