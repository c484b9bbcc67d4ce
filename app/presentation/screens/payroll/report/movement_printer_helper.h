#pragma once
// Prints an employee movement's voucher and its copy on the invoice printer:
// on the built-in receipt printer when the invoice-printing settings name
// "Sunmi" and it answers for both, otherwise both as one roll PDF through
// printSmart. Distinct from the cash screens' helper of the same name.

#include "domain/enums/movement_type.h"
#include "domain/models/employee_model.h"
#include "presentation/screens/payroll/payroll_screen_deps.h"
#include "presentation/screens/settings/printing/helpers/print_outputs.h"

#include <qcoro/qcorotask.h>
#include <QString>
#include <chrono>

class QWidget;

namespace payroll {

class MovementPrinterHelper {
public:
    // How long the invoice settings may take to load before the print fails.
    static constexpr std::chrono::milliseconds kSettingsWait{5000};
    inline static const QString kSettingsError = QStringLiteral("No se pudo cargar la configuración de facturación.");

    // Never throws: failures are a debug line and, while `context` is shown,
    // a red message. Nothing is printed once `context` is gone.
    static QCoro::Task<void> printTicket(QString authorizer, const QWidget* context, EmployeeModel employee,
                                         QString detail, PayrollScreenDeps deps, MovementType type, double amount,
                                         PrintOutputs outputs);
};

}  // namespace payroll
