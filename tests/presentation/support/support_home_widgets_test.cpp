/*
 * Exercises the support session banner and the round support button on a real home page inside the
 * shell, with time moved by hand. A test calls home() first, which starts a support session, opens
 * the page and finds both widgets; after that it advances the timers, jumps animations to chosen
 * moments or sends mouse events. Results are read from the widgets, the auth state and the chat
 * controller. The last test looks at the whole dashboard and checks that no button lies under
 * another widget.
 */
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/providers/support/support_chat_providers.h"
#include "presentation/screens/auth/login_dialog.h"
#include "presentation/screens/home/home_screen.h"
#include "presentation/screens/support/support_fab.h"
#include "presentation/screens/support/support_session_banner.h"
#include "presentation/screens/widgets/home/ventas_table.h"
#include "support/painted_frames.h"
#include "support/qstring_printer.h"
#include "support_session_fixture.h"

#include <QAbstractButton>
#include <QEnterEvent>
#include <QScrollBar>
#include <QTableView>

using namespace std::chrono_literals;

namespace {

TEST(SupportSessionBannerMinutes, WholeMinutesLeftPlusOneAtMostAThousand) {
    const QDateTime now(QDate(2026, 12, 16), QTime(9, 0));
    struct Case {
        qint64 secondsLeft;
        int shown;
    };
    // The cases round up to whole minutes and keep the result between 1 and 1000: 61 s gives 2,
    // exactly 60 s gives 1, and an expired session still gives 1. The last case, 2^40 seconds, is
    // about 18 billion minutes, too many for a 32-bit int, so the limit must apply before
    // narrowing.
    for (const Case c : {Case{3600, 60}, Case{3599, 60}, Case{61, 2}, Case{60, 1}, Case{1, 1}, Case{0, 1}, Case{-30, 1},
                         Case{999 * 60 + 1, 1000}, Case{5000 * 60, 1000}, Case{qint64(1) << 40, 1000}})
        EXPECT_EQ(SupportSessionBanner::minutesLeft(now, now.addSecs(c.secondsLeft)), c.shown) << c.secondsLeft;
}

// Adds the home page to the support session fixture. The banner and button pointers are null until
// home() has run, and the page owns both widgets.
class SupportHomeWidgetsTest : public SupportSessionFixture {
protected:
    void home(std::chrono::minutes session) {
        shell.accounts.add("admin", "clave123");
        // The session starts before the shell opens the home page, so the banner is there from the
        // page's first display.
        ASSERT_TRUE(shell.auth().startSupportSession(session));
        shell.start("/inicio");
        auto* page = shell.find<HomeScreen>("HomeScreen");
        ASSERT_TRUE(page);
        // Only direct children of the page are searched; a banner or button nested deeper would
        // leave the pointer null and stop the test below.
        banner = page->findChild<SupportSessionBanner*>(QString(), Qt::FindDirectChildrenOnly);
        fab = page->findChild<SupportFab*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_TRUE(banner && fab);
    }
    void jump(std::chrono::milliseconds span) {
        shell.timers.advance(span);
        shell.settle();
    }
    // A hidden banner reads as an empty string, so one value tells both whether it shows and what
    // it says.
    QString shown() const { return banner->isVisible() ? banner->text() : QString(); }
    // Slows the bob down so that only the test moves it on.
    QVariantAnimation* holdBob() {
        auto* animation = fab->findChild<QVariantAnimation*>("supportFabFloat");
        // One hour per half: the animation cannot finish by itself during a test, and endPhase()
        // decides when it does.
        animation->setDuration(3'600'000);
        return animation;
    }
    // Ends the running half of a bob at once.
    void endPhase() {
        auto* animation = fab->findChild<QVariantAnimation*>("supportFabFloat");
        // A forward run ends at its full duration and a backward one at 0. Setting the time to
        // that end makes Qt finish the run, and settling lets whatever follows it start.
        animation->setCurrentTime(animation->direction() == QAbstractAnimation::Forward ? animation->duration() : 0);
        shell.settle();
    }
    void hover() {
        // The enter event is sent directly to the button, so the real mouse pointer plays no part.
        QEnterEvent enter(QPointF(30, 30), QPointF(30, 30), QPointF(30, 30));
        QCoreApplication::sendEvent(fab, &enter);
    }

