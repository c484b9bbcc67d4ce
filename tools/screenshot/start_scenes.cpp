// The real start-up as the host runs it: the run's providers over the home
// folder the tool was started with, and the window manager and window size
// plugins on the tool's window, so that the window takes the sizes the
// user's window takes.

#include "scenes.h"

#include "config/router/app_router.h"
#include "core/installation_settings.h"
#include "platform/plugin_registry.h"
#include "presentation/app_root.h"
#include "presentation/app_scope.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/customers/customer_providers.h"
#include "presentation/providers/production/production_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/auth/login_dialog.h"
#include "presentation/screens/customers/customer_grid_view.h"
#include "presentation/screens/customers/customer_screen.h"
#include "presentation/screens/onboarding/onboarding_tour_overlay.h"
#include "presentation/screens/onboarding/tour_layer_state.h"
#include "presentation/screens/production/orders/new_production_order_dialog.h"
#include "presentation/screens/production/orders/production_calibration_adjust_dialog.h"
#include "presentation/screens/production/orders/production_close_dialog.h"
#include "presentation/screens/production/orders/production_detail_dialog.h"
#include "presentation/screens/production/widgets/product_picker_dialog.h"
#include "presentation/screens/production/widgets/production_quantity_dialog.h"
#include "presentation/screens/production/widgets/production_sub_product_breakdown_dialog.h"
#include "presentation/screens/products/products_screen.h"
#include "presentation/screens/products/products_table_view.h"
#include "presentation/screens/sales/select_customer_dialog.h"
#include "presentation/screens/settings/printing/preview/printing_preview_section.h"
#include "presentation/screens/setup/setup_wizard_dialog.h"
#include "presentation/screens/ventas/ventas_screen_deps.h"
#include "presentation/startup/app_startup.h"
#include "presentation/widgets/common/side_sheet.h"
#include "presentation/widgets/tour/tour_target.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Except for the print previews, the scenes run the whole application: startApplication()
// registers these two plugins and starts it, timers on the window log in, go to a page and work
// through a list of steps, and a ready check tells when to capture. The entry points have C
// linkage, so the declarations here must match the plugins' own by name.
extern "C" void WindowManagerPluginRegisterWithRegistrar(platform::PluginRegistrar*);
extern "C" void WindowSizePluginRegisterWithRegistrar(platform::PluginRegistrar*);

namespace {

// The root widget of the running application, null before startApplication() and again once the
// widget is destroyed. The steps and ready checks find their widgets through it.
QPointer<AppRoot> started;

// Registers the plugins, starts the application in the window and records its root in `started`.
// It has to come first in a builder, as the login and the steps look for widgets that exist only
// after it. The window must have a layout.
void startApplication(QWidget& window) {
    static std::unique_ptr<platform::PluginRegistry> registry;
    // Static, because the running application is given a bare pointer to the registry and needs it
    // long after this function returns. A second start replaces the registry of the first.
    registry = std::make_unique<platform::PluginRegistry>(&window);
    platform::PluginRegistrar manager{"WindowManagerPlugin", registry.get()};
    WindowManagerPluginRegisterWithRegistrar(&manager);
    platform::PluginRegistrar size{"WindowSizePlugin", registry.get()};
    WindowSizePluginRegisterWithRegistrar(&size);
    // The plugins are registered by now, so the start-up can already use them to size the window.
    QWidget* root = AppStartup::start(AppLaunch{{}, registry.get(), &window});
    window.layout()->addWidget(root);
    // Gives null if the root is of another type, in which case the ready checks keep answering
    // false.
    started = qobject_cast<AppRoot*>(root);
}

// The login dialog alone is not enough: the router must have left the splash and be on home. The
// same test tells the login poll that it may type.
bool loginOverHome() {
    return started && started->router().current().location.path == QLatin1String("/inicio") && LoginDialog::isShowing();
}

// Logs in as the administrator with the installation's initial password
// through the login dialog, once it shows.
void logInAsAdministrator(QWidget& window) {
    // The poll belongs to the window and is its own context object, so it ends with the window.
    auto* poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &window] {
        auto* password = window.findChild<QLineEdit*>(QStringLiteral("loginPassword"));
        auto* submit = window.findChild<QPushButton*>(QStringLiteral("loginSubmit"));
        // The fields are looked up on every tick and may still be missing; nothing is typed until
        // the dialog is over home and both the password field and the button exist.
        if (!loginOverHome() || !password || !submit) return;
        window.findChild<QLineEdit*>(QStringLiteral("loginUsername"))->setText(QStringLiteral("admin"));
        password->setText(InstallationSettings::initialAdminPassword());
        submit->click();
        // One attempt is made: the poll ends after the click, so a refused login is not sent
        // again.
        poll->stop();
    });
    poll->start(100);
}

// Null while the wizard is not open, including before the application has started.
SetupWizardDialog* wizard() {
    return started ? started->findChild<SetupWizardDialog*>(QStringLiteral("setupWizardDialog")) : nullptr;
}

