/*
 * Checks the staff list and its edit sheet, from the plain rules for columns, salaries and names
 * up to clicks in a window. A test usually seeds rows, logs in, builds the page with screen() and
 * opens a sheet with openNew or openCard. The field and button helpers then act on the sheet on
 * top of the dialog host, so one has to be open. Outcomes are read from the toast, the number of
 * open dialogs and the employees table.
 */
#include "employee_money_fixture.h"
#include "presentation/screens/payroll/employees/employee_form_rules.h"
#include "presentation/screens/payroll/employees/employee_form_side_sheet.h"
#include "presentation/screens/payroll/employees/employees_list_screen.h"
#include "presentation/widgets/common/app_dialog.h"
#include "presentation/widgets/common/extent_grid_layout.h"
#include "presentation/widgets/common/side_sheet.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

namespace {

TEST(EmployeeGrid, ColumnsByTheWidthLeftForTheGrid) {
    // The pairs sit on both sides of each limit: 500, 700 and 1000 still belong to the smaller
    // column count, and one pixel more adds a column.
    const std::pair<int, int> cases[] = {{1400, 4}, {1001, 4}, {1000, 3}, {701, 3},
                                         {700, 2},  {501, 2},  {500, 1},  {200, 1}};
    for (const auto& [width, columns] : cases) EXPECT_EQ(employeeGridColumns(width), columns) << width;
    ExtentGridLayout grid(1000, 16);
    // The rule decides the columns from here on. At 700 it gives two, and one 16 pixel gap between
    // them leaves (700 - 16) / 2 = 342 for a cell.
    grid.setColumnRule(employeeGridColumns);
    EXPECT_EQ(grid.columnsFor(700), 2);
    EXPECT_EQ(grid.cellWidthFor(700), (700 - 16) / 2);
}

TEST(EmployeeForm, SalaryTextIsAPlainDecimalOrNothing) {
    // Empty text counts as a salary of zero, not as an error. Thousands commas, signs and trailing
    // letters are refused, and so is "1e5", which Qt's own number parsing would accept as 100,000.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"350000.50", 350000.5},
        {"350000", 350000.0},
        {"", 0.0},
        {"0", 0.0},
        {"350,000", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"-5", std::nullopt},
        {"1e5", std::nullopt},
        {".5", 0.5},
    };
    for (const auto& [text, salary] : cases)
        EXPECT_EQ(employee_form::salaryOf(QString::fromUtf8(text)), salary) << text;
    // A negative number is a number: the message says what it must be.
    const std::pair<const char*, std::optional<QString>> messages[] = {
        {"-5000", QStringLiteral("El salario debe ser cero o mayor")},
        {" -5000.50 ", QStringLiteral("El salario debe ser cero o mayor")},
        {"abc", QStringLiteral("Ingrese un número válido (ej. 350000.50)")},
        {"--5", QStringLiteral("Ingrese un número válido (ej. 350000.50)")},
        {"350000", std::nullopt},
    };
    // Spaces around a negative number do not hide it: " -5000.50 " gets the message about the
    // sign, while "--5" is no number and gets the one about the format. No message means the text
    // is accepted.
    for (const auto& [text, message] : messages)
        EXPECT_EQ(employee_form::salaryError(QString::fromUtf8(text)), message) << text;
    // A whole amount keeps one decimal, so a stored salary reopens as "350000.0" and not "350000".
    EXPECT_EQ(employee_form::salaryText(350000.0), QStringLiteral("350000.0"));
    EXPECT_EQ(employee_form::salaryText(350000.5), QStringLiteral("350000.5"));
}

TEST(EmployeeForm, NamesTheTableRefusesAreNamedUnderTheField) {
    // The limit applies after trimming: 2 + 100 + 1 characters with outer spaces pass, while 101
    // letters do not. A name of spaces alone counts as missing.
    const std::pair<QString, std::optional<QString>> cases[] = {
        {QString(), QStringLiteral("Requerido")},
        {QStringLiteral("   "), QStringLiteral("Requerido")},
        {QString(100, QLatin1Char('a')), std::nullopt},
        {QStringLiteral("  ") + QString(100, QLatin1Char('a')) + QStringLiteral(" "), std::nullopt},
        {QString(101, QLatin1Char('a')), QStringLiteral("Máximo 100 caracteres")},
    };
    for (const auto& [name, error] : cases) EXPECT_EQ(employee_form::nameError(name), error) << name.size();
    // Day 5 and month 3 differ, so the check also fixes the day-first order and the leading zeros.
    EXPECT_EQ(employee_form::formatDate(QDateTime(QDate(2025, 3, 5), QTime(10, 0))), QStringLiteral("05/03/2025"));
}

