#pragma once
// The payroll report of one period as an A4 document: the header on every
// page, a summary box, one block per employee and the total.

#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_document.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QVariantList>

// The issue date printed is the moment of the call (`issuedAt`, now when
// invalid). Entries as in PayrollReportData.
pdf::PdfDocument generatePayrollPdf(const QString& businessName, const QString& address, const QString& phone,
                                    const QVariantList& employees, const QDateTime& startDate, const QDateTime& endDate,
                                    qint64 periodId, double total, bool isReprint, const QDateTime& issuedAt = {});

// The full-width heading "DETALLE DE NÓMINA" over a rule in `color`.
pdf::BlockPtr _buildSectionTitle(const QColor& color);
// One cell of the movements table.
pdf::BlockPtr _paddText(const QString& text, bool alignRight = false, bool isHeader = false);
// "48,000.50": en_US separators, two decimals, no symbol.
QString payrollMoney(double amount);
