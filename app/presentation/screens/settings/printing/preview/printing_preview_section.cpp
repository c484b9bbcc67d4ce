/*
 * Picks one of four mock-ups from the record's type and paper size and keeps it filling this
 * widget. `setRecord` visits the variant, then either updates the current mock-up or replaces it
 * when another class is needed. The constructor runs `setRecord` once, so `_preview` is set before
 * the resize and size hint methods use it.
 */
#include "presentation/screens/settings/printing/preview/printing_preview_section.h"

#include "presentation/screens/settings/printing/preview/a4_closing_preview_widget.h"
#include "presentation/screens/settings/printing/preview/a4_preview_widget.h"
#include "presentation/screens/settings/printing/preview/ticket_closing_preview_widget.h"
#include "presentation/screens/settings/printing/preview/ticket_preview_widget.h"

namespace {

// Updates `current` when it is the mock-up of type T, else builds one.
template <typename T, typename... Args>
QWidget* updateOrBuild(QWidget* current, QWidget* parent, const Args&... args) {
    // A null `current`, as on the first call, also fails the cast and leads to a new mock-up.
    if (auto* same = dynamic_cast<T*>(current)) {
        same->setRecord(args...);
        return same;
    }
    return new T(args..., parent);
}

}  // namespace

PrintingPreviewSection::PrintingPreviewSection(const PrintDesignRecord& record, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("printingPreviewSection"));
    setRecord(record);
}

QString PrintingPreviewSection::determinePaperFormat(const QString& paperSize) {
    const QString size = paperSize.trimmed().toUpper();
    // A4 is tested first, so a size naming both wins as a sheet. For example, " a4 " gives "a4"
    // and "58 mm" gives "ticket_58".
    if (size.contains(QLatin1String("A4"))) return QStringLiteral("a4");
    if (size.contains(QLatin1String("58"))) return QStringLiteral("ticket_58");
    return QStringLiteral("ticket_80");
}

void PrintingPreviewSection::setRecord(const PrintDesignRecord& record) {
    QWidget* next = std::visit(
        [this](const auto& design) -> QWidget* {
            using Record = std::decay_t<decltype(design)>;
            const QString format = determinePaperFormat(design.paperSize);
            const bool sheet = format == QLatin1String("a4");
            if constexpr (std::is_same_v<Record, BillingPreviewModel>) {
                if (sheet) return updateOrBuild<A4PreviewWidget>(_preview, this, design);
                // Both roll widths share one class, so going from 58 to 80 keeps the widget and
                // only passes the new format on.
                return updateOrBuild<TicketPreviewWidget>(_preview, this, design, format);
            } else {
                if (sheet) return updateOrBuild<A4ClosingPreviewWidget>(_preview, this, design);
                return updateOrBuild<TicketClosingPreviewWidget>(_preview, this, design, format);
            }
        },
        record);
    // The same pointer means the mock-up was updated in place; going on would delete the widget
    // still in use.
    if (next == _preview) return;
    delete _preview;
    _preview = next;
    _preview->setGeometry(rect());
    // A child added to a parent already on screen stays hidden until shown.
    _preview->show();
    updateGeometry();
}

void PrintingPreviewSection::resizeEvent(QResizeEvent*) { _preview->setGeometry(rect()); }

int PrintingPreviewSection::heightForWidth(int width) const { return _preview->heightForWidth(width); }

QSize PrintingPreviewSection::sizeHint() const { return _preview->sizeHint(); }
