#pragma once
// One of the two printed designs the editor shapes: the invoice or the cash
// report.

#include "domain/models/billing_preview_model.h"
#include "domain/models/closing_preview_model.h"

#include <variant>

using PrintDesignRecord = std::variant<BillingPreviewModel, ClosingPreviewModel>;
