/*
 * Shows the general cash options and stores each change as its control is turned. Both the general
 * and the closing settings notifiers trigger a full rebuild, so the controls follow the stored
 * records and keep no state of their own between rebuilds. Most rows write directly and report the
 * result, while the shifts switch goes through a coroutine that may wait for an answer, then
 * refuses with a warning or stores. Handlers hold the section through a `QPointer`, because a
 * write or a wait can outlast it.
 */
#include "presentation/screens/settings/cash/cash_general_section.h"

#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/providers/settings/settings_record_wait.h"
#include "presentation/screens/settings/billing/billing_general_section.h"
#include "presentation/screens/settings/cash/cash_setting_rows.h"
#include "presentation/screens/settings/cash/shifts_guard.h"
#include "presentation/screens/settings/cash/sub_option_checkbox.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_dialog.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/card_lines.h"
#include "presentation/widgets/common/text_style.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

using namespace cash_rows;

// A given `anyActiveShift` takes the place of the one in the dependencies. It is kept as a
// reference, so it has to outlive the section. The fallback reads `_deps`, which works because
// `_deps` is declared before `_anyActiveShift` and is thus initialised first; swapping the two
// fields would read an unbuilt member.
CashGeneralSection::CashGeneralSection(SettingsPagesDeps deps, QWidget* parent, ShiftState* anyActiveShift)
    : QWidget(parent),
      _deps(std::move(deps)),
      _anyActiveShift(anyActiveShift ? *anyActiveShift : _deps.anyActiveShift.get()) {
    setObjectName(QStringLiteral("CashGeneralSection"));
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    // Two sources feed the section: the general record fills the switches and the closing record
    // fills the e-mail block. A change in either one rebuilds both.
    connect(&_deps.generalSettings.get(), &NotifierBase::changed, this, &CashGeneralSection::_rebuild);
    connect(&_deps.closingSettings.get(), &NotifierBase::changed, this, &CashGeneralSection::_rebuild);
    // Read now so that the register's answer is at hand when the switch turns.
    _deps.fiscalClosure.get();
    _rebuild();
}

void CashGeneralSection::_rebuild() {
    // The old content may hold the control whose signal brought us here.
    if (_content) {
        _column->removeWidget(_content);
        _content->hide();
        _content->deleteLater();
        // Cleared because the choice below can leave no content at all, and the old pointer must
        // not be added to the layout again.
        _content = nullptr;
    }
    const auto& state = _deps.generalSettings.get().state();
    // Loading is asked first, so a reload shows the bar even if a former record is still at hand.
    // A state that is neither loading nor has a record leaves the section empty.
    if (state.isLoading())
        _content = loadingBar(this, "cashGeneralLoading");
    else if (state.value())  // a failed write keeps the stored record on show
        _content = _buildData(this);
    if (_content) _column->addWidget(_content);
}

// Needs a stored general record, since it reads the pointer without a test; `_rebuild` calls it
// only after checking for one.
QWidget* CashGeneralSection::_buildData(QWidget* parent) {
    GeneralSettingsNotifier& settings = _deps.generalSettings.get();
    const GeneralSettingsModel& record = *settings.state().value();
    auto* content = new QWidget(parent);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    QPointer<CashGeneralSection> self(this);
    // Makes a handler that stores through the given setter and then shows the outcome. It captures
    // pointers and not the locals of this function, because it runs long after the function has
    // returned.
    auto confirmed = [self](Result<void> (GeneralSettingsNotifier::*setter)(bool), GeneralSettingsNotifier* target) {
        return [self, setter, target](bool on) {
            const Result<void> stored = (target->*setter)(on);
            if (self) BillingGeneralSection::showAutoSaveSnack(self, stored);
        };
    };
    column->addWidget(
        switchRow(content, QStringLiteral("Habilitar trabajo por turnos"),
                  QStringLiteral("Permite realizar múltiples aperturas y cierres (turnos) en un mismo día."),
                  record.enableShifts, "cashShiftsSwitch", [self](bool on) {
                      if (self) self->turnShifts(on);
                  }));
    column->addWidget(dividerLine(content));
    column->addWidget(switchRow(content, QStringLiteral("Bloquear ventas durante el cierre"),
                                QStringLiteral("Impide salir de la pantalla de cierre hasta finalizarlo."),
                                record.blockClosingExit, "cashBlockClosingExitSwitch",
                                confirmed(&GeneralSettingsNotifier::updateBlockClosingExit, &settings)));
    column->addWidget(dividerLine(content));
    column->addWidget(_buildVisibilityBox(content));
    column->addWidget(dividerLine(content));
    // There is no block while the closing settings are not ready. Their change signal rebuilds the
    // section, and the block then appears.
    if (QWidget* email = _buildEmailBlock(content)) column->addWidget(email);
    return content;
}

