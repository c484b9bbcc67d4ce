/*
 * Lists the CUPS queues and sends PDF files to them. Printing checks the file, builds an option
 * list with the format and, if known, the page size, submits the job and turns the outcome into a
 * result with either a job id or an error text. The lists that libcups allocates are freed here
 * once their data has been used.
 */
#include "cups_printing.h"

#include <cups/cups.h>

#include <QFileInfo>
#include <cmath>

namespace {
QString option(const cups_dest_t& dest, const char* name) {
    // Null means the queue does not carry the option; callers get a null string.
    const char* value = cupsGetOption(name, dest.num_options, dest.options);
    return value ? QString::fromUtf8(value) : QString();
}

// A4 by its name, which every driver knows; any other page (a receipt roll
// of its own height) as a custom size in points.
QByteArray mediaFor(const QSizeF& points) {
    // A zero or negative side means no page size was given; printPdf then leaves "media" out and
    // the queue's default applies.
    if (points.isEmpty()) return {};
    if (std::abs(points.width() - 595.28) < 1.0 && std::abs(points.height() - 841.89) < 1.0) return "A4";
    // A roll of 226.77 by 600 points gives "Custom.226.77x600.00".
    return "Custom." + QByteArray::number(points.width(), 'f', 2) + 'x' + QByteArray::number(points.height(), 'f', 2);
}
}  // namespace

std::vector<platform::PrinterInfo> CupsPrinting::listPrinters() {
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    std::vector<platform::PrinterInfo> printers;
    printers.reserve(count);
    for (int i = 0; i < count; ++i) {
        const cups_dest_t& dest = dests[i];
        if (dest.instance) continue;  // instances are option presets of one queue
        platform::PrinterInfo info;
        info.name = QString::fromUtf8(dest.name);
        info.location = option(dest, "printer-location");
        info.model = option(dest, "printer-make-and-model");
        // A queue without a printer-state option counts as available, since an empty string
        // differs from "5".
        info.isDefault = dest.is_default != 0;
        // printer-state 5 is "stopped"
        info.isAvailable = option(dest, "printer-state") != QLatin1String("5");
        printers.push_back(std::move(info));
    }
    cupsFreeDests(count, dests);
    return printers;
}

platform::PrintResult CupsPrinting::printPdf(const QString& printerName, const QString& pdfPath, const QString& jobName,
                                             const QSizeF& pagePoints) {
    platform::PrintResult result;
    if (!QFileInfo(pdfPath).isFile()) {
        result.error = QStringLiteral("No existe el documento a imprimir: %1").arg(pdfPath);
        return result;
    }
    const QByteArray printer = printerName.toUtf8();
    const QByteArray path = QFile::encodeName(pdfPath);
    const QByteArray title = jobName.toUtf8();
    cups_option_t* options = nullptr;
    // Each call returns the new count and may move the array, so both must be carried forward.
    int numOptions = cupsAddOption("document-format", "application/pdf", 0, &options);
    const QByteArray media = mediaFor(pagePoints);
    if (!media.isEmpty()) numOptions = cupsAddOption("media", media.constData(), numOptions, &options);
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, printer.constData(), path.constData(), title.constData(),
                                   numOptions, options);
    cupsFreeOptions(numOptions, options);
    // CUPS job ids start at 1; 0 reports failure.
    if (job <= 0) {
        result.error = QString::fromUtf8(cupsLastErrorString());
        return result;
    }
    result.ok = true;
    result.jobId = job;
    return result;
}
