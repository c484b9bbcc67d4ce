/*
 * Stands in for a device printer: bind and initialise give an absent answer, while the print, feed
 * and cut operations fail with one shared message.
 */
#include "infrastructure/services/printing/unavailable_device_printer.h"

namespace {
[[noreturn]] void unavailable() { throw platform::DevicePrinterError(UnavailableDevicePrinter::kUnavailable); }
}  // namespace

QCoro::Task<platform::DevicePrinter::Answer> UnavailableDevicePrinter::bind() { co_return std::nullopt; }

QCoro::Task<platform::DevicePrinter::Answer> UnavailableDevicePrinter::initialise() { co_return std::nullopt; }

QCoro::Task<platform::DevicePrinter::Answer> UnavailableDevicePrinter::printText(QString, platform::DeviceTextStyle) {
    unavailable();
    // Never reached, but the co_return makes this body a coroutine. The exception is therefore
    // kept in the task and thrown at the caller's co_await, not by the call itself. The operations
    // below rely on the same.
    co_return std::nullopt;
}

QCoro::Task<platform::DevicePrinter::Answer> UnavailableDevicePrinter::printRow(std::vector<platform::DeviceColumn>) {
    unavailable();
    co_return std::nullopt;
}

QCoro::Task<platform::DevicePrinter::Answer> UnavailableDevicePrinter::printSeparator() {
    unavailable();
    co_return std::nullopt;
}

QCoro::Task<platform::DevicePrinter::Answer> UnavailableDevicePrinter::feedLines(int) {
    unavailable();
    co_return std::nullopt;
}

QCoro::Task<platform::DevicePrinter::Answer> UnavailableDevicePrinter::cut() {
    unavailable();
    co_return std::nullopt;
}