class EmployeesListTest : public EmployeeMoneyTest {
protected:
    // Reloads before building the page, because the tests write their rows through the DAO, past
    // the provider.
    EmployeesListScreen* screen() {
        context.read(employeesProvider).loadEmployees();
        return show(new EmployeesListScreen(deps));
    }
    // Looks the sheet up afresh on each call and gives null when no dialog is open or when
    // something else, such as a confirmation, is on top. A test that needs the form or its buttons
    // behind a confirmation has to keep the pointers beforehand.
    EmployeeFormSideSheet* sheet() {
        QWidget* top = topDialog();
        auto* holder = qobject_cast<SideSheet*>(top);
        return holder ? qobject_cast<EmployeeFormSideSheet*>(holder->content()) : nullptr;
    }
    QLineEdit* field(const char* name) { return sheet()->findChild<QLineEdit*>(QLatin1String(name)); }
    QPushButton* sheetButton(const char* name) { return sheet()->findChild<QPushButton*>(QLatin1String(name)); }
    // The error label is named after its field plus "Error". Visibility is asked relative to the
    // sheet, so the answer does not depend on whether the sheet itself is on screen; a hidden
    // label counts as no error.
    QString fieldError(const char* name) {
        auto* label = sheet()->findChild<QLabel*>(QLatin1String(name) + QStringLiteral("Error"));
        return label && label->isVisibleTo(sheet()) ? label->text() : QString();
    }
    void openNew(EmployeesListScreen* page) {
        click(page->findChild<QPushButton*>(QStringLiteral("employeesNew")));
        ASSERT_NE(sheet(), nullptr);
    }
    // Takes the first card with that name, so names should be distinct within a test. The failure
    // is reached when no card matched.
    void openCard(EmployeesListScreen* page, const QString& name) {
        for (EmployeeListCard* card : page->cards())
            if (card->employee().name == name) {
                click(card);
                return;
            }
        FAIL() << "no card for " << name.toStdString();
    }
    // Serves both a question and the message that may follow it, since both carry a button named
    // appDialogConfirm.
    void confirmTopDialog() {
        auto* dialog = qobject_cast<AppDialog*>(topDialog());
        ASSERT_NE(dialog, nullptr);
        click(dialog->findChild<QPushButton*>(QStringLiteral("appDialogConfirm")));
    }
    // Gives an empty text when no dialog is open or the top one has no message, so a comparison
    // fails cleanly instead of crashing.
    QString dialogMessage() {
        QWidget* top = topDialog();
        auto* label = top ? top->findChild<QLabel*>(QStringLiteral("appDialogMessage")) : nullptr;
        return label ? label->text() : QString();
    }
};