    SupportSessionBanner* banner = nullptr;
    SupportFab* fab = nullptr;
};

TEST_F(SupportHomeWidgetsTest, TheBannerCountsDownAndGoesWhenTheSessionExpires) {
    home(60min);
    EXPECT_EQ(shown(), "Sesión de soporte de Tolvano activa · 60 min");
    EXPECT_EQ(banner->y(), 10);
    // One pixel of tolerance covers the integer halving of odd widths.
    EXPECT_NEAR(banner->geometry().center().x(), banner->parentWidget()->width() / 2, 1);
    // 59 min 30 s of the 60 have passed; the 30 s left are rounded up to 1 min. The next jump
    // stops one second before the end, where the banner must still show.
    jump(std::chrono::minutes(59) + 30s);
    EXPECT_EQ(shown(), "Sesión de soporte de Tolvano activa · 1 min");
    jump(29s);
    EXPECT_FALSE(shown().isEmpty());
    jump(1s);  // the session's own timer, not the banner's next tick
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_FALSE(shell.auth().state().user);
    jump(300ms);
    EXPECT_TRUE(LoginDialog::isShowing());
}

TEST_F(SupportHomeWidgetsTest, ALongSessionShowsAThousandMinutesAndFinalizarLogsOut) {
    // 100000 minutes are far over the limit, so the text stops at 1000 while the session keeps its
    // real length.
    home(std::chrono::minutes(100000));
    EXPECT_EQ(shown(), "Sesión de soporte de Tolvano activa · 1000 min");
    QTest::mouseClick(banner->findChild<QPushButton*>("supportSessionEnd"), Qt::LeftButton);
    shell.settle();
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_FALSE(shell.auth().state().user);
    // Ending the session must clear its end time as well as the user; the login dialog follows a
    // moment later, as it does on expiry.
    EXPECT_FALSE(shell.auth().state().supportSessionUntil);
    jump(300ms);
    EXPECT_TRUE(LoginDialog::isShowing());
}

TEST_F(SupportHomeWidgetsTest, TheButtonStandsInTheCornerAndStepsAsideWhileTheChatShows) {
    home(60min);
    const QWidget* page = fab->parentWidget();
    // The circle is given in the button's own coordinates and moved into the page's here. The
    // clicks below subtract the position again, since mouseClick expects widget coordinates.
    const QRect circle = fab->circle().translated(fab->pos());
    EXPECT_EQ(page->width() - circle.right() - 1, 56);
    EXPECT_EQ(page->height() - circle.bottom() - 1, 65);
    EXPECT_EQ(fab->toolTip(), "Soporte Tolvano");

    SupportChatController& chat = shell.context.read(supportChatProvider);
    int opens = 0;
    ChatWindowMode last = chat.state().mode;
    QObject::connect(&chat, &NotifierBase::changed, [&] {
        // The notifier may report changes that leave the mode alone, so only a step from another
        // mode into open is counted.
        if (chat.state().mode == ChatWindowMode::open && last != ChatWindowMode::open) ++opens;
        last = chat.state().mode;
    });
    QTest::mouseClick(fab, Qt::LeftButton, {}, circle.center() - fab->pos());
    EXPECT_EQ(opens, 1);
    // Input is refused as soon as the chat opens, before the fade has run. By 120 ms the button is
    // gone, and a click where it stood must not count as another opening.
    EXPECT_FALSE(fab->acceptsInput());
    auto* presence = fab->findChild<QVariantAnimation*>("supportFabPresence");
    ASSERT_TRUE(presence);
    presence->setCurrentTime(120);
    EXPECT_DOUBLE_EQ(fab->opacity(), 0.0);
    EXPECT_DOUBLE_EQ(fab->scale(), 0.6);
    QTest::mouseClick(fab, Qt::LeftButton, {}, circle.center() - fab->pos());
    EXPECT_EQ(opens, 1);

    chat.close();  // no conversation: hidden again
    // The way back is longer than the way out: at 200 ms the scale is past 1, and at 320 ms it has
    // come to rest at exactly 1.
    presence->setCurrentTime(200);
    EXPECT_GT(fab->scale(), 1.0);  // a slight overshoot on the way back
    presence->setCurrentTime(320);
    EXPECT_DOUBLE_EQ(fab->scale(), 1.0);
    EXPECT_DOUBLE_EQ(fab->opacity(), 1.0);
    QTest::mouseClick(fab, Qt::LeftButton, {}, circle.center() - fab->pos());
    EXPECT_EQ(opens, 2);
}

TEST_F(SupportHomeWidgetsTest, AHoverDuringABobQueuesNothing) {
    home(60min);
    holdBob();
    ASSERT_TRUE(fab->isBobbing());  // twice on creation
    // Two bobs are four halves, out and back twice. A hover comes in each half; had one been
    // queued, the button would still be moving after the fourth.
    for (int half = 0; half < 4; ++half) {
        hover();
        EXPECT_TRUE(fab->isBobbing()) << half;
        endPhase();
    }
    EXPECT_FALSE(fab->isBobbing());
    hover();  // once when idle
    EXPECT_TRUE(fab->isBobbing());
    endPhase();
    endPhase();
    EXPECT_FALSE(fab->isBobbing());
}

TEST_F(SupportHomeWidgetsTest, ComingBackHomeShowsTheButtonAtRestInOnePaint) {
    home(60min);
    ASSERT_TRUE(fab->isBobbing());  // the run's first home page greets
    // Leaving and returning builds a new home page with a new button, so both are looked up again
    // and the old pointer is only compared.
    for (const char* route : {"/productos", "/inicio"}) {
        shell.root->router().go(QString::fromLatin1(route));
        shell.settle();
    }
    auto* page = shell.find<HomeScreen>("HomeScreen");
    ASSERT_TRUE(page);
    auto* again = page->findChild<SupportFab*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(again && again != fab);
    EXPECT_FALSE(again->isBobbing());
    // The window's updates that repaint the page while nothing changes.
    PaintedFrames painted(shell.root.get(), page);
    shell.advance(300ms);
    // Even a small leftover animation would repaint on frame after frame; 300 ms with at most one
    // paint shows that the button really rests.
    EXPECT_LE(painted.frames(), 1);
}

}  // namespace

