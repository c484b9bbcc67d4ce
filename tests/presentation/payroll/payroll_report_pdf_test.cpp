/*
 * These tests render payroll reports to PDF bytes, read them back, and look for the expected words
 * on each page. Two helpers build the employee and movement maps, and a third supplies fixed
 * business data and dates, so a test varies just the employees, the total and the reprint flag.
 * The checks go by extracted text and page size, not by position or colour. A failed load stops a
 * test before it indexes the page lists.
 */
#include "presentation/screens/payroll/report/payroll_report_pdf.h"
#include "support/pdf_read_back.h"

#include <gtest/gtest.h>

#include <QVariantMap>

namespace {

// The amount is passed without a sign; the flag sets both the type and the sign that gets printed.
// The date is fixed so that its printed form can be checked, and the authoriser is null, which
// prints as a dash.
QVariantMap movement(const QVariant& note, double amount, bool negative) {
    return {{QStringLiteral("date"), QDateTime(QDate(2026, 12, 3), QTime(14, 5))},
            {QStringLiteral("type"), negative ? QStringLiteral("Vale") : QStringLiteral("Extra")},
            {QStringLiteral("note"), note},
            {QStringLiteral("auth"), QVariant()},
            {QStringLiteral("amount"), amount},
            {QStringLiteral("isNegative"), negative}};
}

// Nothing is computed here: the final pay needn't match base and movements. The position is left
// out so that a test can add it or leave it missing.
QVariantMap entry(const QString& name, double base, double finalPay, QVariantList movements) {
    return {{QStringLiteral("name"), name},
            {QStringLiteral("baseSalary"), base},
            {QStringLiteral("finalPay"), finalPay},
            {QStringLiteral("movements"), movements}};
}

// The total is passed as given, not summed from the employees. The issue date, 16 December,
// differs from both period dates, so finding it in the text can't be a mix-up with them.
test_support::PdfReadBack render(const QVariantList& employees, double total, bool reprint) {
    return test_support::readPdf(generatePayrollPdf(QStringLiteral("Panadería La Espiga"), QStringLiteral("Heredia"),
                                                    QString(), employees, QDateTime(QDate(2026, 12, 1), QTime(8, 0)),
                                                    QDateTime(QDate(2026, 12, 15), QTime(18, 0)), 7, total, reprint,
                                                    QDateTime(QDate(2026, 12, 16), QTime(9, 0)))
                                     .toPdf());
}

TEST(PayrollReportPdf, EveryPageCarriesTheHeader) {
    QVariantList employees;
    // Fifty blocks with a movement each are enough to run past two pages, so there is at least one
    // page between the first and the last.
    for (int i = 0; i < 50; ++i)
        employees.push_back(
            entry(QStringLiteral("Empleado %1").arg(i), 1000, 1000, {movement(QStringLiteral("adelanto"), 10, true)}));
    const test_support::PdfReadBack pdf = render(employees, 50000, true);
    ASSERT_TRUE(pdf.loaded) << pdf.error.toStdString();
    ASSERT_GT(pdf.pageCount, 2);
    for (int page = 0; page < pdf.pageCount; ++page) {
        SCOPED_TRACE(page);
        // A4 in whole points is 595 by 842; the margin of 1 allows for rounding by the writer.
        EXPECT_NEAR(pdf.pageSizes[page].width(), 595, 1);
        EXPECT_NEAR(pdf.pageSizes[page].height(), 842, 1);
        EXPECT_TRUE(pdf.pageTexts[page].contains(QStringLiteral("REPORTE DE PLANILLA")));
        EXPECT_TRUE(pdf.pageTexts[page].contains(QStringLiteral("REIMPRESIÓN")));
        EXPECT_TRUE(pdf.pageTexts[page].contains(QStringLiteral("Periodo #7")));
    }
    // The closing note belongs after the last block, so it must be on the last page and must not
    // be repeated on the first like the header.
    EXPECT_TRUE(pdf.pageTexts.back().contains(QStringLiteral("Generado automáticamente por Tolvano POS")));
    EXPECT_FALSE(pdf.pageTexts.front().contains(QStringLiteral("Generado automáticamente")));
}

TEST(PayrollReportPdf, TheEmployeeBlocksAndAmounts) {
    // Ana has no position key and no movements; Beto has an empty position and two movements, so
    // the two blocks take different paths.
    QVariantMap noPosition = entry(QStringLiteral("Ana"), 48000.5, 48000.5, {});
    QVariantMap emptyPosition = entry(QStringLiteral("Beto"), 1, -2500,
                                      {movement(QVariant(), 2501, true), movement(QStringLiteral(""), 5, false)});
    emptyPosition.insert(QStringLiteral("position"), QStringLiteral(""));
    const test_support::PdfReadBack pdf = render({noPosition, emptyPosition}, -2500, false);
    ASSERT_TRUE(pdf.loaded);
    ASSERT_EQ(pdf.pageCount, 1);
    const QString text = pdf.pageTexts.front();
    EXPECT_FALSE(text.contains(QStringLiteral("REIMPRESIÓN")));
    // The name was given as "Ana", so the block heading puts it in capitals.
    EXPECT_TRUE(text.contains(QStringLiteral("ANA")));
    // A missing position and an empty one are treated differently: the placeholder may appear for
    // one of the two employees, not for both.
    EXPECT_EQ(text.count(QStringLiteral("Sin cargo")), 1);
    // Printed for Ana, whose movement list is empty, in place of a table.
    EXPECT_TRUE(
        text.contains(QStringLiteral("No se registraron movimientos adicionales (vales, bonos, deducciones).")));
    // Amounts get thousands separators and two decimals: 48000.5 becomes 48,000.50.
    EXPECT_TRUE(text.contains(QStringLiteral("48,000.50")));
    EXPECT_TRUE(text.contains(QStringLiteral("-2,500.00")));
    // The sign comes from the flag: 2501 marked negative prints as -2,501.00, and 5 not so marked
    // as +5.00, with its plus.
    EXPECT_TRUE(text.contains(QStringLiteral("-2,501.00")));
    EXPECT_TRUE(text.contains(QStringLiteral("+5.00")));
    // Day and month with the time, without the year.
    EXPECT_TRUE(text.contains(QStringLiteral("03/12 14:05")));
    EXPECT_TRUE(text.contains(QStringLiteral("VALE")));
    EXPECT_TRUE(text.contains(QStringLiteral("EXTRA")));
    EXPECT_TRUE(text.contains(QStringLiteral("COLABORADORES")));
    EXPECT_TRUE(text.contains(QStringLiteral("Emisión: 16/12/2026")));
    EXPECT_TRUE(text.contains(QStringLiteral("TOTAL SALARIOS:")));
}

TEST(PayrollReportPdf, ANullNoteIsADashAndAnEmptyOneStaysEmpty) {
    // Alone, so the dashes counted are the note's and the missing authoriser's.
    const test_support::PdfReadBack withNull =
        render({entry(QStringLiteral("Ana"), 1, 1, {movement(QVariant(), 1, false)})}, 1, false);
    const test_support::PdfReadBack withEmpty =
        render({entry(QStringLiteral("Ana"), 1, 1, {movement(QStringLiteral(""), 1, false)})}, 1, false);
    ASSERT_TRUE(withNull.loaded && withEmpty.loaded);
    // Any other dashes, such as the authoriser's, are the same in both documents and cancel out,
    // so the difference of one is the note's own.
    EXPECT_EQ(withNull.pageTexts.front().count(QLatin1Char('-')) - withEmpty.pageTexts.front().count(QLatin1Char('-')),
              1);
}

TEST(PayrollReportPdf, NoEmployeesStillGivesTheFrame) {
    // An empty list must still give a page with the title, the period data and a zero total, not
    // an empty document.
    const test_support::PdfReadBack pdf = render({}, 0, false);
    ASSERT_TRUE(pdf.loaded);
    const QString text = pdf.pageTexts.front();
    EXPECT_TRUE(text.contains(QStringLiteral("DETALLE DE NÓMINA")));
    EXPECT_TRUE(text.contains(QStringLiteral("0.00")));
    EXPECT_TRUE(text.contains(QStringLiteral("FECHA CORTE")));
}

}  // namespace
