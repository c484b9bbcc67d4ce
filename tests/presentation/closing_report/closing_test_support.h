/*
 * Flattens the pages of a built document into one list of laid texts, in page order, and searches
 * it by whole content. `find`, `found` and `indexOf` differ in how they report a missing text: an
 * empty optional, an exception or -1. `beside` and `valueOf` work from a label to the value on its
 * line.
 */
#pragma once
// Reading closing reports back from the kit's layout in tests.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "presentation/screens/settings/printing/helpers/closing_report/closing_report_pdf.h"

namespace closing_test {

inline ClosingPreviewModel design(const QString& paper) {
    ClosingPreviewModel d;
    d.paperSize = paper;
    d.businessName = QStringLiteral("Panadería La Espiga");
    return d;
}

inline std::vector<pdf::LaidText> texts(const pdf::PdfDocument& doc) {
    std::vector<pdf::LaidText> all;
    for (const pdf::LaidPage& page : doc.pages())
        for (const pdf::LaidText& t : page.texts()) all.push_back(t);
    return all;
}

inline std::optional<pdf::LaidText> find(const pdf::PdfDocument& doc, const QString& content) {
    for (const pdf::LaidText& t : texts(doc))
        if (t.text == content) return t;
    return std::nullopt;
}

inline pdf::LaidText found(const pdf::PdfDocument& doc, const QString& content) {
    auto t = find(doc, content);
    if (!t) throw std::runtime_error("not laid out: " + content.toStdString());
    return *t;
}

// The text on the same line right of `label` (a summary row's value); pages
// are not mixed because a row never splits.
inline std::optional<pdf::LaidText> beside(const pdf::PdfDocument& doc, const QString& label) {
    for (const pdf::LaidPage& page : doc.pages()) {
        const pdf::LaidText* l = page.findText(label);
        if (!l) continue;
        // Baselines may differ by less than 0.5, which allows for rounding. The first match in
        // page order wins, not the nearest one, and a text equal to the label is passed over.
        for (const pdf::LaidText& t : page.texts())
            if (std::abs(t.baseline - l->baseline) < 0.5 && t.rect.left() > l->rect.left() && t.text != l->text)
                return t;
    }
    return std::nullopt;
}

// The marker keeps a missing value distinct from an empty one.
inline QString valueOf(const pdf::PdfDocument& doc, const QString& label) {
    auto t = beside(doc, label);
    return t ? t->text : QStringLiteral("<none>");
}

inline int indexOf(const pdf::PdfDocument& doc, const QString& content) {
    const auto all = texts(doc);
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].text == content) return int(i);
    return -1;
}

}  // namespace closing_test
