/*
 * Lays blocks out into finished pages, either flowing over A4 sheets or on one roll page as tall
 * as its content, and keeps the result for later serialising. The layout happens inside the
 * factory functions, each run with a Metrics of its own, so the blocks are no longer needed once a
 * document exists. Copies point to the same data, and toPdf() only passes the stored pages and
 * title to the writer.
 */
#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_document.h"

#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_metrics.h"
#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_serialise.h"

#include <deque>

namespace pdf {

// Not altered once a document holds it: setTitle() swaps in a changed copy instead, which is what
// lets documents share one instance.
struct PdfDocument::Data {
    std::vector<LaidPage> pages;
    QString title = QStringLiteral("Document");
};

namespace {

// Keeps rounding in the summed heights from pushing a block that exactly fills the page onto the
// next one.
constexpr double kPageSlack = 1e-6;

// Works through a queue of blocks, with y as the height used so far below the top margin, the
// page's header included. Each block is placed, split or moved to a new page. The first page is
// opened before the loop, so even an empty list gives one page.
std::vector<LaidPage> flowOnA4(const std::vector<BlockPtr>& blocks, const Insets& margins, const A4Frame& frame) {
    Metrics metrics;
    const QSizeF size(kA4Width, kA4Height);
    const double width = std::max(0.0, kA4Width - margins.horizontal());
    // The page count is unknown at this point, so a trial footer supplies the height to reserve on
    // every page. The callback must therefore return a block for any numbers it is given.
    const double pageFooterHeight = frame.pageFooter ? frame.pageFooter(1, 1)->measure(metrics, width) : 0;
    const double height = std::max(0.0, kA4Height - margins.vertical() - pageFooterHeight);
    std::vector<LaidPage> pages;
    double y = 0;
    double headerHeight = 0;
    // Opens a page and resets y to just below its header. The header height is kept because it can
    // differ between the first page and later ones, and y being equal to it means that the page
    // has no content yet.
    auto newPage = [&] {
        pages.push_back(LaidPage{size, {}});
        const BlockPtr& header =
            pages.size() > 1 && frame.continuedPageHeader ? frame.continuedPageHeader : frame.pageHeader;
        headerHeight = header ? header->measure(metrics, width) : 0;
        if (header) header->place(metrics, QPointF(margins.left, margins.top), width, pages.back());
        y = headerHeight;
    };
    newPage();
    auto put = [&](const BlockPtr& block, double h) {
        block->place(metrics, QPointF(margins.left, margins.top + y), width, pages.back());
        y += h;
    };
    std::deque<BlockPtr> queue;
    for (const BlockPtr& block : blocks)
        if (block) queue.push_back(block);
    while (!queue.empty()) {
        const BlockPtr block = queue.front();
        queue.pop_front();
        const double h = block->measure(metrics, width);
        if (y + h <= height + kPageSlack) {
            put(block, h);
            continue;
        }
        const Split split = block->split(metrics, width, height - y);
        if (split.head && split.tail) {
            put(split.head, split.head->measure(metrics, width));
            // The tail goes to the front of the queue so that it comes before the blocks that
            // followed the original, and it may be split again on the new page.
            queue.push_front(split.tail);
            newPage();
            continue;
        }
        // Only a page that already holds content is left behind. On a fresh page the block would
        // fit no better on the next one, and moving it again would loop forever.
        if (y > headerHeight + kPageSlack) {
            queue.push_front(block);
            newPage();
            continue;
        }
        // Taller than a page and not splittable: alone on this page.
        put(block, h);
        // Opened only if more blocks follow, so an oversized last block leaves no blank page
        // behind it.
        if (!queue.empty()) newPage();
    }
    if (frame.lastPageFooter) {
        const double footerHeight = frame.lastPageFooter->measure(metrics, width);
        // The footer gets a page of its own when the content leaves too little room, unless the
        // page is still empty. With a height of 700 and a footer of 60, content ending at 500 puts
        // the footer at 640, while content ending at 680 would reach 740 and opens a new page.
        if (y + footerHeight > height + kPageSlack && y > headerHeight + kPageSlack) newPage();
        frame.lastPageFooter->place(metrics, QPointF(margins.left, margins.top + std::max(y, height - footerHeight)),
                                    width, pages.back());
    }
    // Runs last, after the final page has been added, so that the count passed to each footer is
    // right. The footers sit in the strip taken off the usable height at the start.
    if (frame.pageFooter) {
        const int count = int(pages.size());
        for (int i = 0; i < count; ++i)
            frame.pageFooter(i + 1, count)
                ->place(metrics, QPointF(margins.left, margins.top + height), width, pages[std::size_t(i)]);
    }
    return pages;
}

}  // namespace

PdfDocument::PdfDocument() : _data(std::make_shared<Data>()) {}

PdfDocument::PdfDocument(std::shared_ptr<Data> data) : _data(std::move(data)) {}

PdfDocument PdfDocument::a4(std::vector<BlockPtr> blocks, Insets margins) {
    return a4(std::move(blocks), margins, A4Frame{});
}

PdfDocument PdfDocument::a4(std::vector<BlockPtr> blocks, Insets margins, A4Frame frame) {
    auto data = std::make_shared<Data>();
    data->pages = flowOnA4(blocks, margins, frame);
    return PdfDocument(std::move(data));
}

// Measures first because the page height comes from the content, then places at the same inner
// width. Null content gives a page as tall as the margins alone.
PdfDocument PdfDocument::roll(double width, BlockPtr content, Insets margins) {
    Metrics metrics;
    const double inner = std::max(0.0, width - margins.horizontal());
    const double height = content ? content->measure(metrics, inner) : 0;
    LaidPage page{QSizeF(width, height + margins.vertical()), {}};
    if (content) content->place(metrics, QPointF(margins.left, margins.top), inner, page);
    auto data = std::make_shared<Data>();
    data->pages.push_back(std::move(page));
    return PdfDocument(std::move(data));
}

// Copies the pages as they were laid out, so parts of different sizes keep their own page sizes.
// With no parts the result has no pages and the default title.
PdfDocument PdfDocument::concatenated(const std::vector<PdfDocument>& parts) {
    auto data = std::make_shared<Data>();
    if (!parts.empty()) data->title = parts.front().title();
    for (const PdfDocument& part : parts)
        data->pages.insert(data->pages.end(), part.pages().begin(), part.pages().end());
    return PdfDocument(std::move(data));
}

const std::vector<LaidPage>& PdfDocument::pages() const { return _data->pages; }

PdfDocument& PdfDocument::setTitle(const QString& title) {
    // Copies share the layout; the title is the copy's own.
    auto data = std::make_shared<Data>(*_data);
    data->title = title;
    _data = std::move(data);
    return *this;
}

QString PdfDocument::title() const { return _data->title; }

QByteArray PdfDocument::toPdf() const { return writePdf(_data->pages, _data->title); }

}  // namespace pdf
