#pragma once
// The line shapes the cash, payroll and report device tickets are made of.
// Each awaits its device call; failures reach the template's caller.

#include "platform/device_printer.h"

#include <qcoro/qcorotask.h>
#include <QString>
#include <vector>

namespace sunmi_lines {

using platform::DeviceAlignment;

platform::DeviceTextStyle style(int size = 24, DeviceAlignment alignment = DeviceAlignment::left, bool bold = false);
platform::DeviceColumn column(QString text, int weight, platform::DeviceTextStyle style);
// The columns of one row. Rows are built outside the co_await expression:
// GCC 12 miscompiles braced lists of columns inside a coroutine.
template <class... Columns>
std::vector<platform::DeviceColumn> columns(Columns... parts) {
    std::vector<platform::DeviceColumn> row;
    row.reserve(sizeof...(parts));
    (row.push_back(std::move(parts)), ...);
    return row;
}

QCoro::Task<void> centred(platform::DevicePrinter& device, QString text, int size = 24, bool bold = false);
QCoro::Task<void> left(platform::DevicePrinter& device, QString text, int size = 24, bool bold = false);
// A centred bold title at the default size, then one fed line.
QCoro::Task<void> heading(platform::DevicePrinter& device, QString text);
// Label on the left, value on the right, weights 6 and 6.
QCoro::Task<void> labelValue(platform::DevicePrinter& device, QString label, QString value, bool bold = false,
                             int size = 24);

}  // namespace sunmi_lines
