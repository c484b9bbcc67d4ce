#pragma once
// The live preview of the print design editor: the on-screen mock-up that
// matches the design record's kind (invoice or cash report) and paper size
// (A4 sheet or roll). A new record of the same mock-up only updates it, so
// typing in the editor never rebuilds the preview.
//
//   PrintingPreviewSection preview(record);   // BillingPreviewModel or ClosingPreviewModel
//   preview.setRecord(changed);

#include "domain/models/print_design_record.h"

#include <QWidget>

class PrintingPreviewSection : public QWidget {
public:
    explicit PrintingPreviewSection(const PrintDesignRecord& record, QWidget* parent = nullptr);

    void setRecord(const PrintDesignRecord& record);
    // The mock-up shown: A4PreviewWidget, TicketPreviewWidget,
    // A4ClosingPreviewWidget or TicketClosingPreviewWidget.
    QWidget* preview() const { return _preview; }

    // "a4" when the trimmed, upper-cased size contains "A4"; else "ticket_58"
    // when it contains "58"; else "ticket_80" (44 mm rolls included).
    static QString determinePaperFormat(const QString& paperSize);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    // No layout: a layout would answer for the mock-up's height in place of
    // `heightForWidth`, and a roll's mock-up has none of its own.
    void resizeEvent(QResizeEvent*) override;

private:
    QWidget* _preview = nullptr;
};
