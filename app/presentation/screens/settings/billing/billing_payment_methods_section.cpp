/*
 * Shows the credit sales switch and the list of payment methods, which are stored along two
 * separate paths. The credit switch hands a changed settings record to the host, and setSettings
 * brings the stored record back and repaints the box. Method changes go straight to the
 * PaymentMethodNotifier through _store, whether they come from a row's switch or from the dialog.
 * The notifier's changed signal then rebuilds the list from its state, so the rows keep no state
 * of their own between rebuilds.
 */
#include "presentation/screens/settings/billing/billing_payment_methods_section.h"

#include "core/app_error.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/sales/payment_notifiers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/screens/settings/backup/toggle_switch.h"
#include "presentation/screens/settings/billing/payment_method_dialog.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/common/card_lines.h"
#include "presentation/widgets/common/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {}  // namespace

BillingPaymentMethodsSection::BillingPaymentMethodsSection(const SettingsPagesDeps& deps, BillingSettingsModel settings,
                                                           Changed onChanged, QWidget* parent)
    : QWidget(parent),
      _methods(deps.paymentMethods.get()),
      _settings(std::move(settings)),
      _onChanged(std::move(onChanged)) {
    setObjectName(QStringLiteral("BillingPaymentMethodsSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(wrappedText(QStringLiteral("Configura los métodos de pago disponibles en la venta."), 14, 400,
                                  AppTone::muted, this));

    // The frame, its title and its switch must all exist before _paintCreditBox runs, since it
    // writes to all three.
    _creditBox = new QFrame(this);
    _creditBox->setObjectName(QStringLiteral("creditSalesBox"));
    auto* creditLine = new QHBoxLayout(_creditBox);
    creditLine->setContentsMargins(16, 12, 16, 12);
    auto* creditTexts = new QVBoxLayout;
    creditTexts->setSpacing(2);
    _creditTitle = wrappedText(QStringLiteral("Habilitar Ventas a Crédito"), 15, 700, AppTone::onSurface, _creditBox,
                               "creditSalesTitle");
    creditTexts->addWidget(_creditTitle);
    creditTexts->addWidget(
        wrappedText(QStringLiteral("Permite cobrar facturas dejando el saldo pendiente en Cuentas por Cobrar."), 13,
                    400, AppTone::muted, _creditBox));
    creditLine->addLayout(creditTexts, 1);
    _creditSwitch = new ToggleSwitch(_creditBox);
    _creditSwitch->setObjectName(QStringLiteral("creditSalesSwitch"));
    // clicked comes from the user and not from setChecked, so _paintCreditBox can set the switch
    // without storing the record again.
    connect(_creditSwitch, &QAbstractButton::clicked, this, [this](bool on) {
        // _settings is left alone here; it changes when the host answers through setSettings, and
        // the box colours follow then.
        BillingSettingsModel changed = _settings;
        changed.enableCreditSales = on;
        if (_onChanged) _onChanged(changed);
    });
    creditLine->addWidget(_creditSwitch, 0, Qt::AlignVCenter);
    column->addWidget(_creditBox);
    _paintCreditBox();

    column->addWidget(dividerLine(this));
    // A column of its own holds the one current list widget, so a rebuilt list lands between the
    // divider and the add button and not at the end of the card.
    _listColumn = new QVBoxLayout;
    _listColumn->setContentsMargins(0, 0, 0, 0);
    column->addLayout(_listColumn);

    auto* add = new QPushButton(AppIcons::icon(QStringLiteral("add"), look::primary(this)),
                                QStringLiteral("Agregar Nuevo Método"), this);
    add->setObjectName(QStringLiteral("addPaymentMethod"));
    add->setMinimumHeight(44);
    add->setCursor(Qt::PointingHandCursor);
    add->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 10px; color: %1; "
                                      "font-weight: 700; background: transparent; }")
                           .arg(look::primary(this).name()));
    connect(add, &QPushButton::clicked, this, [this] { showEditDialog(); });
    column->addWidget(add);

    // The signal covers later changes only; the direct call after it shows the state the notifier
    // already has.
    connect(&_methods, &NotifierBase::changed, this, &BillingPaymentMethodsSection::_rebuildList);
    _rebuildList();
}

