// The administrator's password dialog is a card of its own: the dimmed page
// does not show through behind its text and field.

#include "core/design/app_theme.h"
#include "core/design/theme_controller.h"
#include "core/manual_timers.h"
#include "core/random.h"
#include "infrastructure/domain/repositories/auth/auth_repository.h"
#include "presentation/screens/widgets/security/admin_unlock_dialog.h"
#include "support/fakes/fake_user_accounts.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QLineEdit>

TEST(AdminUnlockCard, TheDialogPaintsItsOwnBackground) {
    FakeUserAccounts accounts;
    ManualClock clock{QDateTime(QDate(2026, 3, 2), QTime(9, 0))};
    ManualTimers timers{&clock};
    AuthRepository repository(accounts, timers, Random::system());
    AdminUnlockTexts texts;
    texts.title = QStringLiteral("Sesión de administrador");
    AdminUnlockDialog dialog(repository, texts);
    dialog.adjustSize();
    const QImage picture = dialog.grab().toImage();
    const QColor card = ThemeController::inForce().dialog.background;
    // Inside the rounded corners: beside the field and under the buttons.
    const QLineEdit* field = dialog.findChild<QLineEdit*>(QStringLiteral("adminUnlockPassword"));
    ASSERT_NE(field, nullptr);
    const qreal ratio = picture.devicePixelRatio();
    for (const QPoint at :
         {QPoint(12, field->geometry().center().y()), QPoint(dialog.width() / 2, dialog.height() - 8)}) {
        const QColor seen = picture.pixelColor(at * ratio);
        EXPECT_EQ(seen.alpha(), 255) << at.x() << "," << at.y();
        EXPECT_EQ(seen.rgb(), card.rgb()) << at.x() << "," << at.y();
    }
}
