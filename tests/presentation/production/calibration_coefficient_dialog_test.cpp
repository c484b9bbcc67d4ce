/*
 * Drives the dialog that edits one product's coefficient through its widgets and checks what it
 * hands back when it closes. open() starts the dialog in a coroutine that writes the result into a
 * CoefficientOpened, so a test acts on the widgets first and then reads `finished` and `answer`.
 * Saving gives an answer, cancelling gives none, and refused input leaves the dialog open. The
 * helpers find widgets by object name in the dialog on top, so a test that opens several closes
 * one before opening the next.
 */
#include "presentation/screens/production/calibration/calibration_coefficient_dialog.h"
#include "presentation/users/users_screens_fixture.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// `finished` tells a dialog still open from one closed without an answer; `answer` is empty in
// both cases. `running` holds the coroutine that fills the other two.
struct CoefficientOpened {
    std::optional<ProductionCoefficient> answer;
    bool finished = false;
    QCoro::Task<void> running;
};

class CoefficientDialogTest : public UsersScreensTest {
protected:
    // The window must be on screen: isVisible() and hasFocus(), which the tests check, are false
    // for widgets of a window that is not shown.
    CoefficientDialogTest() {
        window->show();
        host->raise();
        settle();
    }
    // Every field set here is one that some test expects to find in the dialog or to get back
    // after a save, such as the notes and the status, which no test edits.
    static ProductionCoefficient existing() {
        ProductionCoefficient coefficient;
        coefficient.productId = 12;
        coefficient.coefficientKg = 0.6;
        coefficient.unit = QStringLiteral("lata");
        coefficient.status = ProductionCoefficientStatus::needsReview;
        coefficient.notes = QStringLiteral("Seguir validando");
        coefficient.subProducts = {QStringLiteral("Frutas")};
        return coefficient;
    }
    std::shared_ptr<CoefficientOpened> open(const ProductionCoefficient& coefficient = existing(), bool isNew = false) {
        auto opened = std::make_shared<CoefficientOpened>();
        kept.push_back(opened);
        // The lambda captures nothing on purpose. Its closure is a temporary that is gone after
        // this statement, while the parameters live in the coroutine until the dialog closes.
        // `into` is a plain pointer, valid because `kept` shares ownership of the object.
        opened->running = [](CoefficientOpened* into,
                             QCoro::Task<std::optional<ProductionCoefficient>> shown) -> QCoro::Task<void> {
            into->answer = co_await std::move(shown);
            into->finished = true;
        }(opened.get(), showCalibrationCoefficientDialog(window.get(), coefficient, QStringLiteral("Bonete"), isNew));
        settle();
        return opened;
    }
    QLineEdit* kilograms() { return inDialog<QLineEdit>("calibrationCoefficientField"); }
    QLineEdit* subProduct() { return inDialog<QLineEdit>("calibrationSubProductField"); }
    void press(const char* name) { click(inDialog<QWidget>(name)); }
    // Submits with Enter from the field itself; tests of the add button set the text and press
    // calibrationSubProductAdd instead.
    void typeSubProduct(const QString& text) {
        subProduct()->setFocus();
        subProduct()->setText(text);
        QTest::keyClick(subProduct(), Qt::Key_Return);
        settle();
    }
    QStringList chips() {
        QStringList names;
        // isHidden() looks at the label's own state and not at its ancestors, so a chip counts
        // even if something around it is not visible.
        for (auto* label : topDialog()->findChildren<QLabel*>(QStringLiteral("calibrationSubProductChipText")))
            if (!label->isHidden()) names << label->text();
        return names;
    }
    // Kept until the dialogs left open are answered after the test.
    std::vector<std::shared_ptr<void>> kept;
};