void BillingPaymentMethodsSection::setSettings(const BillingSettingsModel& settings) {
    _settings = settings;
    _paintCreditBox();
}

void BillingPaymentMethodsSection::_paintCreditBox() {
    const bool on = _settings.enableCreditSales;
    _creditSwitch->setChecked(on);
    const QColor primary = look::primary(this);
    // The id selector keeps the border and background off the labels inside the frame. HexArgb
    // keeps the alpha in the colour name, which the default format would drop, leaving a solid
    // primary box in place of a faint tint.
    _creditBox->setStyleSheet(
        QStringLiteral("#creditSalesBox { background: %1; border: 1px solid %2; border-radius: 12px; }")
            .arg(
                on ? look::withOpacity(primary, 0.08).name(QColor::HexArgb) : QStringLiteral("transparent"),
                on ? look::withOpacity(primary, 0.5).name(QColor::HexArgb) : look::border(this).name(QColor::HexArgb)));
    setTextStyle(_creditTitle, 15, 700, on ? AppTone::primary : AppTone::onSurface);
}

// Throws away the current list widget and builds one for the notifier's present state: a busy
// indicator, an error, the empty box or the rows. Loading is tested first and an error next, so
// methods still held in the state are not shown in either case.
void BillingPaymentMethodsSection::_rebuildList() {
    // The old list may hold the switch whose signal brought us here.
    if (_list) {
        _listColumn->removeWidget(_list);
        _list->hide();
        // deleteLater waits for the event loop, so a row's signal handler can finish before its
        // widget goes. Until then the old list is hidden and out of the layout, and does not show
        // beside the new one.
        _list->deleteLater();
    }
    const PaymentMethodState& state = _methods.state();
    if (state.isLoading) {
        _list = new QWidget(this);
        _list->setObjectName(QStringLiteral("paymentMethodsLoading"));
        auto* centre = new QHBoxLayout(_list);
        centre->addWidget(new BusyIndicator(32, _list), 0, Qt::AlignCenter);
    } else if (state.error) {
        _list =
            wrappedText(QStringLiteral("Error: ") + *state.error, 14, 500, AppTone::error, this, "paymentMethodsError");
    } else if (state.methods.empty()) {
        _list = _buildEmptyState();
    } else {
        // _list has to be set before the rows are made, because _buildMethodTile takes it as their
        // parent.
        _list = new QWidget(this);
        _list->setObjectName(QStringLiteral("paymentMethodsList"));
        auto* rows = new QVBoxLayout(_list);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(12);
        for (std::size_t i = 0; i < state.methods.size(); ++i)
            rows->addWidget(_buildMethodTile(state.methods[i], int(i)));
    }
    _listColumn->addWidget(_list);
}

