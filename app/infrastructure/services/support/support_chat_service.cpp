/*
 * Carries a support conversation between the user and the cloud. Actions pass through _action,
 * which names the conversation and the step, and then _call, which adds the client id and turns a
 * failure into a SupportException; starting a conversation goes to _call directly. Watches and
 * queries read the document store without that translation. Closes that failed share one stored
 * list: closeOrQueue adds to it and retryPendingCloses removes from it, both under queueLock for
 * the list access but not during the network call.
 */
#include "infrastructure/services/support/support_chat_service.h"

#include "core/app_error.h"
#include "core/async_mutex.h"
#include "core/log_sink.h"
#include "core/run_client_id.h"
#include "infrastructure/services/cloud/callable_function_client.h"
#include "infrastructure/services/cloud/cloud_docs.h"
#include "infrastructure/services/cloud/cloud_errors.h"
#include "infrastructure/services/cloud/cloud_identity.h"
#include "infrastructure/services/cloud/cloud_json.h"
#include "infrastructure/services/safe_shared_preferences.h"
#include "infrastructure/services/support/app_version_service.h"
#include "infrastructure/services/support/manifest_json.h"
#include "infrastructure/services/support/support_exception.h"
#include "infrastructure/services/support/support_failure.h"

#include <QSet>
#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>
#include <stdexcept>

using Json = nlohmann::ordered_json;
using platform::CloudDocument;

namespace {

QString messagesPath(const QString& requestId) {
    return CloudDocs::path({SupportChatService::kChats, requestId, QStringLiteral("messages")});
}

// Every read and write of the queue of closes, one at a time.
AsyncMutex& queueLock() {
    // Created on first use and shared by the whole process, so that callers really wait for one
    // another.
    static AsyncMutex lock;
    return lock;
}

// Call with queueLock held. A store that cannot be opened reads as an empty queue, which keeps
// pendingCloses from failing.
QStringList readQueue() {
    const Result<PreferenceStore*> store = SafeSharedPreferences::getInstance();
    if (!store.ok()) return {};
    return store.value()->getStringList(SupportChatService::kPendingCloseKey).value_or(QStringList{});
}

// Replaces the whole list, so `ids` must come from a readQueue under the same hold of queueLock;
// otherwise an id added in between would be lost. A failed write is not reported.
void writeQueue(const QStringList& ids) {
    const Result<PreferenceStore*> store = SafeSharedPreferences::getInstance();
    if (!store.ok()) return;
    (void)store.value()->setStringList(SupportChatService::kPendingCloseKey, ids);
}

// A refusal by the server; the two network texts name the connection.
bool isNetworkFailure(const SupportException& error) {
    // This rests on wording: kTimeoutText and kFailureText both contain "conexión". If either lost
    // the word, retryPendingCloses would take that failure for an answer and drop a close that
    // never arrived. A server message containing the word also counts as a network failure, and
    // its close stays queued.
    return error.message().toLower().contains(QStringLiteral("conexión"));
}

}  // namespace

SupportChatWatch::SupportChatWatch(QString requestId)
    : _watch(CloudDocs::watch(CloudDocs::path({SupportChatService::kChats, requestId}))) {
    // The snapshot carries only the fields, so the lambda keeps its own copy of the id. With
    // `this` as context, the connection ends with this object.
    connect(_watch.get(), &CloudDocWatch::snapshot, this,
            [this, requestId](const std::optional<platform::CloudMap>& data) {
                // A missing document is passed on as none. Read through fromDoc it would look like
                // a waiting, and so open, conversation.
                if (!data) {
                    emit chat(std::nullopt);
                    return;
                }
                // A malformed field must not throw out of a Qt slot, so it becomes a failed
                // signal. The connection stays, and a later readable snapshot is delivered as
                // usual.
                try {
                    const SupportChat read = SupportChat::fromData(requestId, *data);
                    emit chat(read);
                } catch (const std::invalid_argument& error) {
                    emit failed(exceptionMessage(error));
                }
            });
    connect(_watch.get(), &CloudPollingWatch::failed, this, &SupportChatWatch::failed);
}

SupportMessagesWatch::SupportMessagesWatch(QString requestId)
    : _watch(CloudDocs::watchLast(messagesPath(requestId), QStringLiteral("at"), SupportChatService::kMessageLimit)) {
    connect(_watch.get(), &CloudQueryWatch::documents, this, [this](const std::vector<CloudDocument>& documents) {
        std::vector<SupportChatMessage> read;
        read.reserve(documents.size());
        // All or nothing: one malformed message fails the whole batch, and no partial list is
        // emitted. With 300 documents and a bad one at position 200, the 199 already read are
        // discarded.
        try {
            for (const CloudDocument& document : documents)
                read.push_back(SupportChatMessage::fromData(document.id, document.data));
        } catch (const std::invalid_argument& error) {
            emit failed(exceptionMessage(error));
            return;
        }
        emit messages(read);
    });
    connect(_watch.get(), &CloudPollingWatch::failed, this, &SupportMessagesWatch::failed);
}

