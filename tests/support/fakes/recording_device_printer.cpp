/*
 * Renders each printer operation as one line of text and decides whether it succeeds. Texts and
 * rows are checked for a valid style here, and their plain texts are kept in a second list. Every
 * operation then ends in answer(), which numbers it and either throws or replies.
 */
#include "support/fakes/recording_device_printer.h"

QString RecordingDevicePrinter::describe(const platform::DeviceTextStyle& style, QChar separator) {
    // Indexed by the alignment's numeric value, so the order must match the enumerators.
    static const char* alignments[] = {"left", "center", "right"};
    // With separator "|", size 32, centred and bold gives "32|center|bold"; without bold the last
    // part is left out.
    QString text = QString::number(style.fontSize) + separator + QLatin1String(alignments[int(style.alignment)]);
    if (style.bold) text += separator + QStringLiteral("bold");
    return text;
}

QStringList RecordingDevicePrinter::printedTexts() const { return _texts; }

QCoro::Task<platform::DevicePrinter::Answer> RecordingDevicePrinter::printText(QString text,
                                                                               platform::DeviceTextStyle style) {
    const QString operation = QStringLiteral("text|") + text + u'|' + describe(style, u'|');
    // Kept before the outcome is known, so printedTexts() also holds texts whose printing failed.
    _texts << text;
    return answer(operation, std::nullopt, style.hasValidSize());
}

QCoro::Task<platform::DevicePrinter::Answer> RecordingDevicePrinter::printRow(
    std::vector<platform::DeviceColumn> columns) {
    QStringList parts{QStringLiteral("row")};
    // A row without columns is refused, as is one where any column has an invalid size or a weight
    // of zero or less.
    bool valid = !columns.empty();
    for (const platform::DeviceColumn& column : columns) {
        parts << column.text + u':' + QString::number(column.weight) + u':' + describe(column.style, u':');
        _texts << column.text;
        valid = valid && column.style.hasValidSize() && column.weight > 0;
    }
    return answer(parts.join(u'|'), std::nullopt, valid);
}

QCoro::Task<platform::DevicePrinter::Answer> RecordingDevicePrinter::answer(QString operation, Answer reply,
                                                                            bool valid) {
    _operations << operation;
    // Taken after the append, so numbering starts at 1 and failAt(1) hits the first operation.
    const int number = int(_operations.size());
    // An invalid style is reported ahead of a planned failure, and the refused operation still
    // uses up its number.
    if (!valid) throw platform::DevicePrinterError("estilo no admitido por la impresora: " + operation.toStdString());
    // A `_failFrom` of 0 means no lasting failure. With failFrom(4), operations 1 to 3 pass unless
    // failAt() names them.
    if (_failAt.count(number) || (_failFrom > 0 && number >= _failFrom)) throw platform::DevicePrinterError(kRefused);
    co_return reply;
}
