/*
 * Builds the form in which the user records how a production turned out, and hands the result back
 * through a shared optional. The chips drive chooseOutcome(), which shows or hides the amount
 * field; confirm() gathers the raw texts, lets confirmReview judge them and closes only when a
 * result comes back. One error label serves both refused keys and rejected figures. The answer is
 * written before the layer closes, and cancelling leaves it untouched.
 */
#include "presentation/screens/production/orders/production_close_dialog.h"

#include "core/design/app_tone.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/screens/production/widgets/production_dialog_header.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_button.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace production_orders;

namespace {

// The first text is the key that travels in the result, the second is what the user reads. The
// keys "sobro" and "falto" are compared as literals in chooseOutcome() and in the detail dialog's
// reviewOrder, so renaming one here means changing it there too.
const std::pair<const char*, const char*> kOutcomes[] = {{"justa", "Justa"}, {"sobro", "Sobró"}, {"falto", "Faltó"}};

// The object name goes on the value label, not on the box or its caption, so a lookup by name
// finds the figure itself.
QWidget* figure(const QString& label, const QString& value, const QString& name, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* caption = new QLabel(label, box);
    setAppTone(caption, AppTone::muted);
    caption->setStyleSheet(QStringLiteral("font-size: 12px;"));
    auto* shown = new QLabel(value, box);
    shown->setObjectName(name);
    shown->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 700;"));
    column->addWidget(caption);
    column->addWidget(shown);
    return box;
}

// A number field with "kg" at its right; "," or "." as the decimal point.
QLineEdit* kgField(const QString& name, QWidget* parent, QLayout* into) {
    // The row starts without a parent; adding it to the column below gives it one. The field and
    // its "kg" label belong to the parent widget passed in.
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMinimumHeight(44);
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The pattern limits the characters, not the meaning: "12,5" passes and the "a" of "12a" is
    // refused, but an empty text, "-" or "1,2.3" also pass. The text therefore still has to be
    // checked on confirm.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9.,]*")), field));
    row->addWidget(field, 1);
    row->addWidget(new QLabel(QStringLiteral("kg"), parent));
    // The cast is unchecked, so callers must pass a QVBoxLayout; any other layout type would be
    // undefined behaviour.
    static_cast<QVBoxLayout*>(into)->addLayout(row);
    return field;
}

QLabel* question(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-weight: 600;"));
    return label;
}

}  // namespace

// The answer is shared with whoever opened the dialog and must not be null, because confirm()
// writes through it.
ProductionCloseDialog::ProductionCloseDialog(double calculatedKg, double recommendedKg,
                                             std::shared_ptr<std::optional<ProductionCloseResult>> answer,
                                             QWidget* parent)
    : SurfacePanel(16, parent), _answer(std::move(answer)) {
    setObjectName(QStringLiteral("productionCloseDialog"));
    setFixedWidth(420);
    setShadow(Shadow::elevated);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 16, 20, 16);
    outer->setSpacing(12);
    auto* title = new QLabel(QStringLiteral("Cerrar producción"), this);
    auto* subtitle = new QLabel(QStringLiteral("Registrá cómo salió la masa"), this);
    outer->addLayout(productionDialogHeader(this, QStringLiteral("fact_check"), title, subtitle,
                                            QStringLiteral("productionCloseClose")));

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* figures = new QHBoxLayout;
    figures->addWidget(figure(QStringLiteral("Masa calculada"), kgText(calculatedKg, 3),
                              QStringLiteral("productionCloseCalculated"), body));
    figures->addWidget(figure(QStringLiteral("Masa recomendada"), kgText(recommendedKg, 2),
                              QStringLiteral("productionCloseRecommended"), body));
    column->addLayout(figures);

    column->addWidget(question(QStringLiteral("¿Cuánta masa preparó realmente?"), body));
    _prepared = kgField(QStringLiteral("productionClosePrepared"), body, column);
    // Starts from the recommended amount, so a user who followed it has nothing to type here.
    _prepared->setText(defaultNumberText(recommendedKg));

    column->addWidget(question(QStringLiteral("¿Cómo salió la masa?"), body));
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    _outcomes = new QButtonGroup(this);
    // With an exclusive group, checking one chip unchecks the others, and clicking the checked
    // chip does not clear it.
    _outcomes->setExclusive(true);
    for (const auto& [key, label] : kOutcomes) {
        auto* chip = new QPushButton(QString::fromUtf8(label), body);
        chip->setObjectName(QStringLiteral("productionCloseOutcome_") + QLatin1String(key));
        // The key is kept on the chip itself, so reading the choice never depends on the visible,
        // accented label.
        chip->setProperty("outcome", QLatin1String(key));
        chip->setCheckable(true);
        chip->setCursor(Qt::PointingHandCursor);
        // %2 appears twice on purpose: background and border share the primary colour when
        // checked. The border colour is written with its alpha, while the other three are written
        // as plain RGB.
        chip->setStyleSheet(
            QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 16px; padding: 6px 16px; "
                           "background: transparent; color: %4; min-height: 0; }"
                           "QPushButton:checked { background: %2; color: %3; border-color: %2; }")
                .arg(look::border(this).name(QColor::HexArgb), look::primary(this).name(), look::onPrimary(this).name(),
                     look::onSurface(this).name()));
        _outcomes->addButton(chip);
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    column->addLayout(chips);

    _amountSection = new QWidget(body);
    auto* amount = new QVBoxLayout(_amountSection);
    amount->setContentsMargins(0, 0, 0, 0);
    amount->setSpacing(8);
    // Left empty here because chooseOutcome() sets the wording, which depends on the chip.
    _amountLabel = question(QString(), _amountSection);
    amount->addWidget(_amountLabel);
    _amount = kgField(QStringLiteral("productionCloseAmount"), _amountSection, amount);
    column->addWidget(_amountSection);

    column->addWidget(question(QStringLiteral("Observaciones"), body));
    _notes = new QPlainTextEdit(body);
    _notes->setObjectName(QStringLiteral("productionCloseNotes"));
    _notes->setPlaceholderText(QStringLiteral("Ej: faltó 1 francés"));
    // Without this, Tab would be typed into the notes instead of moving on to the buttons.
    _notes->setTabChangesFocus(true);
    _notes->setFixedHeight(_notes->fontMetrics().lineSpacing() * 2 + 40);
    column->addWidget(_notes);

    _error = new QLabel(kInvalidReviewAmount, body);
    _error->setObjectName(QStringLiteral("productionCloseError"));
    setAppTone(_error, AppTone::error);
    _error->hide();
    column->addWidget(_error);
    column->addStretch(1);
    // The body already has its layout and rows when it is handed over. The height measured next
    // still counts the amount section, which is not hidden until chooseOutcome() runs, so its room
    // is reserved up to the limit: content of 400 gives 400, content of 600 gives 460.
    scroll->setWidget(body);
    // As tall as its content while the window has room; it scrolls beyond.
    scroll->setMinimumHeight(std::min(body->sizeHint().height(), 460));
    outer->addWidget(scroll, 1);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    auto* cancel = new AppButton(
        QStringLiteral("Cancelar"),
        [this] {
            if (auto* layer = DialogLayer::of(this)) layer->dismiss();
        },
        AppButtonVariant::secondary, {}, this);
    cancel->setObjectName(QStringLiteral("productionCloseCancel"));
    auto* save = new AppButton(
        QStringLiteral("Guardar cierre"), [this] { confirm(); }, AppButtonVariant::primary, {}, this);
    save->setObjectName(QStringLiteral("productionCloseSave"));
    actions->addWidget(cancel, 1);
    actions->addWidget(save, 1);
    outer->addLayout(actions);

    // A key the field refuses is said, not dropped without a word.
    for (QLineEdit* field : {_prepared, _amount})
        connect(field, &QLineEdit::inputRejected, this, [this] {
            _error->setText(kOnlyNumbersInKg);
            _error->show();
        });
    // buttonClicked comes from clicks, not from setChecked(), so chooseOutcome() can check a chip
    // without calling itself again.
    connect(_outcomes, &QButtonGroup::buttonClicked, this,
            [this](QAbstractButton* chip) { chooseOutcome(chip->property("outcome").toString()); });
    // Must run after every widget it touches exists, and before the dialog's own minimum height is
    // measured, so that height is taken with the amount section hidden.
    chooseOutcome(QStringLiteral("justa"));
    setMinimumHeight(std::min(sizeHint().height(), 640));
    setFocusProxy(_prepared);
}

