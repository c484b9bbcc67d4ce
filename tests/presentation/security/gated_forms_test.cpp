// The product and customer forms ask their keys themselves, from every
// control that opens them.

#include "infrastructure/database/daos/customer_dao.h"
#include "presentation/production/production_orders_fixture.h"
#include "presentation/providers/customers/customer_providers.h"
#include "presentation/screens/customers/customer_screen.h"
#include "presentation/screens/production/orders/new_production_order_dialog.h"
#include "presentation/screens/production/widgets/product_picker_dialog.h"
#include "presentation/screens/products/products_screen.h"
#include "presentation/screens/products/products_table_view.h"
#include "presentation/screens/sales/select_customer_dialog.h"
#include "presentation/screens/ventas/ventas_screen_deps.h"
#include "presentation/screens/widgets/security/form_key_lock.h"
#include "presentation/screens/widgets/ventas/ventas_header.h"
#include "presentation/widgets/common/permission_gate.h"
#include "presentation/widgets/forms/product_text_field.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QListWidget>
#include <QPointer>

namespace {

using namespace std::chrono_literals;

// Fixture for the product and customer forms. Each way to open a form is one Opener, and the first
// test runs it for accounts with and without the key, then looks at the save button, the unlock
// dialog and the stored rows. The page, window and database stay shared through a test, so every
// round closes its dialogs and deletes its page before the next login.
class GatedFormsTest : public ProductionOrdersTest {
protected:
    // none holds no key and cancels the unlock, key holds the opener's key, and unlock holds no
    // key but confirms the administrator's password.
    enum class Grant { none, key, unlock };
    enum class Form { product, customer };
    struct Opener {
        const char* name;
        Form form;
        // Used twice: given to the account for Grant::key, and expected as the key of the save
        // button's gate.
        const char* key;
        // The page's own padlock refuses before the form opens.
        bool pageRefuses;
        // Run after the login; when nothing refuses, it returns with the form open and unanswered.
        std::function<void()> open;
    };

    GatedFormsTest() {
        context.read(userRepositoryProvider).updateAdminPassword(QString::fromLatin1(kPassword));
        db.products().insert(ProductsCompanion::insert(QStringLiteral("Pan"), 500.0));
        CustomersCompanion ana = CustomersCompanion::insert(QStringLiteral("Ana"), QStringLiteral("Cédula Fisica"),
                                                            QDateTime(QDate(2025, 1, 2), QTime(8, 0)));
        // Fixed because the customer edit opener builds its CustomerModel by hand with id 5, and
        // its save has to reach this row.
        ana.id = 5;
        db.customerDao().insertClient(ana);
        loadCatalogue();
        // The new production opener looks up "danesa" among the mass types, so one has to be
        // active.
        activate({massType(QStringLiteral("danesa"), QStringLiteral("Pasta danesa"), {coefficient(1, 0.45)})});
    }

    // Takes a factory so the page is built at the moment of opening, under the user logged in by
    // then. The page is also kept in the fixture for the test to delete.
    template <class Page>
    Page* pageInWindow(std::function<Page*()> make) {
        Page* made = make();
        window->layout()->addWidget(made);
        made->show();
        // A widget newly added to a parent is stacked above its siblings, so the dialog host and
        // the toast are raised again, the toast last.
        host->raise();
        toast->raise();
        settle();
        page = made;
        return made;
    }
    void pressEnterIn(const char* field, const QString& text) {
        auto* edit = in<QLineEdit>(field);
        ASSERT_NE(edit, nullptr) << field;
        // Typed key by key, since setText() would not emit textEdited as real typing does.
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        settle();
    }

    // Null when no such form is open, which the tests use to tell whether a form opened or stayed
    // open.
    QPushButton* saveButton(Form form) {
        return in<QPushButton>(form == Form::product ? "productSave" : "customerSave");
    }
    // A product gets a price besides its name. On an edit the new name replaces the old one, so
    // the save shows up as one row under that name.
    void fill(Form form, const QString& name) {
        if (form == Form::product) {
            in<ProductTextField>("productName")->lineEdit()->setText(name);
            in<ProductTextField>("productPrice")->lineEdit()->setText(QStringLiteral("5"));
        } else {
            in<ProductTextField>("customerName")->lineEdit()->setText(name);
        }
    }
    // Counts rows rather than testing for one, so a double save would give 2 and fail. Both
    // arguments go to a single arg() call, so a % in the name is not expanded again.
    qint64 storedNamed(Form form, const QString& name) {
        return number(db.connection(),
                      QStringLiteral("SELECT COUNT(*) FROM %1 WHERE name = '%2'")
                          .arg(form == Form::product ? QStringLiteral("products") : QStringLiteral("customers"), name));
    }
    bool unlockAsked() const { return topDialog() && topDialog()->objectName() == QStringLiteral("adminUnlockDialog"); }
    // Confirms the administrator's password in the unlock dialog on top.
    void unlock() {
        in<QLineEdit>("adminUnlockPassword")->setText(QString::fromLatin1(kPassword));
        click(in<QPushButton>("adminUnlockConfirm"));
        // Returns when the unlock dialog is no longer on top, so the caller checks the save after
        // the answer was taken.
        waitFor([this] { return !unlockAsked(); });
    }

