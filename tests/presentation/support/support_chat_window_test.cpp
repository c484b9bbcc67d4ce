/*
 * Drives the support chat window from the outside: chats are put into the in-memory store, the
 * controller is told to open, minimize or change view, and buttons are clicked, then the tests
 * read back both the controller's state and the widgets. Store data flows into the state, and the
 * state decides which widget shows. Some of those updates land only when the event loop turns, so
 * the tests call processEvents before reading them. Placement and subtitles are also checked as
 * plain functions, without a window.
 */
#include "presentation/screens/support/chat/chat_widgets.h"
#include "presentation/screens/support/chat/support_chat_texts.h"
#include "support_chat_window_fixture.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using platform::CloudMap;

namespace {

using SupportChatWindowTest = SupportChatWindowFixture;

// One row of the placement table: the window's size, whether the sales screen is showing, and the
// panel rectangle expected for them.
struct PlaceCase {
    QSize screen;
    bool onSales;
    QRect panel;
};

TEST(ChatPlacementTest, TheCornerFollowsTheScreenAndTheSalesScreen) {
    const PlaceCase cases[] = {
        {{1440, 900}, false, QRect(1440 - 24 - 380, 900 - 20 - 590, 380, 590)},
        {{1440, 900}, true, QRect(1440 - 16 - 380, 68, 380, 590)},
        {{1440, 600}, true, QRect(1440 - 16 - 380, 68, 380, 600 - 88)},
        {{1440, 600}, false, QRect(1440 - 24 - 380, 20, 380, 560)},
        {{400, 800}, false, QRect(12, 800 - 20 - 590, 376, 590)},
        {{400, 800}, true, QRect(12, 68, 376, 590)},
        {{500, 700}, false, QRect(500 - 24 - 380, 700 - 20 - 590, 380, 590)},
    };
    // The rows cover each limit. At 1440x600 a height of 590 does not fit, so 20 px are kept above
    // and below and 560 remain; on the sales screen the top is fixed at 68 and 600 - 88 = 512
    // remain. At 400 px wide the panel shrinks to 376 with 12 px on each side, while 500 px still
    // holds the full 380.
    for (const PlaceCase& c : cases)
        EXPECT_EQ(ChatPlacement::of(c.screen, c.onSales).panel, c.panel)
            << c.screen.width() << "x" << c.screen.height() << " ventas " << c.onSales;
}

TEST_F(SupportChatWindowTest, NothingOfTheWindowExistsBeforeItIsFirstShown) {
    // The layer is built by this first call; later calls return the same one. Building it must not
    // create the panel or the bubble.
    layer();
    EXPECT_FALSE(layer().panelHost());
    EXPECT_FALSE(panel());
    EXPECT_FALSE(layer().bubble());
}

TEST_F(SupportChatWindowTest, ThePanelSitsInTheCornerAndMovesToTheTopOnTheSalesScreenAfterTheFrame) {
    openWith(QStringLiteral("active"));
    ChatPanelHost* host = layer().panelHost();
    ASSERT_TRUE(host);
    EXPECT_TRUE(host->isVisible());
    EXPECT_EQ(host->geometry(), QRect(1440 - 24 - 380, 900 - 20 - 590, 380, 590));

    // The route change only schedules the move. The old top, 290, has to hold until events are
    // processed, so a panel moved at once fails here too.
    go(QStringLiteral("/ventas/caja"));
    EXPECT_EQ(host->geometry().top(), 900 - 20 - 590);  // not before the next frame
    QApplication::processEvents();
    EXPECT_EQ(host->geometry(), QRect(1440 - 16 - 380, 68, 380, 590));

    // The kept panel is the same one: its views keep their state.
    controller().minimize();
    // Minimizing hides the host without deleting it, which is why the pointer taken at the start
    // can still be used and is compared again after reopening.
    EXPECT_FALSE(host->isVisible());
    ASSERT_TRUE(layer().bubble());
    EXPECT_FALSE(layer().bubble()->label());  // no label on the sales screen
    EXPECT_EQ(layer().bubble()->geometry().top(), 68);
    go(QStringLiteral("/inicio"));
    QApplication::processEvents();
    ASSERT_TRUE(layer().bubble());
    ASSERT_TRUE(layer().bubble()->label());
    EXPECT_EQ(layer().bubble()->label()->text(), "Soporte Tolvano");
    // QRect's bottom() and right() name the last pixel inside, one less than the edge, hence the +
    // 1 before comparing with the margins of 20 and 24.
    EXPECT_EQ(layer().bubble()->geometry().bottom() + 1, 900 - 20);
    EXPECT_EQ(layer().bubble()->geometry().right() + 1, 1440 - 24);
    controller().open();
    EXPECT_EQ(layer().panelHost(), host);
}

TEST_F(SupportChatWindowTest, TheBubbleBadgeCountsUnreadMessagesUpToNinePlus) {
    const std::pair<qint64, const char*> cases[] = {{0, ""}, {1, "1"}, {9, "9"}, {10, "9+"}, {12, "9+"}};
    // Ten is the first count shortened to "9+", and zero gives an empty text instead of "0".
    for (const auto& [unread, shown] : cases) EXPECT_EQ(AgentAvatar::badgeFor(unread), shown) << unread;

    openWith(QStringLiteral("active"), {{QStringLiteral("unreadClient"), qint64(12)}});
    controller().minimize();
    ASSERT_TRUE(layer().bubble());
    EXPECT_EQ(layer().bubble()->avatar().badgeText(), "9+");
    EXPECT_TRUE(layer().bubble()->avatar().online());
    // The badge is read right after the put, with no turn of the event loop between, so a change
    // in the store has to reach the bubble synchronously.
    putChat(QStringLiteral("c1"), {{QStringLiteral("status"), "active"}, {QStringLiteral("unreadClient"), qint64(0)}});
    EXPECT_EQ(layer().bubble()->avatar().badgeText(), "");
}

TEST_F(SupportChatWindowTest, TheBubbleCloseAsksToCancelAWaitingChatAndHidesAnEndedOne) {
    openWith(QStringLiteral("waiting"));
    controller().minimize();
    ASSERT_TRUE(layer().bubble());
    EXPECT_EQ(layer().bubble()->closeButton()->toolTip(), "Finalizar conversación");
    // Closing from the bubble cannot end a waiting chat by itself: the window opens again to ask,
    // because the question is shown inside the panel.
    layer().bubble()->closeButton()->click();
    QApplication::processEvents();
    EXPECT_EQ(state().mode, ChatWindowMode::open);
    ASSERT_TRUE(panel()->confirming());
    EXPECT_EQ(text("chatConfirmTitle"), "¿Cancelar la solicitud?");
    EXPECT_EQ(find<QPushButton>("chatConfirmEnd")->text(), "Cancelar solicitud");

    // "Volver" answers this request: the panel stays on the conversation.
    click("chatConfirmBack");
    QApplication::processEvents();
    EXPECT_FALSE(panel()->confirming());
    EXPECT_EQ(state().mode, ChatWindowMode::open);
    EXPECT_TRUE(find("chatConversation"));

    // Once the chat has ended there is nobody to ask, so the same button gets another tooltip and
    // hides the window directly. The bubble and the panel host stay alive, merely invisible.
    putChat(QStringLiteral("c1"), {{QStringLiteral("status"), "closed"}});
    controller().minimize();
    EXPECT_EQ(layer().bubble()->closeButton()->toolTip(), "Cerrar");
    layer().bubble()->closeButton()->click();
    EXPECT_EQ(state().mode, ChatWindowMode::hidden);
    EXPECT_FALSE(layer().bubble()->isVisible());
    EXPECT_FALSE(layer().panelHost()->isVisible());
}

TEST_F(SupportChatWindowTest, TheHeaderCloseConfirmsAnActiveChatAndClosesAtOnceWithoutOne) {
    openWith(QStringLiteral("active"), {{QStringLiteral("agentName"), "Marta"}});
    EXPECT_EQ(panel()->header().subtitle(), "Marta · en línea");
    click("chatHeaderClose");
    ASSERT_TRUE(panel()->confirming());
    EXPECT_EQ(text("chatConfirmTitle"), "¿Finalizar la conversación?");
    EXPECT_EQ(state().mode, ChatWindowMode::open);
    // Minimizing from the question also withdraws it, so the panel is not left confirming behind
    // the bubble.
    click("chatConfirmMinimize");
    EXPECT_FALSE(panel()->confirming());
    EXPECT_EQ(state().mode, ChatWindowMode::minimized);

    controller().open();
    // Starting anew leaves the active conversation for the intro. With no current chat to finish,
    // the close button below skips the question.
    controller().startNew();
    QApplication::processEvents();
    EXPECT_TRUE(find("chatIntro"));
    // isVisibleTo asks whether the button would show if the panel did, so the answer does not
    // depend on the panel's own ancestors.
    EXPECT_TRUE(find<QToolButton>("chatHeaderHistory")->isVisibleTo(panel()));
    click("chatHeaderClose");
    EXPECT_FALSE(panel()->confirming());
    EXPECT_EQ(state().mode, ChatWindowMode::hidden);
}

TEST_F(SupportChatWindowTest, TheHistoryAndTranscriptHaveTheirBackButtons) {
    openWith(QStringLiteral("closed"), {{QStringLiteral("number"), qint64(42)}});
    // The case number is padded to four digits, 42 becoming #0042. A closed chat without a number
    // shows no case part, as the subtitle table further down expects.
    EXPECT_EQ(panel()->header().subtitle(), "Conversación finalizada · Caso #0042");
    controller().showHistory();
    EXPECT_EQ(panel()->header().subtitle(), "Mis conversaciones");
    EXPECT_TRUE(find("chatHistory"));
    click("chatHeaderBack");
    EXPECT_EQ(state().view, ChatView::current);
    // The transcript is opened straight from the current view, yet its back button leads to the
    // history: the way back is fixed by the view, not by where the user came from.
    controller().showTranscript(QStringLiteral("c1"));
    EXPECT_EQ(panel()->header().subtitle(), "Conversación anterior");
    EXPECT_TRUE(find("chatTranscript"));
    click("chatHeaderBack");
    EXPECT_EQ(state().view, ChatView::history);
}

TEST(SupportChatSubtitleTest, TheSubtitleFollowsTheViewAndTheStatus) {
    // Builds a state with just a status and perhaps an agent. Without a name the subtitle uses
    // "Técnico"; a name with markup must come through letter by letter, and an unknown status such
    // as "raro" reads like having no chat at all.
    auto with = [](const char* status, std::optional<QString> agent = std::nullopt) {
        SupportChatUiState state;
        SupportChat chat;
        chat.status = QString::fromUtf8(status);
        chat.agentName = std::move(agent);
        state.chat = chat;
        return state;
    };
    SupportChatUiState history;
    history.view = ChatView::history;
    const std::pair<SupportChatUiState, const char*> cases[] = {
        {SupportChatUiState{}, "Le respondemos en minutos"},
        {history, "Mis conversaciones"},
        {with("waiting"), "Buscando un técnico disponible…"},
        {with("active"), "Técnico · en línea"},
        {with("active", QStringLiteral("<b>Ana</b>")), "<b>Ana</b> · en línea"},
        {with("missed"), "Sin técnicos disponibles en este momento"},
        {with("closed"), "Conversación finalizada"},
        {with("raro"), "Le respondemos en minutos"},
    };
    for (const auto& [state, expected] : cases) EXPECT_EQ(support_chat_texts::subtitle(state), expected);
}

}  // namespace

// Escape from where the user types puts the chat away as "Minimizar" does;
// the conversation goes on.
TEST_F(SupportChatWindowTest, EscapeMinimizesTheChat) {
    openWith(QStringLiteral("active"));
    auto* typing = panel()->findChild<QLineEdit*>();
    // The key goes to the panel's first line edit if it has one, otherwise to the panel itself, so
    // the test holds in a view without a typing field.
    QWidget* target = typing ? static_cast<QWidget*>(typing) : panel();
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(state().mode, ChatWindowMode::minimized);
    EXPECT_FALSE(layer().panelHost()->isVisible());
}
