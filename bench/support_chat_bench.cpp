// A shown conversation of 300 messages receiving snapshots: each brings one
// new message and one changed one, is applied to the list as its
// differences, laid out and painted. One iteration is ten snapshots (the
// time per snapshot is the inverse of items_per_second); the aim is one
// frame (16 ms) per snapshot.

#include "core/clock.h"
#include "presentation/screens/support/chat/chat_items.h"
#include "presentation/screens/support/chat/chat_message_list.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <vector>

namespace {

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "support_chat_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static auto* app = new QApplication(argc, argv);
    return *app;
}

std::vector<SupportChatMessage> conversation(int count, const QDateTime& start) {
    std::vector<SupportChatMessage> messages;
    for (int i = 0; i < count; ++i) {
        SupportChatMessage m;
        m.id = QStringLiteral("m%1").arg(i, 4, 10, QLatin1Char('0'));
        m.at = start.addSecs(i * 900);  // a few days of conversation
        m.by = i % 3 == 0 ? QStringLiteral("admin") : QStringLiteral("client");
        m.type = i % 50 == 49 ? QStringLiteral("accepted") : QStringLiteral("text");
        if (m.type != QLatin1String("text")) m.by = QStringLiteral("system");
        m.text = QStringLiteral(
                     "Mensaje %1: la impresora de la caja no imprime los cierres desde ayer, ya revisé el "
                     "papel y el cable.")
                     .arg(i);
        messages.push_back(std::move(m));
    }
    return messages;
}

void BM_SupportChatSnapshots(benchmark::State& state) {
    application();
    const QDateTime start(QDate(2026, 12, 10), QTime(8, 0));
    ManualClock clock(start.addDays(5));
    ChatMessageList list(clock, {});
    list.resize(378, 470);
    list.show();
    std::vector<SupportChatMessage> messages = conversation(300, start);
    SupportChat chat;
    chat.problem = messages.front().text;
    auto snapshot = [&] {
        ChatItemsInput input;
        input.messages = &messages;
        input.chat = &chat;
        return buildChatItems(input);
    };
    list.apply(snapshot());
    list.doItemsLayout();
    list.viewport()->repaint();
    int next = 300;
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) {
            SupportChatMessage added = messages.back();
            added.id = QStringLiteral("n%1").arg(next++);
            added.at = added.at->addSecs(60);
            messages.erase(messages.begin() + 1);  // the newest 300, as the watch gives them
            messages.push_back(added);
            messages[size_t(150)].text = QStringLiteral("Editado %1").arg(next);
            list.apply(snapshot());
            list.doItemsLayout();
            list.viewport()->repaint();
        }
    }
    state.SetItemsProcessed(state.iterations() * 10);  // snapshots
}
BENCHMARK(BM_SupportChatSnapshots)->Unit(benchmark::kMillisecond);

}  // namespace
