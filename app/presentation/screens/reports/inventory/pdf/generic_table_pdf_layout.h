#pragma once
// The two layouts of a table report: a multi-page A4 report and a receipt-roll
// ticket, as lists of layout-kit blocks in the report's font.

#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_blocks.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class GenericTablePdfLayout {
public:
    static const QColor& pdfPurple();      // the A4 title and the section rule
    static const QColor& pdfGreyText();    // secondary text
    static const QColor& pdfGreyBorder();  // rules and table lines
    static const QColor& pdfGreyHeader();  // the table's header row
    static const QColor& pdfGreyLight();   // the summary box

    // `family`: the report's font family (empty: Helvetica).
    explicit GenericTablePdfLayout(QString family = {}) : _family(std::move(family)) {}

    std::vector<pdf::BlockPtr> buildA4(const QString& address, const QString& headingName, const QString& phone,
                                       const QStringList& headers, const QList<QStringList>& rows,
                                       const QString& subtitle, const QString& title, const QString& period) const;
    // `period`: what the report covers, under the subtitle when it says more.
    std::vector<pdf::BlockPtr> buildTicket(const QString& headingName, const QStringList& headers,
                                           const QList<QStringList>& rows, const QString& subtitle,
                                           const QString& title, const QString& period) const;

private:
    // Cells beyond the headers are left out; a short row leaves cells empty.
    pdf::BlockPtr _buildA4Table(const QStringList& headers, const QList<QStringList>& rows) const;
    // One "header: cell" line per column that both have.
    pdf::BlockPtr _buildTicketRow(const QStringList& headers, const QStringList& row) const;
    pdf::BlockPtr _buildSectionTitle(const QColor& color) const;
    pdf::TextStyle style(double size) const;
    QString _family;
};
