/*
 * Drives the built-in printer through coroutines that log their progress and turn driver
 * exceptions into log lines. initPrinter() binds and initialises with retries, and its result
 * tells the caller whether to go on. printTestTicket() initialises the device by itself, prints
 * its lines in order and hands the end of the ticket to finishAndCut(). The service keeps no state
 * between calls beyond its references and the log function.
 */
#include "infrastructure/services/printing/sunmi_printer_service.h"

#include "core/app_error.h"
#include "core/clock.h"
#include "core/format/date_patterns.h"
#include "core/log_sink.h"
#include "core/timer_wait.h"

using namespace std::chrono_literals;
using platform::DeviceAlignment;
using platform::DeviceTextStyle;

namespace {

// An answer may be absent; the log then shows the word null.
QString answerText(const platform::DevicePrinter::Answer& answer) { return answer ? *answer : QStringLiteral("null"); }

DeviceTextStyle centred(int size, bool bold = false) {
    DeviceTextStyle style;
    style.fontSize = size;
    style.alignment = DeviceAlignment::center;
    style.bold = bold;
    return style;
}

}  // namespace

SunmiPrinterService::SunmiPrinterService(platform::DevicePrinter& device, Timers& timers, const Clock& clock,
                                         LogLine log)
    : _device(device), _timers(timers), _clock(clock), _log(std::move(log)) {
    // Calling an empty std::function throws, so a missing log is replaced once here and the
    // methods call _log without a check.
    if (!_log) _log = [](const QString& line) { LogSink::log(line); };
}

QCoro::Task<bool> SunmiPrinterService::initPrinter() {
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        // C++ does not allow co_await inside a catch handler. The message is carried out of it in
        // this variable, so that the wait before the next attempt can run after the handler has
        // ended.
        std::optional<QString> failure;
        try {
            _log(QStringLiteral("🖨️ [Sunmi] Intento %1 de %2: Conectando...").arg(attempt).arg(kAttempts));
            const auto bound = co_await _device.bind();
            _log(QStringLiteral("🖨️ [Sunmi] Binding devuelto: ") + answerText(bound));
            // The driver's binding answer says nothing reliable; the
            // initialise call is what wakes the print head.
            _log(QStringLiteral("🖨️ [Sunmi] Forzando inyección térmica (ignorando binding)..."));
            co_await waitFor(_timers, 1s);
            const auto initialised = co_await _device.initialise();
            _log(QStringLiteral("🖨️ [Sunmi] initPrinter respondió: ") + answerText(initialised));
            _log(QStringLiteral("✅ [Sunmi] Conexión establecida exitosamente (Intento %1).").arg(attempt));
            // Reached only when neither call threw. The answers themselves are logged but not
            // judged, so an absent one still counts as success.
            co_return true;
        } catch (const std::exception& error) {
            failure = exceptionMessage(error);
        }
        _log(QStringLiteral("🔥 [Sunmi] Error crítico en intento %1: %2").arg(attempt).arg(*failure));
        // No wait after the last attempt: with kAttempts at 3, the pause follows attempts 1 and 2,
        // and a third failure goes straight to the final line.
        if (attempt < kAttempts) {
            _log(QStringLiteral("🔄 [Sunmi] Esperando para reintentar..."));
            co_await waitFor(_timers, 2s);
        }
    }
    _log(QStringLiteral("🚨 [Sunmi] Imposible conectar tras 3 intentos."));
    co_return false;
}

QCoro::Task<void> SunmiPrinterService::finishAndCut() {
    std::optional<QString> failure;
    // One try covers the three steps, so a failed feed also skips the cut and the initialise.
    try {
        co_await _device.feedLines(3);
        co_await _device.cut();
        co_await _device.initialise();
    } catch (const std::exception& error) {
        failure = exceptionMessage(error);
    }
    if (failure) _log(QStringLiteral("🔥 [Sunmi] Error al finalizar ticket: ") + *failure);
}

QCoro::Task<void> SunmiPrinterService::printTestTicket() {
    std::optional<QString> failure;
    try {
        _log(QStringLiteral("🖨️ [Sunmi] Iniciando impresión de prueba..."));
        co_await _device.initialise();
        co_await _device.printText(QStringLiteral("*** PRUEBA DE IMPRESIÓN ***"), centred(32, true));
        co_await _device.printSeparator();
        co_await _device.printText(QStringLiteral("Si ves este tiquete, la conexión interna con el hardware Sunmi "
                                                  "está respondiendo correctamente."),
                                   centred(24));
        co_await _device.printSeparator();
        const QString now = _clock.now().toString(DatePatterns::kStampSeconds);
        co_await _device.printText(QStringLiteral("Fecha: ") + now, centred(20));
        // finishAndCut() handles its own exceptions, so a failed cut is logged there and does not
        // reach the handler below, which sees failures of the earlier steps.
        co_await finishAndCut();
        _log(QStringLiteral("✅ [Sunmi] Prueba impresa enviada al hardware."));
    } catch (const std::exception& error) {
        failure = exceptionMessage(error);
    }
    if (failure) _log(QStringLiteral("🔥 [Sunmi] Error en tiquete de prueba: ") + *failure);
}