    // The lambdas run once for each grant and build a new page or dialog each time. Openers that
    // start on the products or customers page are refused there; the other four reach the form and
    // meet the lock on its save button.
    std::vector<Opener> openers() {
        return {
            {"Productos: Nuevo Producto", Form::product, "productos.agregar", true,
             [this] {
                 auto* screen =
                     pageInWindow<ProductsScreen>([this] { return new ProductsScreen(productsScreenDeps(context)); });
                 click(screen->findChild<QPushButton*>(QStringLiteral("newProduct")));
             }},
            {"Productos: editar", Form::product, "productos.editar", true,
             [this] {
                 auto* screen =
                     pageInWindow<ProductsScreen>([this] { return new ProductsScreen(productsScreenDeps(context)); });
                 screen->table()->pressEdit(0);
                 settle();
             }},
            {"Producción: Nueva producción, crear producto", Form::product, "productos.agregar", false,
             [this] {
                 // The task is stored instead of awaited, so the opener goes on while the dialog
                 // is still open.
                 producing = showNewProductionOrderDialog(window.get(), productionScreenDeps(context), std::nullopt);
                 settle();
                 auto* massTypes = in<QComboBox>("newProductionMassType");
                 const int danesa = massTypes->findData(QStringLiteral("danesa"));
                 massTypes->setCurrentIndex(danesa);
                 // setCurrentIndex() does not emit activated, which Qt keeps for a choice by the
                 // user, so it is emitted by hand.
                 emit massTypes->activated(danesa);
                 settle();
                 pressEnterIn("newProductionSearch", QStringLiteral("Pan de yuca"));
             }},
            {"Producción: selector de productos, crear", Form::product, "productos.agregar", false,
             [this] {
                 picking = showProductPickerDialog(window.get(), productionScreenDeps(context));
                 settle();
                 QTest::keyClicks(in<QLineEdit>("productPickerSearch"), QStringLiteral("Pan de yuca"));
                 auto* list = in<QListWidget>("productPickerList");
                 // Item views take mouse events on their viewport, and visualItemRect() is in
                 // viewport coordinates.
                 QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
                 settle();
             }},
            {"Clientes: Nuevo Cliente", Form::customer, "clientes.agregar", true,
             [this] {
                 auto* screen =
                     pageInWindow<CustomerScreen>([this] { return new CustomerScreen(customersScreenDeps(context)); });
                 click(screen->findChild<QPushButton*>(QStringLiteral("newCustomer")));
             }},
            {"Clientes: editar", Form::customer, "clientes.editar", true,
             [this] {
                 auto* screen =
                     pageInWindow<CustomerScreen>([this] { return new CustomerScreen(customersScreenDeps(context)); });
                 screen->pressEdit(CustomerModel{5, QStringLiteral("Ana"), std::nullopt, std::nullopt, std::nullopt,
                                                 std::nullopt, QStringLiteral("Cédula Fisica"),
                                                 QDateTime(QDate(2025, 1, 2), QTime(8, 0))});
                 settle();
             }},
            {"Ventas: Cambiar, Nuevo Cliente", Form::customer, "clientes.agregar", false,
             [this] {
                 auto* header =
                     pageInWindow<VentasHeader>([this] { return new VentasHeader(ventasScreenDeps(context), [] {}); });
                 // Two steps: the header's button opens the customer selection, and its new
                 // customer button opens the form.
                 click(header->findChild<QPushButton*>(QStringLiteral("ventasCustomerChange")));
                 click(in<QPushButton>("selectCustomerNew"));
             }},
            {"Selección de cliente: Nuevo Cliente", Form::customer, "clientes.agregar", false,
             [this] {
                 choosing = showSelectCustomerDialog(window.get(), ventasScreenDeps(context));
                 settle();
                 click(in<QPushButton>("selectCustomerNew"));
             }},
        };
    }

