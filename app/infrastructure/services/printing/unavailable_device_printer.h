#pragma once
// The device printer where the machine has none (every Linux desktop): bind
// and initialise answer at once without reaching anything, as the terminal's
// driver does before it has found its device, and the first print operation
// fails. Callers catch that and take their PDF path.

#include "platform/device_printer.h"

class UnavailableDevicePrinter final : public platform::DevicePrinter {
public:
    static constexpr const char* kUnavailable = "La impresora interna no está disponible en este equipo.";

    QCoro::Task<Answer> bind() override;
    QCoro::Task<Answer> initialise() override;
    QCoro::Task<Answer> printText(QString text, platform::DeviceTextStyle style) override;
    QCoro::Task<Answer> printRow(std::vector<platform::DeviceColumn> columns) override;
    QCoro::Task<Answer> printSeparator() override;
    QCoro::Task<Answer> feedLines(int lines) override;
    QCoro::Task<Answer> cut() override;
};