TEST_F(EmployeesListTest, WithoutTheEditKeyEveryCardIsLocked) {
    employee(QStringLiteral("Ana"), 300000);
    // The right to create without the right to edit separates the two: the card must be locked
    // while the button for a new employee stays visible.
    account(QStringLiteral("crea"), {QStringLiteral("empleados.crear")});
    login(QStringLiteral("crea"));
    EmployeesListScreen* page = screen();
    ASSERT_EQ(page->cards().size(), 1);
    EmployeeListCard* card = page->cards()[0];
    EXPECT_TRUE(card->isLocked());
    EXPECT_EQ(card->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(card->findChild<QLabel*>(QStringLiteral("employeeCardAvatar"))->text().isEmpty());
    click(card);
    // A locked card still takes the click, but answers with a toast and opens no dialog.
    EXPECT_EQ(host->count(), 0);
    EXPECT_EQ(toastText(), QStringLiteral("Acceso denegado: No tienes permiso para editar colaboradores."));
    EXPECT_TRUE(page->findChild<QPushButton*>(QStringLiteral("employeesNew"))->isVisibleTo(page));

    // The page is not rebuilt here, so the button has to disappear from the open page when an
    // account without rights logs in.
    account(QStringLiteral("nadie"));
    login(QStringLiteral("nadie"));
    EXPECT_FALSE(page->findChild<QPushButton*>(QStringLiteral("employeesNew"))->isVisibleTo(page));
}

TEST_F(EmployeesListTest, OnlyTheDeleteKeyGivesTheActionZone) {
    employee(QStringLiteral("Ana"), 300000);
    for (const bool mayDelete : {false, true}) {
        const QString name = mayDelete ? QStringLiteral("borra") : QStringLiteral("edita");
        SCOPED_TRACE(name.toStdString());
        // Both accounts may edit, so the sheet opens in either round and the delete right is the
        // one difference.
        QStringList keys{QStringLiteral("empleados.editar")};
        if (mayDelete) keys << QStringLiteral("empleados.eliminar");
        account(name, keys);
        login(name);
        EmployeesListScreen* page = screen();
        openCard(page, QStringLiteral("Ana"));
        // The buttons are looked up by name and must be absent from the sheet, not merely hidden
        // or disabled.
        EXPECT_EQ(sheetButton("employeeDeactivate") != nullptr, mayDelete);
        EXPECT_EQ(sheetButton("employeeDelete") != nullptr, mayDelete);
        // Closes the sheet before its page is deleted, and the page goes before the next account
        // logs in, so nothing carries over into the second round.
        host->answerAllNow();
        settle();
        delete page;
        settle();
    }
}

TEST_F(EmployeesListTest, TheChipHidesTheInactive) {
    employee(QStringLiteral("Ana"), 300000);
    const qint64 luis = employee(QStringLiteral("Luis"), 250000);
    db.employeesDao().deactivateEmployee(luis);
    loginAsAdmin();
    EmployeesListScreen* page = screen();
    auto* chip = page->findChild<QPushButton*>(QStringLiteral("employeesFilterChip"));
    EXPECT_EQ(chip->text(), QStringLiteral("Viendo Todos"));
    EXPECT_TRUE(chip->isChecked());
    ASSERT_EQ(page->cards().size(), 2);
    // The second card is Luis, the deactivated one: he stays in the full list but is struck
    // through and labelled.
    EXPECT_TRUE(page->cards()[1]->findChild<QLabel*>(QStringLiteral("employeeCardName"))->font().strikeOut());
    EXPECT_EQ(page->cards()[1]->findChild<QLabel*>(QStringLiteral("employeeCardStatusText"))->text(),
              QStringLiteral("Inactivo"));
    click(chip);
    EXPECT_EQ(chip->text(), QStringLiteral("Viendo solo Activos"));
    EXPECT_FALSE(chip->isChecked());
    ASSERT_EQ(page->cards().size(), 1);
    EXPECT_EQ(page->cards()[0]->employee().name, QStringLiteral("Ana"));
    // Takes away the last active employee while the filter is on. Two rows remain stored, yet the
    // page must show its empty view.
    db.employeesDao().deactivateEmployee(page->cards()[0]->employee().id);
    context.read(employeesProvider).loadEmployees();
    settle();
    EXPECT_TRUE(page->cards().isEmpty());
    EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("employeesEmpty"))->isVisible());
}

TEST_F(EmployeesListTest, SavingOnlyANameStoresTheDefaults) {
    loginAsAdmin();
    EmployeesListScreen* page = screen();
    // Taken before the sheet opens, as the entry date is expected to be the moment of opening and
    // not that of saving.
    const QDateTime opened = clock.now();
    openNew(page);
    EXPECT_EQ(field("employeeSalary")->text(), QStringLiteral("0"));
    // The prefilled date is the manual clock's day, 2 March 2026, written day first.
    EXPECT_EQ(field("employeeEntryDate")->text(), QStringLiteral("02/03/2026"));
    field("employeeName")->setText(QStringLiteral("  Ana Jiménez "));
    // Moves time between opening and saving. Without it the entry date and the creation time would
    // be equal, and the checks below could not tell which moment each one holds.
    clock.advance(5000);
    click(sheetButton("employeeFormSave"));
    EXPECT_EQ(host->count(), 0);
    EXPECT_EQ(toastText(), QStringLiteral("Colaborador creado"));
    const std::vector<Employee> stored = db.employeesDao().getAllEmployees();
    ASSERT_EQ(stored.size(), 1u);
    const Employee& ana = stored[0];
    EXPECT_EQ(ana.name, QStringLiteral("Ana Jiménez"));
    // Fields left untouched must be stored as missing values, not as empty texts.
    EXPECT_FALSE(ana.identification);
    EXPECT_FALSE(ana.phone);
    EXPECT_FALSE(ana.email);
    EXPECT_FALSE(ana.position);
    EXPECT_FALSE(ana.exitDate);
    EXPECT_EQ(ana.baseSalary, 0);
    ASSERT_TRUE(ana.entryDate);
    EXPECT_EQ(ana.entryDate->toSecsSinceEpoch(), opened.toSecsSinceEpoch());  // stored to the second
    EXPECT_TRUE(ana.isActive);
    EXPECT_EQ(ana.createdAt.toSecsSinceEpoch(), clock.now().toSecsSinceEpoch());
    EXPECT_EQ(page->cards().size(), 1);
}