// Builds one row: the name as a tinted chip, a note if the method accepts change, the edit button
// and the active switch. The index serves only to give the row its object name; the handlers work
// with the method itself.
QWidget* BillingPaymentMethodsSection::_buildMethodTile(const PaymentMethodModel& method, int index) {
    auto* row = new QFrame(_list);
    row->setObjectName(QStringLiteral("paymentMethodRow_%1").arg(index));
    // The row's own name is the selector, for example #paymentMethodRow_0, so the border does not
    // spread to its children.
    row->setStyleSheet(QStringLiteral("#%1 { border: 1px solid %2; border-radius: 12px; }")
                           .arg(row->objectName(), look::border(this).name(QColor::HexArgb)));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(12, 8, 12, 8);
    line->setSpacing(8);
    const QColor primary = look::primary(this);
    auto* name = wrappedText(method.name, 14, 600, primary, row, "paymentMethodRowName");
    name->setWordWrap(false);
    // Appended, because setting a new sheet alone would discard whatever sheet the label already
    // has.
    name->setStyleSheet(name->styleSheet() + QStringLiteral(" background: %1; border-radius: 8px; padding: 4px 10px;")
                                                 .arg(look::withOpacity(primary, 0.10).name(QColor::HexArgb)));
    line->addWidget(name);
    if (method.acceptsChange)
        line->addWidget(
            wrappedText(QStringLiteral("(Vuelto)"), 12, 400, AppTone::muted, row, "paymentMethodRowChange"));
    line->addStretch();
    auto* edit = new QToolButton(row);
    edit->setObjectName(QStringLiteral("paymentMethodEdit"));
    edit->setToolTip(QStringLiteral("Editar"));
    edit->setAutoRaise(true);
    edit->setCursor(Qt::PointingHandCursor);
    edit->setIcon(AppIcons::icon(QStringLiteral("edit"), look::muted(this)));
    // The lambda holds a copy of the method, not a reference into the notifier's vector, which may
    // be replaced while the row is still alive.
    connect(edit, &QToolButton::clicked, this, [this, method] { showEditDialog(method); });
    line->addWidget(edit);
    auto* active = new ToggleSwitch(row);
    active->setObjectName(QStringLiteral("paymentMethodActive"));
    active->setChecked(method.isActive);
    connect(active, &QAbstractButton::clicked, this,
            [this, method](bool on) { _store(method.copyWith({.isActive = on}), false); });
    line->addWidget(active);
    return row;
}

// Built while _list may still point to the widget being discarded, so the box takes the section as
// its parent.
QWidget* BillingPaymentMethodsSection::_buildEmptyState() {
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("paymentMethodsEmpty"));
    box->setStyleSheet(QStringLiteral("#paymentMethodsEmpty { border: 1px solid %1; border-radius: 12px; }")
                           .arg(look::border(this).name(QColor::HexArgb)));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 20, 16, 20);
    column->setSpacing(8);
    auto* label = wrappedText(QStringLiteral("No hay métodos configurados"), 14, 500, AppTone::muted, box);
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    auto* first = new QPushButton(QStringLiteral("Crear el primero"), box);
    first->setObjectName(QStringLiteral("createFirstPaymentMethod"));
    first->setFlat(true);
    first->setCursor(Qt::PointingHandCursor);
    first->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; font-weight: 700; border: none; }").arg(look::primary(this).name()));
    connect(first, &QPushButton::clicked, this, [this] { showEditDialog(); });
    column->addWidget(first, 0, Qt::AlignCenter);
    return box;
}

void BillingPaymentMethodsSection::showEditDialog(std::optional<PaymentMethodModel> method) {
    // Noted before the factory moves the method out: no method means add, a given one means edit.
    const bool adding = !method;
    QPointer<BillingPaymentMethodsSection> self(this);
    // The dialog gets its own copy of the methods as they stand on opening; later changes in the
    // notifier do not reach it.
    std::vector<PaymentMethodModel> stored = _methods.state().methods;
    // The factory captures two locals by reference and moves them into the dialog, so it must run
    // before this function returns, and only once.
    DialogHost::openOver(this, [&method, &stored, self, adding] {
        return new PaymentMethodDialog(
            std::move(method),
            [self, adding](const PaymentMethodModel& chosen) {
                // The dialog may answer after the section has gone, for instance when the host
                // page has dropped its cards; the choice is then not stored.
                if (self) self->_store(chosen, adding);
            },
            std::move(stored));
    });
}

// Sends one method to the notifier, as a new one or as an update. Nothing is redrawn here on
// success, since that is left to the changed signal; a thrown exception becomes an error message.
void BillingPaymentMethodsSection::_store(const PaymentMethodModel& method, bool adding) {
    try {
        if (adding)
            _methods.addMethod(method);
        else
            _methods.updateMethod(method);
    } catch (const std::exception& error) {
        Toast::showMessage(this, QStringLiteral("No se pudo guardar el método de pago: ") + exceptionMessage(error),
                           ToastKind::error);
        // The list was not reloaded: show its stored state again, switches included.
        _rebuildList();
    }
}

#include "moc_billing_payment_methods_section.cpp"
