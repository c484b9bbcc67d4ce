#pragma once
// The on-screen mock-up of a sale invoice on an A4 sheet: the business data
// and options of the invoice design over the fixed sample sale. A new record
// changes the sheet's lines in place.

#include "domain/models/billing_preview_model.h"
#include "presentation/screens/settings/printing/preview/scaled_sheet.h"

#include <QStringList>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace print_preview {
class PreviewTable;
}

class A4PreviewWidget : public print_preview::ScaledSheet {
public:
    explicit A4PreviewWidget(const BillingPreviewModel& record, QWidget* parent = nullptr);

    void setRecord(const BillingPreviewModel& record);
    const BillingPreviewModel& record() const { return _record; }
    // The width shares of the item table's shown columns.
    std::vector<double> columnShares() const;

private:
    QWidget* _buildHeader();
    QWidget* _buildInfoSection();
    QWidget* _infoColumn(const std::vector<std::pair<QString, QString>>& lines, bool alignRight = false);
    QWidget* _buildDetailTable();
    QWidget* _buildTotalsSection();
    QWidget* _totalRow(const char* objectName, const QString& label, const QString& amount, const QColor& color = {},
                       bool isTotal = false);
    QWidget* _buildFooter();

    BillingPreviewModel _record;
    QVBoxLayout* _businessBlock = nullptr;
    QLabel* _name = nullptr;
    QLabel* _address = nullptr;
    QLabel* _phone = nullptr;
    print_preview::PreviewTable* _table = nullptr;
    QWidget* _subtotal = nullptr;
    QWidget* _iva = nullptr;
    QWidget* _discount = nullptr;
    QLabel* _footer = nullptr;
};
