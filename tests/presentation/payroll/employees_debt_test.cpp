/*
 * Checks the staff list that leads to an employee's money, first its search as a plain function
 * over a vector, then the screen over stored rows. The screen tests log in, write employees
 * through the DAO and show the page. Rows written while the page is already open reach it through
 * a reload of employeesProvider. Texts are read back from labels found by object name.
 */
#include "employee_money_fixture.h"
#include "presentation/screens/payroll/debt/employees_debt_screen.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

namespace {

EmployeeModel person(const char* name, bool active = true) {
    // Braces zero the remaining fields, so the people differ just by name and active flag.
    EmployeeModel e{};
    e.name = QString::fromUtf8(name);
    e.isActive = active;
    return e;
}

TEST(ExpenseSearch, ActiveNamesHoldingTheTextIgnoringCase) {
    const std::vector<EmployeeModel> staff = {person("Ana Jiménez"), person("JOSÉ Mora"), person("Luis Ángel", false),
                                              person("María José"), person("Ana")};
    // "josé" finds "JOSÉ", so case is ignored for accented letters too. The search text is not
    // trimmed: "ana " with its space finds "Ana Jiménez" but not plain "Ana". Matches keep the
    // order of the staff list.
    const std::pair<const char*, std::vector<const char*>> cases[] = {
        {"", {"Ana Jiménez", "JOSÉ Mora", "María José", "Ana"}},
        {"ana", {"Ana Jiménez", "Ana"}},
        {"josé", {"JOSÉ Mora", "María José"}},
        {"jose", {}},  // accents count
        {"ana ", {"Ana Jiménez"}},
        {"luis", {}},  // inactive never shows
        {"mora", {"JOSÉ Mora"}},
    };
    for (const auto& [search, names] : cases) {
        std::vector<QString> got;
        for (const EmployeeModel& e : activeMatching(staff, QString::fromUtf8(search))) got.push_back(e.name);
        std::vector<QString> expected;
        for (const char* name : names) expected.push_back(QString::fromUtf8(name));
        // Comparing whole vectors also catches a wrong order or a repeated name.
        EXPECT_EQ(got, expected) << search;
    }
}

class ExpenseControlTest : public EmployeeMoneyTest {
protected:
    QString label(EmployeesDebtScreen* page, const char* name) {
        return page->findChild<QLabel*>(QLatin1String(name))->text();
    }
};

TEST_F(ExpenseControlTest, TheCountAndBothEmptyTexts) {
    loginAsAdmin();
    const qint64 luis = employee(QStringLiteral("Luis"), 250000);
    // Leaves one stored employee and no active one, so the page must count active people and not
    // rows.
    db.employeesDao().deactivateEmployee(luis);
    auto* page = show(new EmployeesDebtScreen(deps));
    settle();
    EXPECT_EQ(label(page, "debtCount"), QStringLiteral("Total activos: 0"));
    EXPECT_EQ(label(page, "debtEmptyText"), QStringLiteral("No hay colaboradores activos."));

    employee(QStringLiteral("Ana Jiménez"), 300000);
    employee(QStringLiteral("Andrés"), 280000, QStringLiteral("Hornero"));
    // The two rows went in behind the provider's back; without this reload the open page would
    // still show none.
    context.read(employeesProvider).loadEmployees();
    settle();
    EXPECT_EQ(label(page, "debtCount"), QStringLiteral("Total activos: 2"));
    ASSERT_EQ(page->cards().size(), 2);
    // The first card is Ana, stored without a position, so the placeholder is expected instead of
    // an empty label.
    EXPECT_EQ(page->cards()[0]->findChild<QLabel*>(QStringLiteral("debtCardPositionText"))->text(),
              QStringLiteral("Sin cargo"));
    auto* search = page->findChild<QLineEdit*>(QStringLiteral("debtSearch"));
    // "AND" matches "Andrés" but not "Ana Jiménez". No settle() follows, so the filter has to
    // apply as the text changes.
    search->setText(QStringLiteral("AND"));
    EXPECT_EQ(label(page, "debtCount"), QStringLiteral("Total activos: 1"));
    search->setText(QStringLiteral("zz"));
    // The count follows the search result, not the two active employees, and the empty text
    // changes with the reason for the empty list.
    EXPECT_EQ(label(page, "debtCount"), QStringLiteral("Total activos: 0"));
    EXPECT_EQ(label(page, "debtEmptyText"), QStringLiteral("No se encontraron resultados."));
}

TEST_F(ExpenseControlTest, EachOpeningReloadsTheStoredList) {
    loginAsAdmin();
    // Fills the provider while the table is empty; if the page trusted that list, it would show no
    // card.
    context.read(employeesProvider);  // loaded before the row below exists
    employee(QStringLiteral("Ana"), 300000);
    auto* page = show(new EmployeesDebtScreen(deps));
    settle();
    EXPECT_EQ(page->cards().size(), 1);
}

TEST_F(ExpenseControlTest, ACardOpensTheEmployeesFinancialWindow) {
    loginAsAdmin();
    const qint64 ana = employee(QStringLiteral("Ana"), 300000, QStringLiteral("Cajera"));
    auto* page = show(new EmployeesDebtScreen(deps));
    settle();
    ASSERT_EQ(page->cards().size(), 1);
    click(page->cards()[0]);
    auto* modal = top<EmployeeFinancialModal>();
    ASSERT_NE(modal, nullptr);
    // Compares with the row read from the store, which proves the window belongs to the clicked
    // card's employee.
    EXPECT_EQ(in<QLabel>(modal, QStringLiteral("financialName"))->text(), row(ana).name);
}

}  // namespace