TEST_F(CoefficientDialogTest, OpensWithTheCoefficientAsItIs) {
    auto opened = open();
    EXPECT_EQ(kilograms()->text(), QStringLiteral("0.6"));
    EXPECT_EQ(inDialog<QLabel>("calibrationCoefficientSubtitle")->text(), QStringLiteral("Editar coeficiente"));
    EXPECT_EQ(chips(), QStringList{QStringLiteral("Frutas")});
    EXPECT_EQ(inDialog<QLabel>("calibrationQtyInlineExample")->text(), QStringLiteral("En el ticket: \"Frutas (5)\""));
    // The switch starts on, with the quantity in brackets, so one click turns it off and the
    // example changes to the dotted form.
    click(inDialog<QCheckBox>("calibrationQtyInline"));
    EXPECT_EQ(inDialog<QLabel>("calibrationQtyInlineExample")->text(),
              QStringLiteral("En el ticket: \"Frutas ........ 5\""));
    press("calibrationCoefficientCancel");

    // A whole number keeps one decimal, so 1.0 shows as "1.0" and not "1".
    ProductionCoefficient whole = existing();
    whole.coefficientKg = 1.0;
    auto again = open(whole);
    EXPECT_EQ(kilograms()->text(), QStringLiteral("1.0"));
    whole.coefficientKg.reset();
    press("calibrationCoefficientClose");
    auto pending = open(whole);
    // A coefficient without a value shows as an empty field, which keeps it distinct from a stored
    // 0.
    EXPECT_EQ(kilograms()->text(), QString());
}

// A comma works as the decimal sign and outer spaces are dropped, so "0,25" gives 0.25 and " 1.5 "
// gives 1.5. Blank text saves as no value, while "0" saves as 0.0. Negative numbers and text that
// is not a number are refused.
TEST_F(CoefficientDialogTest, SavingReadsTheKilogramsOrStaysOpen) {
    const struct {
        const char* typed;
        bool saves;
        std::optional<double> kg;
    } cases[] = {{"0,25", true, 0.25},        {" 1.5 ", true, 1.5}, {"", true, std::nullopt},
                 {"   ", true, std::nullopt}, {"0", true, 0.0},     {"-1", false, {}},
                 {"abc", false, {}},          {"1.2.3", false, {}}, {"-0", true, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto opened = open();
        kilograms()->setText(QString::fromUtf8(c.typed));
        // existing() has the unit "lata", so the "unidad" expected below can only come from this
        // click.
        click(inDialog<QWidget>("calibrationUnitUnidad"));
        click(inDialog<QCheckBox>("calibrationAllowFraction"));
        press("calibrationCoefficientSave");
        EXPECT_EQ(opened->finished, c.saves);
        if (!c.saves) {
            EXPECT_EQ(kilograms()->text(), QString::fromUtf8(c.typed)) << "the input stays";
            // The refused dialog is still open; cancelling it leaves the next case with only its
            // own dialog to search.
            press("calibrationCoefficientCancel");
            ASSERT_TRUE(opened->finished);
            EXPECT_FALSE(opened->answer);
            continue;
        }
        ASSERT_TRUE(opened->answer);
        const ProductionCoefficient& saved = *opened->answer;
        EXPECT_EQ(saved.coefficientKg, c.kg);
        if (saved.coefficientKg) {
            // -0.0 equals 0.0 in the comparison above, so the "-0" case needs the sign bit checked
            // by itself.
            EXPECT_FALSE(std::signbit(*saved.coefficientKg));
        }
        EXPECT_EQ(saved.unit, QStringLiteral("unidad"));
        EXPECT_TRUE(saved.allowFraction);
        EXPECT_EQ(saved.subProducts, QStringList{QStringLiteral("Frutas")});
        EXPECT_EQ(saved.productId, 12);
        EXPECT_EQ(saved.notes, QStringLiteral("Seguir validando"));
        EXPECT_EQ(saved.status, ProductionCoefficientStatus::needsReview) << "an existing status is kept";
    }
}

// The same coefficient as in the other tests, with needsReview as its status; only the isNew flag
// differs, and it changes both the subtitle and the status that comes back.
TEST_F(CoefficientDialogTest, ANewProductComesBackInitial) {
    auto opened = open(existing(), true);
    EXPECT_EQ(inDialog<QLabel>("calibrationCoefficientSubtitle")->text(),
              QStringLiteral("Nuevo producto en esta masa"));
    kilograms()->setText(QStringLiteral("0.4"));
    press("calibrationCoefficientSave");
    ASSERT_TRUE(opened->answer);
    EXPECT_EQ(opened->answer->status, ProductionCoefficientStatus::initial);
}

// All steps run in one dialog, so each list builds on the one before. Names are compared without
// regard to case: "FRUTAS" matches "Frutas", the list stays as it was and the text stays in the
// field. A new name is trimmed, gets a capital first letter and goes to the front.
TEST_F(CoefficientDialogTest, SubProductsGoToTheFrontOnceEach) {
    auto opened = open();
    const struct {
        const char* typed;
        QStringList listed;
        const char* left;  // what stays in the field
    } steps[] = {{"frutas", {"Frutas"}, "frutas"},
                 {" dulce de leche ", {"Dulce de leche", "Frutas"}, ""},
                 {"FRUTAS", {"Dulce de leche", "Frutas"}, "FRUTAS"},
                 {"pollo", {"Pollo", "Dulce de leche", "Frutas"}, ""}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.typed);
        subProduct()->setText(QString::fromUtf8(s.typed));
        press("calibrationSubProductAdd");
        EXPECT_EQ(chips(), s.listed);
        EXPECT_EQ(subProduct()->text(), QString::fromUtf8(s.left));
    }
    // Adding, whether accepted or refused, does not close the dialog.
    EXPECT_FALSE(opened->finished);

    // Removing every chip hides the inline switch; its value stays.
    click(inDialog<QCheckBox>("calibrationQtyInline"));
    while (auto* remove = inDialog<QWidget>("calibrationSubProductRemove")) click(remove);
    EXPECT_TRUE(chips().isEmpty());
    EXPECT_FALSE(inDialog<QCheckBox>("calibrationQtyInline")->isVisible());
    press("calibrationCoefficientSave");
    ASSERT_TRUE(opened->answer);
    EXPECT_TRUE(opened->answer->subProducts.isEmpty());
    // The click made while there were still chips turned the switch off, and the save carries that
    // value although the switch is hidden by then.
    EXPECT_FALSE(opened->answer->subProductQtyInline);
}

