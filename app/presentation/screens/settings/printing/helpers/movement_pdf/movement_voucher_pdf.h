#pragma once
// The voucher of one cash movement as a one-page roll PDF: 58 mm for the
// "58mm" paper, 80 mm for every other size.

#include "domain/models/cash_movement_model.h"
#include "domain/models/closing_preview_model.h"
#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_document.h"

#include <QString>

struct MovementVoucherText {
    QString cashier{};
    QString dateText{};
};

namespace movement_voucher {

// The page's width and margins for a paper size.
double pageWidth(const QString& paperSize);
pdf::Insets pageMargins(const QString& paperSize);

// Label in bold at the left, value at the right of the rest of the width.
pdf::BlockPtr _row(const QString& label, const QString& value);

// The movement's amount as stored (withdrawals keep their minus sign).
pdf::PdfDocument build(const ClosingPreviewModel& settings, const CashMovementModel& movement,
                       const MovementVoucherText& shown);

}  // namespace movement_voucher