TEST_F(EmployeesListTest, SalaryTextsTheFieldTakesAndRefuses) {
    loginAsAdmin();
    EmployeesListScreen* page = screen();
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"350000.50", 350000.5}, {"", 0.0}, {"350,000", std::nullopt}, {"abc", std::nullopt}};
    for (const auto& [text, salary] : cases) {
        SCOPED_TRACE(text);
        openNew(page);
        // The text becomes part of the name, so the rounds use different names and a failure shows
        // which one was stored.
        field("employeeName")->setText(QStringLiteral("Ana ") + QLatin1String(text));
        field("employeeSalary")->setText(QLatin1String(text));
        click(sheetButton("employeeFormSave"));
        // A refused text leaves the sheet open with the error under the field, so it is closed
        // here for the next round. The table is empty at this point because accepted rounds delete
        // their row at the end.
        if (!salary) {
            EXPECT_EQ(fieldError("employeeSalary"), QStringLiteral("Ingrese un número válido (ej. 350000.50)"));
            EXPECT_EQ(count(QStringLiteral("employees")), 0);
            host->closeAll();
            settle();
            continue;
        }
        EXPECT_EQ(host->count(), 0);
        const Employee stored = db.employeesDao().getAllEmployees().back();
        EXPECT_EQ(stored.baseSalary, *salary);
        openCard(page, stored.name);
        // The salary comes back through the stored number and not the typed text: "350000.50"
        // returns as "350000.5", and an empty field as "0.0".
        EXPECT_EQ(field("employeeSalary")->text(), salary == 0.0 ? QStringLiteral("0.0") : QStringLiteral("350000.5"));
        host->closeAll();
        settle();
        // Plain SQL bypasses the provider, hence the reload after it; otherwise the page would
        // keep a card for a deleted row.
        db.connection().execute(QStringLiteral("DELETE FROM employees"));
        context.read(employeesProvider).loadEmployees();
    }
}

TEST_F(EmployeesListTest, ABlankOrLongNameIsNamedAndNothingIsStored) {
    loginAsAdmin();
    EmployeesListScreen* page = screen();
    openNew(page);
    const std::pair<QString, const char*> cases[] = {{QStringLiteral("   "), "Requerido"},
                                                     {QString(101, QLatin1Char('x')), "Máximo 100 caracteres"}};
    // Both names are tried in the same sheet, so the first refusal has to leave it open with a
    // working save button.
    for (const auto& [name, error] : cases) {
        field("employeeName")->setText(name);
        click(sheetButton("employeeFormSave"));
        EXPECT_EQ(fieldError("employeeName"), QString::fromUtf8(error));
        EXPECT_NE(sheet(), nullptr);
        EXPECT_TRUE(sheetButton("employeeFormSave")->isEnabled());
    }
    EXPECT_EQ(count(QStringLiteral("employees")), 0);
}

