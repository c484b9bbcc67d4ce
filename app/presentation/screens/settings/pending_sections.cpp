#include "presentation/screens/settings/pending_sections.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

void placeholderLabel(QWidget* panel, const QString& text) {
    auto* column = new QVBoxLayout(panel);
    column->addWidget(new QLabel(text, panel));
}

}  // namespace

BillingPrinterSection::BillingPrinterSection(AppContext&, BillingSettingsModel,
                                             std::function<Result<void>(const BillingSettingsModel&)>, QWidget* parent)
    : QWidget(parent) {
    placeholderLabel(this, QStringLiteral("Impresora de facturas"));
}

void BillingPrinterSection::setSettings(const BillingSettingsModel&) {}

CashPrinterSection::CashPrinterSection(AppContext&, ClosingPreviewModel,
                                       std::function<Result<void>(const ClosingPreviewModel&)>, QWidget* parent)
    : QWidget(parent) {
    placeholderLabel(this, QStringLiteral("Impresora de reportes de caja"));
}

void CashPrinterSection::setSettings(const ClosingPreviewModel&) {}

InventoryPrinterSection::InventoryPrinterSection(AppContext&, QWidget* parent) : QWidget(parent) {
    placeholderLabel(this, QStringLiteral("Impresora de reportes de inventario"));
}

PrintingDesignSection::PrintingDesignSection(AppContext&, QString kind, QWidget* parent) : QWidget(parent) {
    placeholderLabel(this, QStringLiteral("Diseño de impresión: ") + kind);
}
