// The device printer service on manual time with the recording device.

#include "infrastructure/services/printing/sunmi_printer_service.h"
#include "core/app_error.h"
#include "core/clock.h"
#include "core/manual_timers.h"
#include "infrastructure/services/printing/unavailable_device_printer.h"
#include "support/drive_task.h"
#include "support/fakes/recording_device_printer.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The order of the members matters: the timers take the address of the clock, and the service gets
// the device, timers and clock and writes to log, so it comes last. Its callback holds this, so a
// fixture must stay where it was built.
struct ServiceFixture {
    // The 870 ms are there to show that the printed date stops at whole seconds.
    ManualClock clock{QDateTime(QDate(2026, 3, 7), QTime(9, 5, 3, 870))};
    ManualTimers timers{&clock};
    RecordingDevicePrinter device;
    QStringList log;
    SunmiPrinterService service{device, timers, clock, [this](const QString& line) { log << line; }};
};

const QString kAttempt1 = QStringLiteral("🖨️ [Sunmi] Intento 1 de 3: Conectando...");
const QString kAttempt2 = QStringLiteral("🖨️ [Sunmi] Intento 2 de 3: Conectando...");
const QString kAttempt3 = QStringLiteral("🖨️ [Sunmi] Intento 3 de 3: Conectando...");
const QString kBound = QStringLiteral("🖨️ [Sunmi] Binding devuelto: true");
const QString kForcing = QStringLiteral("🖨️ [Sunmi] Forzando inyección térmica (ignorando binding)...");
const QString kInitialised = QStringLiteral("🖨️ [Sunmi] initPrinter respondió: ok");
const QString kWaiting = QStringLiteral("🔄 [Sunmi] Esperando para reintentar...");

// The log line for an attempt on which the recording device refused an operation.
QString failed(int attempt) {
    return QStringLiteral("🔥 [Sunmi] Error crítico en intento %1: %2")
        .arg(attempt)
        .arg(QString::fromLatin1(RecordingDevicePrinter::kRefused));
}
QString connected(int attempt) {
    return QStringLiteral("✅ [Sunmi] Conexión establecida exitosamente (Intento %1).").arg(attempt);
}

}  // namespace

