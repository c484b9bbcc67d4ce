/*
 * Asks the printing service for its printers and turns the answer into a clean, sorted list of
 * names, logging either the result or the reason it is empty.
 */
#include "infrastructure/services/printing/available_printers.h"

#include "core/app_error.h"
#include "core/log_sink.h"
#include "platform/printing.h"

#include <QDebug>

#include <algorithm>
#include <stdexcept>

QStringList getAvailablePrinters(platform::Printing* printing) {
    QStringList names;
    try {
        // A missing service is thrown into the handler below, so it is logged and answered like a
        // failing one.
        if (!printing) throw std::runtime_error("no hay servicio de impresión");
        for (const platform::PrinterInfo& printer : printing->listPrinters()) {
            const QString name = printer.name.trimmed();
            if (!name.isEmpty()) names << name;
        }
    } catch (const std::exception& error) {
        LogSink::debug(QStringLiteral("❌ Error al listar impresoras: ") + exceptionMessage(error));
        return {};
    }
    // QString's operator< compares UTF-16 code units.
    std::sort(names.begin(), names.end());
    // std::unique drops only equal neighbours, so the sort must come first: B, A, B is sorted to
    // A, B, B and ends as A, B.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    if (names.isEmpty())
        LogSink::debug(QStringLiteral("⚠️ No se encontraron impresoras instaladas."));
    else
        LogSink::debug(QStringLiteral("🖨️ Impresoras detectadas: ") + names.join(QStringLiteral(", ")));
    return names;
}
