/*
 * Mails a finished PDF through one cloud function call. The three public senders differ only in
 * the kind text and the params they build; _send checks and reads the file, wraps both in the
 * common request and awaits the answer. Errors reach the caller with their type intact, and
 * failureReason turns that type into words for the user.
 */
#include "infrastructure/services/email/email_service.h"

#include "core/app_error.h"
#include "core/log_sink.h"
#include "core/run_client_id.h"
#include "infrastructure/services/cloud/callable_function_client.h"
#include "infrastructure/services/cloud/cloud_errors.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

namespace {
// An absent text goes out as JSON null, which keeps it distinct from an empty one.
Json textOrNull(const std::optional<QString>& text) { return text ? Json(text->toStdString()) : Json(nullptr); }
}  // namespace

QCoro::Task<void> EmailService::sendEmailWithAttachment(QString pdfPath, int closingNumber,
                                                        std::optional<QString> fromName, QString recipient,
                                                        QString status) {
    const QString fileName = QFileInfo(pdfPath).fileName();
    Json params{{"closingNumber", closingNumber},
                {"status", status.toStdString()},
                {"fileName", fileName.isEmpty() ? Json(nullptr) : Json(fileName.toStdString())}};
    co_await _send(pdfPath, fromName, QStringLiteral("closure"), std::move(params), recipient);
}

QCoro::Task<void> EmailService::sendPayrollEmail(QString pdfPath, std::optional<QString> fromName, int periodId,
                                                 QString recipient) {
    // Built apart: GCC 12 cannot keep a braced list alive across a suspension.
    Json params = Json::object();
    params["periodId"] = periodId;
    co_await _send(pdfPath, fromName, QStringLiteral("payroll"), std::move(params), recipient);
}

QCoro::Task<void> EmailService::sendCustomReportEmail(QString pdfPath, std::optional<QString> fromName, QString period,
                                                      QString recipient) {
    Json params = Json::object();
    params["period"] = period.toStdString();
    co_await _send(pdfPath, fromName, QStringLiteral("sales"), std::move(params), recipient);
}

QCoro::Task<void> EmailService::_send(QString pdfPath, std::optional<QString> fromName, QString kind, Json params,
                                      QString recipient) {
    // Checked apart from the open below, so a missing file gets its own exception with the path,
    // while an unreadable one carries the system's reason. Both are thrown before the try block
    // and so are not logged here.
    if (!QFileInfo(pdfPath).isFile()) throw ReportFileMissingException(pdfPath);
    QFile file(pdfPath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            (QStringLiteral("No se pudo leer el PDF del reporte: ") + file.errorString()).toStdString());
    // The whole PDF is held in memory, and Base64 makes it a third larger: 3,000,000 bytes become
    // 4,000,000 characters.
    const QByteArray encoded = file.readAll().toBase64();

    const QString clientId = RunClientId::get();
    // An empty client id is sent as null, not as an empty string.
    Json data{{"clientId", clientId.isEmpty() ? Json(nullptr) : Json(clientId.toStdString())},
              {"kind", kind.toStdString()},
              {"recipient", recipient.trimmed().toStdString()},
              {"fromName", textOrNull(fromName)},
              {"params", std::move(params)},
              {"pdfBase64", encoded.toStdString()}};
    try {
        co_await CallableFunctionClient::call(QStringLiteral("sendReportEmail"), std::move(data), kTimeout);
    } catch (const std::exception& error) {
        LogSink::debug(QStringLiteral("❌ Error enviando correo (") + kind + QStringLiteral("): ") +
                       exceptionMessage(error));
        // Rethrows the same exception object, not a copy cut down to std::exception; failureReason
        // needs the real type for its casts.
        throw;
    }
    LogSink::debug(QStringLiteral("✅ Correo (") + kind + QStringLiteral(") enviado correctamente a ") + recipient);
}

QString EmailService::failureReason(const std::exception& error) {
    // The first matching type wins, so a derived exception must be tested before its base. A
    // refusal by the function is shown in its own words.
    if (const auto* refused = dynamic_cast<const CallableFunctionException*>(&error)) return refused->message();
    // The missing setting's technical name stays in the log.
    if (dynamic_cast<const CloudNotConfiguredException*>(&error)) return kCloudNotConfiguredMessage;
    if (dynamic_cast<const CloudTimeoutException*>(&error))
        return QStringLiteral("el servidor de correo no respondió; revisa la conexión a internet");
    if (dynamic_cast<const CloudConnectionException*>(&error)) return QStringLiteral("sin conexión a internet");
    // What is left, such as a missing or unreadable PDF, is told with the exception's own message.
    return exceptionMessage(error);
}
