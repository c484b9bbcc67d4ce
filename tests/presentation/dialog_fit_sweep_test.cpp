// Every dialog and side sheet opened over a small window: its frame lies
// inside the window and its close control can be seen and reached, at
// 1024x700 and at 1366x768.

#include "infrastructure/database/daos/employees_dao.h"
#include "infrastructure/database/daos/payroll_periods_dao.h"
#include "infrastructure/domain/repositories/employees/employees_repository_providers.h"
#include "presentation/providers/employees/payroll_providers.h"
#include "presentation/screens/home/home_screen_deps.h"
#include "presentation/screens/payroll/financial/add_movement_form.h"
#include "presentation/screens/payroll/financial/employee_financial_modal.h"
#include "presentation/screens/payroll/financial/employee_movement_detail_dialog.h"
#include "presentation/screens/payroll/financial/past_periods_modal.h"
#include "presentation/screens/payroll/hub/period_dialogs.h"
#include "presentation/screens/production/calibration/calibration_coefficient_dialog.h"
#include "presentation/screens/production/orders/new_production_order_dialog.h"
#include "presentation/screens/production/orders/production_close_dialog.h"
#include "presentation/screens/production/recipes/recipe_form_dialog.h"
#include "presentation/screens/production/recipes/recipe_ingredient_dialog.h"
#include "presentation/screens/production/widgets/product_picker_dialog.h"
#include "presentation/screens/production/widgets/production_quantity_dialog.h"
#include "presentation/screens/production/widgets/production_sub_product_breakdown_dialog.h"
#include "presentation/screens/register/widgets/add_observation_dialog.h"
#include "presentation/screens/settings/users/role_modal.h"
#include "presentation/screens/settings/users/user_modal.h"
#include "presentation/screens/support/support_access_dialog.h"
#include "presentation/screens/widgets/home/opening_amount_dialog.h"
#include "presentation/users/users_screens_fixture.h"
#include "presentation/widgets/common/app_dialog.h"
#include "presentation/widgets/common/date_picker_dialog.h"
#include "support/manual_animations.h"
#include "support/screen_driver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// One dialog to open: a name for the failure trace and a function that opens it. The window and
// the context are handed over on each call, so a lambda in a table captures only its own data,
// such as the employee.
struct Opening {
    const char* name;
    std::function<std::shared_ptr<void>(QWidget* window, AppContext& providers)> open;
};

// Moves a dialog's task to the heap and forgets its type, so that dialogs with different answers
// fit in one table. The shared pointer remembers how to destroy the real Task<T>, so dropping a
// shared_ptr<void> still runs the right destructor.
template <class T>
std::shared_ptr<void> keep(QCoro::Task<T> task) {
    return std::make_shared<QCoro::Task<T>>(std::move(task));
}

class DialogFitSweep : public UsersScreensTest {
protected:
    // The window is shown before a test body runs because isVisible() is false for every child of
    // a hidden window, and shownWhole would then fail for each close control.
    DialogFitSweep() {
        window->show();
        settle();
    }

    // Stores an employee and reads it back through the repository, since the dialogs take a full
    // model and the insert gives only an id. If no row carries that id, the result is a
    // default-built model and not a failure.
    EmployeeModel employee() {
        EmployeesCompanion values = EmployeesCompanion::insert(QStringLiteral("Ana Jiménez"));
        values.baseSalary = 300000;
        values.position = QStringLiteral("Cajera");
        const qint64 id = db.employeesDao().insertEmployee(values);
        for (const EmployeeModel& e : context.read(employeesRepositoryProvider).getAllEmployees())
            if (e.id == id) return e;
        return {};
    }
    void openPeriod() {
        context.read(currentPeriodProvider).openPeriod(QStringLiteral("Marzo"));
        settle();
    }
    // Writes a finished period straight to the table, from 1 January 2026 at 8:00 to 31 January at
    // 18:00, without going through currentPeriodProvider as openPeriod() does.
    void closedPeriod() {
        PayrollPeriodsCompanion values =
            PayrollPeriodsCompanion::insert(QDateTime(QDate(2026, 1, 1), QTime(8, 0)), PeriodStatus::closed);
        values.endDate = QDateTime(QDate(2026, 1, 31), QTime(18, 0));
        db.payrollPeriodsDao().createPeriod(values);
        settle();
    }

