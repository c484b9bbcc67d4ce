/*
 * Checks a registry that finds controls by id and gives their rectangle in window coordinates,
 * along with an optional test of whether the control's task is done. Marking a control registers
 * it, and destroying the control removes its entry. The lookups are static, so entries are shared
 * across the program rather than held by one test.
 */
#include "presentation/widgets/tour/tour_target.h"
#include "presentation/root_fixture.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Two buttons with the same text, stacked in a column, so that position tells them apart. The
// layout makes them children of window; a test may still delete one early, because Qt then
// detaches it from its parent.
struct ShownPage {
    ShownPage() {
        window.resize(600, 400);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(30, 20, 30, 20);
        first = new QPushButton(QStringLiteral("Nuevo Producto"));
        second = new QPushButton(QStringLiteral("Nuevo Producto"));
        column->addWidget(first);
        column->addWidget(second);
        column->addStretch();
        window.show();
        RootFixture::settle();
    }
    QWidget window;
    QPushButton* first;
    QPushButton* second;
};

}  // namespace

TEST(TourTargets, TheLaterOfTwoControlsUnderOneIdWinsAndOutlivesTheEarlier) {
    ShownPage page;
    TourTarget::mark(page.first, "newProduct");
    EXPECT_EQ(TourTargets::rectOf("newProduct"), QRect(page.first->mapTo(&page.window, QPoint()), page.first->size()));
    TourTarget::mark(page.second, "newProduct");
    EXPECT_EQ(TourTargets::rectOf("newProduct")->topLeft(), page.second->mapTo(&page.window, QPoint()));
    // Destroying the earlier control must drop its own entry without taking the id away from the
    // later one.
    delete page.first;
    ASSERT_TRUE(TourTargets::rectOf("newProduct"));
    EXPECT_EQ(TourTargets::rectOf("newProduct")->topLeft(), page.second->mapTo(&page.window, QPoint()));
    delete page.second;
    EXPECT_FALSE(TourTargets::rectOf("newProduct"));
}

TEST(TourTargets, AControlThatChangesItsIdMovesItsRegistrationAtOnce) {
    ShownPage page;
    TourTarget* mark = TourTarget::mark(page.first, "closureReported_1");
    mark->setId("closureReported");
    EXPECT_FALSE(TourTargets::rectOf("closureReported_1"));
    EXPECT_TRUE(TourTargets::rectOf("closureReported"));
    // Marking the same control again is the same mark with the new id.
    EXPECT_EQ(TourTarget::mark(page.first, "closureReported_2"), mark);
    EXPECT_FALSE(TourTargets::rectOf("closureReported"));
    EXPECT_TRUE(TourTargets::rectOf("closureReported_2"));
}

TEST(TourTargets, HiddenUnlaidOrClosingControlsGiveNoRectangle) {
    EXPECT_FALSE(TourTargets::rectOf("nadie"));
    auto* loose = new QPushButton(QStringLiteral("Aceptar"));  // never shown
    TourTarget::mark(loose, "openingConfirm");
    EXPECT_FALSE(TourTargets::rectOf("openingConfirm"));
    delete loose;

    RootFixture shell;
    auto* content = new QWidget;
    content->resize(300, 200);
    auto* confirm = new QPushButton(QStringLiteral("Confirmar"), content);
    confirm->setGeometry(10, 10, 120, 40);
    TourTarget::mark(confirm, "closureFinalConfirm");
    DialogLayer* layer = shell.root->dialogs().open(content);
    RootFixture::settle();
    // Proves the button is found while the dialog is open; otherwise the final check could pass
    // without the dismissal having done anything.
    ASSERT_TRUE(TourTargets::rectOf("closureFinalConfirm"));
    EXPECT_EQ(TourTargets::rectOf("closureFinalConfirm")->size(), confirm->size());
    layer->dismiss();
    RootFixture::settle();
    EXPECT_FALSE(TourTargets::rectOf("closureFinalConfirm"));
}

TEST(TourTargets, TheDoneTestAnswersAndItsAbsenceIsFalse) {
    ShownPage page;
    // Created after the window was shown and never shown itself, so the field stays hidden: isDone
    // works without a visible control.
    auto* name = new QLineEdit(&page.window);
    // The test runs at query time on the field's current text, so two spaces still count as empty
    // and "Pan" as done. It holds a raw pointer, so the field must outlive the queries.
    TourTarget::mark(name, "productName", [name] { return !name->text().trimmed().isEmpty(); });
    TourTarget::mark(page.first, "productSave");
    EXPECT_FALSE(TourTargets::isDone("productName"));
    name->setText("  ");
    EXPECT_FALSE(TourTargets::isDone("productName"));
    name->setText("Pan");
    EXPECT_TRUE(TourTargets::isDone("productName"));
    EXPECT_FALSE(TourTargets::isDone("productSave"));
    EXPECT_FALSE(TourTargets::isDone("nadie"));
}
