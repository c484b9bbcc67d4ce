/*
 * Drives the editor from two sources: the store's state decides whether a spinner, an error text
 * or the editor is on screen, and a live record in `_previewNotifier` decides what the editor
 * shows. A panel reports a change to `updateModel`, which sets the notifier, and the notifier
 * hands the record to the preview and the options. A record published by the store takes the same
 * road through `_onStored`. The option, preview and tab pointers are null unless the editor is up,
 * so the notifier's handler and `_arrange` test them first.
 */
#include "presentation/screens/settings/printing/design/printing_design_section.h"

#include "core/design/app_theme.h"
#include "platform/printing.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/settings/print_design_store.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/providers/settings/settings_record_wait.h"
#include "presentation/screens/settings/printing/design/print_design_test_print.h"
#include "presentation/screens/settings/printing/design/printing_design_options.h"
#include "presentation/screens/settings/printing/design/printing_footer_panel.h"
#include "presentation/screens/settings/printing/design/printing_header_panel.h"
#include "presentation/screens/settings/printing/design/printing_option_panels.h"
#include "presentation/screens/settings/printing/preview/printing_preview_section.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/common/text_style.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Fills the live record until the store delivers one. The alternative picked here must match the
// store's kind, since `liveRecord()` can be read at any time, also while loading.
PrintDesignRecord defaultRecord(bool billing) {
    if (billing) return BillingPreviewModel{};
    return ClosingPreviewModel{};
}

// Stores the live record once more; closes only after a good store.
QCoro::Task<void> storeAndClose(QPointer<PrintingDesignSection> self, PrintDesignStore& store,
                                PrintDesignRecord record) {
    QCoro::Task<Result<void>> storing = store.save(std::move(record));
    const Result<void> stored = co_await std::move(storing);
    // The section may be destroyed while the store is working; the pointer is then null, and
    // neither a toast nor a signal has anyone to go to. This test has to stay ahead of every use
    // of `self`.
    if (!self) co_return;
    ToastOptions message;
    if (!stored.ok()) {
        // The notifier publishes the failure; the dialog stays for another try.
        const AsyncValue<PrintDesignRecord> state = store.state();
        message.kind = ToastKind::error;
        // The store's own error text wins when its state is an error; otherwise the text comes
        // from the result of this save.
        Toast::showMessage(self, state.isError() ? state.error() : stored.error(), message);
        co_return;
    }
    message.kind = ToastKind::success;
    Toast::showMessage(self, QStringLiteral("Diseño guardado correctamente ✅"), message);
    // Comes last because the host may take the dialog down in answer to it; nothing after this
    // line touches `self`.
    emit self->closeRequested();
}

}  // namespace

