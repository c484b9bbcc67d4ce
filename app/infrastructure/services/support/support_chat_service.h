#pragma once
// The support chat towards the maker's cloud: a conversation is opened by the
// function "startSupportChat", every later action of the user goes through
// "supportChatClient", and the conversation and its messages are read live
// from the document store. Closes that do not reach the server wait in the
// preference store and are sent again later. Every failure of a call is a
// SupportException with the text the user sees.

#include "infrastructure/services/cloud/callable_function_client.h"
#include "infrastructure/services/cloud/cloud_doc_watch.h"
#include "infrastructure/services/support/support_chat.h"

#include <qcoro/qcorotask.h>
#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

// Live snapshots of one conversation: none while its document does not exist.
class SupportChatWatch final : public QObject {
    Q_OBJECT
public:
    explicit SupportChatWatch(QString requestId);

signals:
    void chat(const std::optional<SupportChat>& chat);
    void failed(const QString& message);

private:
    std::unique_ptr<CloudDocWatch> _watch;
};

// Live snapshots of a conversation's newest messages, oldest first.
class SupportMessagesWatch final : public QObject {
    Q_OBJECT
public:
    explicit SupportMessagesWatch(QString requestId);

signals:
    void messages(const std::vector<SupportChatMessage>& messages);
    void failed(const QString& message);

private:
    std::unique_ptr<CloudQueryWatch> _watch;
};

class SupportChatService {
public:
    using Json = nlohmann::ordered_json;

    inline static const QString kChats = QStringLiteral("support_chats");
    inline static const QString kPendingCloseKey = QStringLiteral("support_chat_pending_close");
    inline static const QString kNameKey = QStringLiteral("support_chat_name");
    static constexpr std::chrono::milliseconds kCloseTimeout{10'000};
    static constexpr int kMessageLimit = 300;
    static constexpr int kChatLimit = 100;

    inline static const QString kTimeoutText =
        QStringLiteral("El servidor no respondió. Por favor, revise su conexión a internet.");
    inline static const QString kFailureText =
        QStringLiteral("No se pudo completar. Por favor, revise su conexión a internet.");
    inline static const QString kNotStartedText = QStringLiteral("No se pudo iniciar la conversación.");

    // The new conversation's request id.
    static QCoro::Task<QString> start(QString name, QString problem);
    static QCoro::Task<void> send(QString requestId, QString text);
    static QCoro::Task<void> typing(QString requestId);
    static QCoro::Task<void> markRead(QString requestId);
    static QCoro::Task<void> close(QString requestId);
    static QCoro::Task<void> expire(QString requestId);
    static QCoro::Task<void> rate(QString requestId, int rating);
    static QCoro::Task<void> leaveContact(QString requestId, QString contact);
    static QCoro::Task<void> acceptRemote(QString requestId);
    static QCoro::Task<void> rejectRemote(QString requestId);

    // Throw CloudNotConfiguredException while the cloud is off.
    static std::unique_ptr<SupportChatWatch> watchChat(const QString& requestId);
    static std::unique_ptr<SupportMessagesWatch> watchMessages(const QString& requestId);
    // This installation's open conversation; none without a cloud user.
    // A failed query reaches the caller.
    static QCoro::Task<std::optional<SupportChat>> findOpen();
    // This installation's newest conversations, newest first; empty without a
    // cloud user. A failed query reaches the caller.
    static QCoro::Task<std::vector<SupportChat>> myChats();
    static void sortNewestFirst(std::vector<SupportChat>& chats);

    // The queue of closes; never fails.
    static QCoro::Task<QStringList> pendingCloses();
    // True when the close reached the server, false when it was queued.
    static QCoro::Task<bool> closeOrQueue(QString requestId);
    // Sends the queued closes again, one after the other; never fails.
    static QCoro::Task<void> retryPendingCloses();

    // The request id of a "startSupportChat" answer; a SupportException
    // without one.
    static QString decodeStart(const Json& answer);

private:
    static QCoro::Task<Json> _call(QString name, Json data,
                                   std::chrono::milliseconds timeout = CallableFunctionClient::kDefaultTimeout);
    static QCoro::Task<void> _action(QString requestId, QString action, Json extra,
                                     std::chrono::milliseconds timeout = CallableFunctionClient::kDefaultTimeout);
    static QCoro::Task<void> _closeWithin(QString requestId);
};