QString SupportChatService::decodeStart(const Json& answer) {
    const Json* id = manifest_json::member(answer, "requestId");
    // An id that is no text, or an empty one, could not name the conversation.
    if (!id || !id->is_string() || id->get<std::string>().empty()) throw SupportException(kNotStartedText);
    return QString::fromStdString(id->get<std::string>());
}

// Every function call of the service ends here. The fields of `data` are copied after the client
// id, so a "clientId" among them would replace it.
QCoro::Task<Json> SupportChatService::_call(QString name, Json data, std::chrono::milliseconds timeout) {
    Json payload = Json::object();
    const QString clientId = RunClientId::get();
    // The key is sent even without an id, then as JSON null.
    payload["clientId"] = clientId.isEmpty() ? Json(nullptr) : Json(cloud_json::text(clientId));
    for (auto& [key, value] : data.items()) payload[key] = value;
    std::exception_ptr failure;
    try {
        Json result = co_await CallableFunctionClient::call(std::move(name), std::move(payload), timeout);
        co_return result;
    } catch (...) {
        failure = std::current_exception();
    }
    // Thrown after the handler has ended, for the reason given at asSupportFailure; keep it out of
    // the catch block.
    throw asSupportFailure(failure, kTimeoutText, kFailureText);
}

// The fields of `extra` are merged last and would replace "requestId" or "action" if they used
// those names. A rating of 5 sends the request id, action "rate", rating 5 and the comment. The
// answer is ignored: returning without an exception is the success.
QCoro::Task<void> SupportChatService::_action(QString requestId, QString action, Json extra,
                                              std::chrono::milliseconds timeout) {
    Json data{{"requestId", cloud_json::text(requestId)}, {"action", cloud_json::text(action)}};
    for (auto& [key, value] : extra.items()) data[key] = value;
    (void)co_await _call(QStringLiteral("supportChatClient"), std::move(data), timeout);
}

QCoro::Task<QString> SupportChatService::start(QString name, QString problem) {
    // Awaited before _call, so a failure here would reach the caller without being turned into a
    // SupportException.
    const AppVersionInfo info = co_await AppVersionService::shared().current();
    Json data{{"name", cloud_json::text(name)},
              {"problem", cloud_json::text(problem)},
              {"platform", cloud_json::text(info.platform)},
              {"appVersion", cloud_json::text(info.version)}};
    const Json answer = co_await _call(QStringLiteral("startSupportChat"), std::move(data));
    // Decoded before the log line, so an answer without a usable id throws and is never logged as
    // a started conversation.
    const QString id = decodeStart(answer);
    LogSink::log(QStringLiteral("💬 [Chat soporte] Conversación iniciada (") + id + QLatin1Char(')'));
    co_return id;
}

QCoro::Task<void> SupportChatService::send(QString requestId, QString text) {
    // A list of pairs that each begin with a text becomes a JSON object, which _action needs in
    // order to merge the fields by key.
    Json extra{{"text", cloud_json::text(text)}};
    co_await _action(std::move(requestId), QStringLiteral("send"), std::move(extra));
}

QCoro::Task<void> SupportChatService::typing(QString requestId) {
    co_await _action(std::move(requestId), QStringLiteral("typing"), Json::object());
}

QCoro::Task<void> SupportChatService::markRead(QString requestId) {
    co_await _action(std::move(requestId), QStringLiteral("read"), Json::object());
}

// Reports a failure to the caller and queues nothing; closeOrQueue is the variant that remembers
// the close.
QCoro::Task<void> SupportChatService::close(QString requestId) {
    co_await _action(std::move(requestId), QStringLiteral("close"), Json::object());
}

QCoro::Task<void> SupportChatService::expire(QString requestId) {
    co_await _action(std::move(requestId), QStringLiteral("expire"), Json::object());
}

QCoro::Task<void> SupportChatService::rate(QString requestId, int rating) {
    Json extra{{"rating", rating}, {"comment", ""}};
    co_await _action(std::move(requestId), QStringLiteral("rate"), std::move(extra));
}

QCoro::Task<void> SupportChatService::leaveContact(QString requestId, QString contact) {
    Json extra{{"contact", cloud_json::text(contact)}};
    co_await _action(std::move(requestId), QStringLiteral("contact"), std::move(extra));
}

QCoro::Task<void> SupportChatService::acceptRemote(QString requestId) {
    co_await _action(std::move(requestId), QStringLiteral("remote_accept"), Json::object());
}

QCoro::Task<void> SupportChatService::rejectRemote(QString requestId) {
    co_await _action(std::move(requestId), QStringLiteral("remote_reject"), Json::object());
}

// The caller owns the watch; destroying it ends the signals.
std::unique_ptr<SupportChatWatch> SupportChatService::watchChat(const QString& requestId) {
    return std::make_unique<SupportChatWatch>(requestId);
}

std::unique_ptr<SupportMessagesWatch> SupportChatService::watchMessages(const QString& requestId) {
    return std::make_unique<SupportMessagesWatch>(requestId);
}

