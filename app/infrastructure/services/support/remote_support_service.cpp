/*
 * Carries the support requests to the server: each operation sends this run's client ID with its
 * own data to a named cloud function, and those that need the answer pass it to a static decoder.
 * sendRequest(), updateContact() and redeemAccessCode() keep a caught exception and throw it again
 * through asSupportFailure() with texts for the screen. getStatus() is polled, so it returns
 * nothing on failure instead.
 */
#include "infrastructure/services/support/remote_support_service.h"

#include "core/log_sink.h"
#include "core/run_client_id.h"
#include "infrastructure/services/cloud/callable_function_client.h"
#include "infrastructure/services/cloud/cloud_errors.h"
#include "infrastructure/services/cloud/cloud_json.h"
#include "infrastructure/services/support/app_version_service.h"
#include "infrastructure/services/support/manifest_json.h"
#include "infrastructure/services/support/support_exception.h"
#include "infrastructure/services/support/support_failure.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace {

// Removes inner blanks as well as outer ones: "123 456 789" becomes "123456789".
QString withoutBlanks(QString text) {
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

}  // namespace

// A missing or null ID means the request was not registered and gets its own screen text; an ID of
// another type is a malformed answer.
RemoteSupportService::Receipt RemoteSupportService::decodeReceipt(const Json& answer) {
    const Json* id = manifest_json::member(answer, "requestId");
    if (!id || id->is_null()) throw SupportException(QStringLiteral("No se pudo registrar la solicitud."));
    if (!id->is_string()) throw std::invalid_argument("\"requestId\" no es un texto");
    Receipt receipt;
    receipt.id = QString::fromStdString(id->get<std::string>());
    // Null is tested first because integerOf() throws on it; the receipt is valid without a
    // number.
    if (const Json* number = manifest_json::member(answer, "number"); number && !number->is_null())
        receipt.number = manifest_json::integerOf(answer, "number");
    return receipt;
}

// The two members differ in strictness: a "hasContact" that is not a boolean counts as false, but
// a "status" that is present and not text throws. An absent status reads as "pending".
RemoteSupportService::Status RemoteSupportService::decodeStatus(const Json& answer) {
    Status status;
    const Json* hasContact = manifest_json::member(answer, "hasContact");
    status.hasContact = hasContact && hasContact->is_boolean() && hasContact->get<bool>();
    status.status = manifest_json::textOf(answer, "status").value_or(QStringLiteral("pending"));
    return status;
}

std::chrono::minutes RemoteSupportService::decodeMinutes(const Json& answer) {
    const Json* minutes = manifest_json::member(answer, "minutes");
    if (!minutes || minutes->is_null()) return 60min;
    // The dereference holds because integerOf() returns nothing only for an absent member, which
    // the line above has already answered with 60 minutes.
    const qint64 granted = *manifest_json::integerOf(answer, "minutes");
    if (granted <= 0) throw std::invalid_argument("\"minutes\" no es positivo");
    // The cut comes after the sign check: 90 stays 90, 0 has already thrown, and anything above
    // 100 * 366 * 24 * 60 = 52,704,000 minutes becomes that limit.
    return std::min(std::chrono::minutes(granted), kLongestSession);
}

QCoro::Task<RemoteSupportService::Receipt> RemoteSupportService::sendRequest(QString requestId, QString contact,
                                                                             QString message, QString toolId) {
    std::exception_ptr failure;
    try {
        const AppVersionInfo info = co_await versions().current();
        const Json data{{"clientId", cloud_json::text(RunClientId::get())},
                        {"rustdeskId", cloud_json::text(withoutBlanks(toolId))},
                        {"message", cloud_json::text(message)},
                        {"contact", cloud_json::text(contact)},
                        {"platform", cloud_json::text(info.platform)},
                        {"appVersion", cloud_json::text(info.version)},
                        {"requestId", cloud_json::text(requestId)}};
        const Json answer = co_await CallableFunctionClient::call(QStringLiteral("requestSupport"), data);
        // Logged once the server has answered but before the receipt is decoded, so this line can
        // be followed by a failure.
        LogSink::log(QStringLiteral("🆘 [Asistencia] Solicitud enviada (ID ") + toolId + QLatin1Char(')'));
        co_return decodeReceipt(answer);
    } catch (...) {
        failure = std::current_exception();
    }
    throw asSupportFailure(failure,
                           QStringLiteral("El servidor no respondió. Por favor, revise su conexión a internet."),
                           QStringLiteral("No se pudo enviar la solicitud. Por favor, revise su conexión a internet."));
}

QCoro::Task<std::optional<RemoteSupportService::Status>> RemoteSupportService::getStatus(QString serverId) {
    try {
        const Json data{{"clientId", cloud_json::text(RunClientId::get())}, {"requestId", cloud_json::text(serverId)}};
        // An answer that decodeStatus() rejects ends in the same empty result as a failed call.
        const Json answer = co_await CallableFunctionClient::call(QStringLiteral("getSupportRequestStatus"), data, 10s);
        co_return decodeStatus(answer);
    } catch (const std::exception&) {
        // The dialog keeps waiting and asks again.
    }
    co_return std::nullopt;
}

QCoro::Task<void> RemoteSupportService::updateContact(QString serverId, QString contact) {
    std::exception_ptr failure;
    try {
        const Json data{{"clientId", cloud_json::text(RunClientId::get())},
                        {"requestId", cloud_json::text(serverId)},
                        {"contact", cloud_json::text(contact)}};
        (void)co_await CallableFunctionClient::call(QStringLiteral("updateSupportContact"), data);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    // One text serves both cases. Success is the absence of an exception, as the answer itself is
    // not read.
    const QString text = QStringLiteral("No se pudieron enviar sus datos. Por favor, intente nuevamente.");
    throw asSupportFailure(failure, text, text);
}

QCoro::Task<std::chrono::minutes> RemoteSupportService::redeemAccessCode(QString code) {
    std::exception_ptr failure;
    try {
        // Only the ends of the code are trimmed; blanks inside it are sent as typed, unlike those
        // of the tool's ID.
        const Json data{{"clientId", cloud_json::text(RunClientId::get())}, {"code", cloud_json::text(code.trimmed())}};
        const Json answer = co_await CallableFunctionClient::call(QStringLiteral("redeemSupportAccessCode"), data);
        co_return decodeMinutes(answer);
    } catch (...) {
        failure = std::current_exception();
    }
    throw asSupportFailure(failure,
                           QStringLiteral("El servidor no respondió. Por favor, revise su conexión a internet."),
                           QStringLiteral("No se pudo verificar el código. Por favor, revise su conexión a internet."));
}

#include "moc_remote_support_service.cpp"
