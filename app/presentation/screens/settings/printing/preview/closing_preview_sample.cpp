/*
 * Holds the figures of the sample closing and applies a design's switches to the widgets of a
 * mock-up. Each summary row carries a pointer to the record's own switch, so show and anySummary
 * walk the same table instead of naming the switches again. A mock-up fills ClosingPreviewParts
 * first and then calls show for a record; the amounts are ready-made texts, and nothing here adds
 * them up.
 */
#include "presentation/screens/settings/printing/preview/closing_preview_sample.h"

#include "presentation/screens/settings/printing/preview/preview_parts.h"

#include <QWidget>

namespace print_preview {

// The figures balance: 150,000 + 50,000 + 10,000 - 5,000 = 205,000, the reported total, hence a
// difference of 0.00. The table is built on the first call and shared afterwards.
const std::vector<SummarySample>& summarySamples() {
    static const std::vector<SummarySample> rows{
        {&ClosingPreviewModel::showTotalSales, "TotalSales", QStringLiteral("150,000.00"),
         QStringLiteral("Ventas Totales (Sistema)"), QStringLiteral("Ventas:")},
        {&ClosingPreviewModel::showOpeningAmount, "OpeningAmount", QStringLiteral("50,000.00"),
         QStringLiteral("Monto de Apertura"), QStringLiteral("Apertura:")},
        {&ClosingPreviewModel::showAdditions, "Additions", QStringLiteral("10,000.00"), QStringLiteral("Ingresos"),
         QStringLiteral("Ingresos:")},
        {&ClosingPreviewModel::showWithdrawals, "Withdrawals", QStringLiteral("5,000.00"), QStringLiteral("Retiros"),
         QStringLiteral("Retiros:")},
        {&ClosingPreviewModel::showTotalReported, "TotalReported", QStringLiteral("205,000.00"),
         QStringLiteral("Total Reportado (Caja)"), QStringLiteral("Reportado:")},
        {&ClosingPreviewModel::showDifference, "Difference", QStringLiteral("0.00"), QStringLiteral("Diferencia"),
         QStringLiteral("Diferencia:")},
    };
    return rows;
}

bool anySummary(const ClosingPreviewModel& record) {
    for (const SummarySample& row : summarySamples())
        if (record.*row.shown) return true;
    return false;
}

// Dereferences the parts without checking, so each pointer must be set before the call.
void ClosingPreviewParts::show(const ClosingPreviewModel& record, const QString& unnamed) const {
    showBusiness(name, address, phone, record.businessName, record.address, record.phone, unnamed);
    number->setVisible(record.showClosingNumber);
    cashier->setVisible(record.showUsers);
    opening->setVisible(record.showOpenCloseTime);
    closing->setVisible(record.showOpenCloseTime);
    // The box goes only when both of its groups are off, so no empty frame is left behind.
    info->setVisible(record.showUsers || record.showOpenCloseTime);
    const auto& samples = summarySamples();
    // Pairs rows and samples by index, so summaryRows needs an entry for each sample, in the same
    // order.
    for (size_t i = 0; i < samples.size(); ++i) summaryRows[i]->setVisible(record.*samples[i].shown);
    summary->setVisible(anySummary(record));
    methods->setVisible(record.showPaymentMethodsDetail);
    movements->setVisible(record.showMovementsDetail);
    observations->setVisible(record.showObservations);
}

// The two methods add up to the 150,000.00 of total sales.
const std::vector<MethodSample>& methodSamples() {
    static const std::vector<MethodSample> methods{
        {QStringLiteral("Efectivo"), QStringLiteral("100,000.00")},
        {QStringLiteral("Tarjeta"), QStringLiteral("50,000.00")},
    };
    return methods;
}

const std::vector<MovementSample>& movementSamples() {
    static const std::vector<MovementSample> movements{
        {QStringLiteral("Ingreso"), QStringLiteral("Cambio inicial"), QStringLiteral("10,000.00")},
        {QStringLiteral("Retiro"), QStringLiteral("Compra de hielo"), QStringLiteral("2,000.00")},
        {QStringLiteral("Retiro"), QStringLiteral("Pago proveedor"), QStringLiteral("3,000.00")},
    };
    return movements;
}

}  // namespace print_preview