QWidget* CashGeneralSection::_buildVisibilityBox(QWidget* parent) {
    GeneralSettingsNotifier& settings = _deps.generalSettings.get();
    const GeneralSettingsModel& record = *settings.state().value();
    // The flag is shown on the restricting switch as it is stored, so true means that amounts are
    // hidden from sellers, whatever the field's name suggests.
    const bool on = record.showCurrentSaleData;
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("cashVisibilityBox"));
    const QColor primary = look::primary(this);
    // The colours carry an alpha of 0.06 for the fill and 0.45 for the border, so they are written
    // with `HexArgb`; the plain `name()` drops alpha and would paint both solid. The border stays
    // 1px wide when off and only turns transparent.
    box->setStyleSheet(
        QStringLiteral("#cashVisibilityBox { background: %1; border: 1px solid %2; border-radius: 12px; }")
            .arg(on ? look::withOpacity(primary, 0.06).name(QColor::HexArgb) : QStringLiteral("transparent"),
                 on ? look::withOpacity(primary, 0.45).name(QColor::HexArgb) : QStringLiteral("transparent")));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(on ? 12 : 0, 4, on ? 12 : 0, 4);
    column->setSpacing(4);
    QPointer<CashGeneralSection> self(this);
    // The handler does not restyle the box or show the options itself. Both follow from the
    // rebuild that the notifier's change signal starts.
    column->addWidget(switchRow(box, QStringLiteral("Restringir visibilidad a vendedores"),
                                QStringLiteral("Activa para ocultar montos sensibles a usuarios no administradores."),
                                on, "cashRestrictVisibilitySwitch", [self, &settings](bool value) {
                                    const Result<void> stored = settings.updateShowCurrentSaleData(value);
                                    if (self) BillingGeneralSection::showAutoSaveSnack(self, stored);
                                }));
    auto* options = new QWidget(box);
    options->setObjectName(QStringLiteral("cashVisibilityOptions"));
    auto* list = new QVBoxLayout(options);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(2);
    list->addWidget(dividerLine(options));
    // One line of the table below ties an object name and a label to the stored value and the
    // setter that writes it. A further option needs one more entry and no new handler.
    struct Option {
        const char* name;
        QString label;
        bool value;
        Result<void> (GeneralSettingsNotifier::*setter)(bool);
    };
    const Option all[] = {
        {"cashHideCurrentBoxData", QStringLiteral("No mostrar datos de caja actual"), record.hideCurrentBoxData,
         &GeneralSettingsNotifier::updateHideCurrentBoxData},
        {"cashHideCashInMovements", QStringLiteral("No mostrar efectivo en retiros/ingresos"),
         record.hideCashInMovements, &GeneralSettingsNotifier::updateHideCashInMovements},
        {"cashHideCashInClosing", QStringLiteral("No mostrar efectivo en cierre de caja"), record.hideCashInClosing,
         &GeneralSettingsNotifier::updateHideCashInClosing},
        {"cashHideClosingIndicator", QStringLiteral("No mostrar indicador de faltante/sobrante en cierres"),
         record.hideClosingIndicator, &GeneralSettingsNotifier::updateHideClosingIndicator},
    };
    for (const Option& option : all) {
        auto* check = new SubOptionCheckbox(
            option.label, option.value,
            [self, &settings, setter = option.setter](bool value) {
                // Stored without a confirmation; only a failure speaks.
                const Result<void> stored = (settings.*setter)(value);
                if (self && !stored.ok()) BillingGeneralSection::showAutoSaveSnack(self, stored);
            },
            options);
        check->setObjectName(QLatin1String(option.name));
        list->addWidget(check);
    }
    options->setVisible(on);  // hidden, the ticks keep their stored values
    column->addWidget(options);
    return box;
}

