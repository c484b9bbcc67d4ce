/*
 * Builds the Spanish wording of the remote support dialog from a step name, the flow state or a
 * typed ID. The functions keep nothing between calls, so the same input gives the same text. Two
 * of them return an optional, and an empty one means there is no progress to show or no ID to
 * send. Numbers shown to the user in the download line go through LocaleFormat.
 */
#include "presentation/screens/support/remote_support_texts.h"

#include "core/format/locale_format.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace remote_support_texts {

// Padding only lengthens: rightJustified does not cut a number that already has more than four
// digits.
QString caseLine(qint64 number) {
    return QStringLiteral("Número de caso: #") + QString::number(number).rightJustified(4, QLatin1Char('0'));
}

QString groupedId(const QString& id) {
    // The lookahead demands one more digit, so "123456" becomes "123 456" with no blank at the
    // end. Being static, the pattern is compiled once.
    static const QRegularExpression everyThree(QStringLiteral("(\\d{3})(?=\\d)"));
    return QString(id).replace(everyThree, QStringLiteral("\\1 "));
}

namespace {
QString megabytes(qint64 bytes) { return LocaleFormat::number(double(bytes) / 1048576.0, 1) + QStringLiteral(" MB"); }
}  // namespace

// The total is checked before it divides. The fraction is clamped, so receiving more than the
// announced total still gives 100%, though the sizes show the raw counts. With 1 MB of 3 MB the
// fraction is 0.333 and the percent "33%"; rounding makes 0.996 read "100%" before the end.
std::optional<DownloadLine> downloadLine(const RemoteSupportState& state) {
    if (state.step != QLatin1String("downloading") || !state.total || *state.total <= 0) return std::nullopt;
    DownloadLine line;
    line.fraction = std::clamp(double(state.received) / double(*state.total), 0.0, 1.0);
    line.sizes = megabytes(state.received) + QStringLiteral(" de ") + megabytes(*state.total);
    line.percent = LocaleFormat::wholeNumber(std::llround(line.fraction * 100)) + QLatin1Char('%');
    return line;
}

QString preparingTitle(const QString& step) {
    if (step == QLatin1String("verifying")) return QStringLiteral("Verificando RustDesk…");
    if (step == QLatin1String("downloading")) return QStringLiteral("Descargando RustDesk…");
    if (step == QLatin1String("starting")) return QStringLiteral("Abriendo RustDesk…");
    return QStringLiteral("Preparando la asistencia…");
}

// Any step other than "starting", unknown ones included, gets the note about the first download.
QString preparingText(const QString& step) {
    if (step == QLatin1String("starting"))
        return QStringLiteral(
            "Se abrirá la ventana de RustDesk. Por favor, no la cierre mientras recibe la asistencia.");
    return QStringLiteral("La descarga solo se realiza la primera vez; en adelante el proceso es inmediato.");
}

QString manualIdTitle(const RemoteSupportState& state) {
    if (state.fallbackUsed && !state.installedOpened) return QStringLiteral("Instalación de RustDesk");
    return QStringLiteral("Ingrese el ID de RustDesk");
}

// The order matters: a contact saved here is thanked first, even if hasContact is also set. Only
// when neither holds does the text ask for one.
QString missedText(const RemoteSupportState& state) {
    if (state.contactSaved)
        return QStringLiteral(
            "Gracias. Hemos registrado sus datos y nos pondremos en contacto con usted a la brevedad.");
    if (state.hasContact)
        return QStringLiteral(
            "Hemos registrado su solicitud y nos pondremos en contacto con usted a la brevedad por "
            "los medios que nos indicó.");
    return QStringLiteral(
        "Hemos registrado su solicitud. Si lo desea, déjenos un teléfono, WhatsApp o correo para "
        "contactarle a la brevedad.");
}

// Removes the blanks that groupedId puts in before measuring, so "123 456" passes as "123456"
// while "12 345" has five characters left and gives nothing.
std::optional<QString> sendableId(const QString& typed) {
    QString digits = typed;
    digits.remove(QLatin1Char(' '));
    if (digits.size() < 6) return std::nullopt;
    return digits;
}

}  // namespace remote_support_texts
