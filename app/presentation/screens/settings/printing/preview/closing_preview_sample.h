#pragma once
// The fixed sample closing of the two cash-report mock-ups, and the switches
// that show its summary rows. The figures agree with one another and never
// change with the switches.

#include "domain/models/closing_preview_model.h"

#include <QString>
#include <vector>

class QLabel;
class QWidget;

namespace print_preview {

struct SummarySample {
    bool ClosingPreviewModel::*shown = nullptr;
    const char* key = "";  // names the row for the tests
    QString amount;
    QString sheetLabel;
    QString rollLabel;
};
// In the order both reports show them.
const std::vector<SummarySample>& summarySamples();
// Whether any of the six summary switches is on.
bool anySummary(const ClosingPreviewModel& record);

// The parts both mock-ups show or hide after the design's switches.
struct ClosingPreviewParts {
    QLabel* name = nullptr;
    QLabel* address = nullptr;
    QLabel* phone = nullptr;
    QLabel* number = nullptr;
    QWidget* info = nullptr;  // the cashier and the times
    QWidget* cashier = nullptr;
    QWidget* opening = nullptr;
    QWidget* closing = nullptr;
    QWidget* summary = nullptr;
    std::vector<QWidget*> summaryRows;  // in the order of summarySamples()
    QWidget* methods = nullptr;
    QWidget* movements = nullptr;
    QWidget* observations = nullptr;

    // `unnamed` stands for a business without a name.
    void show(const ClosingPreviewModel& record, const QString& unnamed) const;
};

struct MethodSample {
    QString name;
    QString amount;
};
const std::vector<MethodSample>& methodSamples();

struct MovementSample {
    QString type;
    QString detail;
    QString amount;
};
const std::vector<MovementSample>& movementSamples();

inline const QString kClosingDate = QStringLiteral("Fecha: 30/10/2025");
inline const QString kClosingCashier = QStringLiteral("Admin");
inline const QString kOpeningTime = QStringLiteral("08:00 AM");

}  // namespace print_preview