    // The sheets slide in on manual time.
    test_support::ManualAnimations animations{timers};

    // Whole inside the window and not cut by any of its parents.
    static bool shownWhole(const QWidget* widget, const QWidget* window) {
        // isVisible() takes hidden parents into account but not clipping: a button scrolled out of
        // view still counts as visible, which is why the walk below is needed.
        if (!widget->isVisible()) return false;
        // Each parent clips what it holds, so the widget's rectangle is mapped into every one up
        // to the window and has to lie wholly within it. A 32-pixel button at x = 500 in a parent
        // 520 wide ends at pixel 531, past the last pixel 519, so the answer is false.
        for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
            const QRect in(widget->mapTo(parent, QPoint(0, 0)), widget->size());
            if (!parent->rect().contains(in)) return false;
            // The break comes after the check, so the window's own rectangle is tested too.
            if (parent == window) break;
        }
        return true;
    }

    // Opens each entry at each size, one at a time, measures it and closes it again. An entry is
    // therefore opened twice, and its lambda must work on a second call. A failed ASSERT leaves
    // this function only: the calling test goes on with its next line.
    void sweep(const std::vector<Opening>& openings) {
        for (const QSize size : {QSize(1024, 700), QSize(1366, 768)}) {
            window->resize(size);
            settle();
            for (const Opening& opening : openings) {
                SCOPED_TRACE(testing::Message() << opening.name << " at " << size.width() << "x" << size.height());
                std::shared_ptr<void> running = opening.open(window.get(), context);
                settle();
                // The animation clock stands still until it is moved by hand. Without this step a
                // sheet would be measured at the start of its slide, when its frame need not lie
                // inside the window yet.
                test_support::advance(timers, std::chrono::milliseconds(350));  // side sheets slide in
                settle();
                DialogLayer* layer = host->top();
                ASSERT_NE(layer, nullptr);
                QWidget* frame = layer->content();
                const QRect placed(frame->mapTo(window.get(), QPoint(0, 0)), frame->size());
                EXPECT_TRUE(window->rect().contains(placed))
                    << "frame " << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
                // Only the vertical centre is compared, so a sheet at a side edge passes as well
                // as a dialog in the middle. The 2 pixels absorb integer halving: in a 700-pixel
                // window the centre is 349, and a frame 401 high placed at y = 150 has its centre
                // at 350.
                EXPECT_LE(std::abs(placed.center().y() - window->rect().center().y()), 2) << "not centred";
                QAbstractButton* close = test_support::closeControlOf(frame);
                ASSERT_NE(close, nullptr);
                EXPECT_TRUE(shownWhole(close, window.get())) << close->objectName().toStdString();
                // The dialog is answered first and its task dropped last, with a settle between
                // them to let the waiting coroutine finish. A layer left open would still be in
                // the host when the next entry asks for the top one.
                host->answerAllNow();
                settle();
                running.reset();
            }
        }
    }
};