TEST_F(EmployeesListTest, AFailedSaveSaysSoAndKeepsTheSheet) {
    loginAsAdmin();
    EmployeesListScreen* page = screen();
    // The trigger aborts inserts into this table with a known text, which lets the test check that
    // the database's reason reaches the toast.
    db.connection().execute(QStringLiteral(
        "CREATE TRIGGER no_add BEFORE INSERT ON employees BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    openNew(page);
    field("employeeName")->setText(QStringLiteral("Ana"));
    click(sheetButton("employeeFormSave"));
    ASSERT_NE(sheet(), nullptr);
    EXPECT_TRUE(toastText().startsWith(QStringLiteral("No se pudo guardar el colaborador.")));
    EXPECT_TRUE(toastText().contains(QStringLiteral("disco lleno")));
    // The button has to be enabled again after the failure, so that the user can retry without
    // typing everything anew.
    EXPECT_TRUE(sheetButton("employeeFormSave")->isEnabled());
}

TEST_F(EmployeesListTest, EditingAnInactiveEmployeeLeavesItInactive) {
    const qint64 luis = employee(QStringLiteral("Luis"), 250000, QStringLiteral("Panadero"));
    db.employeesDao().deactivateEmployee(luis);
    // Taken after the deactivation, so the comparison below covers the exit date it left: an
    // ordinary edit must change neither that date nor the creation time.
    const EmployeeModel before = row(luis);
    loginAsAdmin();
    EmployeesListScreen* page = screen();
    openCard(page, QStringLiteral("Luis"));
    EXPECT_EQ(sheetButton("employeeDeactivate"), nullptr);  // only "Eliminar" for the inactive
    EXPECT_NE(sheetButton("employeeDelete"), nullptr);
    field("employeePosition")->setText(QStringLiteral("Hornero"));
    click(sheetButton("employeeFormSave"));
    EXPECT_EQ(toastText(), QStringLiteral("Colaborador actualizado"));
    const EmployeeModel after = row(luis);
    EXPECT_EQ(after.position, QStringLiteral("Hornero"));
    EXPECT_FALSE(after.isActive);
    EXPECT_EQ(after.createdAt, before.createdAt);
    EXPECT_EQ(after.exitDate, before.exitDate);
}

TEST_F(EmployeesListTest, DeletingOneWithMovementsIsBlockedByTheDatabase) {
    const qint64 ana = employee(QStringLiteral("Ana"), 300000);
    const qint64 luis = employee(QStringLiteral("Luis"), 250000);
    openPeriod();
    // This movement refers to Ana's row, which is what makes the deletion fail; Luis has none and
    // serves as the counterpart.
    move(ana, MovementType::vale, 10000);
    loginAsAdmin();
    EmployeesListScreen* page = screen();
    openCard(page, QStringLiteral("Ana"));
    // Form and button are kept now, because sheet() gives null once the confirmation lies on top.
    EmployeeFormSideSheet* form = sheet();
    QPushButton* save = sheetButton("employeeFormSave");
    click(sheetButton("employeeDelete"));
    EXPECT_TRUE(form->isBusy());  // from the first press
    EXPECT_FALSE(save->isEnabled());
    // The first confirmation answers the question and the second closes the refusal. The original
    // sheet must then be on top again, usable and with both employees still stored.
    confirmTopDialog();
    EXPECT_EQ(dialogMessage(),
              QStringLiteral("⛔ No se puede eliminar: Tiene movimientos de planilla.\n\nÚsalo como Inactivo."));
    confirmTopDialog();
    ASSERT_EQ(sheet(), form);
    EXPECT_TRUE(save->isEnabled());
    EXPECT_EQ(count(QStringLiteral("employees")), 2);
    host->closeAll();
    settle();

    openCard(page, QStringLiteral("Luis"));
    click(sheetButton("employeeDelete"));
    confirmTopDialog();
    // Zero dialogs means that the confirmation and the sheet behind it have both closed, with no
    // further message to confirm.
    EXPECT_EQ(host->count(), 0);
    EXPECT_EQ(toastText(), QStringLiteral("Colaborador eliminado"));
    EXPECT_EQ(count(QStringLiteral("employees"), QStringLiteral("id = %1").arg(luis)), 0);
    EXPECT_EQ(page->cards().size(), 1);
}

TEST_F(EmployeesListTest, DeactivatingSetsTodayAsTheExit) {
    const qint64 ana = employee(QStringLiteral("Ana"), 300000);
    loginAsAdmin();
    EmployeesListScreen* page = screen();
    openCard(page, QStringLiteral("Ana"));
    click(sheetButton("employeeDeactivate"));
    confirmTopDialog();
    EXPECT_EQ(host->count(), 0);
    EXPECT_EQ(toastText(), QStringLiteral("Colaborador inactivado"));
    EXPECT_EQ(toast->kind(), ToastKind::warning);
    EXPECT_FALSE(row(ana).isActive);
    ASSERT_TRUE(row(ana).exitDate);  // stamped by the store's own clock
    // Compared with real time and not the manual clock the other dates use. A minute either way
    // allows for a slow run.
    EXPECT_LE(std::abs(row(ana).exitDate->secsTo(QDateTime::currentDateTime())), 60);
}

// On the shop's screens the sheet scrolls under its footer: a button brought
// into view takes the click at its centre, never the footer's button.
TEST_F(EmployeesListTest, EveryButtonOfTheSheetTakesTheClickAtItsCentre) {
    employee(QStringLiteral("Ana"), 300000);
    loginAsAdmin();
    EmployeesListScreen* page = screen();
    // The same steps run at three window sizes; the lower the window, the less of the sheet fits
    // above its footer.
    for (const QSize size : {QSize(1366, 768), QSize(1024, 700), QSize(1024, 500)}) {
        SCOPED_TRACE(size.height());
        window->resize(size);
        settle();
        openCard(page, QStringLiteral("Ana"));
        ASSERT_NE(sheet(), nullptr);
        // settle() does not wait out an animation in real time, and a position measured mid-slide
        // would be wrong. The extra 200 ms are a margin on top of the default slide length.
        QTest::qWait(int(SideSheetOptions{}.slide.count()) + 200);  // the sheet slides in on real time
        // The longest sheet: every field names its error.
        field("employeeName")->clear();
        field("employeeSalary")->setText(QStringLiteral("abc"));
        // Return in a field submits the form, so the empty name and the bad salary both show their
        // errors and lengthen the sheet.
        QTest::keyClick(field("employeeName"), Qt::Key_Return);
        settle();
        auto* scroll = sheet()->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        for (const char* name : {"employeeDeactivate", "employeeDelete", "employeeFormSave", "employeeFormCancel"}) {
            SCOPED_TRACE(name);
            QPushButton* button = sheetButton(name);
            ASSERT_NE(button, nullptr);
            // Just the buttons inside the scrolled content need bringing into view; those outside
            // it stay where they are. With zero margins the area scrolls no further than needed,
            // which leaves the button right at the edge, the tightest case.
            if (scroll->widget()->isAncestorOf(button)) scroll->ensureWidgetVisible(button, 0, 0);
            settle();
            // childAt expects window coordinates, so the centre is mapped from the button to the
            // window first.
            const QPoint centre = button->mapTo(window.get(), button->rect().center());
            QWidget* hit = window->childAt(centre);
            // childAt returns the innermost widget, which may be an icon or label within the
            // button, so a descendant counts as a hit too.
            EXPECT_TRUE(hit == button || button->isAncestorOf(hit)) << (hit ? hit->objectName().toStdString() : "");
        }
        host->answerAllNow();
        settle();
    }
}

TEST_F(EmployeesListTest, ADoubleClickOnSaveStoresOneEmployee) {
    loginAsAdmin();
    EmployeesListScreen* page = screen();
    openNew(page);
    // Field and button are fetched once, since a lookup through sheet() after the first click
    // could find no sheet.
    QLineEdit* name = field("employeeName");
    name->setText(QStringLiteral("Ana"));
    QPushButton* save = sheetButton("employeeFormSave");
    // Two clicks and a Return are sent with no settle() between them, so the later ones arrive
    // before the test has let pending work finish. The form has to ignore them by itself, or the
    // count would exceed one.
    QTest::mouseClick(save, Qt::LeftButton);
    QTest::mouseClick(save, Qt::LeftButton);
    QTest::keyClick(name, Qt::Key_Return);
    settle();
    EXPECT_EQ(count(QStringLiteral("employees")), 1);
}

TEST_F(EmployeesListTest, ThePickerOffersTheCenturyAndKeepsAPickedDay) {
    loginAsAdmin();
    EmployeesListScreen* page = screen();
    openNew(page);
    QTest::mouseClick(field("employeeExitDate"), Qt::LeftButton);
    settle();
    auto* calendar = topDialog()->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"));
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->minimumDate(), QDate(2000, 1, 1));
    EXPECT_EQ(calendar->maximumDate(), QDate(2100, 1, 1));
    // The exit date is still empty, so the calendar opens on the manual clock's day.
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 3, 2));
    calendar->setSelectedDate(QDate(2026, 4, 30));
    click(topDialog()->findChild<QPushButton*>(QStringLiteral("datePickerAccept")));
    EXPECT_EQ(field("employeeExitDate")->text(), QStringLiteral("30/04/2026"));
    field("employeeName")->setText(QStringLiteral("Ana"));
    click(sheetButton("employeeFormSave"));
    // A picked day is stored as its midnight, with no time of day taken from the clock.
    EXPECT_EQ(db.employeesDao().getAllEmployees().at(0).exitDate, QDateTime(QDate(2026, 4, 30), QTime(0, 0)));
}

}  // namespace