// After the administrator's first login the wizard opens; walks it on to
// `page` the way a user would.
void walkWizardTo(QWidget& window, int page) {
    // Start-up, login and wizard run one after the other without blocking: the login has a poll of
    // its own, and the poll below does nothing until the wizard exists.
    startApplication(window);
    logInAsAdministrator(window);
    auto* poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, page] {
        SetupWizardDialog* dialog = wizard();
        if (!dialog) return;
        // These look a widget up by object name within the wizard. The results are used without a
        // check, so the names must match the wizard's own.
        const auto field = [dialog](const char* name) { return dialog->findChild<QLineEdit*>(QLatin1String(name)); };
        const auto button = [dialog](const char* name) { return dialog->findChild<QPushButton*>(QLatin1String(name)); };
        // Also stops if the wizard is already past the page. For page 0 this holds on the first
        // tick with the wizard open, so the business step is captured untouched.
        if (dialog->currentPage() >= page) {
            poll->stop();
            return;
        }
        // A tick handles one page and leaves the next to a later tick. For page 3 the poll fills
        // in the business, waits until the password can be saved, saves it, continues past the
        // printer, and stops when the current page reads 3.
        if (dialog->currentPage() == 0) {
            field("setupBusinessName")->setText(QStringLiteral("Panadería Sol"));
            field("setupBusinessPhone")->setText(QStringLiteral("2222-3333"));
            field("setupBusinessEmail")->setText(QStringLiteral("sol@panaderia.cr"));
            button("setupBusinessContinue")->click();
        } else if (dialog->currentPage() == 1 && button("setupSavePassword")->isEnabled()) {
            // Reached only when the save button is enabled, that is, once the password step's
            // check has answered. Both fields get the same text, as the second confirms the first.
            field("setupNewPassword")->setText(QStringLiteral("clave-nueva"));
            field("setupConfirmPassword")->setText(QStringLiteral("clave-nueva"));
            button("setupSavePassword")->click();
        } else if (dialog->currentPage() == 2) {
            button("setupPrinterContinue")->click();
        }
    });
    poll->start(100);
}

// Makes a wizard scene from one page number, used both as the place to walk to and as the page the
// ready check expects. The strings are copied into the scene, so the pointers are not kept.
Scene wizardScene(const char* name, const char* description, int page) {
    return {QLatin1String(name), QLatin1String(description), [page](QWidget& window) { walkWizardTo(window, page); },
            [page] {
                auto* pageShown = wizard();
                // Asks for the exact page, while the walk stops at that page or beyond.
                if (!pageShown || pageShown->currentPage() != page) return false;
                // The password step is ready once its check has answered.
                auto* save = pageShown->findChild<QPushButton*>(QStringLiteral("setupSavePassword"));
                // Pages other than 1 are ready as soon as they show; page 1 also needs its save
                // button enabled.
                return page != 1 || (save && save->isEnabled());
            }};
}

// Reads the login from what is on screen: the sidebar names admin and the login dialog is gone. A
// true answer also means that `started` is set, which dialogsOpen() and several ready checks rely
// on when they use it unchecked.
bool loggedInAsAdministrator() {
    auto* user = started ? started->findChild<QLabel*>(QStringLiteral("sidebarUserName")) : nullptr;
    return user && user->text() == QLatin1String("admin") && !LoginDialog::isShowing();
}

// Once logged in, goes to `location` and then runs the steps one after the
// other, each once the one before has taken effect. The onboarding tour counts
// as ended unless `tour`.
void afterLogin(QWidget& window, QString location, std::vector<std::function<bool()>> steps, bool tour = false) {
    // The application must already be started. This login runs on its own poll, next to the one
    // below that waits for its result.
    logInAsAdministrator(window);
    auto* poll = new QTimer(&window);
    // Where the run stands: -1 before the page was opened, then the index of the next step, and
    // the number of steps when done. It is shared because the timer's callback goes on using it
    // after this function has returned.
    auto at = std::make_shared<int>(-1);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, location, steps, at, tour] {
        if (!loggedInAsAdministrator()) {
            // These scenes look past the first-run wizard: the setup counts as done.
            GeneralSettingsNotifier& general = AppScope::context().read(generalSettingsProvider);
            // Null until the settings have loaded, so a tick that comes too early changes nothing.
            const GeneralSettingsModel* stored = general.state().value();
            // Done while the login dialog is still up, because the wizard opens after the first
            // login. Once the flag is stored, later ticks skip this block.
            if (loginOverHome() && stored && !stored->isFirstSetupCompleted) {
                // Works on a copy of the stored settings, so the fields not set here keep their
                // values.
                GeneralSettingsModel done = *stored;
                done.isFirstSetupCompleted = true;
                // Status 0 leaves the tour to run, 1 counts it as ended.
                done.onboardingTourStatus = tour ? 0 : 1;
                general.updateSettings(done);
            }
            return;
        }
        if (*at < 0) {
            // Going to the page takes a tick of its own, so the first step runs one tick later,
            // when the page has had time to appear.
            started->router().go(location);
            *at = 0;
            return;
        }
        // With no steps this is true on the tick after the page was opened, and the poll ends
        // there.
        if (*at >= int(steps.size())) {
            poll->stop();
            return;
        }
        // A step that answers false is called again on the next tick, so it must have done nothing
        // yet; answering true moves on. With two steps that succeed at once, the ticks after login
        // are: open the page, step 0, step 1, stop.
        if (steps[*at]()) ++*at;
    });
    poll->start(150);
}

// Clicks the button `name` (the first one, or the one in `within`) when it is there.
std::function<bool()> press(const char* name, const char* withinProperty = nullptr, const char* value = nullptr) {
    // The step keeps the pointers and not copies of the text, so the arguments have to be string
    // literals or otherwise outlive the run.
    return [=] {
        QList<QPushButton*> buttons = started->findChildren<QPushButton*>(QLatin1String(name));
        for (QPushButton* button : buttons) {
            // A button on a hidden page or in a closed panel can carry the same name, so hidden
            // ones are passed over.
            if (!button->isVisible()) continue;
            if (withinProperty) {
                bool inside = false;
                // Climbs from the button through its parents looking for the property. With
                // "username" and "admin", the edit button in the row of that account matches and
                // those in other rows do not.
                for (QWidget* w = button; w; w = w->parentWidget())
                    if (w->property(withinProperty).toString() == QLatin1String(value)) inside = true;
                if (!inside) continue;
            }
            button->click();
            return true;
        }
        // Nothing to click yet; afterLogin() tries again on its next tick.
        return false;
    };
}

