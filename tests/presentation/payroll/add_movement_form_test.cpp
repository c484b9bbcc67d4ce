// The add-movement form on screen over a real database file: validation,
// overtime amounts and notes, the amount field, the keys and one movement
// per save however often Enter is pressed.

#include "presentation/screens/payroll/financial/add_movement_form.h"
#include "core/format/locale_format.h"
#include "presentation/payroll/employee_money_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class AddMovementFormTest : public EmployeeMoneyTest {
protected:
    // Ana's salary of 300000 is the limit that the amounts in the tests below are measured
    // against. The period has to be open before a movement can be saved.
    AddMovementFormTest() {
        loginAsAdmin();
        ana = employee(QStringLiteral("Ana"), 300000);
        period = openPeriod();
    }

    // A `who` of 0 stands for Ana. The form is looked up as the top dialog after events have
    // settled, so callers check the pointer for null where a failed opening matters.
    AddMovementForm* open(MovementType type, qint64 who = 0) {
        running.push_back(showAddMovementForm(window.get(), deps, row(who ? who : ana), type));
        settle();
        return top<AddMovementForm>();
    }
    void fill(AddMovementForm* form, const QString& amount, const QString& note, const QString& authorized) {
        // The overtime form has no amount field, so the amount is skipped there instead of being
        // written through a null pointer.
        if (form->amountField()) form->amountField()->setText(amount);
        form->noteField()->setText(note);
        form->authorizedField()->setText(authorized);
        settle();
    }
    // A missing or hidden label counts as no error, so an empty string in an expectation means
    // that the user sees no message, whatever text the label may still hold.
    QString error(AddMovementForm* form, const char* name) {
        auto* label = in<QLabel>(form, QString::fromLatin1(name));
        return label && label->isVisible() ? label->text() : QString();
    }
    // Counts Ana's movements in the fixture's period only; another employee's have to be read
    // separately.
    int stored() { return int(db.employeeMovementsDao().getMovementsByEmployeeAndPeriod(ana, period).size()); }
    void finishPrinting() {
        // After a save the printing note lies on top of the form. An empty dialog stack therefore
        // means that both are gone and the save has run to its end.
        waitFor([&] { return topDialog() == nullptr; });
    }

    qint64 ana = 0;
    qint64 period = 0;
};

TEST_F(AddMovementFormTest, ValidationOfEachField) {
    struct Case {
        MovementType type;
        const char* amount;
        const char* note;
        const char* authorized;
        const char* amountError;
        const char* noteError;
        const char* authorizedError;
        bool stores;
    };
    // The limit is inclusive: 300000 passes for an advance and 300001 does not. An abono has no
    // such limit, so 999999 is stored. Spaces alone count as an empty note or authorization. An
    // amount of 0 is not stored, yet none of the three messages appears.
    const Case cases[] = {
        {MovementType::vale, "300000", "Quincena", "Gerencia", "", "", "", true},
        {MovementType::vale, "300001", "Quincena", "Gerencia", "Excede el saldo disponible", "", "", false},
        {MovementType::deduccion, "300001", "Daño", "Gerencia", "Excede el saldo disponible", "", "", false},
        {MovementType::abono, "999999", "Reintegro", "Gerencia", "", "", "", true},
        {MovementType::vale, "", "   ", " ", "Requerido", "El detalle es obligatorio", "Autorización requerida", false},
        {MovementType::vale, "0", "Quincena", "Gerencia", "", "", "", false},
    };
    for (const Case& c : cases) {
        // The rows share one database and the balancing movement below adds to it as well, so each
        // row is compared with the count just before it and not with a fixed number.
        const int before = stored();
        AddMovementForm* form = open(c.type);
        ASSERT_NE(form, nullptr);
        fill(form, QString::fromUtf8(c.amount), QString::fromUtf8(c.note), QString::fromUtf8(c.authorized));
        click(in<QPushButton>(form, QStringLiteral("addMovementSave")));
        EXPECT_EQ(error(form, "addMovementAmountError"), QString::fromUtf8(c.amountError)) << c.amount;
        EXPECT_EQ(error(form, "addMovementNoteError"), QString::fromUtf8(c.noteError)) << c.amount;
        EXPECT_EQ(error(form, "addMovementAuthorizedError"), QString::fromUtf8(c.authorizedError)) << c.amount;
        EXPECT_EQ(stored(), before + (c.stores ? 1 : 0)) << c.amount;
        if (c.stores) {
            finishPrinting();
            // The salary moved: the limit follows it; put it back.
            ASSERT_TRUE(context.read(movementsNotifierProvider)
                            .registerMovement(QStringLiteral("x"), row(ana), QStringLiteral("x"),
                                              c.type == MovementType::abono ? MovementType::vale : MovementType::abono,
                                              c.type == MovementType::abono ? 999999 : 300000));
            settle();
        } else {
            // A refused save leaves the form open. It has to be closed here, or it would still be
            // lying under the form of the next row.
            EXPECT_EQ(topDialog(), form) << c.amount;
            host->closeAll();
            settle();
        }
    }
}

