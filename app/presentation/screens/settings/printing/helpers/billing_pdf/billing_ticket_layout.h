#pragma once
// The roll invoice (80, 58 and 44 mm): one page as tall as its content.

#include "presentation/screens/settings/printing/helpers/billing_pdf/billing_content.h"
#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_blocks.h"
#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_document.h"

// The roll of `paper` (A4 counts as 80 mm), its margins and the width between them.
pdf::RollWidth ticketRollWidth(billing::Paper paper);
pdf::Insets ticketMargins(billing::Paper paper);
double ticketContentWidth(billing::Paper paper);

pdf::BlockPtr buildTicketBillingLayout(const BillingPreviewModel& design, const BillingDocumentInput& input);

// The closing note at `size`: `message`, or "¡Gracias por su compra!" when empty.
pdf::BlockPtr FooterNote(const QString& message, double size);
// A totals line at `size`: the label at the left edge, the value at the right.
pdf::BlockPtr KeyValueBox(const QString& label, const QString& value, bool isBold, double size);
