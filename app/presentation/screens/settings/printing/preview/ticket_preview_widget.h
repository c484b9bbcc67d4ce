#pragma once
// The on-screen mock-up of a sale invoice on a receipt roll ("ticket_58" or
// "ticket_80"): the invoice design over the first two sample lines. A new
// record or format changes the strip's lines in place.

#include "domain/models/billing_preview_model.h"
#include "presentation/screens/settings/printing/preview/roll_strip.h"

#include <vector>

class QHBoxLayout;
class QLabel;

namespace print_preview {
class PreviewTable;
}

class TicketPreviewWidget : public print_preview::RollStrip {
public:
    TicketPreviewWidget(const BillingPreviewModel& record, const QString& format, QWidget* parent = nullptr);

    void setRecord(const BillingPreviewModel& record, const QString& format);
    const BillingPreviewModel& record() const { return _record; }
    const QString& format() const { return _format; }

private:
    QLabel* line(const char* objectName, const QString& text, double size, int weight, QWidget* parent,
                 const QColor& color = QColor(0x21, 0x21, 0x21), bool italic = false);
    QWidget* separator();
    QWidget* _buildHeader();
    QWidget* _buildSaleBlock();
    QWidget* _buildTable(double scale);
    QWidget* _buildTotal(const char* objectName, const QString& label, double amount, double scale, bool bold = false,
                         const QColor& color = {});

    BillingPreviewModel _record;
    QString _format;
    QHBoxLayout* _headerPlace = nullptr;
    QWidget* _header = nullptr;
    QLabel* _name = nullptr;
    QLabel* _phone = nullptr;
    QLabel* _address = nullptr;
    QLabel* _number = nullptr;
    print_preview::PreviewTable* _table = nullptr;
    QWidget* _subtotal = nullptr;
    QWidget* _iva = nullptr;
    QWidget* _discount = nullptr;
    QLabel* _footer = nullptr;
};