TEST_F(AddMovementFormTest, ANegativeSalaryBlocksAdvancesAndDeductions) {
    // The advance uses up the whole 300000 and the deduction of 1 takes the balance to -1. The
    // second goes straight to the notifier, which accepts it; the form would have refused it.
    move(ana, MovementType::vale, 300000);
    ASSERT_TRUE(context.read(movementsNotifierProvider)
                    .registerMovement(QStringLiteral("x"), row(ana), QStringLiteral("x"), MovementType::deduccion, 1));
    settle();
    for (MovementType type : {MovementType::vale, MovementType::deduccion}) {
        AddMovementForm* form = open(type);
        // Even the smallest whole amount, 1, is above a balance of -1.
        fill(form, QStringLiteral("1"), QStringLiteral("Nota"), QStringLiteral("Gerencia"));
        click(in<QPushButton>(form, QStringLiteral("addMovementSave")));
        EXPECT_EQ(error(form, "addMovementAmountError"), QStringLiteral("Excede el saldo disponible"));
        host->closeAll();
        settle();
    }
}

TEST_F(AddMovementFormTest, OvertimeStoresHoursInTheNoteAndPrintsThem) {
    const qint64 beto = employee(QStringLiteral("Beto"), 250000);
    AddMovementForm* form = open(MovementType::bono, beto);
    // For overtime the form offers a choice of hours in place of an amount, and the amount is
    // worked out from the salary.
    ASSERT_NE(form->hoursField(), nullptr);
    EXPECT_EQ(form->amountField(), nullptr);
    EXPECT_EQ(form->hoursField()->currentText(), QStringLiteral("1.0 Hora"));
    // The choice is made by position, so reordering the list of hours would change the amount and
    // both texts expected below.
    form->hoursField()->setCurrentIndex(2);  // 1.5 h
    // The outer spaces are there on purpose: the stored and printed texts below must come out
    // without them.
    fill(form, {}, QStringLiteral("  Inventario nocturno "), QStringLiteral(" Gerencia "));
    click(in<QPushButton>(form, QStringLiteral("addMovementSave")));
    finishPrinting();
    const std::vector<EmployeeMovement> movements =
        db.employeeMovementsDao().getMovementsByEmployeeAndPeriod(beto, period);
    ASSERT_EQ(movements.size(), 1u);
    // 1.5 hours at a factor of 1.5 on a salary of 250000 come to 4690, and the printed slip must
    // carry the same figure as the stored movement.
    EXPECT_DOUBLE_EQ(movements[0].amount, 4690);
    EXPECT_EQ(movements[0].note, QStringLiteral("Tiempo extra: 1.5 horas (x 1.5). Inventario nocturno"));
    EXPECT_EQ(movements[0].authorizedBy, QStringLiteral("Gerencia"));
    ASSERT_EQ(printer.printed.size(), 1u);
    // The slip has a shorter wording than the stored note: it gives the hours but leaves out the
    // factor.
    EXPECT_EQ(printer.printed[0].detail, QStringLiteral("Horas: 1.5. Inventario nocturno"));
    EXPECT_EQ(printer.printed[0].authorizer, QStringLiteral("Gerencia"));
    EXPECT_DOUBLE_EQ(printer.printed[0].amount, 4690);
}