namespace {
// Describes a widget for a failure message. Null is allowed because childAt returns it where no
// child lies.
std::string nameOf(const QWidget* widget) {
    return widget ? widget->metaObject()->className() + std::string(" ") + widget->objectName().toStdString()
                  : std::string("nothing");
}
}  // namespace

TEST_F(SupportHomeWidgetsTest, EveryButtonOfTheDashboardIsWhatTheMouseFindsAtItsCentre) {
    // Enough sales for the list to scroll, its last rows down at the button.
    shell.context.read(fiscalClosureProvider).openClosure(0.0);
    // The sales go in before home() builds the page, so the table has its rows when it first
    // appears.
    for (int i = 0; i < 14; ++i) {
        InvoiceModel sale;
        sale.customerId = 1;
        sale.date = shell.clock.now();
        sale.total = sale.subtotal = 1000.0;
        shell.context.read(invoiceProvider).addInvoice(sale, {}, 1);
    }
    home(60min);
    auto* page = shell.find<HomeScreen>("HomeScreen");
    auto* table = page->findChild<VentasTable*>();
    ASSERT_TRUE(table);
    QWidget* rows = table->view()->viewport();
    for (const QSize size : {QSize(1366, 768), QSize(1024, 700)}) {
        SCOPED_TRACE(size.width());
        shell.root->resize(size);
        shell.settle();
        ASSERT_TRUE(fab->isVisible());
        for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
            if (!button->isVisibleTo(shell.root.get()) || !button->isEnabled()) continue;
            const QPoint centre = button->mapTo(shell.root.get(), button->rect().center());
            QWidget* found = shell.root->childAt(centre);
            // childAt gives the deepest widget at the point, which may be a child of the button,
            // so a descendant counts as a hit.
            EXPECT_TRUE(found == button || button->isAncestorOf(found))
                << button->objectName().toStdString() << " is under " << nameOf(found);
        }
        // The rows' own buttons, the list at its top and scrolled to its end.
        ASSERT_EQ(table->shownState(), "table");
        for (const bool atEnd : {false, true}) {
            atEnd ? table->view()->scrollToBottom() : table->view()->scrollToTop();
            QScrollBar* sideways = table->view()->horizontalScrollBar();
            sideways->setValue(sideways->maximum());  // a narrow window: the buttons' column in sight
            shell.settle();
            int seen = 0;
            for (int row = 0; row < table->model()->rowCount(); ++row) {
                // The rows' view and void buttons are only drawn on the table's viewport, not
                // widgets of their own. The widget expected at their centre is therefore the
                // viewport; anything else found there would take the click.
                for (const QRect& drawn : {table->viewRect(row), table->voidRect(row)}) {
                    // Rows scrolled wholly or partly out of sight are skipped, since their centre
                    // may lie outside the list.
                    if (!rows->rect().contains(drawn)) continue;
                    ++seen;
                    QWidget* found = shell.root->childAt(rows->mapTo(shell.root.get(), drawn.center()));
                    EXPECT_EQ(found, rows)
                        << "row " << row << (atEnd ? " at the end" : "") << " is under " << nameOf(found);
                }
            }
            // Without this count the loop would pass even if every row had been skipped.
            EXPECT_GT(seen, 0);
        }
    }
}
