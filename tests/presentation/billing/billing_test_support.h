#pragma once
// Sales, lines and designs for the invoice tests, and reading the kit's
// layout back as text.

#include "presentation/screens/settings/printing/helpers/billing_pdf/billing_preview_pdf.h"

#include <QTimeZone>
#include <nlohmann/json.hpp>

namespace billing_test {

using nlohmann::ordered_json;

inline InvoiceModel sale(qint64 id = 4821) {
    InvoiceModel invoice;
    invoice.id = id;
    invoice.date = QDateTime(QDate(2026, 3, 7), QTime(14, 5));
    invoice.subtotal = 3000;
    invoice.tax = 390;
    invoice.total = 3390;
    invoice.customerName = QStringLiteral("Ana Mora");
    invoice.userName = QStringLiteral("maria");
    return invoice;
}

inline ordered_json line(const char* name, int quantity, double price, std::optional<double> total) {
    ordered_json l{{"name", name}, {"quantity", quantity}, {"price", price}};
    if (total) l["total"] = *total;
    return l;
}

inline std::vector<ordered_json> payments(std::initializer_list<const char*> methods) {
    std::vector<ordered_json> list;
    for (const char* method : methods) list.push_back({{"method", method}, {"amount", 100}});
    return list;
}

inline BillingPreviewModel design(const QString& paper) {
    BillingPreviewModel d;
    d.paperSize = paper;
    d.businessName = QStringLiteral("Panadería La Espiga");
    d.phone = QStringLiteral("2222-3333");
    d.address = QStringLiteral("San José, Costa Rica");
    return d;
}

inline BillingPreviewModel allOff(BillingPreviewModel d) {
    d.showColumnHeaders = d.showQuantity = d.showUnitPrice = d.showSubtotal = d.showIva = false;
    d.showDiscount = d.showCustomer = d.showUser = false;
    return d;
}

inline QStringList texts(const pdf::PdfDocument& doc) {
    QStringList all;
    for (const pdf::LaidPage& page : doc.pages())
        for (const pdf::LaidText& t : page.texts()) all << t.text;
    return all;
}

inline QString joined(const pdf::PdfDocument& doc) { return texts(doc).join(u'\n'); }
// Lines that wrap read as one.
inline QString flowing(const pdf::PdfDocument& doc) { return texts(doc).join(u' '); }

// Readable failure messages.
inline std::string s(const QStringList& list) { return list.join(u'|').toStdString(); }
inline std::string s(const QString& text) { return text.toStdString(); }

// The day period of the shop's locale: "a. m."/"p. m." with a no-break space.
inline QString pm() { return QStringLiteral("p.\u00a0m."); }

// The texts on the line of `label` (same baseline), left to right, on the
// page where `label` is first found.
inline QStringList lineOf(const pdf::PdfDocument& doc, const QString& label) {
    for (const pdf::LaidPage& page : doc.pages()) {
        const pdf::LaidText* l = page.findText(label);
        if (!l) continue;
        std::vector<pdf::LaidText> same;
        for (const pdf::LaidText& t : page.texts())
            if (std::abs(t.baseline - l->baseline) < 0.5) same.push_back(t);
        std::sort(same.begin(), same.end(), [](const auto& a, const auto& b) { return a.rect.left() < b.rect.left(); });
        QStringList out;
        for (const auto& t : same) out << t.text;
        return out;
    }
    return {};
}

}  // namespace billing_test