TEST_F(AddMovementFormTest, TheAmountFieldShowsGroupedDigits) {
    AddMovementForm* form = open(MovementType::vale);
    // The letter is dropped and the digits around it close up, even when the text is set from code
    // and not typed.
    form->amountField()->setText(QStringLiteral("12a3"));
    EXPECT_EQ(form->amountField()->text(), QStringLiteral("123"));
    form->amountField()->setText(QStringLiteral("1234"));
    // The expected text comes from the formatter and not from a literal, so the check does not
    // depend on which group separator is in use.
    EXPECT_EQ(form->amountField()->text(), LocaleFormat::wholeNumber(1234));
    // Grouping makes the text longer than what was entered, so the cursor has to be moved to the
    // end or the next digit would land inside the number.
    EXPECT_EQ(form->amountField()->cursorPosition(), int(form->amountField()->text().size()));
}

TEST_F(AddMovementFormTest, TheAmountTakesTheFocusAndShowsOneColonSign) {
    // Overtime is left out because its form has no amount field to take the focus.
    for (MovementType type : {MovementType::vale, MovementType::abono, MovementType::deduccion}) {
        AddMovementForm* form = open(type);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), form->amountField());
        // Typed at once, the digits go to the amount, and Tab goes on to the note.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5000"));
        EXPECT_EQ(form->amountField()->text(), LocaleFormat::wholeNumber(5000));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), form->noteField());
        // The prefix says "₡ "; the hint has no sign of its own.
        EXPECT_FALSE(form->amountField()->placeholderText().contains(QStringLiteral("₡")));
        host->closeAll();
        settle();
    }
}

TEST_F(AddMovementFormTest, EscapeClosesAndADoubleEnterStoresOnce) {
    AddMovementForm* form = open(MovementType::vale);
    fill(form, QStringLiteral("5000"), QStringLiteral("Quincena"), QStringLiteral("Gerencia"));
    // All fields are valid at this point, so the empty table below shows that Escape discards the
    // input rather than saving it.
    QTest::keyClick(form->noteField(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(topDialog(), nullptr);
    EXPECT_EQ(stored(), 0);

    form = open(MovementType::vale);
    fill(form, QStringLiteral("5000"), QStringLiteral("Quincena"), QStringLiteral("Gerencia"));
    QTest::keyClick(form->authorizedField(), Qt::Key_Return);
    // No settle() between the two presses, so the second arrives while the first save is still
    // under way and must be ignored.
    QTest::keyClick(form->authorizedField(), Qt::Key_Return);
    settle();
    // The form is still open beneath the printing note and still marked as saving. It has to be
    // examined before finishPrinting(), which returns when no dialog is left.
    EXPECT_TRUE(form->isSaving());
    // Asked for as a plain QWidget and then recognized by its object name, since any dialog
    // content would match that type.
    auto* note = top<QWidget>();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->objectName(), QStringLiteral("movementPrinting"));
    finishPrinting();
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(printer.printed.size(), 1u);
}

TEST_F(AddMovementFormTest, WithoutAPeriodNothingIsStoredAndTheInputStays) {
    AddMovementForm* form = open(MovementType::abono);
    fill(form, QStringLiteral("5000"), QStringLiteral("Reintegro"), QStringLiteral("Gerencia"));
    // The period is closed in the database while the form is already open. checkActivePeriod()
    // then makes the provider look again, so the save meets a missing period.
    db.payrollPeriodsDao().closePeriod(period, clock.now(), std::nullopt, 0);
    context.read(currentPeriodProvider).checkActivePeriod();
    settle();
    click(in<QPushButton>(form, QStringLiteral("addMovementSave")));
    EXPECT_EQ(toastText(), QStringLiteral("Error: No hay periodo de planilla activo"));
    // The form stays up with its text and is no longer marked as saving, so the user can try again
    // without retyping.
    EXPECT_EQ(topDialog(), form);
    EXPECT_EQ(form->noteField()->text(), QStringLiteral("Reintegro"));
    EXPECT_FALSE(form->isSaving());
}

}  // namespace
