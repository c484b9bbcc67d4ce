// The hub page and its tiles: the compact form under 760 high, the locked
// tile, a tile's action or route, the growth that turns back mid-way, the
// layouts and the cut titles.

#include "presentation/screens/settings/settings_screen.h"
#include "presentation/screens/settings/elegant_setting_card.h"
#include "presentation/shell_fixture.h"
#include "presentation/utils/tween.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QVariantAnimation>

namespace {

// Makes a tile of one of two kinds: with an action the route stays empty, without one it leads to
// the general settings. The lock message is set for a locked tile alone.
SettingItem item(const QString& title, bool locked = false, std::function<void()> action = {}) {
    SettingItem made;
    made.icon = QStringLiteral("settings");
    made.title = title;
    // The action is tested here before it is moved into the item below; after the move, the test
    // would no longer tell whether one was given.
    made.route = action ? QString() : QStringLiteral("/ajustes/generales");
    made.accent = QColor(0x7B, 0x61, 0xFF);
    made.locked = locked;
    if (locked) made.lockMessage = QStringLiteral("Sin permisos para gestionar usuarios");
    made.action = std::move(action);
    return made;
}

TEST(SettingsScreenForm, UnderSevenHundredSixtyHighThePageIsCompact) {
    ShellFixture shell;
    SettingsScreen page(settingsPagesDeps(shell.context));
    // The same page goes through all four heights. 759 and 760 pin the limit, and the return to
    // 500 and then 1000 shows that the form follows every resize in both directions, not just the
    // first one.
    for (const auto& [height, compact] : {std::pair{759, true}, {760, false}, {500, true}, {1000, false}}) {
        SCOPED_TRACE(height);
        page.resize(1000, height);
        page.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(page.compactForm(), compact);
    }
}

TEST(ElegantSettingCard, ALockedTileIgnoresTheMouseButKeepsItsTooltip) {
    ElegantSettingCard card(item(QStringLiteral("Usuarios"), true), false, false);
    card.resize(200, 200);
    QSignalSpy navigated(&card, &ElegantSettingCard::navigate);
    // A refused hover has to leave three things alone: the hovered flag, the growth animation and
    // the scale, which stays at exactly 1.
    card.onHover(true);
    EXPECT_FALSE(card.hovered());
    EXPECT_FALSE(card.controller()->isRunning());
    EXPECT_DOUBLE_EQ(card.scale(), 1.0);
    card.click();
    EXPECT_EQ(navigated.count(), 0);
    EXPECT_EQ(card.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(card.toolTip(), QStringLiteral("Sin permisos para gestionar usuarios"));

    // An unlocked tile as the contrast, so that the silence above is known to come from the lock
    // and not from a signal that never fires.
    ElegantSettingCard open(item(QStringLiteral("Caja")), false, false);
    EXPECT_EQ(open.cursor().shape(), Qt::PointingHandCursor);
    QSignalSpy goes(&open, &ElegantSettingCard::navigate);
    open.click();
    ASSERT_EQ(goes.count(), 1);
    // The first front() is the first emission and the second its first argument, the route to
    // open.
    EXPECT_EQ(goes.front().front().toString(), QStringLiteral("/ajustes/generales"));
}

// The item has an action and therefore no route. The click must run it once and emit nothing, or
// the hub would try to navigate to an empty path.
TEST(ElegantSettingCard, AnActionRunsInsteadOfGoingAnywhere) {
    int runs = 0;
    ElegantSettingCard card(item(QStringLiteral("Soporte"), false, [&runs] { ++runs; }), true, false);
    QSignalSpy navigated(&card, &ElegantSettingCard::navigate);
    card.click();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(navigated.count(), 0);
}

TEST(ElegantSettingCard, LeavingMidGrowthTurnsBackFromWhereTheScaleStands) {
    ElegantSettingCard card(item(QStringLiteral("Caja")), false, false);
    card.resize(200, 200);
    card.onHover(true);
    EXPECT_TRUE(card.hovered());
    // Places the animation at a fixed point, so the test doesn't depend on real time passing.
    card.controller()->pauseAt(90);  // half of the 180 ms
    const double halfway = card.scale();
    EXPECT_GT(halfway, 1.0);
    EXPECT_LT(halfway, ElegantSettingCard::kGrownScale);
    // Only the direction may change here. The position stays at 90 ms and the scale at its halfway
    // value; restarting from either end would make the tile jump.
    card.onHover(false);
    EXPECT_FALSE(card.hovered());
    EXPECT_FALSE(card.controller()->towardOne());
    EXPECT_EQ(card.controller()->animation()->currentTime(), 90);
    EXPECT_DOUBLE_EQ(card.scale(), halfway);
    // Time is counted from the small end in both directions, so going back from 90 to 30 ms means
    // a smaller scale.
    card.controller()->pauseAt(30);
    EXPECT_LT(card.scale(), halfway);
}

TEST(ElegantSettingCard, OnlyTheRegularLayoutHasTheUnderlineBar) {
    struct Case {
        bool compact, dense;
        ElegantSettingCard::Layout layout;
        bool underline;
    };
    // The last row settles the precedence: dense wins even when compact is not set.
    const Case cases[] = {
        {false, false, ElegantSettingCard::Layout::regular, true},
        {true, false, ElegantSettingCard::Layout::compact, false},
        {true, true, ElegantSettingCard::Layout::dense, false},
        {false, true, ElegantSettingCard::Layout::dense, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.compact << c.dense);
        ElegantSettingCard card(item(QStringLiteral("Caja")), c.compact, c.dense);
        EXPECT_EQ(card.layoutKind(), c.layout);
        EXPECT_EQ(card.showsUnderline(), c.underline);
    }
}

TEST(ElegantSettingCard, ATitleBeyondTwoLinesEndsWithAnEllipsisInEveryLayout) {
    const QString longTitle = QStringLiteral("Configuración avanzada de impresoras, cajones y pantallas del cliente");
    // These three pairs reach the three layouts. Dense without compact is left out because it
    // gives the dense layout again.
    for (const auto& [compact, dense] : {std::pair{false, false}, {true, false}, {true, true}}) {
        SCOPED_TRACE(testing::Message() << compact << dense);
        ElegantSettingCard card(item(longTitle), compact, dense);
        card.resize(150, dense ? 70 : 150);
        const QStringList lines = card.titleLines();
        // Asserted before back() is called, which needs a list that isn't empty.
        ASSERT_EQ(lines.size(), 2);
        EXPECT_TRUE(lines.back().endsWith(QChar(0x2026))) << lines.back().toStdString();
        // A title that fits stays on one line, unpadded and without an ellipsis, so two lines are
        // a limit and not a fixed height.
        ElegantSettingCard shortOne(item(QStringLiteral("Caja")), compact, dense);
        shortOne.resize(150, dense ? 70 : 150);
        EXPECT_EQ(shortOne.titleLines(), QStringList{QStringLiteral("Caja")});
    }
    // A column taller than the tile shrinks, and never grows.
    ElegantSettingCard squeezed(item(QStringLiteral("Caja")), false, false);
    // The width stays at 200 in both sizes, so the height alone decides the fit.
    squeezed.resize(200, 100);
    EXPECT_LT(squeezed.columnFit(), 1.0);
    squeezed.resize(200, 400);
    EXPECT_DOUBLE_EQ(squeezed.columnFit(), 1.0);
}

}  // namespace
