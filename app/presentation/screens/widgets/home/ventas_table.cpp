/*
 * Shows the loaded sales, newest first, while a closure is open, and a message page otherwise.
 * VentasTable::refresh picks the page and fills the model, but the model holds little more than
 * the rows: VentasRowDelegate paints the cells and asks the table for their texts by row number.
 * Painting can ask for missing payments or a taller row, and both are queued so that nothing
 * changes during the paint. Clicks travel the other way, from the delegate's hit test to the
 * table's pressView and pressVoid, which call the handlers in the dependencies.
 */
#include "presentation/screens/widgets/home/ventas_table.h"

#include "core/design/app_theme.h"
#include "core/design/app_tone.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/utils/currency_format.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/common/weighted_columns.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The text columns; the buttons' column keeps VentasTable::kActionsWidth.
constexpr int kWeights[VentasTableModel::actionsColumn] = {2, 7, 3, 3, 2};
// The least height of a row and also the band in which the buttons are centred, so in a row that
// has grown they stay near the top, level with the first lines.
constexpr int kRowHeight = 64;
constexpr int kLineHeight = 18;
constexpr int kChipHeight = 22;
constexpr int kPad = 12;

// headerData indexes this with the column number, so the order must follow the model's columns and
// a new column needs an entry here.
const char* const kCaptions[] = {"#", "Detalle", "Total", "Pago", "Cajero", "Acciones"};

QColor mutedInk() { return AppSemanticColorsX::semanticColors().muted; }

// The rectangle starts from the corner of the chip area, not of the cell; paint() moves it into
// place.
struct ChipBox {
    QRect rect;
    QString text;
};

// Chips left to right, wrapping onto further lines inside `width`.
std::vector<ChipBox> layoutChips(const QStringList& texts, const QFontMetrics& metrics, int width) {
    std::vector<ChipBox> boxes;
    int x = 0;
    int y = 0;
    for (const QString& text : texts) {
        // The text gets 8 pixels on either side. Capping at the full width leaves an overlong chip
        // a line of its own instead of letting it run out of the cell.
        const int w = std::min(width, metrics.horizontalAdvance(text) + 16);
        // The test on x keeps the first chip of a line from wrapping. In a width of 100, chips 60
        // and 50 wide need 64 + 50 = 114, so the second goes to x 0, y 26.
        if (x > 0 && x + w > width) {
            x = 0;
            y += kChipHeight + 4;
        }
        boxes.push_back({QRect(x, y, w, kChipHeight), text});
        x += w + 4;
    }
    return boxes;
}

}  // namespace

namespace ventas {

// A method without a known name shows its id, as in "M-4". The credit prefix is added before the
// cut and counts towards the 18 characters: "Crédito Transferencia" has 21 and becomes "Crédito
// Transfere.".
QString chipText(const std::optional<QString>& methodName, qint64 methodId, bool isCredit) {
    QString text = methodName ? *methodName : QStringLiteral("M-%1").arg(methodId);
    if (isCredit) text = QStringLiteral("Crédito ") + text;
    if (text.size() > 18) text = text.left(17) + u'.';
    return text;
}

// A credit sale also shows what has been paid so far, rounded to whole units: "100.00" with
// payments of 20 and 15 gives "100.00 (35)". A null list means the payments are not loaded yet,
// and the total then stands alone.
QString totalText(const QString& formattedTotal, bool isCredit, const std::vector<PaymentModel>* payments) {
    if (!isCredit || !payments) return formattedTotal;
    double advance = 0.0;
    for (const PaymentModel& payment : *payments) advance += payment.amount;
    if (advance <= 0.0) return formattedTotal;
    return formattedTotal + QStringLiteral(" (") + QString::number(advance, 'f', 0) + u')';
}

// Equal dates fall back to the higher id, so sales of the same moment keep a fixed order from one
// refresh to the next.
void sortNewestFirst(std::vector<InvoiceModel>& invoices) {
    std::stable_sort(invoices.begin(), invoices.end(), [](const InvoiceModel& a, const InvoiceModel& b) {
        if (a.date != b.date) return a.date > b.date;
        return a.id > b.id;
    });
}

}  // namespace ventas

// The reset tells the view that every row may now be another sale. Row numbers taken before it
// must be checked again before use.
void VentasTableModel::setInvoices(std::vector<InvoiceModel> invoices) {
    beginResetModel();
    _invoices = std::move(invoices);
    endResetModel();
}

int VentasTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(_invoices.size()); }
int VentasTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columnCount_; }

// Only the id is offered as display data. The delegate does not read the other cells from here; it
// gets them from VentasTable, so giving a column a value here does not change what is painted.
QVariant VentasTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::DisplayRole && index.column() == idColumn) return invoiceAt(index.row()).id;
    return {};
}

QVariant VentasTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount_) return {};
    if (role == Qt::DisplayRole) return QString::fromUtf8(kCaptions[section]).toUpper();
    // The last caption is set to the right because the buttons beneath it are placed from the
    // right edge of the cell.
    if (role == Qt::TextAlignmentRole)
        return int((section == actionsColumn ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

// The table is both the parent and the source of the texts, so the plain pointer is enough.
VentasRowDelegate::VentasRowDelegate(VentasTable* table) : QStyledItemDelegate(table), _table(table) {}

// The one place that fixes where the button sits. Painting, clicks, tooltips and voidRect go
// through it, so what is drawn and what reacts cannot drift apart. The vertical centre comes from
// kRowHeight and not from the cell, which may be taller.
QRect VentasRowDelegate::voidIn(const QRect& cell) {
    const int size = VentasTable::kButton;
    return QRect(cell.right() - kPad - size, cell.top() + (kRowHeight - size) / 2, size, size);
}

// The void button's box moved left by one button and a gap of 8, so it follows any change made
// there.
QRect VentasRowDelegate::viewIn(const QRect& cell) { return voidIn(cell).translated(-(VentasTable::kButton + 8), 0); }

// Runs once per visible cell and takes the texts from the table at that moment, which is why a
// plain repaint is enough to show new payments, names or permissions. The painter is saved and
// restored so that fonts and pens do not leak into the next cell.
void VentasRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QWidget* widget = option.widget;
    const int row = index.row();
    const InvoiceModel& invoice = _table->model()->invoiceAt(row);
    const QRect cell = option.rect;
    const QColor error = look::error(widget);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Drawn first so that the contents lie on top; as each cell of a voided sale does it, the tint
    // covers the whole row.
    if (invoice.isVoided()) painter->fillRect(cell, look::withOpacity(error, 0.08));
    painter->setPen(AppSemanticColorsX::semanticColors().border);
    // The half pixel puts the line on the centre of the last pixel row, which keeps it sharp under
    // antialiasing. QRect::right() is the last pixel inside, so the 1 carries the line to the edge
    // of the next column.
    painter->drawLine(QPointF(cell.left(), cell.bottom() + 0.5), QPointF(cell.right() + 1, cell.bottom() + 0.5));
    const QRect inner = cell.adjusted(kPad, 10, -8, -10);
    QFont font = option.font;

    switch (index.column()) {
        case VentasTableModel::idColumn: {
            font.setBold(true);
            painter->setFont(font);
            painter->setPen(look::onSurface(widget));
            painter->drawText(QRect(inner.left(), inner.top(), inner.width(), kLineHeight),
                              Qt::AlignLeft | Qt::AlignVCenter, QString::number(invoice.id));
            if (invoice.isVoided()) {
                QFont small = option.font;
                small.setPixelSize(10);
                small.setBold(true);
                painter->setFont(small);
                const QString badge = QStringLiteral("ANULADA");
                // The badge lies 32 to 50 pixels below the top of the cell (10 + 18 + 4, then 18
                // high), so a row of the default 64 has room for it.
                const QRect box(inner.left(), inner.top() + kLineHeight + 4,
                                painter->fontMetrics().horizontalAdvance(badge) + 12, 18);
                painter->setPen(Qt::NoPen);
                painter->setBrush(look::withOpacity(error, 0.15));
                painter->drawRoundedRect(box, 6, 6);
                painter->setPen(error);
                painter->drawText(box, Qt::AlignCenter, badge);
            }
            break;
        }
        case VentasTableModel::detailColumn: {
            painter->setPen(mutedInk());
            const QStringList lines = _table->detailLines(row);
            // A failed load is recognised by the very text detailLines returns for it, so both
            // places must change together. Real lines start with a quantity and cannot be mistaken
            // for it.
            if (lines == QStringList{QStringLiteral("Err")}) painter->setPen(error);
            int y = inner.top();
            for (const QString& line : lines) {
                // A row whose lines outgrow it shows what fits until it has grown.
                if (y + kLineHeight > cell.bottom()) break;
                const QRect box(inner.left(), y, inner.width(), kLineHeight);
                painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                                  painter->fontMetrics().elidedText(line, Qt::ElideRight, box.width()));
                y += kLineHeight;
            }
            // The 20 is the margin of 10 above and below. Two lines need 56 and fit the default
            // 64; three need 74, so the third is left out until the row has grown and is painted
            // again.
            _table->ensureRowHeight(row, int(lines.size()) * kLineHeight + 20);
            break;
        }
        case VentasTableModel::totalColumn: {
            font.setBold(true);
            font.setStrikeOut(invoice.isVoided());
            painter->setFont(font);
            painter->setPen(invoice.isVoided() ? mutedInk() : AppSemanticColorsX::semanticColors().success);
            const QString text = _table->totalText(row);
            painter->drawText(QRect(inner.left(), inner.top(), inner.width(), kLineHeight),
                              Qt::AlignLeft | Qt::AlignVCenter,
                              painter->fontMetrics().elidedText(text, Qt::ElideRight, inner.width()));
            break;
        }
        case VentasTableModel::paymentColumn: {
            const QStringList chips = _table->paymentChips(row);
            // These two texts from paymentChips stand for "no payments to list" and are written as
            // plain words instead of chips. They are compared literally, so a change of wording
            // has to be made in both places.
            if (chips == QStringList{QStringLiteral("Pend.")} || chips == QStringList{QStringLiteral("Anulada")}) {
                painter->setPen(invoice.isVoided() ? mutedInk() : AppSemanticColorsX::semanticColors().warning);
                painter->drawText(QRect(inner.left(), inner.top(), inner.width(), kLineHeight),
                                  Qt::AlignLeft | Qt::AlignVCenter, chips.front());
                break;
            }
            QFont small = option.font;
            small.setPixelSize(11);
            small.setBold(true);
            painter->setFont(small);
            const QColor primary = look::primary(widget);
            int bottom = 0;
            for (const ChipBox& chip : layoutChips(chips, painter->fontMetrics(), inner.width())) {
                const QRect box = chip.rect.translated(inner.topLeft());
                painter->setPen(Qt::NoPen);
                painter->setBrush(look::withOpacity(primary, 0.12));
                painter->drawRoundedRect(box, 8, 8);
                painter->setPen(primary);
                painter->drawText(box, Qt::AlignCenter, chip.text);
                bottom = std::max(bottom, chip.rect.bottom());
            }
            // The bottom is measured from the start of the chip area, so the 24 covers the margins
            // around it. Chips on two lines end at 26 + 21 = 47 and ask for 71; a single line asks
            // for 45 and the row stays at 64.
            _table->ensureRowHeight(row, bottom + 24);
            break;
        }
        case VentasTableModel::cashierColumn: {
            painter->setPen(mutedInk());
            painter->drawText(
                QRect(inner.left(), inner.top(), inner.width(), kLineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                painter->fontMetrics().elidedText(_table->cashierText(row), Qt::ElideRight, inner.width()));
            break;
        }
        case VentasTableModel::actionsColumn: {
            const qreal dpr = painter->device()->devicePixelRatioF();
            // An inactive button is drawn in grey, but that is only its look: clicks are decided
            // in editorEvent and pressVoid.
            auto button = [&](const QRect& box, const QString& icon, const QColor& color, bool active) {
                const AppSemanticColors semantic = AppSemanticColorsX::semanticColors();
                painter->setPen(QPen(active ? look::withOpacity(color, 0.3) : semantic.border, 1));
                painter->setBrush(active ? look::withOpacity(color, 0.1) : semantic.border);
                painter->drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
                painter->drawPixmap(box.adjusted(10, 10, -10, -10),
                                    AppIcons::pixmap(icon, active ? color : semantic.muted, 20, dpr));
            };
            button(viewIn(cell), QStringLiteral("visibility"), look::primary(widget), true);
            // The void button has three looks: coloured when the sale can be voided, a grey block
            // when it already is, and a grey lock when the permission is missing.
            const bool locked = _table->voidLocked(row);
            button(voidIn(cell), locked ? QStringLiteral("lock") : QStringLiteral("block"), error,
                   !invoice.isVoided() && !locked);
            break;
        }
        default:
            break;
    }
    painter->restore();
}

// Acts on the release of the mouse over one of the two boxes and returns false elsewhere, leaving
// the event to the view. The press is queued because it may open a dialog or a panel, which should
// not happen while the view is still handling the event. The model may be reset before the call
// runs, so pressView and pressVoid check the row again.
bool VentasRowDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
    if (event->type() != QEvent::MouseButtonRelease || index.column() != VentasTableModel::actionsColumn) return false;
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    const int row = index.row();
    const bool view = viewIn(option.rect).contains(at);
    if (!view && !voidIn(option.rect).contains(at)) return false;
    QMetaObject::invokeMethod(
        _table,
        [table = QPointer(_table), row, view] {
            if (!table) return;
            if (view)
                table->pressView(row);
            else
                table->pressVoid(row);
        },
        Qt::QueuedConnection);
    return true;
}

