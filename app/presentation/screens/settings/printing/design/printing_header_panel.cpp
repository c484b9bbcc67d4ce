/*
 * Edits the head of the printed design: three text fields for both kinds, followed by alignment
 * buttons for invoices or display ticks for cash reports. Each control commits a whole new record
 * made from the current one, the texts and the alignment through `_saveChanges`, the ticks
 * directly. `_refresh` carries a newer record back into whichever controls were built. As with the
 * footer, `_refilling` must be set around each write into the fields, since their change signal
 * cannot tell typing from filling.
 */
#include "presentation/screens/settings/printing/design/printing_header_panel.h"

#include "presentation/screens/settings/printing/design/design_field_style.h"
#include "presentation/screens/settings/printing/design/design_option_tile.h"
#include "presentation/screens/settings/printing/design/printing_option_panels.h"
#include "presentation/utils/phone_text.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/card_lines.h"
#include "presentation/widgets/common/text_style.h"
#include "presentation/widgets/keyboard/keyboard_floating_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

constexpr int kTintMs = 200;
// Opacity of the primary colour behind the selected alignment button; an unselected one has 0.
constexpr double kTint = 0.10;

// `value` is the text compared with and written to the record, and also serves in the button's
// object name. The order of the table is the order on screen.
struct Alignment {
    const char* value;
    const char* icon;
};
constexpr Alignment kAlignments[] = {
    {"left", "format_align_left"}, {"center", "format_align_center"}, {"right", "format_align_right"}};

// `flag` is the key handed to `flagOf` and `withFlag`, so it must stay a name those two know.
struct Tick {
    const char* text;
    const char* flag;
};
constexpr Tick kClosingTicks[] = {{"Mostrar número de cierre", "showClosingNumber"},
                                  {"Mostrar fecha y hora", "showOpenCloseTime"},
                                  {"Mostrar usuarios responsables", "showUsers"}};

// The three texts, the same fields in both kinds.
QString businessOf(const PrintDesignRecord& r) {
    return std::visit([](const auto& d) { return d.businessName; }, r);
}
QString phoneOf(const PrintDesignRecord& r) {
    return std::visit([](const auto& d) { return d.phone; }, r);
}
QString addressOf(const PrintDesignRecord& r) {
    return std::visit([](const auto& d) { return d.address; }, r);
}

}  // namespace

PrintingHeaderPanel::PrintingHeaderPanel(const PrintDesignRecord& record, DesignChange onChange,
                                         PrintDesignStore& store, QWidget* parent)
    : PrintDesignPanel(record, std::move(onChange), store, parent) {
    setObjectName(QStringLiteral("printingHeaderPanel"));
    // Has to be installed first: `_addField` and the two builders append to `layout()`.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    _businessCtrl = _addField(QStringLiteral("Nombre del negocio"), "designBusinessName", kBusinessLength,
                              &PrintingHeaderPanel::_onBusiness);
    _phoneCtrl =
        _addField(QStringLiteral("Teléfono (Opcional)"), "designPhone", kPhoneLength, &PrintingHeaderPanel::_onPhone);
    acceptPhoneTextOnly(_phoneCtrl);
    _addressCtrl =
        _addField(QStringLiteral("Dirección"), "designAddress", kAddressLength, &PrintingHeaderPanel::_onAddress);
    // Runs once all three fields exist, because it writes to each of them.
    _initControllers();
    column->addSpacing(6);
    if (isBilling())
        _buildAlignment();
    else
        _buildClosingTicks();
}

