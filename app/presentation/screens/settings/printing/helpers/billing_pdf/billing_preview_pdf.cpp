/*
 * Chooses the A4 or the roll layout from the design's paper size and wraps the result in a PDF
 * document. The coroutine is a thin shell over the synchronous builder.
 */
#include "presentation/screens/settings/printing/helpers/billing_pdf/billing_preview_pdf.h"

#include "presentation/screens/settings/printing/helpers/billing_pdf/billing_a4_layout.h"
#include "presentation/screens/settings/printing/helpers/billing_pdf/billing_ticket_layout.h"

using namespace pdf;

pdf::PdfDocument buildBillingPreviewPdf(const BillingPreviewModel& design, const BillingDocumentInput& input) {
    const billing::Paper paper = billing::paperOf(design.paperSize);
    if (paper == billing::Paper::a4)
        return PdfDocument::a4(buildA4BillingLayout(design, input), a4BillingMargins(), a4BillingFrame(design, input));
    return PdfDocument::roll(ticketRollWidth(paper), buildTicketBillingLayout(design, input), ticketMargins(paper));
}

// Takes its inputs by value so they live in the coroutine frame; nothing is awaited, so the layout
// runs on the calling thread.
QCoro::Task<pdf::PdfDocument> generateBillingPreviewPdf(BillingPreviewModel design, BillingDocumentInput input) {
    co_return buildBillingPreviewPdf(design, input);
}
