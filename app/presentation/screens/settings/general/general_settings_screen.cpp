/*
 * Builds the cards once, then keeps them in step with the general settings notifier. Edits go from
 * a widget to the notifier's update methods, and its changed signal leads back to _follow, which
 * refreshes the counter, currency and switch and picks between cards and error. The text fields
 * stand outside that loop: they are filled on the first record only, guarded by _filled. Writes
 * are held back while the settings are loading.
 */
#include "presentation/screens/settings/general/general_settings_screen.h"

#include "core/design/app_theme.h"
#include "core/providers/app_context.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/settings/backup/toggle_switch.h"
#include "presentation/screens/settings/cash/cash_setting_rows.h"
#include "presentation/screens/settings/general/currency_picker.h"
#include "presentation/screens/settings/section_card.h"
#include "presentation/screens/settings/settings_page_header.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/card_lines.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Blank input is stored as no value: three spaces give nullopt, while " Ana " gives "Ana". The
// field keeps the spaces; only the stored text is trimmed.
std::optional<QString> noneWhenEmpty(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

QLineEdit* textField(QWidget* parent, const char* name, const QString& icon, const QString& hint) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setPlaceholderText(hint);
    field->setMinimumHeight(44);
    field->addAction(AppIcons::icon(icon, AppSemanticColorsX::semanticColors().muted), QLineEdit::LeadingPosition);
    return field;
}

}  // namespace

