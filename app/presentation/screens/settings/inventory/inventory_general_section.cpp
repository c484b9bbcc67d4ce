/*
 * Shows the inventory switches and the low stock threshold, and writes each change through the
 * general settings notifier. _build makes all widgets once; _follow then copies each new record
 * into them and opens or closes the stock rows with the main switch. Writes end in a message and,
 * when refused, put the stored value back. Two flags steer the refresh: _everLoaded separates the
 * first record from later ones, and _focused protects a threshold being typed.
 */
#include "presentation/screens/settings/inventory/inventory_general_section.h"

#include "core/design/app_theme.h"
#include "core/providers/app_context.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/settings/backup/toggle_switch.h"
#include "presentation/screens/settings/billing/billing_general_section.h"
#include "presentation/screens/settings/cash/cash_setting_rows.h"
#include "presentation/screens/settings/inventory/low_stock_threshold.h"
#include "presentation/screens/settings/reveal_panel.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/card_lines.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

using namespace cash_rows;

InventoryGeneralSection::InventoryGeneralSection(const SettingsPagesDeps& deps, QWidget* parent)
    : QWidget(parent), _settings(deps.generalSettings) {
    setObjectName(QStringLiteral("InventoryGeneralSection"));
    // Must come before _follow, which uses the widgets without null checks.
    _build();
    connect(&_settings.get(), &NotifierBase::changed, this, &InventoryGeneralSection::_follow);
    // Shows a state that is already there; changed reports only later ones.
    _follow();
}

void InventoryGeneralSection::_build() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _loading = loadingBar(this, "inventoryGeneralLoading");
    column->addWidget(_loading);
    _content = new QWidget(this);
    column->addWidget(_content);
    auto* rows = new QVBoxLayout(_content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    // The switch callbacks are plain functions with no Qt context, so they test this pointer
    // before reaching the section.
    QPointer<InventoryGeneralSection> self(this);
    QWidget* enableRow =
        switchRow(_content, QStringLiteral("Habilitar inventario"),
                  QStringLiteral("Activa el control de stock: descuento automático al vender, kardex de "
                                 "movimientos y reportes de inventario."),
                  false, "inventoryEnableSwitch", [self](bool on) {
                      // The second argument tells _turn which setting to write: true for the
                      // inventory switch, false for the zero stock one.
                      if (self) self->_turn(on, true);
                  });
    // The name must equal the one passed to switchRow, or the lookup gives null and _follow fails
    // on it.
    _enable = enableRow->findChild<ToggleSwitch*>(QStringLiteral("inventoryEnableSwitch"));
    rows->addWidget(enableRow);

    // Holds the rows that matter only with inventory on; they are gathered in one widget so that
    // the panel below can open and close them together.
    auto* stock = new QWidget;
    auto* stockColumn = new QVBoxLayout(stock);
    stockColumn->setContentsMargins(0, 0, 0, 0);
    stockColumn->setSpacing(8);
    stockColumn->addWidget(dividerLine(stock));
    stockColumn->addWidget(_thresholdRow(stock));
    stockColumn->addWidget(dividerLine(stock));
    QWidget* blockRow =
        switchRow(stock, QStringLiteral("Impedir ventas con stock cero"),
                  QStringLiteral("Si está desactivado, el stock puede bajar a negativo. Si se activa, no "
                                 "se podrá seleccionar un producto sin existencias."),
                  false, "inventoryBlockSaleSwitch", [self](bool on) {
                      if (self) self->_turn(on, false);
                  });
    _block = blockRow->findChild<ToggleSwitch*>(QStringLiteral("inventoryBlockSaleSwitch"));
    _block->setOnColor(look::error(this));
    stockColumn->addWidget(blockRow);
    _stockRows = new RevealPanel(stock, kRevealMs, false, _content);
    _stockRows->setObjectName(QStringLiteral("inventoryStockRows"));
    rows->addWidget(_stockRows);

    rows->addWidget(dividerLine(_content));
    auto* info = new QFrame(_content);
    info->setObjectName(QStringLiteral("inventoryInfoBox"));
    const QColor primary = look::primary(this);
    // The selector names this one frame, so the background and rounding do not spread to the
    // labels inside. HexArgb keeps the 0.08 opacity, which the default colour name would drop and
    // leave a solid box.
    info->setStyleSheet(QStringLiteral("#inventoryInfoBox { background: %1; border-radius: 12px; }")
                            .arg(look::withOpacity(primary, 0.08).name(QColor::HexArgb)));
    auto* infoLine = new QHBoxLayout(info);
    infoLine->setContentsMargins(12, 10, 12, 10);
    infoLine->setSpacing(10);
    auto* glyph = new QLabel(info);
    glyph->setPixmap(AppIcons::pixmap(QStringLiteral("info"), primary, 20, devicePixelRatioF()));
    infoLine->addWidget(glyph, 0, Qt::AlignTop);
    infoLine->addWidget(wrappedText(QStringLiteral("Los reportes (botón \"Correo\" de cada reporte, incluyendo Ventas "
                                                   "Personalizado) se envían al correo configurado en Ajustes "
                                                   "Generales → Correo del negocio."),
                                    13, 500, primary, info),
                        1);
    rows->addWidget(info);
}

