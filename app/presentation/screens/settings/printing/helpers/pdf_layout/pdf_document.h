#pragma once
// A finished document of the layout kit: laid out when made, serialised to
// PDF bytes only when asked (`toPdf`, which printSmart calls when it hands the
// document over). Copies share the layout.
//
// Two page forms:
// - `a4`: the A4 portrait flow. Blocks are placed one under the other inside
//   the margins; a block that does not fit in what is left of a page moves on
//   to the next one, except that columns split between their children and
//   tables between their rows, with the table's header repeated on the new
//   page. A block taller than a whole page starts a page of its own and is
//   cut at its foot.
// - `roll`: one receipt-roll page of the given width, whose height is the
//   measured height of the content plus the margins. Always exactly one
//   page, however tall; it never splits.
//
// Measuring uses the writer's own font metrics at the resolution the
// document is painted at, so the layout read from `pages()` is what the PDF
// shows (the writer stores page sizes in whole points: 226.77 becomes 227).

#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_blocks.h"

#include <QByteArray>
#include <functional>
#include <memory>
#include <vector>

namespace pdf {

// The paper rolls receipts print on.
enum class RollWidth { mm80 = 80, mm58 = 58, mm44 = 44 };

// What an A4 flow repeats: a header at the top of every page (the flow
// continues under it), or only of the pages after the first (a continued
// page's header, in place of the other), a footer at the foot of the last page, and a footer
// at the foot of every page, made once the page count is known (the flow
// stops above it; every page's footer must be as tall as the first's).
struct A4Frame {
    BlockPtr pageHeader{};
    BlockPtr continuedPageHeader{};
    BlockPtr lastPageFooter{};
    std::function<BlockPtr(int pageNumber, int pageCount)> pageFooter{};
};

class PdfDocument {
public:
    // No pages; serialises to an empty document.
    PdfDocument();

    static PdfDocument a4(std::vector<BlockPtr> blocks, Insets margins = Insets::all(40));
    static PdfDocument a4(std::vector<BlockPtr> blocks, Insets margins, A4Frame frame);
    static PdfDocument roll(double width, BlockPtr content, Insets margins);
    static PdfDocument roll(RollWidth width, BlockPtr content, Insets margins) {
        return roll(rollWidthPoints(width), std::move(content), margins);
    }
    // The pages of `parts` one after the other, in order (the copies of a
    // receipt); the title is the first part's.
    static PdfDocument concatenated(const std::vector<PdfDocument>& parts);
    // millimetres × 72 / 25.4: 226.77, 164.41 and 124.72 pt.
    static double rollWidthPoints(RollWidth width) { return mm(double(int(width))); }

    const std::vector<LaidPage>& pages() const;
    int pageCount() const { return int(pages().size()); }

    // Written into the PDF's information; "Document" unless set.
    PdfDocument& setTitle(const QString& title);
    QString title() const;

    // The PDF bytes, painted now from the layout.
    QByteArray toPdf() const;

private:
    struct Data;
    explicit PdfDocument(std::shared_ptr<Data> data);
    std::shared_ptr<Data> _data;
};

}  // namespace pdf
