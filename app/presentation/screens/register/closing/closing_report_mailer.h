#pragma once
// Sends the closing report file by e-mail: path, closure id, sender name,
// recipient, balance status. The run's sends through EmailService.

#include "core/providers/app_context.h"

#include <qcoro/qcorotask.h>
#include <QString>
#include <functional>

using ClosingReportMailer =
    std::function<QCoro::Task<void>(QString path, int closureId, QString sender, QString recipient, QString status)>;
extern const Provider<ClosingReportMailer> closingReportMailerProvider;
