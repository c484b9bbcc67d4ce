#include "presentation/screens/settings/printing/helpers/billing_pdf/billing_preview_pdf.h"

#include "presentation/screens/settings/printing/helpers/billing_pdf/billing_a4_layout.h"
#include "presentation/screens/settings/printing/helpers/billing_pdf/billing_ticket_layout.h"

using namespace pdf;

pdf::PdfDocument buildBillingPreviewPdf(const BillingPreviewModel& design, const BillingDocumentInput& input) {
    switch (billing::paperOf(design.paperSize)) {
        case billing::Paper::a4:
            return PdfDocument::a4(buildA4BillingLayout(design, input), a4BillingMargins());
        case billing::Paper::roll58:
            return PdfDocument::roll(RollWidth::mm58, buildTicketBillingLayout(design, input), Insets::all(mm(2)));
        case billing::Paper::roll44:
            return PdfDocument::roll(RollWidth::mm44, buildTicketBillingLayout(design, input), Insets::all(mm(2)));
        case billing::Paper::roll80:
            break;
    }
    return PdfDocument::roll(RollWidth::mm80, buildTicketBillingLayout(design, input),
                             Insets::symmetric(mm(6.5), mm(2)));
}

QCoro::Task<pdf::PdfDocument> generateBillingPreviewPdf(BillingPreviewModel design, BillingDocumentInput input) {
    co_return buildBillingPreviewPdf(design, input);
}
