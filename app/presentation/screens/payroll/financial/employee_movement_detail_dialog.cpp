/*
 * Builds the read-only card for one salary movement and opens it through the dialog host. The
 * static show is the way in: it holds its arguments in a coroutine, gives the host a factory that
 * constructs the dialog, and ends once the host's task does. The constructor reads the movement
 * once and lays out a tinted header, the rows made by detailRow, the reference and a button that
 * dismisses the surrounding layer. The dialog keeps no copy of the movement, so an open card does
 * not follow later changes to it.
 */
#include "presentation/screens/payroll/financial/employee_movement_detail_dialog.h"

#include "core/format/date_patterns.h"
#include "core/format/locale_format.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The name goes on the row and, with "Value" added, on the value label: "detailNote" also gives
// "detailNoteValue". Each call needs its own name so that lookups can tell the rows apart.
QWidget* detailRow(const QString& label, const QString& value, const QString& icon, bool italicPlaceholder,
                   const QString& name, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* mark = new QLabel(box);
    mark->setPixmap(AppIcons::pixmap(icon, look::muted(parent), 20, box->devicePixelRatioF()));
    row->addWidget(mark, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* caption = new QLabel(label, box);
    setTextStyle(caption, 12, QFont::Bold, AppTone::muted);
    texts->addWidget(caption);
    auto* shown = new QLabel(value, box);
    shown->setObjectName(name + QStringLiteral("Value"));
    shown->setWordWrap(true);
    // The check compares text, so the caller has to pass kNoNote itself to get the slanted style,
    // and a stored note with exactly that wording is slanted too.
    const bool italic = italicPlaceholder && value == EmployeeMovementDetailDialog::kNoNote;
    shown->setStyleSheet(
        QStringLiteral("QLabel { color: %1; font-size: 15px; font-style: %2; }")
            .arg(look::onSurface(parent).name(), italic ? QStringLiteral("italic") : QStringLiteral("normal")));
    // Repeats the choice as a property, so it can be read without parsing the style sheet.
    shown->setProperty("italic", italic);
    texts->addWidget(shown);
    row->addLayout(texts, 1);
    return box;
}

}  // namespace

EmployeeMovementDetailDialog::EmployeeMovementDetailDialog(EmployeeMovementModel movement, QColor color, QString icon,
                                                           QString title, QString amountText, QWidget* parent)
    : SurfacePanel(24, parent) {
    setObjectName(QStringLiteral("employeeMovementDetail"));
    setFixedWidth(kWidth);
    setShadow(Shadow::elevated);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("employeeMovementDetailTop"));
    top->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the tint and corners off the child labels, which a bare rule would
    // reach. The 24px corners repeat the 24 given to SurfacePanel, so change them together.
    // HexArgb is needed because a plain name() drops the alpha and would paint the colour solid.
    top->setStyleSheet(QStringLiteral("#employeeMovementDetailTop { background: %1; border-top-left-radius: 24px; "
                                      "border-top-right-radius: 24px; }")
                           .arg(look::withOpacity(color, 0.1).name(QColor::HexArgb)));
    auto* topColumn = new QVBoxLayout(top);
    topColumn->setContentsMargins(24, 28, 24, 24);
    topColumn->setSpacing(10);
    auto* mark = new QLabel(top);
    mark->setFixedSize(72, 72);
    mark->setAlignment(Qt::AlignCenter);
    mark->setPixmap(AppIcons::pixmap(icon, color, 36, devicePixelRatioF()));
    // The radius of 36 is half the 72 pixel side, which makes the label a circle; resize both
    // together.
    mark->setStyleSheet(QStringLiteral("QLabel { background: %1; border: 2px solid %2; border-radius: 36px; }")
                            .arg(look::surface(this).name(), color.name()));
    topColumn->addWidget(mark, 0, Qt::AlignHCenter);
    auto* kind = new QLabel(title.toUpper(), top);
    kind->setObjectName(QStringLiteral("employeeMovementDetailTitle"));
    kind->setStyleSheet(
        QStringLiteral("QLabel { color: %1; font-size: 13px; font-weight: 700; letter-spacing: 1.5px; }")
            .arg(color.name()));
    topColumn->addWidget(kind, 0, Qt::AlignHCenter);
    auto* amount = new QLabel(amountText, top);
    amount->setObjectName(QStringLiteral("employeeMovementDetailAmount"));
    setTextStyle(amount, 32, QFont::Bold, AppTone::onSurface);
    topColumn->addWidget(amount, 0, Qt::AlignHCenter);
    column->addWidget(top);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(24, 20, 24, 24);
    body->setSpacing(14);
    body->addWidget(
        detailRow(QStringLiteral("Fecha y Hora"),
                  LocaleFormat::date(movement.transactionDate, DatePatterns::kLongDateTime12, QStringLiteral("es_CR")),
                  QStringLiteral("calendar_today"), false, QStringLiteral("detailDate"), this));
    // A missing name and an empty one count the same: the row is left out instead of showing a
    // placeholder.
    const QString authorizedBy = movement.authorizedBy.value_or(QString());
    if (!authorizedBy.isEmpty())
        body->addWidget(detailRow(QStringLiteral("Autorizado Por"), authorizedBy, QStringLiteral("verified_user"),
                                  false, QStringLiteral("detailAuthorized"), this));
    auto* divider = new QWidget(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(look::border(this).name(QColor::HexArgb)));
    body->addWidget(divider);
    // Unlike the authoriser, a missing or empty note keeps its row and shows kNoNote, which
    // detailRow recognises.
    const QString note = movement.note.value_or(QString());
    body->addWidget(detailRow(QStringLiteral("Observación / Nota"), note.isEmpty() ? kNoNote : note,
                              QStringLiteral("notes"), true, QStringLiteral("detailNote"), this));
    auto* reference = new QLabel(QStringLiteral("Ref: #") + QString::number(movement.id), this);
    reference->setObjectName(QStringLiteral("detailReference"));
    setTextStyle(reference, 12, QFont::Normal, AppTone::muted);
    body->addWidget(reference, 0, Qt::AlignRight);
    // The layer is looked up on the click, not here, because show creates the dialog without a
    // parent and it is not inside a layer yet. Without a layer the click does nothing.
    auto* close = new AppButton(
        QStringLiteral("Cerrar"),
        [this] {
            if (auto* layer = DialogLayer::of(this)) layer->dismiss();
        },
        AppButtonVariant::secondary, {}, this);
    close->setObjectName(QStringLiteral("detailClose"));
    body->addWidget(close);
    column->addLayout(body);
}

QCoro::Task<void> EmployeeMovementDetailDialog::show(QWidget* context, EmployeeMovementModel movement, QColor color,
                                                     QString icon, QString title, QString amountText) {
    // The references point at the parameters, which live in the coroutine frame and stay valid
    // across the wait below. The factory moves out of them, so it is good for a single call.
    QCoro::Task<void> shown = DialogHost::openAndWait(context, [&movement, &color, &icon, &title, &amountText] {
        return new EmployeeMovementDetailDialog(std::move(movement), std::move(color), std::move(icon),
                                                std::move(title), std::move(amountText));
    });
    co_await std::move(shown);
}

#include "moc_employee_movement_detail_dialog.cpp"