QCoro::Task<std::optional<SupportChat>> SupportChatService::findOpen() {
    const std::optional<QString> uid = CloudIdentity::uid();
    if (!uid || uid->isEmpty()) co_return std::nullopt;
    platform::CloudQuery query;
    query.equal.push_back(platform::CloudFieldFilter{QStringLiteral("deviceUid"), *uid});
    query.in.push_back(platform::CloudInFilter{
        QStringLiteral("status"), platform::CloudList{QStringLiteral("waiting"), QStringLiteral("active")}});
    // No order is requested, so with two open conversations either one may come back.
    query.limit = 1;
    const std::vector<CloudDocument> found = co_await CloudDocs::select(kChats, std::move(query));
    if (found.empty()) co_return std::nullopt;
    // A malformed document throws std::invalid_argument to the caller, not SupportException.
    co_return SupportChat::fromData(found.front().id, found.front().data);
}

// A chat without a creation time counts as 1970 and so goes behind the dated ones: none, 10:00,
// 12:00 becomes 12:00, 10:00, none. The stable sort keeps equal times in their previous order.
void SupportChatService::sortNewestFirst(std::vector<SupportChat>& chats) {
    const QDateTime epoch = QDateTime::fromMSecsSinceEpoch(0);
    std::stable_sort(chats.begin(), chats.end(), [&epoch](const SupportChat& a, const SupportChat& b) {
        return a.createdAt.value_or(epoch) > b.createdAt.value_or(epoch);
    });
}

QCoro::Task<std::vector<SupportChat>> SupportChatService::myChats() {
    const std::optional<QString> uid = CloudIdentity::uid();
    if (!uid || uid->isEmpty()) co_return std::vector<SupportChat>{};
    // The newest hundred: a plain limit would give any hundred.
    platform::CloudQuery query;
    query.equal.push_back(platform::CloudFieldFilter{QStringLiteral("deviceUid"), *uid});
    query.order = platform::CloudOrder{QStringLiteral("createdAt"), true};
    query.limit = kChatLimit;
    const std::vector<CloudDocument> found = co_await CloudDocs::select(kChats, std::move(query));
    std::vector<SupportChat> chats;
    chats.reserve(found.size());
    // One malformed conversation fails the whole list with std::invalid_argument.
    for (const CloudDocument& document : found) chats.push_back(SupportChat::fromData(document.id, document.data));
    sortNewestFirst(chats);
    co_return chats;
}

QCoro::Task<QStringList> SupportChatService::pendingCloses() {
    // Waits for a change in progress, so the list is not read between another caller's read and
    // its write.
    const AsyncMutex::Guard held = co_await queueLock().lock();
    co_return readQueue();
}

// The call's own time-out, so that a close given up on is also aborted.
QCoro::Task<void> SupportChatService::_closeWithin(QString requestId) {
    co_await _action(std::move(requestId), QStringLiteral("close"), Json::object(), kCloseTimeout);
}

QCoro::Task<bool> SupportChatService::closeOrQueue(QString requestId) {
    bool closed = false;
    try {
        // The id is copied into the call because it is still needed below for the queue and the
        // log.
        QCoro::Task<void> closing = _closeWithin(requestId);
        co_await std::move(closing);
        closed = true;
    } catch (const std::exception&) {}
    // The queueing stands outside the handler because C++ forbids co_await inside a catch block;
    // `closed` carries the outcome out. Any standard exception leads there, a refusal by the
    // server included.
    if (closed) co_return true;
    {
        const AsyncMutex::Guard held = co_await queueLock().lock();
        QStringList queue = readQueue();
        // An id is queued once, however often its close fails.
        if (!queue.contains(requestId)) {
            queue << requestId;
            writeQueue(queue);
        }
    }
    LogSink::log(QStringLiteral("💬 [Chat soporte] Cierre pendiente de enviar (") + requestId + QLatin1Char(')'));
    co_return false;
}

QCoro::Task<void> SupportChatService::retryPendingCloses() {
    QStringList queued;
    {
        // Held only for the copy: each call below may take up to 10 s, and closeOrQueue would have
        // to wait for all of them.
        const AsyncMutex::Guard held = co_await queueLock().lock();
        queued = readQueue();
    }
    if (queued.isEmpty()) co_return;
    // Only the ids the server answered leave; ids queued meanwhile stay.
    QSet<QString> answered;
    for (const QString& id : queued) {
        try {
            QCoro::Task<void> closing = _closeWithin(id);
            co_await std::move(closing);
            answered.insert(id);
        } catch (const SupportException& error) {
            // A function's error keeps its own message, so a refusal normally lacks the connection
            // word and its id leaves the queue. Otherwise it would be sent again on every run.
            if (!isNetworkFailure(error)) answered.insert(id);
        } catch (const std::exception&) {
            // The 10 s limit or another failure: sent again next time.
        }
    }
    if (answered.isEmpty()) co_return;
    const AsyncMutex::Guard held = co_await queueLock().lock();
    QStringList kept;
    // Reads the list afresh instead of using `queued`. Say A and B were queued, A is closed, B
    // times out and C is added meanwhile: the list now reads A, B, C, and B, C is written back.
    for (const QString& id : readQueue())
        if (!answered.contains(id)) kept << id;
    writeQueue(kept);
}

#include "moc_support_chat_service.cpp"