// Falls back to "justa" when no chip is checked, the same outcome the dialog opens with.
QString ProductionCloseDialog::outcome() const {
    QAbstractButton* checked = _outcomes->checkedButton();
    return checked ? checked->property("outcome").toString() : QStringLiteral("justa");
}

// Serves both clicks and direct calls, which is why it checks the matching chip itself. A key that
// matches no chip leaves the checked one as it was but hides the amount section.
void ProductionCloseDialog::chooseOutcome(const QString& outcome) {
    for (QAbstractButton* chip : _outcomes->buttons())
        if (chip->property("outcome").toString() == outcome) chip->setChecked(true);
    const bool sobro = outcome == QLatin1String("sobro");
    // The amount typed stays when switching between the chips.
    _amountSection->setVisible(sobro || outcome == QLatin1String("falto"));
    // For "justa" the shortage wording is set as well, but the section is hidden then.
    _amountLabel->setText(sobro ? QStringLiteral("¿Cuánto aproximadamente sobró?")
                                : QStringLiteral("¿Cuánto aproximadamente faltó?"));
    _error->hide();
}

// The amount is passed on even while its section is hidden, since switching chips keeps the typed
// text; the outcome goes with it so that both are judged together.
void ProductionCloseDialog::confirm() {
    const std::optional<ProductionCloseResult> result =
        confirmReview({_prepared->text(), outcome(), _amount->text(), _notes->toPlainText()});
    if (!result) {
        // The text is set again because the label may still hold the message about refused keys.
        _error->setText(kInvalidReviewAmount);
        _error->show();
        return;
    }
    *_answer = result;
    // Comes after the answer is stored, so whoever resumes when the dialog closes finds it filled.
    if (auto* layer = DialogLayer::of(this)) layer->close(true);
}

QCoro::Task<std::optional<ProductionCloseResult>> showProductionCloseDialog(QWidget* context, double calculatedKg,
                                                                            double recommendedKg) {
    QCoro::Task<std::optional<ProductionCloseResult>> shown = DialogHost::askThrough<ProductionCloseResult>(
        context, [calculatedKg, recommendedKg](const std::shared_ptr<std::optional<ProductionCloseResult>>& answer) {
            // The two figures are captured by value, so the builder does not rely on this
            // coroutine's parameters.
            return new ProductionCloseDialog(calculatedKg, recommendedKg, answer);
        });
    co_return co_await std::move(shown);
}

#include "moc_production_close_dialog.cpp"
