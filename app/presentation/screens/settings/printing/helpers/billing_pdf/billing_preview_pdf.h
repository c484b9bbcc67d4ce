#pragma once
// The sale invoice as a PDF document, on A4 (continued on further sheets
// when the lines need them) or on an 80, 58 or 44 mm roll (one page as tall
// as its content). Without a sale it is the sample invoice of the design
// editor.
//
//   pdf::PdfDocument doc = co_await generateBillingPreviewPdf(design, {.currencySymbol = "₡", .invoice = sale,
//                                                                      .items = lines, .payments = payments});

#include "presentation/screens/settings/printing/helpers/billing_pdf/billing_content.h"
#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_document.h"

#include <qcoro/qcorotask.h>

pdf::PdfDocument buildBillingPreviewPdf(const BillingPreviewModel& design, const BillingDocumentInput& input = {});
QCoro::Task<pdf::PdfDocument> generateBillingPreviewPdf(BillingPreviewModel design, BillingDocumentInput input = {});