    // Clears itself when the page is deleted. Openers that show only a dialog leave it null, and
    // deleting null does nothing.
    QPointer<QWidget> page;
    QCoro::Task<void> producing;
    QCoro::Task<std::optional<ProductModel>> picking;
    QCoro::Task<std::optional<CustomerModel>> choosing;
};

TEST_F(GatedFormsTest, EveryOpenerOfTheFormsSavesOnlyWithTheKeyOrAnUnlock) {
    int n = 0;
    for (const Opener& opener : openers()) {
        for (const Grant grant : {Grant::none, Grant::key, Grant::unlock}) {
            // Without the key such a page never opens the form, so there is no save to unlock.
            if (opener.pageRefuses && grant == Grant::unlock) continue;
            // Counted after the skip, so each case has its own user and name: the first opener
            // uses 1 and 2, the third 5, 6 and 7. A row found under the name can only come from
            // this case.
            const QString user = QStringLiteral("vendedor%1").arg(++n);
            const QString name = QStringLiteral("Nuevo %1").arg(n);
            SCOPED_TRACE(std::string(opener.name) + " / " + user.toStdString());
            account(user, grant == Grant::key ? QStringList{QString::fromLatin1(opener.key)} : QStringList{});
            login(user);
            // Otherwise a denial left from the previous case could pass for this one.
            clearToast();
            opener.open();

            if (opener.pageRefuses && grant == Grant::none) {
                EXPECT_EQ(saveButton(opener.form), nullptr);
                EXPECT_EQ(toastText(), QString::fromLatin1(PermissionGate::kDeniedMessage));
            } else {
                QPushButton* save = saveButton(opener.form);
                ASSERT_NE(save, nullptr);
                auto* gate = save->findChild<PermissionGate*>();
                ASSERT_NE(gate, nullptr);
                EXPECT_EQ(gate->key(), QString::fromLatin1(opener.key));
                // Read before the press, so it is false for unlock as well as for none.
                EXPECT_EQ(gate->allowed(), grant == Grant::key);
                fill(opener.form, name);
                click(save);
                if (grant == Grant::key) {
                    EXPECT_FALSE(unlockAsked());
                } else {
                    // Locked: the press asks for the administrator's unlock.
                    EXPECT_EQ(save->toolTip(), QString::fromUtf8(FormKeyLock::kLockedToolTip));
                    ASSERT_TRUE(unlockAsked());
                    if (grant == Grant::none) {
                        click(in<QPushButton>("adminUnlockCancel"));
                        EXPECT_EQ(storedNamed(opener.form, name), 0);
                        EXPECT_NE(saveButton(opener.form), nullptr) << "the form stays open";
                    } else {
                        // Save is not pressed a second time: confirming the unlock has to carry
                        // the first press through to the stored row.
                        unlock();
                    }
                }
                settle();
                EXPECT_EQ(storedNamed(opener.form, name), grant == Grant::none ? 0 : 1);
            }
            // Dialogs still open, such as the form left after a cancelled unlock, are answered
            // before the page beneath them is deleted.
            host->answerAllNow();
            settle();
            delete page.data();
            settle();
        }
    }
}

TEST_F(GatedFormsTest, TheFormsDeleteButtonNeedsTheDeleteKey) {
    // The refused round comes first because Pan has to survive it to be deleted in the second.
    for (const bool mayDelete : {false, true}) {
        const QString user = mayDelete ? QStringLiteral("borra") : QStringLiteral("edita");
        SCOPED_TRACE(user.toStdString());
        // Held in both rounds, so the form opens and only the delete key makes the difference.
        QStringList keys{QStringLiteral("productos.editar")};
        if (mayDelete) keys << QStringLiteral("productos.eliminar");
        account(user, keys);
        login(user);
        clearToast();
        auto* screen = pageInWindow<ProductsScreen>([this] { return new ProductsScreen(productsScreenDeps(context)); });
        screen->table()->pressEdit(0);
        settle();
        click(in<QPushButton>("productDelete"));
        EXPECT_EQ(storedNamed(Form::product, QStringLiteral("Pan")), mayDelete ? 0 : 1);
        if (!mayDelete) {
            EXPECT_EQ(toastText(), QString::fromLatin1(PermissionGate::kDeniedMessage));
        }
        host->answerAllNow();
        settle();
        delete page.data();
        settle();
    }
}

}  // namespace