// `count` layers open and every side sheet at rest.
bool dialogsOpen(int count) {
    // The count must match exactly, so a scene that expects two layers is not ready with the first
    // one alone.
    if (!loggedInAsAdministrator() || started->dialogs().count() != count) return false;
    // A side sheet slides in, and its panel rests at x = 0. Any other position means it is still
    // moving, and the capture waits. Without side sheets the loop has nothing to object to.
    for (SideSheet* sheet : started->findChildren<SideSheet*>())
        if (sheet->panel()->x() != 0) return false;
    return true;
}

// A small catalogue for the products scenes, added once to an empty one.
std::function<bool()> seedCatalogue() {
    // Returns a step that answers true at once, whether it adds the products or finds some already
    // there. A home folder that has its own catalogue keeps it.
    return [] {
        AppContext& context = AppScope::context();
        ProductsNotifier& products = context.read(productsProvider);
        if (!products.state().empty()) return true;
        CategoriesNotifier& categories = context.read(categoriesProvider);
        categories.addCategory({0, QStringLiteral("Panadería"), QStringLiteral("Pan del día")});
        categories.addCategory({0, QStringLiteral("Lácteos"), QString()});
        categories.addCategory({0, QStringLiteral("Bebidas"), QStringLiteral("Frías y calientes")});
        // Takes the id from the state after adding, since the categories are handed over with id
        // 0. The products all go into whichever category the state lists first.
        const qint64 bakery = categories.state().front().id;
        // The stock values cover the cases the table has to show: plenty, few, a single one, none
        // at 0, and a negative -2.
        const struct {
            const char* name;
            double price;
            qint64 stock;
        } rows[] = {{"Pan dulce", 850, 24},
                    {"Empanada de pollo", 1200, 5},
                    {"Baguette", 1500, 0},
                    {"Leche entera 1 L", 1095.5, 12},
                    {"Queque de naranja", 3500, -2},
                    {"Café negro", 900, 1},
                    {"Galleta de avena con pasas y nueces", 450, 60}};
        // The ids run from 1 to 7 in the order of the rows, and other steps depend on that:
        // seedProduction() uses 1, 2, 3, 5 and 7 as Pan dulce, Empanada de pollo, Baguette, Queque
        // de naranja and Galleta de avena. Add new rows at the end.
        qint64 id = 1;
        for (const auto& row : rows) {
            ProductModel product;
            product.id = id++;
            // The names are plain char strings with accents, so they are read as UTF-8.
            product.name = QString::fromUtf8(row.name);
            product.price = row.price;
            product.stock = row.stock;
            product.categoryId = bakery;
            product.tax = 0.0;
            products.addProduct(product);
        }
        return true;
    };
}

// Returns a step that waits for the products page to have a row, then presses edit on row 0. It
// relies on the page being open, and on seedCatalogue() when the shop is empty.
std::function<bool()> editFirstProduct() {
    return [] {
        auto* screen = started->findChild<ProductsScreen*>();
        if (!screen || screen->table()->model()->rowCount() == 0) return false;
        screen->table()->pressEdit(0);
        return true;
    };
}

// A few customers for a home folder that has only the default one; a
// generated shop keeps its own.
std::function<bool()> seedCustomers() {
    return [] {
        AppContext& context = AppScope::context();
        CustomersNotifier& list = context.read(customersProvider);
        // A single customer is the default one, so the rows below are added; two or more mean that
        // the shop has its own.
        if (!list.state().value() || list.state().value()->size() > 1) return true;
        // The rows differ in what the page must cope with: each type of identification, a missing
        // phone, a missing email, both missing, and a name long enough to press on its column.
        const struct {
            const char* name;
            const char* type;
            const char* phone;
            const char* email;
        } rows[] = {{"Ana Lucía Mora Jiménez", "Cédula Fisica", "88123456", "ana.mora@correo.cr"},
                    {"Distribuidora El Roble S.A.", "Cédula Juridica", "22334455", ""},
                    {"John Carter", "Pasaporte", "", "john@example.com"},
                    {"María Fernanda Solano Quesada de la Trinidad", "Cédula Fisica", "", ""},
                    {"Luis Diego Vargas", "Cédula Fisica", "87001122", ""},
                    {"Soda La Esquina", "Cédula Juridica", "24567788", "soda@esquina.cr"}};
        // A new id for each customer, counting up by one from here.
        qint64 id = 1765000000000;
        for (const auto& row : rows) {
            CustomerModel customer;
            customer.id = id++;
            customer.name = QString::fromUtf8(row.name);
            customer.customerType = QString::fromUtf8(row.type);
            // An empty string in the table means the customer has no phone, so the field is left
            // unset instead of being stored empty. The email is handled the same way.
            if (*row.phone) customer.phone = QString::fromUtf8(row.phone);
            if (*row.email) customer.email = QString::fromUtf8(row.email);
            customer.createdAt = QDateTime::currentDateTime();
            addCustomerProvider(context, customer);
        }
        // The customers were added through the context and not through this notifier, so it is
        // told to read the list again before the page can show them.
        list.refresh();
        return true;
    };
}

// Opens a production dialog once; its answer is not needed.
template <class Open>
std::function<bool()> openDialog(Open open) {
    // The dialog stays open while the step is already done, so answering true at once is what
    // keeps it from being opened a second time. The root is the context object of the ignored
    // answer, which accepts a result of whatever type.
    return [open] {
        QCoro::connect(open(), started.data(), [](auto...) {});
        return true;
    };
}

// Ready with the first row in the grid, which means that the customers have loaded. editCustomer()
// uses it as its waiting condition too.
bool customersShown() {
    auto* screen = started ? started->findChild<CustomerScreen*>() : nullptr;
    return loggedInAsAdministrator() && screen && screen->grid()->customers()->rowCount() > 0;
}

// `row` counts from 0 in the order of the grid, so 1 edits the second customer.
std::function<bool()> editCustomer(int row) {
    return [row] {
        auto* screen = started->findChild<CustomerScreen*>();
        // customersShown() comes first: when it is true the screen exists, so the row count after
        // it can be read.
        if (!customersShown() || screen->grid()->customers()->rowCount() <= row) return false;
        screen->pressEdit(screen->grid()->customers()->customerAt(row));
        return true;
    };
}