bool VentasRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) {
    if (event->type() == QEvent::ToolTip && index.column() == VentasTableModel::actionsColumn) {
        QString tip;
        if (viewIn(option.rect).contains(event->pos()))
            tip = QStringLiteral("Ver");
        else if (voidIn(option.rect).contains(event->pos()))
            tip = _table->voidToolTip(index.row());
        // Still empty when the pointer is beside the buttons; the base class then handles the
        // event.
        if (!tip.isEmpty()) {
            QToolTip::showText(event->globalPos(), tip, view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

namespace {

// The stretches above and below keep the words in the middle at any height. An empty icon name
// leaves the picture out. The optional out-parameter gives the caller the text label, which the
// error page needs because its message is known only later.
QWidget* centredMessage(const QString& objectName, const QString& icon, const QString& text, QWidget* parent,
                        QLabel** label = nullptr) {
    auto* page = new QWidget(parent);
    page->setObjectName(objectName);
    auto* column = new QVBoxLayout(page);
    column->addStretch();
    if (!icon.isEmpty()) {
        auto* picture = new QLabel(page);
        picture->setPixmap(AppIcons::pixmap(icon, mutedInk(), 56, parent->devicePixelRatioF()));
        picture->setAlignment(Qt::AlignCenter);
        column->addWidget(picture);
    }
    auto* words = new QLabel(text, page);
    words->setObjectName(objectName + QStringLiteral("Text"));
    words->setAlignment(Qt::AlignCenter);
    words->setWordWrap(true);
    setAppTone(words, AppTone::muted);
    words->setStyleSheet(QStringLiteral("font-size: 15px;"));
    column->addWidget(words);
    column->addStretch();
    if (label) *label = words;
    return page;
}

}  // namespace

VentasTable::VentasTable(HomeScreenDeps deps, QWidget* parent) : QWidget(parent), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("VentasTable"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _states = new QStackedWidget(this);
    column->addWidget(_states);

    // The pages are added in the order refresh() counts on: 0 loading, 1 error, 2 no closure, 3
    // empty, 4 table. A page put in between shifts these numbers. Their object names are what
    // shownState() returns.
    auto* loading = new QWidget(_states);
    loading->setObjectName(QStringLiteral("loading"));
    auto* loadingRow = new QVBoxLayout(loading);
    loadingRow->addWidget(new BusyIndicator(20, loading), 0, Qt::AlignCenter);
    _states->addWidget(loading);
    _states->addWidget(centredMessage(QStringLiteral("error"), {}, {}, _states, &_error));
    setAppTone(_error, AppTone::error);
    _states->addWidget(centredMessage(QStringLiteral("noClosure"), QStringLiteral("point_of_sale"),
                                      QStringLiteral("No hay caja abierta actualmente"), _states));
    _states->addWidget(centredMessage(QStringLiteral("empty"), {},
                                      QStringLiteral("No hay ventas registradas en este turno"), _states));

    auto* card = new QFrame(_states);
    card->setObjectName(QStringLiteral("table"));
    card->setStyleSheet(
        QStringLiteral("#table { border: 1px solid %1; border-radius: 12px; background: %2; }")
            .arg(look::border(this).name(QColor::HexArgb), AppSemanticColorsX::semanticColors().cardSurface.name()));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(1, 1, 1, 1);
    _model = new VentasTableModel(this);
    _view = new QTableView(card);
    _view->setObjectName(QStringLiteral("ventasTableView"));
    _view->setModel(_model);
    // A view does not take ownership of its delegate; this one belongs to the table, its parent.
    _view->setItemDelegate(new VentasRowDelegate(this));
    _view->verticalHeader()->hide();
    // Heights are set from code by ensureRowHeight, so the header must not size rows by their
    // contents. It is hidden, so nobody can drag them either.
    _view->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    _view->verticalHeader()->setDefaultSectionSize(kRowHeight);
    _view->setShowGrid(false);
    _view->setSelectionMode(QAbstractItemView::NoSelection);
    _view->setFocusPolicy(Qt::NoFocus);
    // This keeps editors from opening. The delegate's editorEvent is still called for mouse
    // events, and the buttons depend on that.
    _view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    _view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    _view->setMouseTracking(true);
    _view->setFrameShape(QFrame::NoFrame);
    _view->setStyleSheet(QStringLiteral("QTableView { background: transparent; }"));
    QHeaderView* header = _view->horizontalHeader();
    // The widths come only from layoutColumns.
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setHighlightSections(false);
    header->setFixedHeight(40);
    header->setStyleSheet(QStringLiteral("QHeaderView::section { border: none; border-bottom: 1px solid %1; "
                                         "background: transparent; color: %2; font-size: 11px; font-weight: 800; "
                                         "letter-spacing: 1px; padding: 0 12px; }")
                              .arg(look::border(this).name(QColor::HexArgb), mutedInk().name()));
    cardColumn->addWidget(_view);
    _states->addWidget(card);
    // The viewport is watched and not this widget, because a vertical scroll bar that appears
    // narrows the viewport while the widget keeps its size.
    _view->viewport()->installEventFilter(this);

    // Sales and closure decide which rows and which page are shown, so they need a full refresh.
    // The four sources below only alter texts and colours that are looked up while painting, so a
    // repaint will do.
    connect(&_deps.todayInvoices.get(), &NotifierBase::changed, this, [this] { refresh(); });
    connect(&_deps.fiscalClosure.get(), &NotifierBase::changed, this, [this] { refresh(); });
    auto repaint = [this] { _view->viewport()->update(); };
    connect(&_deps.payments.get(), &NotifierBase::changed, this, repaint);
    connect(&_deps.paymentMethods.get(), &NotifierBase::changed, this, repaint);
    connect(&_deps.auth.get(), &NotifierBase::changed, this, repaint);
    connect(&_deps.generalSettings.get(), &NotifierBase::changed, this, repaint);
    refresh();
}

QString VentasTable::shownState() const { return _states->currentWidget()->objectName(); }

// The order of the checks matters: the list is dereferenced only after loading and error have been
// ruled out, and an error is shown even when no closure is open.
void VentasTable::refresh() {
    const AsyncValue<std::vector<InvoiceModel>>& invoices = _deps.todayInvoices->state();
    if (invoices.isLoading()) return _states->setCurrentIndex(0);
    if (invoices.isError()) {
        _error->setText(QStringLiteral("Error: ") + invoices.error());
        return _states->setCurrentIndex(1);
    }
    if (!_deps.fiscalClosure->state().openClosure) return _states->setCurrentIndex(2);
    // A copy, because sorting must not touch the list held by the provider.
    std::vector<InvoiceModel> sorted = *invoices.value();
    ventas::sortNewestFirst(sorted);
    // Asked before the move, after which the vector's contents can no longer be relied on.
    const bool empty = sorted.empty();
    _model->setInvoices(std::move(sorted));
    _states->setCurrentIndex(empty ? 3 : 4);
    layoutColumns();
}

QStringList VentasTable::detailLines(int row) const {
    const qint64 id = _model->invoiceAt(row).id;
    const auto& lines = _deps.invoiceItemsWithProduct->of(id).state();
    if (lines.isLoading()) return {QStringLiteral("…")};
    if (lines.isError()) return {QStringLiteral("Err")};
    if (lines.value()->empty()) return {QStringLiteral("-")};
    QStringList shown;
    for (const InvoiceItemWithProduct& line : *lines.value())
        shown << QStringLiteral("%1x %2").arg(line.quantity).arg(line.productName);
    return shown;
}

// Starts no load of its own. The bracketed amount of a credit sale appears once the payment column
// has asked for the payments and the change has caused a repaint.
QString VentasTable::totalText(int row) const {
    const InvoiceModel& invoice = _model->invoiceAt(row);
    return ventas::totalText(formatCurrencyRead(_deps.generalSettings.get(), invoice.total), invoice.isCredit,
                             _deps.payments->state().of(invoice.id));
}

QStringList VentasTable::paymentChips(int row) const {
    const InvoiceModel& invoice = _model->invoiceAt(row);
    const std::vector<PaymentModel>* payments = _deps.payments->state().of(invoice.id);
    // Null means the payments have not been loaded, and only then is a request queued. An empty
    // list is an answer, so a sale without payments does not ask again on every paint.
    if (!payments || payments->empty()) {
        if (!payments) requestPayments(invoice.id);
        // The void took its payments back: nothing is pending on it.
        if (invoice.isVoided()) return {QStringLiteral("Anulada")};
        return {QStringLiteral("Pend.")};
    }
    const PaymentMethodState& methods = _deps.paymentMethods->state();
    QStringList chips;
    for (const PaymentModel& payment : *payments)
        chips << ventas::chipText(methods.nameOf(payment.methodId), payment.methodId, invoice.isCredit);
    return chips;
}

// A missing name and an empty one both show the dash.
QString VentasTable::cashierText(int row) const {
    const std::optional<QString>& name = _model->invoiceAt(row).userName;
    return name && !name->isEmpty() ? *name : QStringLiteral("—");
}

// A voided sale is never locked, so it keeps its own icon and tooltip. Locked does not mean dead:
// pressVoid still passes the sale on, and the void flow can ask for a password.
bool VentasTable::voidLocked(int row) const {
    return !_model->invoiceAt(row).isVoided() && !_deps.auth->state().can(QStringLiteral("ventas.cancelar"));
}

QString VentasTable::voidToolTip(int row) const {
    if (_model->invoiceAt(row).isVoided()) return QStringLiteral("Ya anulada");
    return voidLocked(row) ? QStringLiteral("Sin permiso — toca para desbloquear") : QStringLiteral("Anular venta");
}

// In the viewport's coordinates, from the same geometry the delegate paints with, so it moves as
// the table is scrolled.
QRect VentasTable::viewRect(int row) const {
    return VentasRowDelegate::viewIn(_view->visualRect(_model->index(row, VentasTableModel::actionsColumn)));
}

QRect VentasTable::voidRect(int row) const {
    return VentasRowDelegate::voidIn(_view->visualRect(_model->index(row, VentasTableModel::actionsColumn)));
}

// The call arrives queued, so the row may no longer exist; it is then ignored.
void VentasTable::pressView(int row) {
    if (row < 0 || row >= _model->rowCount()) return;
    _deps.showSaleDetail(this, _model->invoiceAt(row));
}

void VentasTable::pressVoid(int row) {
    if (row < 0 || row >= _model->rowCount()) return;
    // A copy, because voiding can lead to a refresh that replaces the model's list while the sale
    // is still in use.
    const InvoiceModel invoice = _model->invoiceAt(row);
    // The button of a voided sale is still drawn and clickable, so the press is stopped here.
    if (invoice.isVoided()) return;
    _deps.voidSale(this, invoice);
}

// The cast is needed because painting goes through const methods while invokeMethod wants a plain
// QObject. The lambda holds its own handle on the payments and not the table; if the table is
// destroyed first, Qt drops the call.
void VentasTable::requestPayments(qint64 invoiceId) const {
    // Never publish from inside a paint: ask on the next turn.
    QMetaObject::invokeMethod(
        const_cast<VentasTable*>(this),
        [payments = _deps.payments, invoiceId] { payments->loadPaymentsByInvoice(invoiceId); }, Qt::QueuedConnection);
}

// Rows only grow here. The change is queued because resizing a row during its own paint would
// disturb the layout being painted. The checks are repeated inside the lambda: by then the model
// may have fewer rows, or an earlier call may already have made the row tall enough.
void VentasTable::ensureRowHeight(int row, int height) const {
    const int wanted = std::max(kRowHeight, height);
    if (_view->rowHeight(row) >= wanted) return;
    QMetaObject::invokeMethod(
        _view,
        [view = QPointer<QTableView>(_view), row, wanted] {
            if (view && row < view->model()->rowCount() && view->rowHeight(row) < wanted)
                view->setRowHeight(row, wanted);
        },
        Qt::QueuedConnection);
}

// Only listens: the base class's answer is returned, so the viewport still receives its resize
// event.
bool VentasTable::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _view->viewport() && event->type() == QEvent::Resize) layoutColumns();
    return QWidget::eventFilter(watched, event);
}

// Called after each filling of the model and on every resize of the viewport.
void VentasTable::layoutColumns() {
    // The two buttons keep their room whatever the width; the text columns share the rest.
    layoutWeightedColumns(_view, kWeights, kMinimumWidth, kActionsWidth);
}

#include "moc_ventas_table.cpp"
