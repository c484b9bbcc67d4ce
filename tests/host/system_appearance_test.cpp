// The application sees the desktop's light-or-dark choice, and its changes,
// through the service the host registers.

#include "desktop_choice.h"
#include "system_appearance_service.h"

#include <gtest/gtest.h>

#include <QTest>

TEST(SystemAppearance, AnswersTheDesktopChoiceAndCallsBackOnChangesWhileSubscribed) {
    writeChoice("1");
    SystemAppearanceService appearance(std::make_shared<GtkThemeSource>());
    EXPECT_TRUE(appearance.isDark());

    QList<bool> seen;
    platform::Subscription kept = appearance.subscribe([&] { seen << appearance.isDark(); });
    writeChoice("0");
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.contains(false); }, 15000));
    EXPECT_FALSE(appearance.isDark());

    kept.reset();
    const qsizetype before = seen.size();
    writeChoice("1");
    QTest::qWait(300);
    EXPECT_EQ(seen.size(), before);

    writeChoice("quizas");  // not understood: light
    EXPECT_FALSE(appearance.isDark());
}