// The initialisers depend on the order of the members in the class: `kind` is moved into `_kind`
// first, `_isBilling` is read from the member and not from the emptied parameter, and the store
// and the first live record then follow from `_isBilling`. Any kind other than "billing" gives the
// closing design.
PrintingDesignSection::PrintingDesignSection(const SettingsPagesDeps& deps, QString kind, QWidget* parent)
    : QWidget(parent),
      _deps(deps),
      _kind(std::move(kind)),
      _isBilling(_kind == QLatin1String("billing")),
      _store(_isBilling ? deps.billingDesignStore.get() : deps.closingDesignStore.get()),
      _previewNotifier(std::make_unique<StateHolder<PrintDesignRecord>>(defaultRecord(_isBilling))) {
    setObjectName(QStringLiteral("printingDesignSection"));
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#printingDesignSection { background: %1; }")
                      .arg(AppSemanticColorsX::semanticColors().cardSurface.name(QColor::HexArgb)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The one place where a new live record is passed on. Both pointers are null during loading
    // and after an error, when there is nothing to refresh; an editor built later reads
    // `liveRecord()` itself.
    connect(_previewNotifier.get(), &NotifierBase::changed, this, [this] {
        if (_preview) _preview->setRecord(liveRecord());
        if (_options) _options->setRecord(liveRecord());
    });
    connect(&_store, &NotifierBase::changed, this, &PrintingDesignSection::_onStored);
    // The store may already hold a state, for which no signal would come any more, so it is read
    // once by hand. The layout must exist by now, because `_show` adds the content to it.
    _onStored();
}

PrintingDesignSection::~PrintingDesignSection() {
    // The pointer clears itself when the window dies first, so the filter is only taken off a
    // living window.
    if (_watchedWindow) _watchedWindow->removeEventFilter(this);
}

QString PrintingDesignSection::title() const {
    return _isBilling ? QStringLiteral("Diseño de factura") : QStringLiteral("Diseño de reporte de caja");
}

void PrintingDesignSection::updateModel(const PrintDesignRecord& record) {
    // Ends the round trip: a change made in a panel comes back from the store as an equal record,
    // and without this test the preview and the open panel would be refreshed again for nothing.
    if (record == liveRecord()) return;
    _previewNotifier->set(record);
}

void PrintingDesignSection::_onStored() {
    const AsyncValue<PrintDesignRecord> state = _store.state();
    if (state.isLoading()) return _show(Shown::loading);
    // An error also replaces an editor that is already open. The live record is kept in the
    // notifier, so an editor built afterwards starts from it or from a newer stored record.
    if (state.isError()) return _show(Shown::error, state.error());
    // A record published while a newer change waits for its store is older
    // than the live one; the store then answers the newest change instead.
    if (const std::optional<PrintDesignRecord> record = _store.record()) updateModel(*record);
    // Must follow `updateModel`: an editor built now reads the live record while its parts are
    // made. If the editor is already up, this call returns early and the notifier has done the
    // refresh.
    _show(Shown::editor);
}

void PrintingDesignSection::_show(Shown what, const QString& error) {
    // Showing the same thing twice is a no-op, so a store that publishes after each change leaves
    // the open panel, the chosen tab and the focus alone. Errors are compared by text too: "A"
    // followed by "B" rebuilds the label, "A" followed by "A" does not.
    if (what == _shown && (what != Shown::error || error == _shownError)) return;
    _shown = what;
    _shownError = error;
    if (_content) {
        // The old content may hold the control whose signal brought us here.
        layout()->removeWidget(_content);
        // Deletion waits for the event loop, so the old content is hidden now to keep it from
        // being drawn beneath the new one.
        _content->hide();
        _content->deleteLater();
    }
    // These widgets belong to the content just given up. They are cleared before the new content
    // is built, so no refresh or arrangement can reach a widget that is about to be deleted.
    _options = nullptr;
    _preview = nullptr;
    _previewCard = nullptr;
    _tabs = nullptr;
    switch (what) {
        case Shown::loading:
            _content = _buildLoading();
            break;
        case Shown::error:
            _content = _buildError(error);
            break;
        case Shown::editor:
            _content = _buildEditor();
            break;
        case Shown::none:
            _content = nullptr;
            break;
    }
    if (_content) layout()->addWidget(_content);
    // Gives a new editor its first visibility for the present window width; for the spinner and
    // the error text it returns at once.
    _arrange();
}

QWidget* PrintingDesignSection::_buildLoading() {
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("printingDesignLoading"));
    box->setFixedHeight(kLoadingHeight);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(new BusyIndicator(36, box), 0, Qt::AlignCenter);
    return box;
}

QWidget* PrintingDesignSection::_buildError(const QString& error) {
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    const QString what =
        _isBilling ? QStringLiteral("Error configuración factura") : QStringLiteral("Error configuración cierre");
    auto* label = new QLabel(what + QStringLiteral(":\n") + error, box);
    label->setObjectName(QStringLiteral("printingDesignError"));
    // The error may contain characters such as "<", which QLabel's automatic format could take for
    // markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    setTextStyle(label, 14, QFont::Medium, AppTone::error);
    layout->addWidget(label, 0, Qt::AlignCenter);
    return box;
}

