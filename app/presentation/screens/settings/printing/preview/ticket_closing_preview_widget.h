/*
 * Declares a roll strip that holds its own design record and format name and has a separate
 * private builder for each section of the closing, from the header down to the remarks. The
 * section builders share a scale parameter, while the smaller helpers take the parent widget, so a
 * line can sit inside a block or a row.
 */
#pragma once
// The on-screen mock-up of the cash-closing report on a receipt roll
// ("ticket_58" or "ticket_80"): the closing design over the fixed sample
// closing. A new record or format changes the strip's lines in place.

#include "domain/models/closing_preview_model.h"
#include "presentation/screens/settings/printing/preview/closing_preview_sample.h"
#include "presentation/screens/settings/printing/preview/roll_strip.h"

#include <vector>

class QLabel;

class TicketClosingPreviewWidget : public print_preview::RollStrip {
public:
    TicketClosingPreviewWidget(const ClosingPreviewModel& record, const QString& format, QWidget* parent = nullptr);

    void setRecord(const ClosingPreviewModel& record, const QString& format);
    // The reference points into the widget, so copy the record if the old design is still needed
    // after a later setRecord.
    const ClosingPreviewModel& record() const { return _record; }
    const QString& format() const { return _format; }

private:
    QLabel* line(QWidget* parent, const char* objectName, const QString& text, double size, int weight,
                 const QColor& color = QColor(0x21, 0x21, 0x21), bool italic = false);
    QWidget* block(const char* objectName);
    QLabel* separator(QWidget* parent);
    QWidget* _buildHeader(double scale);
    QWidget* _buildDatosDelCierre(double scale);
    QWidget* _buildResumenGeneral(double scale);
    QWidget* _buildDetalleMetodos(double scale);
    QWidget* _buildDetalleMovimientos(double scale);
    QWidget* _buildMovementRow(QWidget* parent, const QString& type, const QString& detail, const QString& amount,
                               double scale);
    QWidget* _buildObservaciones(double scale);
    // A default-constructed QColor is invalid, so "no colour given" can be told apart from a real
    // colour.
    QWidget* _simpleLine(QWidget* parent, const char* objectName, const QString& label, const QString& amount,
                         double scale, bool bold = false, const QColor& color = {});

    ClosingPreviewModel _record;
    QString _format;
    print_preview::ClosingPreviewParts _parts;
};