// Swept in two groups because the stored periods differ. The first group is meant for a database
// without any period, so it has to run before openPeriod() and closedPeriod() add theirs; the
// second runs with one open and one closed.
TEST_F(DialogFitSweep, PayrollDialogs) {
    loginAsAdmin();
    const EmployeeModel ana = employee();
    std::vector<Opening> withoutPeriod = {
        {"past periods, none closed",
         [ana](QWidget* w, AppContext& c) { return keep(showPastPeriodsModal(w, payrollScreenDeps(c), ana)); }},
        {"open period", [](QWidget* w, AppContext& c) { return keep(showOpenPeriodDialog(w, payrollScreenDeps(c))); }},
    };
    sweep(withoutPeriod);
    openPeriod();
    closedPeriod();
    sweep({
        {"financial modal",
         [ana](QWidget* w, AppContext& c) { return keep(showEmployeeFinancialModal(w, payrollScreenDeps(c), ana)); }},
        {"past periods",
         [ana](QWidget* w, AppContext& c) { return keep(showPastPeriodsModal(w, payrollScreenDeps(c), ana)); }},
        {"add movement",
         [ana](QWidget* w, AppContext& c) {
             return keep(showAddMovementForm(w, payrollScreenDeps(c), ana, MovementType::vale));
         }},
        {"overtime",
         [ana](QWidget* w, AppContext& c) {
             // The same form as in the entry before, opened for another movement type, so that its
             // layout for that type is measured too.
             return keep(showAddMovementForm(w, payrollScreenDeps(c), ana, MovementType::bono));
         }},
        {"close period",
         [](QWidget* w, AppContext& c) { return keep(showClosePeriodDialog(w, payrollScreenDeps(c), true)); }},
        {"movement detail",
         [](QWidget* w, AppContext&) {
             // Built in memory and never stored; the braces give the fields not set below their
             // defaults. The formatted amount is passed in beside the model, so 25000 and
             // ₡25,000.00 have to be kept in step by hand.
             EmployeeMovementModel movement{};
             movement.amount = 25000;
             movement.note = QStringLiteral("Adelanto de quincena");
             return keep(EmployeeMovementDetailDialog::show(w, movement, Qt::darkYellow, QStringLiteral("payments"),
                                                            QStringLiteral("Vale"), QStringLiteral("₡25,000.00")));
         }},
    });
}

TEST_F(DialogFitSweep, ProductionDialogs) {
    loginAsAdmin();
    product(QStringLiteral("Croissant"));
    ProductionCoefficient coefficient;
    coefficient.productId = 1;
    coefficient.unit = QStringLiteral("unidad");
    sweep({
        {"new order",
         [](QWidget* w, AppContext& c) { return keep(showNewProductionOrderDialog(w, productionScreenDeps(c))); }},
        {"product picker",
         [](QWidget* w, AppContext& c) { return keep(showProductPickerDialog(w, productionScreenDeps(c))); }},
        {"quantity",
         [](QWidget* w, AppContext&) { return keep(showProductionQuantityDialog(w, true, QStringLiteral("Pan"))); }},
        {"coefficient",
         [coefficient](QWidget* w, AppContext&) {
             return keep(showCalibrationCoefficientDialog(w, coefficient, QStringLiteral("Pan"), true));
         }},
        {"recipe form",
         [](QWidget* w, AppContext& c) { return keep(showRecipeFormDialog(w, productionScreenDeps(c))); }},
        {"recipe ingredient",
         [](QWidget* w, AppContext&) {
             return keep(showRecipeIngredientDialog(w, std::nullopt, QStringLiteral("per_kg")));
         }},
        {"recipe step", [](QWidget* w, AppContext&) { return keep(showRecipeStepDialog(w)); }},
        {"recipe mass type",
         [](QWidget* w, AppContext&) {
             return keep(showRecipeMassTypePicker(w, {{QStringLiteral("dulce"), QStringLiteral("Masa dulce")}}));
         }},
        {"close order", [](QWidget* w, AppContext&) { return keep(showProductionCloseDialog(w, 7.4925, 7.5)); }},
        {"breakdown",
         [](QWidget* w, AppContext&) {
             return keep(showProductionSubProductBreakdownDialog(w, false, QStringLiteral("Croissant"),
                                                                 {QStringLiteral("Jamón"), QStringLiteral("Queso")}));
         }},
    });
}

