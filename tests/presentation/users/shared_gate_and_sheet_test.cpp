/*
 * Exercises the sliding side sheet and the permission gate on their own, with real widgets and
 * simulated clicks but no database. The sheet tests open it over a window, let the event loop
 * settle, then read its geometry or the answer it delivers. The gate test keeps one button and
 * swaps the session under it, so that a change in the outcome can come only from the new session.
 * Calls to settle() separate an action from its checks, because layout, resizing and the delivery
 * of an answer may need the event loop.
 */
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/widgets/common/permission_gate.h"
#include "presentation/widgets/common/side_sheet.h"
#include "support/screen_driver.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

using test_support::settle;

// A shown top-level window, 700 high, with the dialog host and toast that the sheets and gates
// report to. The struct itself deletes only the widget; host and toast are plain pointers that
// must not be used after it is gone.
struct Window {
    explicit Window(int width) {
        widget = std::make_unique<QWidget>();
        widget->resize(width, 700);
        host = new DialogHost(nullptr, widget.get());
        toast = new Toast(widget.get());
        widget->show();
        settle();
    }
    std::unique_ptr<QWidget> widget;
    DialogHost* host;
    Toast* toast;
};

// Builds a session for one fixed non-administrator user, so two sessions made here differ in
// nothing but their permission keys.
AuthState sessionWith(QStringList keys) {
    AuthState state;
    UserModel user;
    user.id = 7;
    user.username = QStringLiteral("cajera");
    state.user = user;
    state.permissions = std::move(keys);
    return state;
}

}  // namespace

TEST(SideSheet, TakesItsWidthRuleAtEveryWindowSize) {
    struct Case {
        const char* name;
        SideSheetOptions options;
        int window;
        int width;
    };
    SideSheetOptions productForm;
    // Above a window width of 550 the sheet is 480 wide; at 550 and below it takes 0.9 of the
    // window. The cases sit on both sides of that limit: 551 gives 480, while 550 gives 550 * 0.9
    // = 495, wider than the fixed width, and 400 gives 360.
    productForm.width = SideSheetOptions::responsive(480, 550, 0.9);
    productForm.barrierOpacity = 0.5;
    productForm.slide = std::chrono::milliseconds(350);
    const Case cases[] = {
        {"product form, 551 wide", productForm, 551, 480},
        {"product form, 550 wide", productForm, 550, 495},
        {"product form, narrow", productForm, 400, 360},
        {"editor default", SideSheetOptions{}, 551, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window w(c.window);
        auto* content = new QLabel(QStringLiteral("Formulario"));
        DialogLayer* layer = SideSheet::open(w.widget.get(), content, c.options);
        ASSERT_NE(layer, nullptr);
        settle();
        auto* sheet = qobject_cast<SideSheet*>(layer->content());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->width(), c.width);
        EXPECT_EQ(sheet->height(), 700);
        EXPECT_EQ(sheet->geometry().right(), c.window - 1);  // against the right edge
        // The opacity is a fraction and alpha runs from 0 to 255: for 0.5 the product is 127.5,
        // which qRound takes up to 128.
        EXPECT_EQ(layer->options().barrierColor.alpha(), qRound(255 * c.options.barrierOpacity));
    }
}

TEST(SideSheet, FollowsTheWindowWhenItIsResized) {
    Window w(800);
    SideSheetOptions options;
    options.width = SideSheetOptions::responsive(480, 550, 0.9);
    DialogLayer* layer = SideSheet::open(w.widget.get(), new QLabel(QStringLiteral("x")), options);
    settle();
    // Crosses the 550 limit while the sheet is open, so the width rule has to be applied again:
    // 500 * 0.9 = 450, with the last pixel column at 499.
    w.widget->resize(500, 700);
    settle();
    EXPECT_EQ(layer->content()->width(), 450);
    EXPECT_EQ(layer->content()->geometry().right(), 499);
}

TEST(SideSheet, TheBarrierDismissesItWithNoAnswerAndTheContentCanAnswer) {
    for (const bool byBarrier : {true, false}) {
        SCOPED_TRACE(byBarrier ? "barrier" : "content");
        Window w(900);
        auto* content = new QPushButton(QStringLiteral("Guardar"));
        QObject::connect(content, &QPushButton::clicked, content, [content] { SideSheet::close(content, 42); });
        // A dismissal answers with an invalid QVariant, which is also what answer starts with. The
        // flag tells that case from no answer having arrived.
        bool done = false;
        QVariant answer;
        QCoro::connect(SideSheet::present(w.widget.get(), content), w.widget.get(), [&](const QVariant& result) {
            done = true;
            answer = result;
        });
        settle();
        ASSERT_EQ(w.host->count(), 1);
        if (byBarrier)
            QTest::mouseClick(w.host->top(), Qt::LeftButton, {}, QPoint(20, 300));
        else
            QTest::mouseClick(content, Qt::LeftButton);
        settle();
        EXPECT_TRUE(done);
        EXPECT_EQ(answer, byBarrier ? QVariant() : QVariant(42));
        EXPECT_EQ(w.host->count(), 0);
    }
}

TEST(PermissionGate, RunsTheActionOnlyWithTheKeyAndFollowsTheSession) {
    Window w(900);
    StateHolder<AuthState> session(sessionWith({QStringLiteral("productos.crear")}));
    auto* button = new QPushButton(QStringLiteral("Agregar"), w.widget.get());
    button->show();
    int ran = 0;
    auto* gate = new PermissionGate(
        button, session, QStringLiteral("productos.crear"), [&] { ++ran; }, PermissionGate::Look::padlock,
        QStringLiteral("Sin permiso"));
    EXPECT_TRUE(gate->allowed());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(w.toast->isVisible());

    // Another login, without the key: same control, now locked.
    session.set(sessionWith({QStringLiteral("ventas.crear")}));
    EXPECT_FALSE(gate->allowed());
    EXPECT_TRUE(button->isVisible());
    // The locked button must stay enabled: a disabled one would swallow the click, and the user
    // would never see the toast that explains the refusal.
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(button->property("permissionLocked").toBool());
    EXPECT_EQ(button->toolTip(), QStringLiteral("Sin permiso"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(w.toast->isVisible());
    EXPECT_EQ(w.toast->text(), QStringLiteral("Acceso denegado: No tienes permiso."));
    EXPECT_EQ(w.toast->property("kind").toString(), QStringLiteral("error"));

    // Logged out nobody may; the administrator may everything.
    session.set(AuthState{});
    EXPECT_FALSE(gate->allowed());
    // No keys and still the ordinary user's id; the name alone makes this session the
    // administrator's.
    AuthState admin = sessionWith({});
    admin.user->username = QStringLiteral("admin");
    session.set(admin);
    EXPECT_TRUE(gate->allowed());
    EXPECT_FALSE(button->property("permissionLocked").toBool());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(ran, 2);
}