// Adds a caption and a field to the end of the column and routes the field's changes to `onText`.
// The caption gets the field's object name with "Label" added, as in "designPhoneLabel".
QLineEdit* PrintingHeaderPanel::_addField(const QString& label, const char* name, int length,
                                          void (PrintingHeaderPanel::*onText)(const QString&)) {
    auto* caption = new QLabel(label, this);
    caption->setObjectName(QLatin1String(name) + QStringLiteral("Label"));
    setTextStyle(caption, 13, QFont::Medium, AppTone::onSurface);
    layout()->addWidget(caption);
    auto* holder = new KeyboardFloatingField(
        [length](QWidget* parent) {
            auto* edit = new QLineEdit(parent);
            edit->setMaxLength(length);  // typing beyond is refused, a paste is cut
            styleDesignField(edit);
            return edit;
        },
        label, false, {}, this);
    // The holder built the field through the factory above, so the cast has to name the same type.
    auto* edit = qobject_cast<QLineEdit*>(holder->field());
    edit->setObjectName(QLatin1String(name));
    edit->setAccessibleName(label);
    connect(edit, &QLineEdit::textChanged, this, [this, onText](const QString& text) {
        // The floating copy writes into the field with setText, so every
        // change counts, except the refills from a new record.
        if (!_refilling) (this->*onText)(text);
    });
    layout()->addWidget(holder);
    return edit;
}

void PrintingHeaderPanel::_initControllers() {
    // The fields are already connected at this point; without the flag, the first fill would be
    // reported as an edit, and at a moment when the later fields are still empty.
    _refilling = true;
    _businessCtrl->setText(businessOf(record()));
    _phoneCtrl->setText(phoneOf(record()));
    _addressCtrl->setText(addressOf(record()));
    _refilling = false;
}

// Values that are not given are taken from the current record. `{.alignment = "right"}` keeps the
// name, phone and address and changes only the alignment. An empty string counts as given, so
// clearing a field really clears it in the record. The cash report has no alignment, and a given
// one is ignored there.
void PrintingHeaderPanel::_saveChanges(const Values& values) {
    if (isBilling()) {
        const BillingPreviewModel& design = _billing();
        BillingPreviewModel::Changes changes;
        changes.businessName = values.business.value_or(design.businessName);
        changes.phone = values.phone.value_or(design.phone);
        changes.address = values.address.value_or(design.address);
        changes.alignment = values.alignment.value_or(design.alignment);
        _commit(design.copyWith(changes));
        return;
    }
    const ClosingPreviewModel& design = _closing();
    ClosingPreviewModel::Changes changes;
    changes.businessName = values.business.value_or(design.businessName);
    changes.phone = values.phone.value_or(design.phone);
    changes.address = values.address.value_or(design.address);
    _commit(design.copyWith(changes));
}

