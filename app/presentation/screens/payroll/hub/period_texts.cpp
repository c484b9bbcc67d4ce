/*
 * Turns dates and close results into the Spanish texts shown by the period card and its dialogs,
 * holding no state.
 */
#include "presentation/screens/payroll/hub/period_texts.h"

#include <QStringList>

using namespace std::chrono_literals;

namespace period_texts {

QString dayText(const QDate& day) { return QStringLiteral("%1/%2/%3").arg(day.day()).arg(day.month()).arg(day.year()); }

// Steps not requested are left out. With the e-mail sent and printing failed with "X", the text is
// "Periodo cerrado, correo enviado.", then "Impresión: X", then the retry hint, shown for 8
// seconds instead of 4.
CloseOutcome closeOutcome(const PayrollCloseResult& result) {
    QStringList done{QStringLiteral("Periodo cerrado")};
    QStringList failed;
    if (result.emailRequested) {
        if (result.emailError)
            failed << QStringLiteral("Correo: ") + *result.emailError;
        else
            done << QStringLiteral("correo enviado");
    }
    if (result.printRequested) {
        if (result.printError)
            failed << QStringLiteral("Impresión: ") + *result.printError;
        else
            done << QStringLiteral("reporte impreso");
    }
    if (failed.isEmpty()) return {done.join(QStringLiteral(", ")), QStringLiteral("lock_clock"), ToastKind::error, 4s};
    return {done.join(QStringLiteral(", ")) + QStringLiteral(".\n") + failed.join(QLatin1Char('\n')) +
                QStringLiteral("\nPuedes reintentarlo desde Historial de planillas."),
            QStringLiteral("warning"), ToastKind::warning, 8s};
}

}  // namespace period_texts
