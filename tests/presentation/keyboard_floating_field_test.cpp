/*
 * Puts two text fields in a form and checks when a floating copy of the focused one appears near
 * the top of the root. The fixture hands the root a keyboard inset that the tests set by hand, and
 * a setting it reads through a callback. A test first raises the inset, then focuses a field, and
 * looks at that field's panel and copy. Later changes of inset, focus or setting must take the
 * panel away again, while typed text stays in the real field.
 */
#include "root_fixture.h"

#include "presentation/widgets/keyboard/keyboard_floating_field.h"
#include "presentation/widgets/keyboard/keyboard_inset.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct KeyboardFixture : RootFixture {
    KeyboardFixture() {
        inset = new ManualKeyboardInset;
        root->setKeyboardInset(inset);
        // The callback reads the member on each call, so a test can flip enabled after
        // construction.
        root->setKeyboardFloatingFieldsEnabled([this] { return enabled; });
        form = new QWidget(page());
        auto* layout = new QVBoxLayout(form);
        first = add(QStringLiteral("Cantidad"));
        second = add(QStringLiteral("Paga con"));
        layout->addWidget(first);
        layout->addWidget(second);
        form->setGeometry(0, 400, 400, 200);
        form->show();
        settle();
    }

    KeyboardFloatingField* add(const QString& label) {
        return new KeyboardFloatingField([](QWidget* parent) { return new QLineEdit(parent); }, label, false,
                                         [this](QWidget*) { ++shownCalls; }, form);
    }

    // Focus goes to the real field; when a panel floats, it ends up on the copy instead.
    void focus(KeyboardFloatingField* field) {
        field->field()->setFocus();
        settle();
        settle();
    }

    void setInset(int value) {
        inset->set(value);
        settle();
        settle();
    }

    QWidget* form;
    ManualKeyboardInset* inset;
    bool enabled = true;
    int shownCalls = 0;
    KeyboardFloatingField* first;
    KeyboardFloatingField* second;
};

}  // namespace

TEST(KeyboardFloatingField, FloatsOnlyWithTheSettingOnAndTheKeyboardUp) {
    struct Case {
        bool enabled;
        int inset;
        bool floats;
    };
    // 120 and 121 lie on both sides of the limit: an inset of exactly 120 does not yet count as a
    // keyboard.
    for (const Case c : {Case{false, 400, false}, Case{true, 120, false}, Case{true, 121, true}}) {
        SCOPED_TRACE(testing::Message() << c.enabled << " " << c.inset);
        // A fixture for each case, so that shownCalls starts from 0 again.
        KeyboardFixture f;
        f.enabled = c.enabled;
        f.setInset(c.inset);
        f.focus(f.first);
        EXPECT_EQ(f.first->panel() != nullptr, c.floats);
        if (!c.floats) continue;
        EXPECT_EQ(QApplication::focusWidget(), f.first->floatingCopy());
        EXPECT_EQ(f.shownCalls, 1);
        EXPECT_EQ(f.first->panel()->geometry().topLeft(), QPoint(16, 16));
        // 32 is the margin of 16 on the left and on the right.
        EXPECT_EQ(f.first->panel()->width(), f.root->width() - 32);
    }
}

TEST(KeyboardFloatingField, CopyEditsTheFieldInPlaceAndHidesWithTheKeyboard) {
    KeyboardFixture f;
    f.setInset(300);
    f.focus(f.first);
    ASSERT_NE(f.first->floatingCopy(), nullptr);
    QTest::keyClicks(f.first->floatingCopy(), QStringLiteral("12,5"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(f.first->field())->text(), QStringLiteral("12,5"));
    // The copy goes, but nothing has to be carried over: the typed text had already reached the
    // real field.
    f.setInset(0);
    EXPECT_EQ(f.first->panel(), nullptr);
    EXPECT_EQ(qobject_cast<QLineEdit*>(f.first->field())->text(), QStringLiteral("12,5"));
}

TEST(KeyboardFloatingField, ListoHidesThePanelWhileTheKeyboardStaysUp) {
    KeyboardFixture f;
    f.setInset(300);
    f.focus(f.first);
    ASSERT_NE(f.first->panel(), nullptr);
    // The inset stays at 300, so only the button can be what hides the panel.
    QTest::mouseClick(f.first->panel()->findChild<QToolButton*>("keyboardFloatingDone"), Qt::LeftButton);
    KeyboardFixture::settle();
    KeyboardFixture::settle();
    EXPECT_EQ(f.first->panel(), nullptr);
}

TEST(KeyboardFloatingField, FollowsTheFocusFromOneFieldToTheOther) {
    KeyboardFixture f;
    f.setInset(300);
    f.focus(f.first);
    ASSERT_NE(f.first->panel(), nullptr);
    f.focus(f.second);
    EXPECT_EQ(f.first->panel(), nullptr);
    ASSERT_NE(f.second->panel(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), f.second->floatingCopy());
}

TEST(KeyboardFloatingField, SettingIsReadAtEachChangeAndRemovalTakesThePanel) {
    KeyboardFixture f;
    f.setInset(300);
    f.focus(f.first);
    ASSERT_NE(f.first->panel(), nullptr);
    f.enabled = false;
    f.setInset(310);  // the next metrics change reads the setting again
    EXPECT_EQ(f.first->panel(), nullptr);

    f.enabled = true;
    f.focus(f.second);
    QPointer<QWidget> panel = f.second->panel();
    ASSERT_TRUE(panel);
    // Deleting the field takes it out of the form, which will not delete it again; f.second must
    // not be used from here on.
    delete f.second;
    KeyboardFixture::settle();
    // QPointer turns null once its widget is destroyed, so this can be asked without touching a
    // deleted panel.
    EXPECT_FALSE(panel);
}