GeneralSettingsScreen::GeneralSettingsScreen(const SettingsPagesDeps& deps, QWidget* parent)
    : QWidget(parent), _deps(deps) {
    setObjectName(QStringLiteral("GeneralSettingsScreen"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(settingsPageHeader(this, QStringLiteral("Ajustes Generales")));

    // The error and the scroll area both stretch over the page's remaining space; _follow shows
    // one and hides the other, so they never share it.
    _error = wrappedText(QString(), 15, 500, AppTone::error, this, "generalSettingsError");
    _error->setAlignment(Qt::AlignCenter);
    _error->hide();
    page->addWidget(_error, 1);

    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("generalSettingsScroll"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _cards = new QWidget;
    auto* column = new QVBoxLayout(_cards);
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(16);
    _scroll->setWidget(_cards);
    page->addWidget(_scroll, 1);
    const QColor primary = look::primary(this);

    auto* nameBox = new QWidget;
    auto* nameColumn = new QVBoxLayout(nameBox);
    nameColumn->setContentsMargins(0, 0, 0, 0);
    nameColumn->setSpacing(4);
    _name =
        textField(nameBox, "businessNameField", QStringLiteral("storefront"), QStringLiteral("Nombre de tu negocio"));
    // The limit also applies to pasted text and to setText, so a stored name longer than 40
    // characters shows its first 40.
    _name->setMaxLength(kNameMaxLength);
    nameColumn->addWidget(_name);
    _nameCounter = wrappedText(QStringLiteral("0/40"), 12, 400, AppTone::muted, nameBox, "businessNameCounter");
    _nameCounter->setAlignment(Qt::AlignRight);
    nameColumn->addWidget(_nameCounter);
    column->addWidget(new SectionCard(QStringLiteral("storefront"), primary, QStringLiteral("Nombre del negocio"),
                                      QStringLiteral("Se muestra en la app; es independiente del que se edita en "
                                                     "Diseño de factura y Diseño de reporte de caja"),
                                      nameBox, _cards));

    _email = textField(nullptr, "businessEmailField", QStringLiteral("alternate_email"),
                       QStringLiteral("ventas@minegocio.com"));
    _email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    column->addWidget(new SectionCard(QStringLiteral("mail"), primary, QStringLiteral("Correo del negocio"),
                                      QStringLiteral("Se usa para enviar reportes y comprobantes por correo"), _email,
                                      _cards));

    GeneralSettingsNotifier& settings = deps.generalSettings.get();
    // CRC is only a starting choice until _follow shows the stored code. The callback is a plain
    // function without a Qt context, so the QPointer is what tells it the screen is gone.
    _currency =
        new CurrencyPicker(QStringLiteral("CRC"), [self = QPointer<GeneralSettingsScreen>(this)](const QString& code) {
            // No message: the symbol shows the change.
            if (self && self->_loaded()) self->_deps.generalSettings.get().updateCurrencyCode(code);
        });
    column->addWidget(new SectionCard(QStringLiteral("attach_money"), look::success(this), QStringLiteral("Moneda"),
                                      QStringLiteral("El símbolo elegido se mostrará en toda la app (excepto en PDFs "
                                                     "de Reportes)"),
                                      _currency, _cards));

    QPointer<GeneralSettingsScreen> self(this);
    QWidget* keyboardRow = cash_rows::switchRow(
        _cards, QStringLiteral("Evitar que el teclado tape los campos"),
        QStringLiteral("Al escribir, el campo activo flota arriba de la pantalla para que no quede tapado por el "
                       "teclado."),
        false, "keyboardFloatingSwitch", [self](bool on) {
            if (self) self->_turnKeyboard(on);
        });
    // The switch is found by its object name, which must match the one given to switchRow; a
    // mismatch gives null, and _follow uses the pointer without a check.
    _keyboard = keyboardRow->findChild<ToggleSwitch*>(QStringLiteral("keyboardFloatingSwitch"));
    column->addWidget(new SectionCard(QStringLiteral("keyboard"), primary, QStringLiteral("Teclado"),
                                      QStringLiteral("Útil en tablets o equipos Sunmi que no tienen teclado físico"),
                                      keyboardRow, _cards));
    column->addStretch();

    // Connected only after the widgets exist, since the save slots and _follow use them directly.
    connect(_name, &QLineEdit::textChanged, this, &GeneralSettingsScreen::_saveName);
    connect(_email, &QLineEdit::textChanged, this, &GeneralSettingsScreen::_saveEmail);
    connect(&settings, &NotifierBase::changed, this, &GeneralSettingsScreen::_follow);
    // The settings may have loaded before this screen was made, in which case no changed signal
    // would come to fill it.
    _follow();
}

void GeneralSettingsScreen::_follow() {
    const auto& state = _deps.generalSettings.get().state();
    const GeneralSettingsModel* record = state.value();
    // An error that still carries a record keeps the cards, so a failure after a good load does
    // not take the form away.
    const bool failedLoad = state.isError() && !record;
    _error->setText(failedLoad ? QStringLiteral("Error: ") + state.error() : QString());
    _error->setVisible(failedLoad);
    _scroll->setVisible(!failedLoad);
    // While the first load runs there is no record: the cards are visible with their starting
    // values and the fields stay unfilled.
    if (!record) return;
    if (!_filled) {
        // Without the blockers, setText would fire textChanged and write the value just read
        // straight back to the settings.
        const QSignalBlocker nameQuiet(_name);
        const QSignalBlocker emailQuiet(_email);
        _name->setText(record->businessName.value_or(QString()));
        _email->setText(record->businessEmail.value_or(QString()));
        // Later records leave the text alone. Typing "Ana " stores "Ana"; filling again would
        // remove the space before the next word could be typed.
        _filled = true;
    }
    // The blocked signal skipped _saveName, so the counter has to be set here after the first
    // fill.
    _nameCounter->setText(QStringLiteral("%1/%2").arg(_name->text().size()).arg(kNameMaxLength));
    _currency->showCode(record->currencyCode);
    _keyboard->setChecked(record->keyboardFloatingFieldsEnabled);
}

// Only loading counts as not loaded; an error state passes this test.
bool GeneralSettingsScreen::_loaded() const { return !_deps.generalSettings.get().state().isLoading(); }

// Runs on every change of the text. The counter moves even when nothing may be stored yet, and it
// counts the untrimmed text: "Ana " shows 4/40. A character held as a surrogate pair counts as
// two.
void GeneralSettingsScreen::_saveName(const QString& text) {
    _nameCounter->setText(QStringLiteral("%1/%2").arg(text.size()).arg(kNameMaxLength));
    if (_loaded()) _deps.generalSettings.get().updateBusinessName(noneWhenEmpty(text));
}

void GeneralSettingsScreen::_saveEmail(const QString& text) {
    if (_loaded()) _deps.generalSettings.get().updateBusinessEmail(noneWhenEmpty(text));
}

// The switch has already been turned by the user when this runs, so each path that stores nothing
// has to turn it back.
void GeneralSettingsScreen::_turnKeyboard(bool on) {
    if (!_loaded()) {
        // No stored value is known while loading, so the switch returns to off, the state it was
        // built with.
        _keyboard->setChecked(false);
        return;
    }
    const Result<void> stored = _deps.generalSettings.get().updateKeyboardFloatingFieldsEnabled(on);
    // Confirmed only once stored; a refused write says why and the switch
    // goes back to what is stored.
    Toast::clearMessages(this);
    if (!stored.ok()) {
        Toast::showMessage(this, stored.error(), ToastKind::error);
        // Without a record there is nothing to go back to, and the switch stays where the user put
        // it.
        if (const GeneralSettingsModel* record = _deps.generalSettings.get().state().value())
            _keyboard->setChecked(record->keyboardFloatingFieldsEnabled);
        return;
    }
    ToastOptions options;
    options.duration = std::chrono::milliseconds(Toast::kShownMs);
    Toast::showMessage(this, QStringLiteral("Cambios guardados automáticamente"), options);
}

#include "moc_general_settings_screen.cpp"
