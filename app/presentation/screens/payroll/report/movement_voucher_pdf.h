#pragma once
// The voucher of one employee movement as a two-page roll PDF: the voucher
// and its copy, on the invoice design's paper ("58mm", "44mm", otherwise
// 80 mm).

#include "domain/enums/movement_type.h"
#include "domain/models/billing_preview_model.h"
#include "domain/models/employee_model.h"
#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_document.h"

#include <QDateTime>
#include <QString>

namespace payroll_voucher {

double pageWidth(const QString& paperSize);
pdf::Insets pageMargins(const QString& paperSize);

// A label in a 60 pt column at one point below `style`, the value wrapping in
// the rest, 2 pt below.
pdf::BlockPtr _buildRow(const QString& label, const QString& value, const pdf::TextStyle& style);

// One print; `printedAt` is written as its date.
pdf::BlockPtr buildMovementTicketLayout(const BillingPreviewModel& design, const QString& authorizer,
                                        const QString& currencySymbol, const EmployeeModel& employee, bool isCopy,
                                        const QString& detail, double amount, MovementType type,
                                        const QDateTime& printedAt);

// Page 1 the voucher, page 2 its copy.
pdf::PdfDocument generateMovementPdf(const QString& authorizer, const QString& currencySymbol,
                                     const EmployeeModel& employee, const BillingPreviewModel& design,
                                     const QString& detail, MovementType type, double amount,
                                     const QDateTime& printedAt);

}  // namespace payroll_voucher
