/*
 * Asks for an amount of cash and gives it back as an optional number. Each edit goes through
 * `textChanged`, which judges the text with `readAmount` and sets the error note, the border and
 * the accept button together. The accept button and Enter both lead to `accept`, which reads the
 * text once more and closes the layer with the number. Cancelling dismisses the layer without a
 * value, and `show` passes either outcome to its caller.
 */
#include "presentation/screens/widgets/home/opening_amount_dialog.h"

#include "core/design/app_tone.h"
#include "core/format/money.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/providers/platform/haptic_feedback_provider.h"
#include "presentation/utils/currency_format.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/tour/tour_target.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

// The signals are connected only after all widgets exist, because `textChanged` uses the field,
// the note and the accept button at once.
OpeningAmountDialog::OpeningAmountDialog(const HomeScreenDeps& deps, QWidget* parent)
    : SurfacePanel(20, parent), _deps(deps) {
    setObjectName(QStringLiteral("openingAmountDialog"));
    setFixedWidth(kWidth);
    setShadow(Shadow::elevated);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 26, 28, 22);
    column->setSpacing(12);
    const QColor blue(0x1E, 0x88, 0xE5);
    auto* icon = new QLabel(this);
    icon->setPixmap(AppIcons::pixmap(QStringLiteral("lock_open"), blue, 34, devicePixelRatioF()));
    icon->setFixedSize(68, 68);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(QStringLiteral("background: %1; border-radius: 34px;")
                            .arg(look::withOpacity(blue, 0.12).name(QColor::HexArgb)));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* title = new QLabel(QStringLiteral("Apertura de Caja/Turno"), this);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
    column->addWidget(title);
    auto* line = new QLabel(QStringLiteral("Ingrese el monto inicial en efectivo"), this);
    line->setAlignment(Qt::AlignCenter);
    setAppTone(line, AppTone::muted);
    column->addWidget(line);

    // Starts with a valid amount, so the dialog can be accepted without typing and opens without
    // an error.
    _amount = new QLineEdit(QStringLiteral("0"), this);
    _amount->setObjectName(QStringLiteral("openingAmountField"));
    _amount->setPlaceholderText(QStringLiteral("0.00"));
    _amount->setAlignment(Qt::AlignCenter);
    _amount->setMinimumHeight(56);
    _amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Digits and the decimal point only; anything else typed is dropped.
    _amount->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), _amount));
    // The tour keeps this check as a closure that may outlive the field, so the field is held by a
    // `QPointer` and a vanished one counts as not filled. The initial "0" already counts as
    // filled.
    TourTarget::mark(_amount, QStringLiteral("openingAmount"),
                     [field = QPointer<QLineEdit>(_amount)] { return field && !field->text().trimmed().isEmpty(); });
    column->addWidget(_amount);
    _invalidNote = new QLabel(QStringLiteral("Monto inválido"), this);
    _invalidNote->setObjectName(QStringLiteral("openingAmountInvalid"));
    _invalidNote->setAlignment(Qt::AlignCenter);
    setAppTone(_invalidNote, AppTone::error);
    _invalidNote->setStyleSheet(QStringLiteral("font-weight: 700;"));
    _invalidNote->hide();
    column->addWidget(_invalidNote);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel->setObjectName(QStringLiteral("openingAmountCancel"));
    cancel->setProperty("appButton", QStringLiteral("outlined"));
    cancel->setMinimumHeight(46);
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (auto* layer = DialogLayer::of(this)) layer->dismiss();
    });
    _accept = new QPushButton(QStringLiteral("Aceptar"), this);
    _accept->setObjectName(QStringLiteral("openingAmountAccept"));
    _accept->setMinimumHeight(46);
    _accept->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: "
                       "10px; font-weight: 700; } QPushButton:disabled { background: %2; }")
            .arg(look::success(this).name(), look::withOpacity(look::success(this), 0.35).name(QColor::HexArgb)));
    TourTarget::mark(_accept, QStringLiteral("openingConfirm"));
    connect(_accept, &QPushButton::clicked, this, [this] { accept(); });
    actions->addWidget(cancel, 1);
    actions->addWidget(_accept, 1);
    column->addSpacing(6);
    column->addLayout(actions);

    connect(_amount, &QLineEdit::textChanged, this, [this](const QString& text) { textChanged(text); });
    connect(_amount, &QLineEdit::returnPressed, this, [this] { accept(); });
    // The initial text was set before the signal was connected, so the first styling and button
    // state have to be asked for by hand.
    textChanged(_amount->text());
    setFocusProxy(_amount);
}