QWidget* PrintingDesignSection::_buildEditor() {
    auto* editor = new QWidget(this);
    editor->setObjectName(QStringLiteral("printingDesignEditor"));
    auto* column = new QVBoxLayout(editor);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(12);
    column->addWidget(_buildHeaderRow(editor));

    _tabs = new QTabBar(editor);
    _tabs->setObjectName(QStringLiteral("printingDesignTabs"));
    _tabs->setExpanding(true);
    _tabs->setDrawBase(false);
    // The order of the tabs is a rule: `_arrange` reads index 0 as the options and index 1 as the
    // preview.
    _tabs->addTab(QStringLiteral("Editar Opciones"));
    _tabs->addTab(QStringLiteral("Vista Previa"));
    const QColor primary = look::primary(this);
    _tabs->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 10px 16px; font-weight: 600; color: %1; "
                                        "border-bottom: 2px solid transparent; background: transparent; }"
                                        "QTabBar::tab:selected { color: %2; border-bottom: 3px solid %2; }")
                             .arg(look::muted(this).name(), primary.name()));
    // Connected after both tabs are added, so the first tab becoming current during setup does not
    // call `_arrange` on a half-built editor.
    connect(_tabs, &QTabBar::currentChanged, this, [this] { _arrange(); });
    column->addWidget(_tabs);

    auto* body = new QWidget(editor);
    body->setObjectName(QStringLiteral("printingDesignBody"));
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    // The options area gets no record here; it asks for a panel through the callback, and
    // `_makePanel` supplies the record that is live at that moment.
    _options = new PrintingDesignOptions(
        _isBilling, [this](PrintingDesignOptions::Panel panel) { return _makePanel(panel); }, body);
    row->addWidget(_options, 4);
    _previewCard = _buildPreviewCard(body);
    // Side by side the two share the width 4 to 5, as far as their minimum sizes allow: of 1000
    // px, 16 go to the gap and about 437 and 547 to the parts. When one is hidden, the other takes
    // the whole row.
    row->addWidget(_previewCard, 5);
    column->addWidget(body, 1);

    column->addWidget(_buildButtonRow(editor));
    return editor;
}

QWidget* PrintingDesignSection::_buildHeaderRow(QWidget* parent) {
    auto* header = new QWidget(parent);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    // `this->` is needed: the local `title` is already in scope in its own initialiser and hides
    // the method.
    auto* title = new QLabel(this->title(), header);
    title->setObjectName(QStringLiteral("printingDesignTitle"));
    setTextStyle(title, 20, QFont::Bold, AppTone::onSurface);
    row->addWidget(title, 1);
    auto* close = new QToolButton(header);
    close->setObjectName(QStringLiteral("printingDesignClose"));
    close->setToolTip(QStringLiteral("Cerrar"));
    close->setAccessibleName(QStringLiteral("Cerrar"));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setIcon(AppIcons::icon(QStringLiteral("close"), look::onSurface(this)));
    close->setIconSize(QSize(24, 24));
    connect(close, &QToolButton::clicked, this, &PrintingDesignSection::closeRequested);
    row->addWidget(close);
    return header;
}

