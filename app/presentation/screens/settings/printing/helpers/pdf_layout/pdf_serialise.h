#pragma once
// Paints laid-out pages on the PDF writer; PdfDocument::toPdf is its caller.

#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_page.h"

#include <QByteArray>
#include <vector>

namespace pdf {

QByteArray writePdf(const std::vector<LaidPage>& pages, const QString& title);

}  // namespace pdf
