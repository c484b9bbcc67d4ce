#pragma once
// The built-in receipt printer of a till terminal. Every operation answers
// with an optional text (only ever logged) or fails by throwing
// DevicePrinterError when the device or its driver is missing or refuses.
// Operations are awaited one after the other, so the lines of a ticket reach
// the paper in order.

#include <qcoro/qcorotask.h>
#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

namespace platform {

enum class DeviceAlignment { left, center, right };

struct DeviceTextStyle {
    static constexpr int kMinFontSize = 1;
    static constexpr int kMaxFontSize = 96;

    int fontSize = 24;
    DeviceAlignment alignment = DeviceAlignment::left;
    bool bold = false;
    // The device has them; our tickets always leave them off.
    bool underline = false;
    bool strikethrough = false;
    bool italic = false;
    bool reverse = false;

    bool hasValidSize() const { return fontSize >= kMinFontSize && fontSize <= kMaxFontSize; }
    bool operator==(const DeviceTextStyle&) const = default;
};

// One column of a row: the row's width is shared among the columns in
// proportion to their weights.
struct DeviceColumn {
    QString text{};
    int weight = 1;
    DeviceTextStyle style;
    bool operator==(const DeviceColumn&) const = default;
};

class DevicePrinterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DevicePrinter {
public:
    static constexpr const char* kInterfaceName = "device_printer";
    using Answer = std::optional<QString>;

    virtual ~DevicePrinter() = default;
    virtual QCoro::Task<Answer> bind() = 0;
    virtual QCoro::Task<Answer> initialise() = 0;
    virtual QCoro::Task<Answer> printText(QString text, DeviceTextStyle style) = 0;
    virtual QCoro::Task<Answer> printRow(std::vector<DeviceColumn> columns) = 0;
    virtual QCoro::Task<Answer> printSeparator() = 0;
    virtual QCoro::Task<Answer> feedLines(int lines) = 0;
    virtual QCoro::Task<Answer> cut() = 0;
};

}  // namespace platform
