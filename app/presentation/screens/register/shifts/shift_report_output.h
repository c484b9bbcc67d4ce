#pragma once
// Where a shift report goes once its data map is built. The run's output is
// the closing report printing; tests put a recording one in its place.

#include "core/providers/app_context.h"
#include "domain/models/closing_preview_model.h"
#include "presentation/screens/settings/printing/helpers/closing_report/closing_report_data.h"
#include "presentation/screens/settings/printing/helpers/print_outputs.h"

class QWidget;

class ShiftReportOutput {
public:
    virtual ~ShiftReportOutput() = default;
    // Starts printing and returns; with `context` the closing printer shows
    // its own messages, without one the PDF goes silently to the configured
    // printer ("Ninguna" and "Sunmi" print nothing). May throw while starting.
    virtual void start(const QWidget* context, ClosingReportData data, ClosingPreviewModel settings,
                       PrintOutputs outputs) = 0;
};

extern const Provider<ShiftReportOutput> shiftReportOutputProvider;
