#pragma once
// A device printer that writes down every operation it is asked for and
// fails the ones the test names, for the device service and every device
// ticket template.
//
//   RecordingDevicePrinter device;
//   device.failAt(1);           // the first operation fails
//   device.failFrom(4);         // the fourth and every later one fail
//   ... device.operations() == QStringList{"bind", "initialise", "text|*** PRUEBA ***|32|center|bold", ...}

#include "platform/device_printer.h"

#include <QStringList>
#include <set>

class RecordingDevicePrinter final : public platform::DevicePrinter {
public:
    static constexpr const char* kRefused = "la impresora no responde";

    void failAt(int operation) { _failAt.insert(operation); }
    void failFrom(int operation) { _failFrom = operation; }

    // One entry per operation asked for, failed ones included, in order:
    // "bind", "initialise", "separator", "feed|3", "cut",
    // "text|<text>|<size>|<left|center|right>[|bold]",
    // "row|<text>:<weight>:<size>:<alignment>[:bold]|..." (one part per column).
    const QStringList& operations() const { return _operations; }
    // The texts printed, in order (texts and row columns).
    QStringList printedTexts() const;
    int count() const { return int(_operations.size()); }

    QCoro::Task<Answer> bind() override { return answer(QStringLiteral("bind"), QStringLiteral("true")); }
    QCoro::Task<Answer> initialise() override { return answer(QStringLiteral("initialise"), QStringLiteral("ok")); }
    QCoro::Task<Answer> printText(QString text, platform::DeviceTextStyle style) override;
    QCoro::Task<Answer> printRow(std::vector<platform::DeviceColumn> columns) override;
    QCoro::Task<Answer> printSeparator() override { return answer(QStringLiteral("separator")); }
    QCoro::Task<Answer> feedLines(int lines) override { return answer(QStringLiteral("feed|%1").arg(lines)); }
    QCoro::Task<Answer> cut() override { return answer(QStringLiteral("cut")); }

    static QString describe(const platform::DeviceTextStyle& style, QChar separator);

private:
    QCoro::Task<Answer> answer(QString operation, Answer reply = std::nullopt, bool valid = true);

    QStringList _operations;
    QStringList _texts;
    std::set<int> _failAt;
    int _failFrom = 0;
};
