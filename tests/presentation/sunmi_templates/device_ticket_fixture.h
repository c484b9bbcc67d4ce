#pragma once
// A device template run on manual time against the recording device printer.

#include "core/clock.h"
#include "core/manual_timers.h"
#include "infrastructure/services/printing/sunmi_printer_service.h"
#include "support/drive_task.h"
#include "support/fakes/recording_device_printer.h"

#include <gtest/gtest.h>

#include <QStringList>

struct DeviceTicketFixture {
    ManualClock clock{QDateTime(QDate(2026, 12, 15), QTime(14, 30))};
    ManualTimers timers{&clock};
    RecordingDevicePrinter device;
    QStringList log;
    SunmiPrinterService printer{device, timers, clock, [this](const QString& line) { log << line; }};

    // Runs the template to its end and answers the device's operations.
    QStringList run(QCoro::Task<void> ticket) {
        test_support::drive(std::move(ticket), timers);
        return device.operations();
    }
};

namespace device_ops {

// The ticket's last three operations: SunmiPrinterService::finishAndCut.
inline const QStringList kFinish{"feed|3", "cut", "initialise"};

inline QString row2(const QString& label, const QString& value, bool bold = false, int size = 24) {
    const QString b = bold ? QStringLiteral(":bold") : QString();
    return QStringLiteral("row|%1:6:%3:left%4|%2:6:%3:right%4").arg(label, value).arg(size).arg(b);
}

inline QString text(const QString& content, int size = 24, const char* align = "center", bool bold = false) {
    return QStringLiteral("text|%1|%2|%3").arg(content).arg(size).arg(QLatin1String(align)) +
           (bold ? QStringLiteral("|bold") : QString());
}

}  // namespace device_ops