// The live preview of the print design editor over a grey backdrop, in a
// scroll area as the editor shows it.
Scene previewScene(const QString& name, const QString& description, const PrintDesignRecord& record) {
    // Needs no application, login or database: the preview is built from the record, which the
    // builder keeps as its own copy. There is nothing to wait for and so no ready check.
    return {name, description, [record](QWidget& window) {
                auto* scroll = new QScrollArea(&window);
                // Lets the preview follow the width of the view instead of staying at its own size
                // hint.
                scroll->setWidgetResizable(true);
                scroll->setStyleSheet(
                    QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: #E0E0E0; }"));
                scroll->setWidget(new PrintingPreviewSection(record));
                window.layout()->addWidget(scroll);
            }};
}

// Builds an invoice design for one paper size. `on` switches the columns and amounts together, and
// also decides whether the business details are filled in, so the two settings give the fullest
// and the barest print.
BillingPreviewModel invoiceDesign(const QString& paperSize, bool on, const QString& alignment) {
    BillingPreviewModel record;
    record.paperSize = paperSize;
    record.alignment = alignment;
    record.showColumnHeaders = on;
    record.showQuantity = record.showUnitPrice = record.showSubtotal = record.showIva = record.showDiscount = on;
    if (on) {
        record.businessName = QStringLiteral("Panadería La Espiga");
        record.phone = QStringLiteral("2222-3333");
        record.address = QStringLiteral("Barrio Escalante, 200 m norte de la iglesia, San José");
    } else {
        // Cleared by hand, because the footer text is otherwise whatever the model starts with.
        record.footerMessage.clear();
    }
    return record;
}

// The same for the cash report: `on` moves the switches together and decides whether the business
// is named.
ClosingPreviewModel closingDesign(const QString& paperSize, bool on) {
    ClosingPreviewModel record;
    record.paperSize = paperSize;
    // Goes through the switches as pointers to members. A switch added to the model has to be
    // added to this list too, or it keeps its default in both the on and the off scene.
    for (bool ClosingPreviewModel::*flag :
         {&ClosingPreviewModel::showClosingNumber, &ClosingPreviewModel::showOpenCloseTime,
          &ClosingPreviewModel::showUsers, &ClosingPreviewModel::showTotalSales,
          &ClosingPreviewModel::showTotalReported, &ClosingPreviewModel::showOpeningAmount,
          &ClosingPreviewModel::showWithdrawals, &ClosingPreviewModel::showAdditions,
          &ClosingPreviewModel::showDifference, &ClosingPreviewModel::showMovementsDetail,
          &ClosingPreviewModel::showPaymentMethodsDetail, &ClosingPreviewModel::showObservations})
        record.*flag = on;
    if (on) {
        record.businessName = QStringLiteral("Panadería La Espiga");
        record.phone = QStringLiteral("2222-3333");
        record.address = QStringLiteral("Barrio Escalante, San José");
    }
    return record;
}

// When the tour's face went up; the capture waits for its entrance to end.
QElapsedTimer tourShownFor;

// False until tourShows() has started the clock, then true after 1200 ms. Each face that is
// recognised starts the clock again, so the wait counts from the latest one.
bool tourSettled() { return tourShownFor.isValid() && tourShownFor.elapsed() > 1200; }

// The tour's face, once the run's tour shows `kind` (and, for a modal, `mode`).
std::function<bool()> tourShows(TourFace::Kind kind, TourModalMode mode = TourModalMode::normal) {
    return [=] {
        auto* overlay = started ? started->findChild<OnboardingTourOverlay*>() : nullptr;
        if (!overlay) return false;
        // The face is read from the tour's own state and not from its widgets, so it can match
        // before the entrance has finished; tourSettled() covers the rest of that time.
        const TourFace& face = overlay->state().face();
        // The mode matters for a modal only; for the other kinds the argument is ignored.
        if (face.kind != kind || (kind == TourFace::Kind::modal && face.mode != mode)) return false;
        // A guided face with a spot needs the rectangle of its target. It is missing until the
        // target has been found on screen, and the step waits for it.
        if (kind == TourFace::Kind::guided && face.spot && !face.rect) return false;
        tourShownFor.start();
        return true;
    };
}

// Stores the tour's step, as a restart in the middle of the tour finds it.
std::function<bool()> tourAt(TourStep step) {
    // Answers true at once; the tour takes up the new step by itself, and a following tourShows()
    // waits for its face.
    return [step] {
        AppScope::context().read(generalSettingsProvider).updateOnboardingTour(int(step));
        return true;
    };
}

// The sales screen opens the dialog; here the scene does.
std::function<bool()> openCustomerSelection(const char* typed = nullptr) {
    return [typed] {
        // Static, so that the task outlives the step that started it, for as long as the dialog is
        // waiting for an answer. A new call replaces the earlier task.
        static std::optional<QCoro::Task<std::optional<CustomerModel>>> asked;
        if (!started) return false;
        asked.emplace(showSelectCustomerDialog(started, ventasScreenDeps(AppScope::context())));
        if (typed) {
            // Typing is put off by 400 ms to give the dialog time to appear and list its
            // customers. The step has long answered true by then, so the ready check has to look
            // at the search text itself.
            QTimer::singleShot(400, started, [typed] {
                if (auto* dialog = started->findChild<SelectCustomerDialog*>())
                    dialog->searchField()->setText(QString::fromUtf8(typed));
            });
        }
        return true;
    };
}

// Waits for the picker's search field and types into it, which makes it fit to follow the step
// that opens the picker.
std::function<bool()> typeInPicker(const char* text) {
    return [text] {
        auto* search = started->findChild<QLineEdit*>(QStringLiteral("productPickerSearch"));
        if (!search) return false;
        search->setText(QString::fromUtf8(text));
        return true;
    };
}

// Two mass types over the small catalogue and one pending order, added once.
std::function<bool()> seedProduction() {
    return [] {
        AppContext& context = AppScope::context();
        RecentProductionOrdersNotifier& recent = context.read(recentProductionOrdersProvider);
        // An order that is already there means the shop was seeded before or has its own, and
        // nothing is added.
        if (recent.state().value() && !recent.state().value()->empty()) return true;
        // Shortens the table below. `parts` stays empty for a product that is not broken down into
        // sub-products.
        const auto coefficient = [](qint64 id, double kg, const char* unit, QStringList parts = {}) {
            ProductionCoefficient c;
            c.productId = id;
            c.coefficientKg = kg;
            c.unit = QString::fromUtf8(unit);
            c.subProducts = std::move(parts);
            return c;
        };
        ProductionCalibration calibration;
        calibration.calibrationVersion = QStringLiteral("1.0.3");
        calibration.createdAt = QDateTime::currentDateTime();
        // The product ids are those seedCatalogue() gives out, so that step has to run first on an
        // empty shop. The order of the coefficients matters as well: the lines below pick them by
        // index, 0 for product 1, 2 for product 5 and 3 for product 7.
        calibration.massTypes = {
            {QStringLiteral("danesa"),
             QStringLiteral("Pasta danesa"),
             0.5,
             {coefficient(1, 0.08, "unidad"), coefficient(2, 0.065, "unidad"),
              coefficient(5, 0.45, "lata", {QStringLiteral("naranja"), QStringLiteral("chocolate")}),
              coefficient(7, 0.03, "unidad")}},
            {QStringLiteral("baguette"), QStringLiteral("Baguette"), 0.5, {coefficient(3, 0.35, "unidad")}}};
        // Applied before the order is made, because the order is stored with this version number.
        context.read(productionCalibrationNotifierProvider).applyNewVersion(calibration, QStringLiteral("manual_edit"));
        // A line with sub-products carries a breakdown that adds up to its quantity: 4 naranja and
        // 2 chocolate make the 6 of Queque de naranja. The other lines have none.
        const std::vector<production_orders::SelectedProductionItem> lines{
            {1, QStringLiteral("Pan dulce"), calibration.massTypes[0].products[0], 24, std::nullopt},
            {5, QStringLiteral("Queque de naranja"), calibration.massTypes[0].products[2], 6,
             SubProductBreakdown{{QStringLiteral("naranja"), 4}, {QStringLiteral("chocolate"), 2}}},
            {7, QStringLiteral("Galleta de avena con pasas y nueces"), calibration.massTypes[0].products[3], 40,
             std::nullopt}};
        // "danesa" must be one of the mass types above, and the lines must belong to it, since the
        // resulting plan is used below without a check.
        const auto plan = production_orders::calculateOrder(&calibration, QStringLiteral("danesa"), lines);
        context.read(productionOrderNotifierProvider)
            .createOrder(calibration.calibrationVersion, QStringLiteral("admin"), calibration.massTypes[0], *plan,
                         production_orders::lineBreakdowns(lines));
        return true;
    };
}

// The first of the recent orders, as a copy that stays valid when the list changes. Empty while
// the list is loading or has no orders. In a shop with orders of its own this is one of those.
std::optional<ProductionOrderWithItems> seededOrder() {
    const auto& state = AppScope::context().read(recentProductionOrdersProvider).state();
    if (!state.value() || state.value()->empty()) return std::nullopt;
    return state.value()->front();
}

// Opens a production dialog over the seeded order.
template <class Open>
std::function<bool()> openWithOrder(Open open) {
    // Answers false until the order is listed, which can be some ticks after seedProduction().
    // Then it opens the dialog once, with a copy of the order to keep.
    return [open] {
        const std::optional<ProductionOrderWithItems> order = seededOrder();
        if (!order) return false;
        QCoro::connect(open(*order), started.data(), [](auto...) {});
        return true;
    };
}

// The dialog can be open before its customers have loaded, so at least one listed customer is
// required as well.
bool selectionListed() {
    auto* dialog = started ? started->findChild<SelectCustomerDialog*>() : nullptr;
    return dialogsOpen(1) && dialog && !dialog->listed().empty();
}

// The run's tour at `step` over `location`, then the steps.
Scene tourScene(const char* name, const char* description, TourStep step, const char* location,
                std::vector<std::function<bool()>> steps) {
    // Put in front of the scene's own steps, so the tour stands at the right step before any of
    // them looks for its face.
    steps.insert(steps.begin(), tourAt(step));
    return {QLatin1String(name), QLatin1String(description),
            [=](QWidget& window) {
                startApplication(window);
                // The last argument leaves the tour running, unlike in the other scenes. The steps
                // then wait and act in turn: the celebrating scene waits for the modal, adds the
                // catalogue, and waits again until the modal has changed its mode because there is
                // a first product.
                afterLogin(window, QLatin1String(location), steps, true);
            },
            tourSettled};
}

}  // namespace

