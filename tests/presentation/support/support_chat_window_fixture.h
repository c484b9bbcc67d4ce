#pragma once
// The chat window over the in-memory store: a bare overlay of the window's
// size holding the layer, a fake router path, animations at speed zero.

#include "presentation/screens/support/chat/chat_motion.h"
#include "presentation/screens/support/chat/chat_panel.h"
#include "presentation/screens/support/chat/support_chat_layer.h"
#include "support/screen_driver.h"
#include "support_chat_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <memory>

class SupportChatWindowFixture : public SupportChatFixture {
protected:
    SupportChatWindowFixture() { chat_motion::setSpeed(0); }
    ~SupportChatWindowFixture() override {
        window.reset();
        chat_motion::setSpeed(1);
    }

    SupportChatLayer& layer(QSize size = {1440, 900}) {
        if (!window) {
            window = std::make_unique<QWidget>();
            window->resize(size);
            _layer = new SupportChatLayer(
                supportScreenDeps(context), [this] { return path; }, window.get());
            window->show();
        }
        return *_layer;
    }
    void go(const QString& to) {
        path = to;
        _layer->routeChanged();
    }
    ChatPanel* panel() const { return window ? window->findChild<ChatPanel*>() : nullptr; }
    template <class W = QWidget>
    W* find(const char* name) const {
        return test_support::named<W>(window.get(), name);
    }
    void click(const char* name) {
        auto* button = find<QAbstractButton>(name);
        ASSERT_TRUE(button) << name;
        button->click();
    }
    QString text(const char* name) const {
        auto* label = find<QLabel>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    // A chat of this installation, opened the way the window opens it.
    void openWith(const QString& status, platform::CloudMap extra = {}) {
        extra[QStringLiteral("status")] = status;
        putChat(QStringLiteral("c1"), extra);
        layer();
        run(controller().open());
        // An ended chat is not found by the first open: it is attached.
        if (!state().chatId) controller().attach(QStringLiteral("c1"));
        ASSERT_TRUE(waitFor([&] { return state().chat.has_value(); }));
        QApplication::processEvents();
    }
    void putMessage(const QString& id, platform::CloudMap data) {
        store->put(SupportChatService::kChats + QStringLiteral("/c1/messages/") + id, std::move(data));
    }

    QString path = QStringLiteral("/inicio");
    std::unique_ptr<QWidget> window;

private:
    SupportChatLayer* _layer = nullptr;
};
