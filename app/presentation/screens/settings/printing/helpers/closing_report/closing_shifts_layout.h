#pragma once
// The closing report layouts for closings with cashiers' work shifts.

#include <vector>

#include "domain/models/closing_preview_model.h"
#include "presentation/screens/settings/printing/helpers/closing_report/closing_report_data.h"
#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_blocks.h"

std::vector<pdf::BlockPtr> buildA4ShiftsLayout(const ClosingPreviewModel& design, const ClosingReportData& data);
pdf::BlockPtr buildTicketShiftsLayout(const ClosingPreviewModel& design, const ClosingReportData& data);
