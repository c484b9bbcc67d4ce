/*
 * Supplies the small widgets of the printer sections and the message that follows a store. User
 * choices leave typeList and PaperChoiceCard through the callbacks given to them, while values set
 * from code trigger no callback, so a section can show its record without storing it again. After
 * a store, confirmStored shows either the error or the confirmation of the choice.
 */
#include "presentation/screens/settings/printers/printer_section_parts.h"

#include "presentation/overlays/toast.h"
#include "presentation/screens/settings/billing/billing_general_section.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/card_lines.h"
#include "presentation/widgets/common/text_style.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace printer_parts {

QLabel* heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Plain text keeps Qt from reading markup in a heading as rich text.
    label->setTextFormat(Qt::PlainText);
    setTextStyle(label, 15, 700, AppTone::onSurface);
    return label;
}

QComboBox* typeList(QWidget* parent, std::function<void(PrinterType)> onChosen) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("printerTypeList"));
    list->setMinimumHeight(40);
    const QIcon printer = AppIcons::icon(QStringLiteral("print"), look::primary(parent));
    // The order must match the PrinterType values, because the handler below turns the index
    // straight back into the enum: the third row has index 2 and arrives as PrinterType(2), which
    // must be sunmi.
    for (PrinterType type : {PrinterType::bluetooth, PrinterType::system, PrinterType::sunmi})
        list->addItem(printer, printerTypeLabel(type), printerTypeValue(type));
    // activated is sent for the user's picks, including the entry that is already current, but not
    // for setCurrentIndex.
    QObject::connect(list, &QComboBox::activated, list,
                     [onChosen = std::move(onChosen)](int index) { onChosen(PrinterType(index)); });
    return list;
}

QWidget* infoBox(const QString& text, QWidget* parent) {
    const QColor warning = look::warning(parent);
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("printerInfoBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the border and background on the box itself; without it the labels
    // inside would get them too.
    box->setStyleSheet(QStringLiteral("#printerInfoBox { background: %1; border: 1px solid %2; border-radius: 10px; }")
                           .arg(look::withOpacity(warning, 0.10).name(QColor::HexArgb),
                                look::withOpacity(warning, 0.45).name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    auto* icon = new QLabel(box);
    // Drawn at the parent's pixel ratio, so the icon stays sharp on scaled screens.
    icon->setPixmap(AppIcons::pixmap(QStringLiteral("warning"), warning, 22, parent->devicePixelRatioF()));
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(wrappedText(text, 13, 500, warning, box, "printerInfoText"), 1);
    return box;
}

void confirmStored(const QWidget* context, const Result<void>& stored,
                   const std::optional<PrinterConfirmation>& confirmation) {
    if (!stored.ok()) {
        BillingGeneralSection::showAutoSaveSnack(context, stored);
        return;
    }
    // A choice without a confirmation returns before clearMessages, so a message already on screen
    // stays.
    if (!confirmation) return;
    Toast::clearMessages(context);
    ToastOptions options;
    options.kind = ToastKind::success;
    options.duration = confirmation->shown;
    options.width = BillingGeneralSection::kSnackWidth;
    if (confirmation->check) options.icon = AppIcons::icon(QStringLiteral("check_circle"), Qt::white);
    Toast::showMessage(context, confirmation->text, options);
}

}  // namespace printer_parts

PaperChoiceCard::PaperChoiceCard(PrinterFamily family, std::function<void(const QString&)> onChosen, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("paperChoiceCard"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#paperChoiceCard { background: %1; border: 1px solid %2; border-radius: 12px; }")
                      .arg(look::surface(this).name(), look::border(this).name(QColor::HexArgb)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 4, 12, 4);
    column->setSpacing(0);
    auto* group = new QButtonGroup(this);
    group->setExclusive(false);  // "none checked" must be shown too
    const std::vector<PaperOption>& options = paperOptions(family);
    for (size_t i = 0; i < options.size(); ++i) {
        // Dividers stand between rows only: three options get two.
        if (i > 0) column->addWidget(dividerLine(this));
        auto* button = new QRadioButton(options[i].label, this);
        button->setObjectName(QStringLiteral("paper_") + options[i].value);
        // Radio buttons with the same parent exclude each other by default and one of them would
        // stay checked, so this has to be off as well as the group's exclusivity.
        button->setAutoExclusive(false);
        button->setMinimumHeight(40);
        button->setCursor(Qt::PointingHandCursor);
        group->addButton(button);
        const QString value = options[i].value;
        // With exclusivity off, a click on the checked row unchecks it; setSelected checks it
        // again and clears the others. The new setChecked calls send no clicked, so this does not
        // loop.
        connect(button, &QRadioButton::clicked, this, [this, value, onChosen] {
            setSelected(value);  // shown at once; the stored record follows
            onChosen(value);
        });
        // The stored value is kept beside its button, so lookups do not depend on the label shown.
        _rows.emplace_back(value, button);
        column->addWidget(button);
    }
}

void PaperChoiceCard::setSelected(const QString& value) {
    // With "58mm" that row is checked and the others are cleared; a value without a row clears
    // them all.
    for (auto& [rowValue, button] : _rows) button->setChecked(rowValue == value);
}

QString PaperChoiceCard::selected() const {
    for (const auto& [value, button] : _rows)
        if (button->isChecked()) return value;
    // An empty text means that no row is checked.
    return {};
}

QRadioButton* PaperChoiceCard::row(const QString& value) const {
    for (const auto& [rowValue, button] : _rows)
        if (rowValue == value) return button;
    // Null for a paper that this family does not offer, so callers must test the result.
    return nullptr;
}

#include "moc_printer_section_parts.cpp"