// An attempt binds, pauses for 1 s and initialises. A failure in either operation ends the
// attempt, and a wait of 2 s follows unless it was the third.
TEST(SunmiPrinterService, InitPrinterTriesThreeTimes) {
    struct Case {
        const char* name;
        std::vector<int> failAt;  // device operations that fail (1-based)
        int failFrom;
        QStringList log;
        bool answer;
        std::int64_t elapsedMs;
    };
    // Binding and initialising count as one device operation each. In the second case operations 1
    // and 2 are the first two binds. In the third case each attempt gets past its bind, so the
    // initialisations are operations 2, 4 and 6.
    const std::vector<Case> cases = {
        {"answers at once", {}, 0, {kAttempt1, kBound, kForcing, kInitialised, connected(1)}, true, 1000},
        // Binds fail twice, then the printer answers: two 2 s waits and the 1 s pause.
        {"fails twice, then answers",
         {1, 2},
         0,
         {kAttempt1, failed(1), kWaiting, kAttempt2, failed(2), kWaiting, kAttempt3, kBound, kForcing, kInitialised,
          connected(3)},
         true,
         5000},
        // Binding answers, initialising never does: three 1 s pauses and two 2 s waits.
        {"never answers",
         {2, 4, 6},
         0,
         {kAttempt1, kBound, kForcing, failed(1), kWaiting, kAttempt2, kBound, kForcing, failed(2), kWaiting, kAttempt3,
          kBound, kForcing, failed(3), QStringLiteral("🚨 [Sunmi] Imposible conectar tras 3 intentos.")},
         false,
         7000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case starts the operation count, the log and the elapsed time
        // from zero.
        ServiceFixture f;
        // Failures are set before the service runs, because they are given by the number of the
        // operation.
        for (int n : c.failAt) f.device.failAt(n);
        const bool ready = test_support::drive(f.service.initPrinter(), f.timers);
        EXPECT_EQ(ready, c.answer);
        EXPECT_EQ(f.log, c.log);
        // drive() moves on in 10 ms steps; the answer comes within the last one.
        EXPECT_GE(f.timers.elapsed(), c.elapsedMs);
        // The margin leaves room for the steps of drive(): the first case may end anywhere from
        // 1000 to 1019 ms. A missing or extra pause would fall far outside it.
        EXPECT_LT(f.timers.elapsed(), c.elapsedMs + 20);
    }
}

TEST(SunmiPrinterService, ACutThatFailsEndsTheTicketQuietly) {
    ServiceFixture f;
    f.device.failAt(2);  // feed, then the cut fails
    // The error must not leave finishAndCut(): drive() would pass it on and the test would fail
    // here.
    test_support::drive(f.service.finishAndCut(), f.timers);
    EXPECT_EQ(f.device.operations(), (QStringList{"feed|3", "cut"}));  // not initialised again
    EXPECT_EQ(f.log, QStringList{QStringLiteral("🔥 [Sunmi] Error al finalizar ticket: ") +
                                 QString::fromLatin1(RecordingDevicePrinter::kRefused)});

    // The same call without a failure, to show that the printer is initialised again once the cut
    // has worked.
    ServiceFixture whole;
    test_support::drive(whole.service.finishAndCut(), whole.timers);
    EXPECT_EQ(whole.device.operations(), (QStringList{"feed|3", "cut", "initialise"}));
    EXPECT_TRUE(whole.log.isEmpty());
}

TEST(SunmiPrinterService, TheTestTicket) {
    ServiceFixture f;
    test_support::drive(f.service.printTestTicket(), f.timers);
    // A text entry holds the text, the size and the alignment, with "bold" added only when it is
    // set. The last three entries are the same operations that finishAndCut() gives.
    EXPECT_EQ(f.device.operations(),
              (QStringList{
                  "initialise",
                  QStringLiteral("text|*** PRUEBA DE IMPRESIÓN ***|32|center|bold"),
                  "separator",
                  QStringLiteral("text|Si ves este tiquete, la conexión interna con el hardware Sunmi está "
                                 "respondiendo correctamente.|24|center"),
                  "separator",
                  "text|Fecha: 2026-03-07 09:05:03|20|center",
                  "feed|3",
                  "cut",
                  "initialise",
              }));
    EXPECT_EQ(f.log, (QStringList{QStringLiteral("🖨️ [Sunmi] Iniciando impresión de prueba..."),
                                  QStringLiteral("✅ [Sunmi] Prueba impresa enviada al hardware.")}));
}

TEST(SunmiPrinterService, ATestTicketThatFailsStopsWithoutCutting) {
    ServiceFixture f;
    f.device.failFrom(3);  // the first separator
    test_support::drive(f.service.printTestTicket(), f.timers);
    // The refused operation is counted as well: initialise, text and separator make 3. Nothing is
    // sent to the device after the failure, not even the closing feed.
    EXPECT_EQ(f.device.count(), 3);
    EXPECT_FALSE(f.device.operations().contains("cut"));
    EXPECT_EQ(f.log.last(), QStringLiteral("🔥 [Sunmi] Error en tiquete de prueba: ") +
                                QString::fromLatin1(RecordingDevicePrinter::kRefused));
}

TEST(SunmiPrinterService, WithoutADeviceTheFirstPrintFails) {
    ManualClock clock;
    ManualTimers timers(&clock);
    UnavailableDevicePrinter device;
    QStringList log;
    SunmiPrinterService service(device, timers, clock, [&](const QString& line) { log << line; });

    // Binding and initialising answer without reaching anything.
    EXPECT_TRUE(test_support::drive(service.initPrinter(), timers));
    EXPECT_EQ(log.first(), kAttempt1);
    // The bind answers null here, not true, and the service goes on to initialise all the same. A
    // true from initPrinter() therefore does not prove that there is a printer.
    EXPECT_EQ(log.at(1), QStringLiteral("🖨️ [Sunmi] Binding devuelto: null"));

    platform::DeviceTextStyle style;
    // The coroutine uses device and style through the lambda's references, so the lambda is a
    // named variable that outlives the call to drive().
    auto firstLine = [&]() -> QCoro::Task<void> { co_await device.printText(QStringLiteral("TOLVANO"), style); };
    try {
        // drive() passes on the exception that ended the task, so the error of the direct call can
        // be caught here.
        test_support::drive(firstLine(), timers);
        FAIL() << "the first print operation must fail";
    } catch (const platform::DevicePrinterError& error) {
        EXPECT_EQ(exceptionMessage(error), QString::fromUtf8(UnavailableDevicePrinter::kUnavailable));
    }

    log.clear();
    // The same error does not come out of the service, which catches it and writes it to the log.
    test_support::drive(service.printTestTicket(), timers);
    EXPECT_EQ(log.last(), QStringLiteral("🔥 [Sunmi] Error en tiquete de prueba: ") +
                              QString::fromUtf8(UnavailableDevicePrinter::kUnavailable));
}

// The recording device has to refuse what the real one would, or a wrong font size would go
// unnoticed in other tests.
TEST(RecordingDevicePrinter, RefusesSizesTheDeviceDoesNotTake) {
    ManualTimers timers;
    RecordingDevicePrinter device;
    auto print = [&](int size) -> QCoro::Task<void> {
        platform::DeviceTextStyle style;
        style.fontSize = size;
        co_await device.printText(QStringLiteral("x"), style);
    };
    // 1 and 96 are the ends of the accepted range, and 0 and 97 the first values outside it.
    for (int size : {1, 24, 96}) EXPECT_NO_THROW(test_support::drive(print(size), timers)) << size;
    for (int size : {0, 97}) EXPECT_THROW(test_support::drive(print(size), timers), platform::DevicePrinterError);
}
