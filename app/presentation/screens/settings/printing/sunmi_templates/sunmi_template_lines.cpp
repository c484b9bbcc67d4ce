/*
 * Builds the styled texts and weighted rows that the tickets share, and sends each to the device
 * in one awaited call. The coroutines take their strings by value and move them on, so a caller
 * may pass temporaries; the device is a reference and must outlive the task.
 */
#include "presentation/screens/settings/printing/sunmi_templates/sunmi_template_lines.h"

namespace sunmi_lines {

platform::DeviceTextStyle style(int size, DeviceAlignment alignment, bool bold) {
    platform::DeviceTextStyle s;
    s.fontSize = size;
    s.alignment = alignment;
    s.bold = bold;
    return s;
}

// The parameter hides the function of the same name here, so the caller has to build the style
// before the call.
platform::DeviceColumn column(QString text, int weight, platform::DeviceTextStyle style) {
    platform::DeviceColumn c;
    c.text = std::move(text);
    c.weight = weight;
    c.style = style;
    return c;
}

QCoro::Task<void> centred(platform::DevicePrinter& device, QString text, int size, bool bold) {
    co_await device.printText(std::move(text), style(size, DeviceAlignment::center, bold));
}

QCoro::Task<void> left(platform::DevicePrinter& device, QString text, int size, bool bold) {
    co_await device.printText(std::move(text), style(size, DeviceAlignment::left, bold));
}

QCoro::Task<void> heading(platform::DevicePrinter& device, QString text) {
    co_await centred(device, std::move(text), 24, true);
    co_await device.feedLines(1);
}

// One size and weight apply to both halves, so a bold total is bold on the label as well as the
// figure.
QCoro::Task<void> labelValue(platform::DevicePrinter& device, QString label, QString value, bool bold, int size) {
    co_await device.printRow(columns(column(std::move(label), 6, style(size, DeviceAlignment::left, bold)),
                                     column(std::move(value), 6, style(size, DeviceAlignment::right, bold))));
}

}  // namespace sunmi_lines
