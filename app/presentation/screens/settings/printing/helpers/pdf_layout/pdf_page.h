#pragma once
// What the layout kit produced, page by page: boxes, lines and text lines at
// their place in points from the page's top-left corner, in painting order.
// Tests read geometry and colours here instead of parsing the PDF.

#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_style.h"

#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <variant>
#include <vector>

namespace pdf {

// A filled and/or bordered rectangle; the border lies inside `rect`.
struct LaidBox {
    QRectF rect{};
    QColor fill{};  // invalid: not filled
    QColor border{};
    double borderWidth = 0;  // 0: no border
    double radius = 0;
};

struct LaidLine {
    QLineF line{};
    double thickness = 1;
    QColor color{};
    bool dashed = false;
    double dash = 3;
    double gap = 3;
};

// One line of text. `rect` is the line's box (its width is the text's own
// width, placed by the alignment); `baseline` is where the glyphs stand.
// A clipped line is cut at `clip`'s edge.
struct LaidText {
    QRectF rect{};
    double baseline = 0;
    QString text{};
    TextStyle style{};
    bool clipped = false;
    QRectF clip{};
};

using LaidItem = std::variant<LaidBox, LaidLine, LaidText>;

struct LaidPage {
    QSizeF size{};
    std::vector<LaidItem> items{};

    std::vector<LaidText> texts() const { return only<LaidText>(); }
    std::vector<LaidLine> lines() const { return only<LaidLine>(); }
    std::vector<LaidBox> boxes() const { return only<LaidBox>(); }
    // The page's text lines joined with "\n", in painting order.
    QString plainText() const;
    // The first text line that reads exactly `text`, or none.
    const LaidText* findText(const QString& text) const;

private:
    template <class T>
    std::vector<T> only() const {
        std::vector<T> found;
        for (const LaidItem& item : items)
            if (const T* it = std::get_if<T>(&item)) found.push_back(*it);
        return found;
    }
};

}  // namespace pdf