QWidget* PrintingDesignSection::_buildPreviewCard(QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("printingDesignPreview"));
    card->setStyleSheet(QStringLiteral("#printingDesignPreview { background: %1; border: 1px solid %2; "
                                       "border-radius: 16px; }")
                            .arg(look::withOpacity(look::onSurface(this), 0.05).name(QColor::HexArgb),
                                 look::border(this).name(QColor::HexArgb)));
    auto* layout = new QVBoxLayout(card);
    // One pixel on each side keeps the scroll area from covering the card's border.
    layout->setContentsMargins(1, 1, 1, 1);
    auto* scroll = new QScrollArea(card);
    scroll->setObjectName(QStringLiteral("printingDesignPreviewScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The holder follows the width of the viewport, which matters because the horizontal scroll
    // bar is switched off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    // Has no parent yet; `setWidget` below hands it to the scroll area, which then owns it.
    auto* holder = new QWidget;
    auto* centred = new QVBoxLayout(holder);
    centred->setContentsMargins(16, 16, 16, 16);
    _preview = new PrintingPreviewSection(liveRecord(), holder);
    centred->addWidget(_preview);
    // Keeps a preview that is shorter than the viewport at the top.
    centred->addStretch(1);
    scroll->setWidget(holder);
    layout->addWidget(scroll);
    return card;
}

QWidget* PrintingDesignSection::_buildButtonRow(QWidget* parent) {
    auto* buttons = new QWidget(parent);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addStretch(1);
    struct Button {
        const char* name;
        const char* text;
        const char* icon;
        AppButtonVariant variant;
        // A null `press` marks the button that only asks to close.
        void (PrintingDesignSection::*press)();
    };
    const Button all[] = {
        {"printingDesignCancel", "Cancelar", "arrow_back", AppButtonVariant::secondary, nullptr},
        {"printingDesignTest", "Probar", "print", AppButtonVariant::primary, &PrintingDesignSection::_probar},
        {"printingDesignSave", "Guardar", "save", AppButtonVariant::primary, &PrintingDesignSection::_guardar},
    };
    for (const Button& b : all) {
        const QColor ink = b.variant == AppButtonVariant::primary ? look::onPrimary(this) : look::primary(this);
        // Copied out of the table because the button's callback outlives both the loop variable
        // and the local array.
        auto press = b.press;
        auto* button = new AppButton(
            QString::fromUtf8(b.text),
            [this, press] {
                // Nothing is stored on closing: the changes already are.
                if (press)
                    (this->*press)();
                else
                    emit closeRequested();
            },
            b.variant, AppIcons::icon(QLatin1String(b.icon), ink), buttons);
        button->setObjectName(QLatin1String(b.name));
        row->addWidget(button);
    }
    return buttons;
}

PrintDesignPanel* PrintingDesignSection::_makePanel(int panel) {
    // Changes come back this way into the live record, and from there to the preview and to the
    // very panel that reported them; the equality test in `updateModel` and those in the panels
    // keep this from going round in circles.
    auto onChange = [this](const PrintDesignRecord& record) { updateModel(record); };
    const PrintDesignRecord& record = liveRecord();
    switch (PrintingDesignOptions::Panel(panel)) {
        case PrintingDesignOptions::header:
            return new PrintingHeaderPanel(record, onChange, _store);
        case PrintingDesignOptions::detail:
            return new PrintingDetailPanel(record, onChange, _store);
        case PrintingDesignOptions::totals:
            return new PrintingTotalPanel(record, onChange, _store);
        case PrintingDesignOptions::footer:
            return new PrintingFooterPanel(record, onChange, _store);
    }
    return nullptr;
}

bool PrintingDesignSection::event(QEvent* event) {
    // The window can change in two ways: the section itself gets a new parent, or one of its
    // ancestors is moved, which this widget first notices when it is shown.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) _watchWindow();
    return QWidget::event(event);
}

bool PrintingDesignSection::eventFilter(QObject* watched, QEvent* event) {
    // Only listens: the event is passed on and not consumed. The window already has its new width
    // when a resize event arrives, so `_arrange` can read it directly.
    if (watched == _watchedWindow && event->type() == QEvent::Resize) _arrange();
    return QWidget::eventFilter(watched, event);
}

void PrintingDesignSection::_watchWindow() {
    QWidget* top = window();
    // The filter moves only when the window is really another one, so repeated show events never
    // watch a window twice. `_arrange` runs in either case, as the width may have changed while
    // the section was hidden.
    if (top != _watchedWindow) {
        if (_watchedWindow) _watchedWindow->removeEventFilter(this);
        _watchedWindow = top;
        if (top != this) top->installEventFilter(this);
    }
    _arrange();
}

void PrintingDesignSection::_arrange() {
    if (!_options || !_previewCard || !_tabs) return;
    // The window decides, not the dialog: the dialog is at most 1000 px wide.
    const bool wide = window()->width() >= kWideFrom;
    _wide = wide;
    _tabs->setVisible(!wide);
    _options->setVisible(wide || _tabs->currentIndex() == 0);
    _previewCard->setVisible(wide || _tabs->currentIndex() == 1);
}

void PrintingDesignSection::_probar() {
    // Stays empty for the cash report, and for an invoice whose billing settings are not loaded;
    // the sample is then sent without a printer name from here.
    std::optional<QString> invoicePrinter;
    if (_isBilling)
        if (const BillingSettingsModel* settings = loadedRecord(_deps.billingSettings.get()))
            invoicePrinter = settings->printerName;
    std::shared_ptr<platform::Printing> printing = _deps.printing();
    QCoro::Task<std::optional<PrintSmartResult>> sending =
        printDesignSample(this, liveRecord(), std::move(invoicePrinter), std::move(printing));
    (void)sending;
}

void PrintingDesignSection::_guardar() {
    // QCoro starts the task at once, and letting the handle go does not cancel it. The save
    // therefore runs on after this method returns, which is why it gets a guarded pointer and its
    // own copy of the record.
    QCoro::Task<void> saving = storeAndClose(QPointer<PrintingDesignSection>(this), _store, liveRecord());
    (void)saving;
}

#include "moc_printing_design_section.cpp"