// Gives null while the closing settings load, even if a record is already there, and when there is
// none. The caller has to test the result before adding it.
QWidget* CashGeneralSection::_buildEmailBlock(QWidget* parent) {
    ClosingSettingsNotifier& closing = _deps.closingSettings.get();
    const ClosingPreviewModel* record = closing.state().value();
    if (closing.state().isLoading() || !record) return nullptr;
    auto* block = new QWidget(parent);
    block->setObjectName(QStringLiteral("cashEmailBlock"));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    QPointer<CashGeneralSection> self(this);
    // Copied because the switch is turned later, when the notifier may have replaced the record
    // this pointer refers to.
    const ClosingPreviewModel stored = *record;
    column->addWidget(
        switchRow(block, QStringLiteral("Enviar reporte de cierre por correo"),
                  QStringLiteral("Se envía al finalizar cada cierre de caja."), stored.emailClosureReportEnabled,
                  "cashEmailClosureSwitch", [self, &closing, stored](bool on) {
                      // The whole record is saved with one field changed, so the other fields go
                      // back as they were when the block was built. They stay current because a
                      // change of the closing settings rebuilds the block with a new copy.
                      const Result<void> saved = closing.save(stored.copyWith({.emailClosureReportEnabled = on}));
                      if (self) BillingGeneralSection::showAutoSaveSnack(self, saved);
                  }));
    auto* note = wrappedText(kEmailNote, 12, 400, AppTone::muted, block, "cashEmailNote");
    // `setStyleSheet` replaces the whole sheet, so the italic is appended to what `wrappedText`
    // has set; otherwise size and colour would be lost.
    note->setStyleSheet(note->styleSheet() + QStringLiteral(" font-style: italic;"));
    column->addWidget(note);
    return block;
}

// Decides whether the shifts may be switched and stores the new value only if nothing stands
// against it. Turning on finishes without a wait, while turning off can suspend until the shift
// answer is loaded, and the section may be destroyed in between.
QCoro::Task<void> CashGeneralSection::turnShifts(bool on) {
    QPointer<CashGeneralSection> self(this);
    // Copied into the coroutine so that the notifiers can still be reached without `this` after a
    // wait.
    const SettingsPagesDeps deps = _deps;
    // Read before the possible wait. Turning on has no wait, so for that direction the answer is
    // still current when the guard decides.
    const bool registerOpen = deps.fiscalClosure->state().openClosure.has_value();
    bool shiftOpen = false;
    if (!on) {
        // An open shift must not be missed because its answer is still on the way.
        QCoro::Task<AsyncValue<bool>> waiting = recordLoaded(_anyActiveShift);
        const AsyncValue<bool> known = co_await waiting;
        // From here on members are used again, so a section destroyed during the wait ends the
        // coroutine with nothing stored.
        if (!self) co_return;
        shiftOpen = known.value() && *known.value();
    }
    // Turning on with the register open ends in the box warning, and turning off with a shift open
    // ends in the shift warning. In both cases nothing is written, and since no change signal
    // comes, the rebuild has to be called by hand to put the switch back.
    switch (shiftsGuard(on, registerOpen, shiftOpen)) {
        case ShiftsGuard::openBoxWarning:
            _rebuild();  // the switch shows the stored value again
            _showOpenBoxWarning();
            co_return;
        case ShiftsGuard::openShiftWarning:
            _rebuild();
            _showOpenShiftWarning();
            co_return;
        case ShiftsGuard::store:
            break;
    }
    // Goes through the copied dependencies, and `self` is tested once more because the write
    // notifies listeners before it returns its result.
    const Result<void> stored = deps.generalSettings->updateEnableShifts(on);
    if (self) BillingGeneralSection::showAutoSaveSnack(self, stored);
}

// Only a notice: it has no cancel label, and the answer of `confirm` is not used. The user has to
// close the register and turn the switch again.
void CashGeneralSection::_showOpenBoxWarning() {
    AppDialog::ConfirmOptions options;
    options.cancelLabel = std::nullopt;
    options.icon = AppIcons::icon(QStringLiteral("warning"), look::error(this));
    options.iconColor = look::error(this);
    AppDialog::confirm(this, QStringLiteral("Caja Global Abierta"),
                       QStringLiteral("No puedes activar los turnos mientras la caja principal esté abierta. Cierra la "
                                      "caja actual primero."),
                       QStringLiteral("Entendido"), options);
}

// The counterpart for turning off, again a notice whose answer changes nothing.
void CashGeneralSection::_showOpenShiftWarning() {
    AppDialog::ConfirmOptions options;
    options.cancelLabel = std::nullopt;
    options.icon = AppIcons::icon(QStringLiteral("warning"), look::error(this));
    options.iconColor = look::error(this);
    AppDialog::confirm(this, QStringLiteral("Turno Activo Detectado"),
                       QStringLiteral("No puedes desactivar los turnos si hay uno abierto. Cierra el turno activo "
                                      "primero."),
                       QStringLiteral("Entendido"), options);
}

#include "moc_cash_general_section.cpp"