// Uses the C locale, so the decimal mark is a point whatever the system's language: "1250.50"
// gives 1250.5. Empty text, "." and "1.2.3" do not parse and give none. "nan" does parse as a
// number, hence the separate test. Zero is accepted.
std::optional<double> OpeningAmountDialog::readAmount(const QString& text) {
    bool ok = false;
    const double amount = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || std::isnan(amount) || amount < 0 || Money::isAboveMax(amount)) return std::nullopt;
    return amount;
}

void OpeningAmountDialog::textChanged(const QString& text) {
    _invalid = !readAmount(text);
    // `readAmount` gives none for every kind of bad text, so the text is parsed again to tell them
    // apart: a number above the maximum gets the message naming the limit, while "1.2.3" gets the
    // general one.
    bool ok = false;
    const double typed = QLocale::c().toDouble(text.trimmed(), &ok);
    _invalidNote->setText(ok && Money::isAboveMax(typed)
                              ? Money::aboveMaxMessage(currencySymbolRead(_deps.generalSettings.get()))
                              : QStringLiteral("Monto inválido"));
    _invalidNote->setVisible(_invalid);
    _accept->setEnabled(!_invalid);
    _amount->setStyleSheet(QStringLiteral("QLineEdit { font-size: 28px; font-weight: 700; border: 2px solid %1; "
                                          "border-radius: 12px; }")
                               .arg(_invalid ? look::error(this).name() : QStringLiteral("#9E9E9E")));
}

// Enter reaches this even while the accept button is disabled, since the validator lets through
// empty text and "1.2.3". The amount is therefore checked here again, and a bad one leaves the
// dialog open.
void OpeningAmountDialog::accept() {
    const std::optional<double> amount = readAmount(_amount->text());
    if (!amount) {
        _deps.haptics.get().mediumImpact();
        _invalid = true;
        _invalidNote->show();
        _accept->setEnabled(false);
        return;
    }
    if (auto* layer = DialogLayer::of(this)) layer->close(*amount);
}

void OpeningAmountDialog::showEvent(QShowEvent* event) {
    SurfacePanel::showEvent(event);
    // A widget can be shown more than once; only the first time selects the text, so a later show
    // does not expose a typed amount to being overwritten by the next key.
    if (_focused) return;
    _focused = true;
    // After the first frame, so that the first key typed replaces the "0".
    QTimer::singleShot(0, this, [this] {
        // The dialog may have been hidden between the show event and this call. If it was
        // destroyed, the timer's context object cancels the call.
        if (!isVisible()) return;
        _amount->setFocus(Qt::OtherFocusReason);
        _amount->selectAll();
    });
}

// Clicks outside and Escape are switched off, so the amount cannot be lost by a stray press.
// `deps` is a by-value parameter and lives in the coroutine until the end, which lets the factory
// capture it by reference.
QCoro::Task<std::optional<double>> OpeningAmountDialog::show(QWidget* context, HomeScreenDeps deps) {
    DialogOptions options;
    options.barrierDismissible = false;
    options.escapeDismissible = false;
    QCoro::Task<std::optional<double>> shown = DialogHost::ask<double>(
        context, [&deps] { return new OpeningAmountDialog(deps); }, options);
    co_return co_await std::move(shown);
}

#include "moc_opening_amount_dialog.cpp"