// Lists the scenes; nothing starts until a builder is called. A builder starts the application and
// leaves the rest to timers, and the ready check beside it tells when the page or dialog is there.
// The steps in a list run in order, so seeding comes before the step that opens something over the
// seeded data.
std::vector<Scene> startScenes() {
    return {
        {QStringLiteral("start:splash"), QStringLiteral("the start-up window with the splash"), startApplication,
         [] { return started && started->router().current().location.path == QLatin1String("/splash"); }},
        {QStringLiteral("start:login"), QStringLiteral("the working window, login dialog over home"), startApplication,
         loginOverHome},
        {QStringLiteral("start:home"), QStringLiteral("home with the sidebar, logged in as admin"),
         [](QWidget& window) {
             // Logs in without afterLogin(), so the setup and tour settings stay as the home
             // folder has them.
             startApplication(window);
             logInAsAdministrator(window);
         },
         [] {
             auto* user = started ? started->findChild<QLabel*>(QStringLiteral("sidebarUserName")) : nullptr;
             return user && user->text() == QLatin1String("admin") && !LoginDialog::isShowing();
         }},
        // Each on a fresh home folder: the wizard opens only on a first run.
        wizardScene("setup:business", "first-run setup, business step", 0),
        wizardScene("setup:password", "first-run setup, administrator password step", 1),
        wizardScene("setup:printer", "first-run setup, printer step", 2),
        wizardScene("setup:finish", "first-run setup, finish step", 3),
        {QStringLiteral("start:users"), QStringLiteral("the users page, as admin"),
         [](QWidget& window) {
             startApplication(window);
             // No steps are needed: opening the page is enough, and the ready check waits for the
             // first user row.
             afterLogin(window, QStringLiteral("/ajustes/usuarios"), {});
         },
         [] { return loggedInAsAdministrator() && started->findChild<QWidget*>(QStringLiteral("userRow")); }},
        {QStringLiteral("start:user-editor"), QStringLiteral("the user editor of the account admin"),
         [](QWidget& window) {
             startApplication(window);
             // Each row has an edit button of the same name, so the one in the row of admin is
             // asked for.
             afterLogin(window, QStringLiteral("/ajustes/usuarios"), {press("userRowEdit", "username", "admin")});
         },
         [] { return dialogsOpen(1); }},
        {QStringLiteral("start:user-add"), QStringLiteral("the user editor adding an account"),
         [](QWidget& window) {
             startApplication(window);
             afterLogin(window, QStringLiteral("/ajustes/usuarios"), {press("usersAdd")});
         },
         [] { return dialogsOpen(1); }},
        {QStringLiteral("start:roles"), QStringLiteral("the roles page, as admin"),
         [](QWidget& window) {
             startApplication(window);
             afterLogin(window, QStringLiteral("/ajustes/roles"), {});
         },
         [] { return loggedInAsAdministrator() && started->findChild<QWidget*>(QStringLiteral("roleCard")); }},
        {QStringLiteral("start:role-editor"), QStringLiteral("the role editor of Vendedor"),
         [](QWidget& window) {
             startApplication(window);
             afterLogin(window, QStringLiteral("/ajustes/roles"), {press("roleCardEdit", "roleName", "Vendedor")});
         },
         [] { return dialogsOpen(1); }},
        {QStringLiteral("start:permissions"), QStringLiteral("the permission editor of Vendedor"),
         [](QWidget& window) {
             startApplication(window);
             // The second button is inside the editor that the first one opens, so its step fails
             // and is repeated until the editor is there. Two layers are then open, which is what
             // the ready check counts.
             afterLogin(window, QStringLiteral("/ajustes/roles"),
                        {press("roleCardEdit", "roleName", "Vendedor"), press("roleAssignPermissions")});
         },
         [] { return dialogsOpen(2); }},
        {QStringLiteral("start:permissions-read-only"), QStringLiteral("a role's permissions from the user editor"),
         [](QWidget& window) {
             startApplication(window);
             afterLogin(window, QStringLiteral("/ajustes/usuarios"),
                        {press("userRowEdit", "username", "admin"), press("userViewPermissions")});
         },
         [] { return dialogsOpen(2); }},
        {QStringLiteral("start:products"), QStringLiteral("the products page, as admin"),
         [](QWidget& window) {
             startApplication(window);
             afterLogin(window, QStringLiteral("/productos"), {seedCatalogue()});
         },
         [] {
             // Waits for a row and not just for the page, because the seeding happens after the
             // page has opened.
             return loggedInAsAdministrator() && started->findChild<ProductsScreen*>() &&
                    started->findChild<ProductsScreen*>()->table()->model()->rowCount() > 0;
         }},
        {QStringLiteral("start:product-add"), QStringLiteral("the product form for a new product"),
         [](QWidget& window) {
             startApplication(window);
             afterLogin(window, QStringLiteral("/productos"), {seedCatalogue(), press("newProduct")});
         },
         [] { return dialogsOpen(1); }},
        {QStringLiteral("start:product-edit"), QStringLiteral("the product form editing the first product"),
         [](QWidget& window) {
             startApplication(window);
             afterLogin(window, QStringLiteral("/productos"), {seedCatalogue(), editFirstProduct()});
         },
         [] { return dialogsOpen(1); }},
        {QStringLiteral("start:categories"), QStringLiteral("the categories panel"),
         [](QWidget& window) {
             startApplication(window);
             afterLogin(window, QStringLiteral("/productos"), {seedCatalogue(), press("productsCategories")});
         },
         [] { return dialogsOpen(1); }},
        {QStringLiteral("start:customers"), QStringLiteral("the customers page, as admin"),
         [](QWidget& window) {
             startApplication(window);
             afterLogin(window, QStringLiteral("/clientes"), {seedCustomers()});
         },
         customersShown},
        {QStringLiteral("start:customer-add"), QStringLiteral("the customer form adding one"),
         [](QWidget& window) {
             startApplication(window);
             afterLogin(window, QStringLiteral("/clientes"), {seedCustomers(), press("newCustomer")});
         },
         [] { return dialogsOpen(1); }},
        {QStringLiteral("start:customer-edit"), QStringLiteral("the customer form editing the second customer"),
         [](QWidget& window) {
             startApplication(window);
             // Row 1 is the second customer, so at least two must be listed. That is why seeding
             // comes first.
             afterLogin(window, QStringLiteral("/clientes"), {seedCustomers(), editCustomer(1)});
         },
         [] { return dialogsOpen(1); }},
        {QStringLiteral("start:select-customer"), QStringLiteral("the customer selection of a sale"),
         [](QWidget& window) {
             startApplication(window);
             // The dialog is opened over the customers page, which takes the place of the sales
             // screen here.
             afterLogin(window, QStringLiteral("/clientes"), {seedCustomers(), openCustomerSelection()});
         },
         selectionListed},
        {QStringLiteral("start:select-customer-search"), QStringLiteral("the customer selection narrowed by a search"),
         [](QWidget& window) {
             startApplication(window);
             afterLogin(window, QStringLiteral("/clientes"), {seedCustomers(), openCustomerSelection("ma")});
         },
         [] {
             auto* dialog = started ? started->findChild<SelectCustomerDialog*>() : nullptr;
             // selectionListed() goes first, as it makes sure that the dialog exists. The list is
             // filled before the delayed typing, so without the look at the search text the
             // capture could show the full list.
             return selectionListed() && !dialog->searchField()->text().isEmpty();
         }},
        {QStringLiteral("start:category-form"), QStringLiteral("the category form adding one"),
         [](QWidget& window) {
             startApplication(window);
             afterLogin(window, QStringLiteral("/productos"),
                        {seedCatalogue(), press("productsCategories"), press("categoryAdd")});
         },
         [] { return dialogsOpen(2); }},
        {QStringLiteral("start:production-quantity"), QStringLiteral("the production quantity dialog, with halves"),
         [](QWidget& window) {
             startApplication(window);
             afterLogin(window, QStringLiteral("/inicio"), {openDialog([] {
                            // Starts from 2.5 so that the dialog has a half to show. It needs no
                            // catalogue, as name and quantity are passed in.
                            return showProductionQuantityDialog(started, true,
                                                                QStringLiteral("Croissant de jamón y queso"), 2.5);
                        })});
         },
         [] { return dialogsOpen(1); }},
        {QStringLiteral("start:production-breakdown"), QStringLiteral("the sub-product breakdown dialog"),
         [](QWidget& window) {
             startApplication(window);
             afterLogin(window, QStringLiteral("/inicio"), {openDialog([] {
                            // Two of the four sub-products start with an amount, 6 and 2.5, and
                            // the other two are absent from the breakdown, so filled and empty
                            // rows show side by side.
                            return showProductionSubProductBreakdownDialog(
                                started, true, QStringLiteral("Croissant"),
                                {QStringLiteral("jamón y queso"), QStringLiteral("chocolate"), QStringLiteral("pollo"),
                                 QStringLiteral("espinaca y ricota")},
                                SubProductBreakdown{{QStringLiteral("chocolate"), 6}, {QStringLiteral("pollo"), 2.5}});
                        })});
         },
         [] { return dialogsOpen(1); }},
        {QStringLiteral("start:product-picker"), QStringLiteral("the product picker over the catalogue"),
         [](QWidget& window) {
             startApplication(window);
             afterLogin(window, QStringLiteral("/inicio"),
                        {seedCatalogue(), openDialog([] {
                             // 3 is the id that seedCatalogue() gives to Baguette.
                             return showProductPickerDialog(started, productionScreenDeps(AppScope::context()), {3});
                         })});
         },
         [] { return dialogsOpen(1); }},
        {QStringLiteral("start:product-picker-create"), QStringLiteral("the product picker offering a new product"),
         [](QWidget& window) {
             startApplication(window);
             afterLogin(window, QStringLiteral("/inicio"),
                        {seedCatalogue(), openDialog([] {
                             // The text typed next, "Pan de yuca", matches none of the seeded
                             // products, which is what makes the picker offer to create it.
                             return showProductPickerDialog(started, productionScreenDeps(AppScope::context()));
                         }),
                         typeInPicker("Pan de yuca")});
         },
         [] { return dialogsOpen(1); }},
        {QStringLiteral("start:production-new-order"), QStringLiteral("the new production order, searching"),
         [](QWidget& window) {
             startApplication(window);
             afterLogin(window, QStringLiteral("/inicio"),
                        {seedCatalogue(), seedProduction(), openDialog([] {
                             return showNewProductionOrderDialog(started, productionScreenDeps(AppScope::context()));
                         }),
                         [] {
                             // The dialog may not be there on the first tick. The mass type is
                             // chosen before the search text is typed, and "danesa" is the id used
                             // by seedProduction().
                             auto* dialog = started->findChild<NewProductionOrderDialog*>();
                             if (!dialog) return false;
                             dialog->chooseMassType(QStringLiteral("danesa"));
                             dialog->findChild<QLineEdit*>(QStringLiteral("newProductionSearch"))
                                 ->setText(QStringLiteral("a"));
                             return true;
                         }});
         },
         [] { return dialogsOpen(1); }},
        {QStringLiteral("start:production-edit-order"), QStringLiteral("the new-order dialog editing an order"),
         [](QWidget& window) {
             startApplication(window);
             afterLogin(window, QStringLiteral("/inicio"),
                        {seedCatalogue(), seedProduction(), openWithOrder([](ProductionOrderWithItems order) {
                             // The order arrives by value and is moved on into the dialog; passing
                             // it is what turns the new-order dialog into an editor.
                             return showNewProductionOrderDialog(started, productionScreenDeps(AppScope::context()),
                                                                 std::move(order));
                         })});
         },
         [] { return dialogsOpen(1); }},
        {QStringLiteral("start:production-detail"), QStringLiteral("a pending production order in detail"),
         [](QWidget& window) {
             startApplication(window);
             afterLogin(window, QStringLiteral("/inicio"),
                        {seedCatalogue(), seedProduction(), openWithOrder([](ProductionOrderWithItems order) {
                             return showProductionDetailDialog(started, productionScreenDeps(AppScope::context()),
                                                               std::move(order));
                         })});
         },
         [] { return dialogsOpen(1); }},
        {QStringLiteral("start:production-close"), QStringLiteral("the review of an order, dough left over"),
         [](QWidget& window) {
             startApplication(window);
             afterLogin(window, QStringLiteral("/inicio"),
                        {openDialog([] { return showProductionCloseDialog(started, 11.92, 12); }),
                         press("productionCloseOutcome_sobro"), [] {
                             // The amount belongs to the outcome pressed in the step before, so
                             // this step repeats until the field can be found.
                             auto* amount = started->findChild<QLineEdit*>(QStringLiteral("productionCloseAmount"));
                             if (!amount) return false;
                             amount->setText(QStringLiteral("0,5"));
                             return true;
                         }});
         },
         [] {
             // The open dialog alone is not enough; the typed amount shows that the last step has
             // run.
             auto* amount = started ? started->findChild<QLineEdit*>(QStringLiteral("productionCloseAmount")) : nullptr;
             return dialogsOpen(1) && amount && !amount->text().isEmpty();
         }},
        {QStringLiteral("start:production-adjust"), QStringLiteral("the calibration adjustment after a leftover"),
         [](QWidget& window) {
             startApplication(window);
             afterLogin(window, QStringLiteral("/inicio"),
                        {seedCatalogue(), seedProduction(), openWithOrder([](ProductionOrderWithItems order) {
                             // Takes up where the review scene ends: the same 0.5 left over and
                             // the same outcome, "sobro", now applied to the seeded order.
                             return showProductionCalibrationAdjustDialog(
                                 started, productionScreenDeps(AppScope::context()), 0.5, std::move(order),
                                 QStringLiteral("sobro"));
                         }),
                         [] {
                             // Clicked once, as the step is done after it, so a single adjustment
                             // is made to the first coefficient's value.
                             auto* plus = started->findChild<QToolButton*>(QStringLiteral("adjustPlus0"));
                             if (!plus) return false;
                             plus->click();
                             return true;
                         }});
         },
         [] { return dialogsOpen(1); }},
        previewScene(QStringLiteral("print:a4-invoice"), QStringLiteral("A4 invoice preview, every option on"),
                     invoiceDesign(QStringLiteral("A4"), true, QStringLiteral("center"))),
        previewScene(QStringLiteral("print:a4-invoice-off"), QStringLiteral("A4 invoice preview, options off, left"),
                     invoiceDesign(QStringLiteral("A4"), false, QStringLiteral("left"))),
        previewScene(QStringLiteral("print:a4-invoice-right"), QStringLiteral("A4 invoice preview, right"),
                     invoiceDesign(QStringLiteral("A4"), true, QStringLiteral("right"))),
        previewScene(QStringLiteral("print:roll-invoice-80"), QStringLiteral("80 mm invoice preview, every option on"),
                     invoiceDesign(QStringLiteral("80mm"), true, QStringLiteral("center"))),
        previewScene(QStringLiteral("print:roll-invoice-58"),
                     QStringLiteral("58 mm invoice preview, options off, left"),
                     invoiceDesign(QStringLiteral("58mm"), false, QStringLiteral("left"))),
        previewScene(QStringLiteral("print:roll-invoice-80-right"), QStringLiteral("80 mm invoice preview, right"),
                     invoiceDesign(QStringLiteral("80mm"), true, QStringLiteral("right"))),
        previewScene(QStringLiteral("print:roll-invoice-58-right"), QStringLiteral("58 mm invoice preview, right"),
                     invoiceDesign(QStringLiteral("58mm"), true, QStringLiteral("right"))),
        previewScene(QStringLiteral("print:a4-closing"), QStringLiteral("A4 cash-report preview, every switch on"),
                     closingDesign(QStringLiteral("A4"), true)),
        previewScene(QStringLiteral("print:a4-closing-off"), QStringLiteral("A4 cash-report preview, every switch off"),
                     closingDesign(QStringLiteral("A4"), false)),
        previewScene(QStringLiteral("print:roll-closing-80"),
                     QStringLiteral("80 mm cash-report preview, every switch on"),
                     closingDesign(QStringLiteral("80mm"), true)),
        previewScene(QStringLiteral("print:roll-closing-58"),
                     QStringLiteral("58 mm cash-report preview, every switch on"),
                     closingDesign(QStringLiteral("58mm"), true)),
        previewScene(QStringLiteral("print:roll-closing-off"),
                     QStringLiteral("80 mm cash-report preview, every switch off"),
                     closingDesign(QStringLiteral("80mm"), false)),
        tourScene("tour:modal", "the tour's welcome modal over home", TourStep::welcome, "/inicio",
                  {tourShows(TourFace::Kind::modal)}),
        tourScene("tour:modal-step", "the tour's modal of a numbered step", TourStep::product, "/inicio",
                  {tourShows(TourFace::Kind::modal)}),
        tourScene("tour:guided", "the tour guiding on the products page: spotlight, glow, pointer", TourStep::product,
                  "/inicio",
                  {tourShows(TourFace::Kind::modal), press("tourPrimaryButton"), tourShows(TourFace::Kind::guided)}),
        tourScene("tour:guided-dialog", "the tour pointing into the product form, no spotlight", TourStep::product,
                  "/inicio",
                  {tourShows(TourFace::Kind::modal), press("tourPrimaryButton"), tourShows(TourFace::Kind::guided),
                   press("newProduct"), [] { return dialogsOpen(1); }, tourShows(TourFace::Kind::guided)}),
        tourScene("tour:guided-sale", "the tour guiding on the sales screen, no spotlight", TourStep::sale, "/inicio",
                  {seedCatalogue(), tourShows(TourFace::Kind::modal), press("tourPrimaryButton"),
                   tourShows(TourFace::Kind::guided)}),
        tourScene("tour:modal-celebrating", "the tour celebrating the first product", TourStep::product, "/inicio",
                  {tourShows(TourFace::Kind::modal), seedCatalogue(),
                   tourShows(TourFace::Kind::modal, TourModalMode::celebrating)}),
        tourScene("tour:modal-skip", "the tour's skip confirmation", TourStep::product, "/inicio",
                  {tourShows(TourFace::Kind::modal), press("tourExitButton"),
                   tourShows(TourFace::Kind::modal, TourModalMode::confirmSkip)}),
    };
}
