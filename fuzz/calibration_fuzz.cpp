// A calibration file chosen for import: JSON checked against the catalogue,
// then read.

#include "domain/production/production_calibration_validator.h"
#include "fuzz_support.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto document = nlohmann::ordered_json::parse(data, data + size, nullptr, false);
    if (document.is_discarded()) return 0;
    const QSet<qint64> catalogue{1, 2, 3, 10};
    const ProductionCalibrationValidationResult result = ProductionCalibrationValidator::validate(document, catalogue);
    if (result.isValid()) {
        // What was accepted is written out and read back as the same.
        const ProductionCalibration again = ProductionCalibration::fromJson(result.calibration->toJson());
        if (again.toJson() != result.calibration->toJson()) __builtin_trap();
    }
    try {
        (void)ProductionCalibration::fromJson(document);
    } catch (const std::exception&) {}
    return 0;
}
