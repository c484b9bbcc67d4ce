/*
 * Keeps the report's choices as a value that can be copied with changes, compared and hashed.
 * copyWith leaves the original alone and returns a new filter; equality and qHash together let a
 * filter serve as a key in Qt's hash containers.
 */
#pragma once
// What the custom sales report shows, and for which days.

#include <QDate>
#include <QHash>
#include <optional>

struct CustomReportFilters {
    std::optional<QDate> fromDate;  // today when absent
    std::optional<QDate> toDate;    // today when absent
    bool showTotalInvoices = true;
    bool showPaymentMethods = true;
    bool showTotalSales = true;
    bool showOverage = true;
    bool showShortage = true;

    // An absent value keeps the field, so a date once set is never cleared.
    struct Changes {
        std::optional<QDate> fromDate = std::nullopt;
        std::optional<QDate> toDate = std::nullopt;
        std::optional<bool> showTotalInvoices = std::nullopt;
        std::optional<bool> showPaymentMethods = std::nullopt;
        std::optional<bool> showTotalSales = std::nullopt;
        std::optional<bool> showOverage = std::nullopt;
        std::optional<bool> showShortage = std::nullopt;
    };

    CustomReportFilters copyWith(const Changes& changes) const {
        CustomReportFilters copy = *this;
        // The field is optional too, so it takes the optional as it is; the flags below need the
        // value inside.
        if (changes.fromDate) copy.fromDate = changes.fromDate;
        if (changes.toDate) copy.toDate = changes.toDate;
        if (changes.showTotalInvoices) copy.showTotalInvoices = *changes.showTotalInvoices;
        if (changes.showPaymentMethods) copy.showPaymentMethods = *changes.showPaymentMethods;
        if (changes.showTotalSales) copy.showTotalSales = *changes.showTotalSales;
        if (changes.showOverage) copy.showOverage = *changes.showOverage;
        if (changes.showShortage) copy.showShortage = *changes.showShortage;
        return copy;
    }

    friend bool operator==(const CustomReportFilters&, const CustomReportFilters&) = default;
};

// Equal filters must hash alike, so a field may only be hashed here if the comparison above also
// covers it. An absent date is hashed as a null QDate; should two unequal filters share a hash,
// the comparison still tells them apart.
inline size_t qHash(const CustomReportFilters& filters, size_t seed = 0) {
    return qHashMulti(seed, filters.fromDate.value_or(QDate()), filters.toDate.value_or(QDate()),
                      filters.showTotalInvoices, filters.showPaymentMethods, filters.showTotalSales,
                      filters.showOverage, filters.showShortage);
}