void PrintingHeaderPanel::_buildAlignment() {
    auto* caption = new QLabel(QStringLiteral("Alineación de texto"), this);
    caption->setObjectName(QStringLiteral("designAlignmentLabel"));
    setTextStyle(caption, 13, QFont::Medium, AppTone::muted);
    layout()->addWidget(caption);
    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("designAlignmentStrip"));
    strip->setStyleSheet(QStringLiteral("#designAlignmentStrip { border: 1px solid %1; border-radius: 8px; }")
                             .arg(look::border(this).name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    // A one-pixel line goes before each button except the first, so three buttons get two lines.
    bool first = true;
    for (const Alignment& alignment : kAlignments) {
        if (!first) {
            auto* line = new QFrame(strip);
            line->setFixedWidth(1);
            line->setStyleSheet(QStringLiteral("background: %1;").arg(look::border(this).name(QColor::HexArgb)));
            row->addWidget(line);
        }
        first = false;
        const QString value = QLatin1String(alignment.value);
        auto* button = new QToolButton(strip);
        button->setObjectName(QStringLiteral("designAlign_") + value);
        button->setAccessibleName(value);
        button->setCursor(Qt::PointingHandCursor);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setFixedHeight(40);
        button->setIconSize(QSize(22, 22));
        // Kept on the button because `_showAlignment` draws the icon anew in another colour
        // whenever the selection changes.
        button->setProperty("alignIcon", QString::fromLatin1(alignment.icon));
        // Tapping the selected one stores again.
        connect(button, &QToolButton::clicked, this, [this, value] { _saveChanges({.alignment = value}); });
        row->addWidget(button, 1);
        _alignButtons.emplace_back(value, button);
    }
    layout()->addWidget(strip);
    _showAlignment();
}

// Marks the button whose value equals the record's alignment; a value outside the table leaves all
// three unmarked. The first pass sets the look at once and creates each button's fade, later
// passes run the fade only where the selection changed.
void PrintingHeaderPanel::_showAlignment() {
    if (!isBilling()) return;
    const QColor primary = look::primary(this);
    // Not a structured binding: clang 14 cannot capture one.
    for (const auto& entry : _alignButtons) {
        QToolButton* button = entry.second;
        const bool selected = entry.first == _billing().alignment;
        // Read before the property is overwritten in the next line; the difference between the two
        // tells whether a fade is needed. On the first pass the property is unset and reads as
        // false.
        const bool was = button->property("selected").toBool();
        button->setProperty("selected", selected);
        button->setIcon(
            AppIcons::icon(button->property("alignIcon").toString(), selected ? primary : look::muted(this)));
        // The tint comes and goes over 200 ms.
        auto* fade = button->findChild<QVariantAnimation*>();
        if (!fade) {
            // The button owns its fade, which is how `findChild` finds the same one on later
            // passes.
            fade = new QVariantAnimation(button);
            fade->setDuration(kTintMs);
            connect(fade, &QVariantAnimation::valueChanged, button, [button, primary](const QVariant& tint) {
                button->setStyleSheet(
                    QStringLiteral("QToolButton { border: none; border-radius: 7px; background: %1; }")
                        .arg(look::withOpacity(primary, tint.toDouble()).name(QColor::HexArgb)));
            });
            fade->setStartValue(selected ? kTint : 0.0);
            fade->setEndValue(selected ? kTint : 0.0);
            // The fade is not started on the first pass, so the initial tint is set by hand and
            // the strip opens without movement.
            button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 7px; background: %1; }")
                                      .arg(look::withOpacity(primary, selected ? kTint : 0.0).name(QColor::HexArgb)));
            continue;
        }
        // Going from left to right fades the left button from 0.10 to 0 and the right one from 0
        // to 0.10, while the centre one is skipped here.
        if (was == selected) continue;
        // A quick second tap can arrive while the fade is running; it is stopped before its ends
        // are swapped.
        fade->stop();
        fade->setStartValue(selected ? 0.0 : kTint);
        fade->setEndValue(selected ? kTint : 0.0);
        fade->start();
    }
}

void PrintingHeaderPanel::_buildClosingTicks() {
    layout()->addWidget(dividerLine(this));
    auto* caption = new QLabel(QStringLiteral("OPCIONES DE VISUALIZACIÓN"), this);
    caption->setObjectName(QStringLiteral("designClosingOptionsLabel"));
    setTextStyle(caption, 12, QFont::Bold, AppTone::muted);
    layout()->addWidget(caption);
    for (const Tick& tick : kClosingTicks) {
        const QString flag = QLatin1String(tick.flag);
        auto* tile = new DesignOptionTile(
            QStringLiteral("designOption_") + flag, QString::fromUtf8(tick.text), {},
            PrintingOptionPanel::flagOf(record(), flag),
            [this, flag](bool on) { _commit(PrintingOptionPanel::withFlag(record(), flag, on)); }, this);
        _ticks.emplace_back(flag, tile);
        layout()->addWidget(tile);
    }
}

void PrintingHeaderPanel::_refresh() {
    _refilling = true;
    const std::pair<QLineEdit*, QString> fields[] = {
        {_businessCtrl, businessOf(record())}, {_phoneCtrl, phoneOf(record())}, {_addressCtrl, addressOf(record())}};
    // Only fields that differ are written: `setText` moves the cursor to the end, which would
    // disturb typing in the middle of a word each time the record comes back.
    for (const auto& [field, text] : fields)
        if (field->text() != text) field->setText(text);
    _refilling = false;
    _showAlignment();
    // The alignment call above does nothing for cash reports, and this list is empty for invoices,
    // so both can run without asking for the kind.
    for (const auto& [flag, tile] : _ticks) tile->setChecked(PrintingOptionPanel::flagOf(record(), flag));
}
