#pragma once
// The A4 invoice: business block, title, customer box, the product table
// (continued on further sheets with its header repeated) and the totals box
// with the closing note after the last line.

#include "presentation/screens/settings/printing/helpers/billing_pdf/billing_content.h"
#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_blocks.h"
#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_document.h"

// The page's margin (10 mm) plus the layout's own (28 pt beside, 40 pt above
// and below), kept on every sheet.
pdf::Insets a4BillingMargins();

std::vector<pdf::BlockPtr> buildA4BillingLayout(const BillingPreviewModel& design, const BillingDocumentInput& input);
// What every sheet carries: a continued sheet starts with the business name
// and "Factura N° …", and each ends with "Página n de m".
pdf::A4Frame a4BillingFrame(const BillingPreviewModel& design, const BillingDocumentInput& input);

namespace billing {

// Body and header cells of the product table.
pdf::BlockPtr _td(const QString& content, pdf::TextAlign align = pdf::TextAlign::left);
pdf::BlockPtr _th(const QString& content, pdf::TextAlign align = pdf::TextAlign::left);

namespace colors {
inline const QColor accent{0x51, 0x2D, 0xA8};
inline const QColor secondary{0x61, 0x61, 0x61};
inline const QColor rule{0x9E, 0x9E, 0x9E};
inline const QColor panel{0xF5, 0xF5, 0xF5};
inline const QColor border{0xBD, 0xBD, 0xBD};
inline const QColor header{0xEE, 0xEE, 0xEE};
}  // namespace colors

}  // namespace billing
