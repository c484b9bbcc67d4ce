// The payroll report snapshot stored with each closed period; a restored
// backup may bring any text there.

#include "domain/models/payroll_report_data.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    try {
        const PayrollReportData report = PayrollReportData::fromSnapshotText(text);
        (void)PayrollReportData::fromSnapshotText(report.toSnapshotText());
    } catch (const PayrollSnapshotError&) {}
    return 0;
}
