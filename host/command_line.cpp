#include "command_line.h"

#include <QStringDecoder>

QString argumentText(const QByteArray& raw) {
    if (raw.isEmpty()) return QString();
    // A leading U+FEFF is part of the argument: by default the decoder would drop it.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(raw);
    if (decoder.hasError()) return QString();
    return text;
}

QStringList entryArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << argumentText(QByteArray(argv[i]));
    return arguments;
}
