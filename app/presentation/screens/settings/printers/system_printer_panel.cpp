/*
 * Fills one layout slot with a busy circle, a message box or a drop-down, depending on the loading
 * flag, the list and the family. The constructor builds the loading state, setPrinters ends it and
 * rebuilds, and setStored only moves the selection. In the drop-down, entry 0 means no printer and
 * printer n of `_printers` sits at entry n + 1; the selection and the pick handler both depend on
 * that shift.
 */
#include "presentation/screens/settings/printers/system_printer_panel.h"

#include "presentation/screens/settings/printers/printer_section_parts.h"
#include "presentation/widgets/common/busy_indicator.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
constexpr int kCashNameWidth = 360;  // longer names end in "…" in the cash section
}

SystemPrinterPanel::SystemPrinterPanel(PrinterFamily family,
                                       std::function<void(const std::optional<QString>&)> onChosen, QWidget* parent)
    : QWidget(parent), _family(family), _onChosen(std::move(onChosen)) {
    setObjectName(QStringLiteral("systemPrinterPanel"));
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 4, 0, 4);
    _rebuild();
}

void SystemPrinterPanel::setPrinters(const QStringList& printers) {
    _printers = printers;
    _loading = false;
    _rebuild();
}

// May come before the list: the name is kept, and _rebuild selects it once the drop-down exists.
void SystemPrinterPanel::setStored(const std::optional<QString>& name) {
    _stored = name;
    _select();
}

void SystemPrinterPanel::_rebuild() {
    if (_content) {
        _column->removeWidget(_content);
        // deleteLater removes the widget only back in the event loop, so it is hidden now to keep
        // old and new content from showing together.
        _content->hide();
        _content->deleteLater();
    }
    // May point to the widget just given up; cleared so that _select cannot reach it.
    _dropDown = nullptr;
    if (_loading) {
        _content = new QWidget(this);
        _content->setObjectName(QStringLiteral("systemPrintersLoading"));
        auto* box = new QVBoxLayout(_content);
        box->setContentsMargins(0, 0, 0, 0);
        if (_family == PrinterFamily::cash) _content->setFixedHeight(80);
        box->addWidget(new BusyIndicator(22, _content), 0, Qt::AlignCenter);
    } else if (_printers.isEmpty() && _family != PrinterFamily::inventory) {
        _content = printer_parts::infoBox(
            _family == PrinterFamily::invoices
                ? QStringLiteral("No se encontraron impresoras disponibles en el sistema operativo.")
                : QStringLiteral("No se encontraron impresoras disponibles en el sistema."),
            this);
    } else {
        // Inventory gets here even with an empty list and then offers only "Sin configurar".
        _dropDown = new QComboBox(this);
        _dropDown->setObjectName(QStringLiteral("systemPrinterList"));
        _dropDown->setMinimumHeight(40);
        _dropDown->addItem(_family == PrinterFamily::inventory ? QStringLiteral("Sin configurar")
                                                               : QStringLiteral("Ninguna"));
        for (const QString& name : _printers) {
            const QString shown = _family == PrinterFamily::cash
                                      ? _dropDown->fontMetrics().elidedText(name, Qt::ElideRight, kCashNameWidth)
                                      : name;
            // The shown text may be shortened, so the full name goes along as item data and
            // tooltip.
            _dropDown->addItem(shown, name);
            _dropDown->setItemData(_dropDown->count() - 1, name, Qt::ToolTipRole);
        }
        // `activated` comes only from the user, not from setCurrentIndex. Picking entry 2 hands on
        // `_printers` item 1, the full name even where the text is shortened.
        connect(_dropDown, &QComboBox::activated, this, [this](int index) {
            if (index <= 0)
                _onChosen(std::nullopt);
            else
                _onChosen(_printers.value(index - 1));
        });
        _content = _dropDown;
        _select();
    }
    _column->addWidget(_content);
}

void SystemPrinterPanel::_select() {
    if (!_dropDown) return;
    const QSignalBlocker quiet(_dropDown);
    // With printers {"A", "B"} and "B" stored, the index is 1 and entry 2 is selected. A name not
    // in the list gives -1 and so entry 0, but `_stored` keeps it for a later list.
    const int at = _stored && !_stored->isEmpty() ? int(_printers.indexOf(*_stored)) : -1;
    _dropDown->setCurrentIndex(at < 0 ? 0 : at + 1);
}

#include "moc_system_printer_panel.cpp"