// Enter depends on the field's content: with text it adds a chip, clears the field and keeps the
// focus there; with the field empty it saves the dialog.
TEST_F(CoefficientDialogTest, EnterTwiceAddsThenSaves) {
    ProductionCoefficient bare = existing();
    bare.subProducts.clear();
    auto opened = open(bare);
    EXPECT_FALSE(inDialog<QCheckBox>("calibrationQtyInline")->isVisible());
    typeSubProduct(QStringLiteral("carne"));
    EXPECT_EQ(chips(), QStringList{QStringLiteral("Carne")});
    EXPECT_TRUE(subProduct()->text().isEmpty());
    EXPECT_TRUE(subProduct()->hasFocus());
    EXPECT_FALSE(opened->finished);
    QTest::keyClick(subProduct(), Qt::Key_Return);
    settle();
    ASSERT_TRUE(opened->finished);
    ASSERT_TRUE(opened->answer);
    EXPECT_EQ(opened->answer->subProducts, QStringList{QStringLiteral("Carne")});
    EXPECT_EQ(opened->answer->coefficientKg, 0.6);
}

// The kilograms are edited before each way out, so an empty answer shows that the edit is dropped
// and that no second dialog asks about it.
TEST_F(CoefficientDialogTest, CancelCloseAndOutsideReturnNothing) {
    const struct {
        const char* what;
        std::function<void()> close;
    } ways[] = {
        {"Cancelar", [this] { press("calibrationCoefficientCancel"); }},
        {"close button", [this] { press("calibrationCoefficientClose"); }},
        {"outside",
         [this] {
             // A point near the top left corner of the host's top layer, which lies beside the
             // dialog's box and not on it.
             QTest::mouseClick(host->top(), Qt::LeftButton, {}, QPoint(5, 5));
             settle();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        auto opened = open();
        kilograms()->setText(QStringLiteral("0.9"));
        way.close();
        EXPECT_TRUE(opened->finished);
        EXPECT_FALSE(opened->answer);
        EXPECT_EQ(host->count(), 0);
    }
}

}  // namespace