TEST_F(DialogFitSweep, SheetsAndConfirmations) {
    loginAsAdmin();
    sweep({
        {"user sheet", [](QWidget* w, AppContext& c) { return keep(showUserModal(w, usersScreenDeps(c), false)); }},
        {"role sheet", [](QWidget* w, AppContext& c) { return keep(showRoleModal(w, usersScreenDeps(c), false)); }},
        {"opening amount",
         [](QWidget* w, AppContext& c) { return keep(OpeningAmountDialog::show(w, homeScreenDeps(c))); }},
        {"observation", [](QWidget* w, AppContext&) { return keep(AddObservationDialog::show(w, std::nullopt)); }},
        {"support access",
         [](QWidget* w, AppContext& c) { return keep(SupportAccessDialog::show(w, supportScreenDeps(c))); }},
        {"date picker",
         [](QWidget* w, AppContext&) {
             DatePickerRequest request;
             request.initial = QDate(2026, 3, 2);
             request.first = QDate(2020, 1, 1);
             request.last = QDate(2030, 12, 31);
             return keep(showDatePicker(w, request));
         }},
        {"confirmation",
         [](QWidget* w, AppContext&) {
             return keep(
                 AppDialog::confirm(w, QStringLiteral("Título"), QStringLiteral("Mensaje"), QStringLiteral("Aceptar")));
         }},
    });
}

// The fields a form focuses on opening, so that what is typed at once lands
// there.
TEST_F(DialogFitSweep, FieldsThatTakeTheFocusOnOpeningHaveIt) {
    loginAsAdmin();
    const EmployeeModel ana = employee();
    openPeriod();
    product(QStringLiteral("Croissant"));
    // Pairs an opening with the object name of the field expected to hold the focus. The cases do
    // not go through sweep(): they run at the window's present size and without moving the
    // animation clock.
    const struct {
        Opening opening;
        const char* field;
    } cases[] = {
        {{"add movement",
          [ana](QWidget* w, AppContext& c) {
              return keep(showAddMovementForm(w, payrollScreenDeps(c), ana, MovementType::vale));
          }},
         "addMovementAmount"},
        {{"product picker",
          [](QWidget* w, AppContext& c) { return keep(showProductPickerDialog(w, productionScreenDeps(c))); }},
         "productPickerSearch"},
        {{"recipe ingredient",
          [](QWidget* w, AppContext&) {
              return keep(showRecipeIngredientDialog(w, std::nullopt, QStringLiteral("per_kg")));
          }},
         "recipeIngredientNameField"},
        {{"recipe step", [](QWidget* w, AppContext&) { return keep(showRecipeStepDialog(w)); }}, "recipeStepField"},
        {{"recipe form",
          [](QWidget* w, AppContext& c) { return keep(showRecipeFormDialog(w, productionScreenDeps(c))); }},
         "recipeFormName"},
        {{"quantity",
          [](QWidget* w, AppContext&) { return keep(showProductionQuantityDialog(w, true, QStringLiteral("Pan"))); }},
         "productionQuantityField"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opening.name);
        std::shared_ptr<void> running = c.opening.open(window.get(), context);
        settle();
        QWidget* focused = QApplication::focusWidget();
        // focusWidget() gives null when no widget of the application has the keyboard focus, so
        // this comes before the name is read.
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->objectName(), QLatin1String(c.field));
        host->answerAllNow();
        settle();
    }
}

// The new order's search is focused once a mass type is chosen from the list,
// not left on the list, which would take the first typed letters.
TEST_F(DialogFitSweep, ChoosingTheMassTypePutsTheFocusInTheSearch) {
    loginAsAdmin();
    std::shared_ptr<void> running = keep(showNewProductionOrderDialog(window.get(), productionScreenDeps(context)));
    settle();
    auto* massType = host->top()->content()->findChild<QComboBox*>(QStringLiteral("newProductionMassType"));
    ASSERT_NE(massType, nullptr);
    // An empty list would leave nothing to choose, and the keys below would prove nothing.
    ASSERT_GT(massType->count(), 0) << "the first calibration has its mass types";
    massType->showPopup();
    settle();
    // The popup's list is a widget of its own, so the keys are sent to it and not to the combo
    // box.
    QWidget* list = massType->view();
    ASSERT_TRUE(list->isVisible());
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    settle();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), QStringLiteral("newProductionSearch"));
    host->answerAllNow();
    settle();
}

}  // namespace
