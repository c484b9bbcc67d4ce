#pragma once
// Report documents are mailed by the maker's cloud: the finished PDF travels
// as Base64 inside one call of the function "sendReportEmail".

#include "core/app_error.h"

#include <qcoro/qcorotask.h>
#include <QString>
#include <chrono>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>

class ReportFileMissingException : public AppError {
public:
    explicit ReportFileMissingException(QString path)
        : AppError((kMessage + QStringLiteral(": ") + path).toStdString()), _path(std::move(path)) {}
    const QString& path() const { return _path; }
    inline static const QString kMessage = QStringLiteral("No se encontró el PDF del reporte");

private:
    QString _path;
};

class EmailService {
public:
    static constexpr std::chrono::milliseconds kTimeout{60'000};

    static QCoro::Task<void> sendEmailWithAttachment(QString pdfPath, int closingNumber,
                                                     std::optional<QString> fromName, QString recipient,
                                                     QString status);
    static QCoro::Task<void> sendPayrollEmail(QString pdfPath, std::optional<QString> fromName, int periodId,
                                              QString recipient);
    static QCoro::Task<void> sendCustomReportEmail(QString pdfPath, std::optional<QString> fromName, QString period,
                                                   QString recipient);

    // Why a send failed, in words for the owner, to follow a colon: every
    // document that is mailed tells it the same way.
    static QString failureReason(const std::exception& error);

private:
    static QCoro::Task<void> _send(QString pdfPath, std::optional<QString> fromName, QString kind,
                                   nlohmann::ordered_json params, QString recipient);
};
