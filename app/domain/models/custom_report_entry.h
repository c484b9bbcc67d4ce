#pragma once
// One line of the custom sales report: the label the documents print, its
// amount, and which figure it came from. A payment method may share a fixed
// line's label; both lines stay, told apart by their origin.

#include <QString>
#include <vector>

enum class CustomReportOrigin { invoices, totalSales, paymentMethod, overage, shortage };

struct CustomReportEntry {
    QString label;
    double amount = 0.0;
    CustomReportOrigin origin = CustomReportOrigin::paymentMethod;

    bool operator==(const CustomReportEntry&) const = default;
};

// In the order the report computed them.
using CustomReportEntries = std::vector<CustomReportEntry>;
