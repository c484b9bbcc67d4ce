#pragma once
// The roll invoice (80, 58 and 44 mm): one page as tall as its content.

#include "presentation/screens/settings/printing/helpers/billing_pdf/billing_content.h"
#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_blocks.h"

pdf::BlockPtr buildTicketBillingLayout(const BillingPreviewModel& design, const BillingDocumentInput& input);

// The closing note: `message`, or "¡Gracias por su compra!" when empty.
pdf::BlockPtr FooterNote(const QString& message);
// A totals line: the label at the left edge, the value at the right.
pdf::BlockPtr KeyValueBox(const QString& label, const QString& value, bool isBold = false);
