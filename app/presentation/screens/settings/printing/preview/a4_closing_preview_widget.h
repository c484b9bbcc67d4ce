#pragma once
// The on-screen mock-up of the cash-closing report on an A4 sheet: the
// business data and section switches of the closing design over the fixed
// sample closing. A new record changes the sheet's lines in place.

#include "domain/models/closing_preview_model.h"
#include "presentation/screens/settings/printing/preview/closing_preview_sample.h"
#include "presentation/screens/settings/printing/preview/scaled_sheet.h"

#include <QStringList>
#include <vector>

class QLabel;

namespace print_preview {
class PreviewTable;
}

class A4ClosingPreviewWidget : public print_preview::ScaledSheet {
public:
    explicit A4ClosingPreviewWidget(const ClosingPreviewModel& record, QWidget* parent = nullptr);

    void setRecord(const ClosingPreviewModel& record);
    const ClosingPreviewModel& record() const { return _record; }

private:
    QWidget* _buildHeader();
    QWidget* _infoField(const char* objectName, const QString& label, const QString& value);
    QWidget* _buildSectionTitle(const char* objectName, const QString& text);
    QWidget* _buildSummarySection();
    print_preview::PreviewTable* _buildTable(const QString& objectName, bool hasHeader = false,
                                             const QStringList& headerLabels = {}, bool highlightLast = false);
    QWidget* _buildPaymentMethodsSection();
    QWidget* _buildMovementsTableSection();
    print_preview::PreviewTable* _buildTable3Cols(const QString& objectName, const QStringList& titles);
    QWidget* _buildSignatureLine(const char* objectName, const QString& label);

    ClosingPreviewModel _record;
    print_preview::ClosingPreviewParts _parts;
};