// Also creates _threshold, so it has to run during _build, before the first _follow or
// submitThreshold.
QWidget* InventoryGeneralSection::_thresholdRow(QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 6, 0, 6);
    line->setSpacing(12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(wrappedText(QStringLiteral("Avisar cuando quede menos de"), 15, 600, AppTone::onSurface, row));
    texts->addWidget(wrappedText(QStringLiteral("Muestra un aviso en el panel principal si algún producto llega a ese "
                                                "nivel o menos. Déjalo vacío para desactivar el aviso."),
                                 13, 400, AppTone::muted, row));
    line->addLayout(texts, 1);
    _threshold = new QLineEdit(row);
    _threshold->setObjectName(QStringLiteral("lowStockThresholdField"));
    _threshold->setFixedWidth(90);
    _threshold->setMinimumHeight(40);
    _threshold->setAlignment(Qt::AlignCenter);
    _threshold->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Watching the field from here tells the section about its focus without a line edit subclass.
    _threshold->installEventFilter(this);
    // Return is what stores the number. Leaving the field does not, so text left there unsent is
    // replaced by the stored value at the next record.
    connect(_threshold, &QLineEdit::returnPressed, this, &InventoryGeneralSection::submitThreshold);
    line->addWidget(_threshold, 0, Qt::AlignVCenter);
    return row;
}

bool InventoryGeneralSection::eventFilter(QObject* watched, QEvent* event) {
    // The focus only sets the flag: nothing is stored or redrawn.
    if (watched == _threshold && event->type() == QEvent::FocusIn) _focused = true;
    if (watched == _threshold && event->type() == QEvent::FocusOut) _focused = false;
    // The event is passed on after the flag is set, so the field still gets its focus and cursor
    // as usual.
    return QWidget::eventFilter(watched, event);
}

void InventoryGeneralSection::_follow() {
    const auto& state = _settings.get().state();
    // Only a data state counts here, so the content is hidden during a reload or an error even if
    // an earlier record exists.
    const GeneralSettingsModel* record = state.isData() ? state.value() : nullptr;
    // The bar belongs to the first load only; once a record has been shown, later loads do not
    // bring it back.
    _loading->setVisible(state.isLoading() && !_everLoaded);
    _content->setVisible(record != nullptr);
    if (!record) return;
    // Read before _everLoaded is set on the next line, otherwise no record would ever count as the
    // first.
    const bool first = !_everLoaded;
    _everLoaded = true;
    _enable->setChecked(record->enableInventory);
    _block->setChecked(record->blockSaleWhenOutOfStock);
    // The first record puts the rows in place at once, so opening the page plays no reveal; later
    // changes of the switch do.
    if (first)
        _stockRows->setRevealedNow(record->enableInventory);
    else
        _stockRows->setRevealed(record->enableInventory);
    const QString stored = lowStockThresholdText(record->lowStockAlertThreshold);
    // A record can arrive while the user types, for instance after a switch was turned, and would
    // wipe the unfinished number. Equal text is skipped because setting it again would move the
    // cursor.
    if (!_focused && _threshold->text() != stored) _threshold->setText(stored);
}

// Serves both switches; enable picks the setting and on is its new value.
void InventoryGeneralSection::_turn(bool on, bool enable) {
    GeneralSettingsNotifier& settings = _settings.get();
    QPointer<InventoryGeneralSection> self(this);
    const Result<void> stored =
        enable ? settings.updateEnableInventory(on) : settings.updateBlockSaleWhenOutOfStock(on);
    // The update can set off changed handlers, and one of them may delete this section; no member
    // may be touched after that.
    if (!self) return;
    if (!stored.ok()) {
        // Back to what is stored.
        if (const GeneralSettingsModel* record = settings.state().value()) {
            // Both switches are set from the record whichever one was refused, so the code need
            // not know which to undo. Without a record they stay as they are.
            _enable->setChecked(record->enableInventory);
            _block->setChecked(record->blockSaleWhenOutOfStock);
        }
    }
    // Called for success and failure alike; the result passed along tells them apart.
    BillingGeneralSection::showAutoSaveSnack(this, stored);
}

// Stores what the field holds and then rewrites the field from the record, so the user sees the
// value in its stored form. After a refusal that is the earlier value, and the typed one is gone.
// Unlike _follow this ignores _focused, because pressing Return leaves the focus in the field.
void InventoryGeneralSection::submitThreshold() {
    GeneralSettingsNotifier& settings = _settings.get();
    QPointer<InventoryGeneralSection> self(this);
    const Result<void> stored = settings.updateLowStockAlertThreshold(parseLowStockThreshold(_threshold->text()));
    // As in _turn, the section may have been deleted by a handler during the update.
    if (!self) return;
    // What was kept is what the field shows now, also with the focus.
    if (const GeneralSettingsModel* record = settings.state().value())
        _threshold->setText(lowStockThresholdText(record->lowStockAlertThreshold));
    BillingGeneralSection::showAutoSaveSnack(this, stored);
}

#include "moc_inventory_general_section.cpp"
