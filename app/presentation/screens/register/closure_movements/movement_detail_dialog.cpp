/*
 * Lays out one cash movement for reading and turns the user's choice into a yes or no. The
 * constructor builds everything from the row it is given, adding the editor only for withdrawals
 * when asked. The reprint button prints nothing: it closes the dialog layer with kReprint, and
 * show() reports that answer to its caller as true, leaving the printing to it.
 */
#include "presentation/screens/register/closure_movements/movement_detail_dialog.h"

#include "core/format/format_helper.h"
#include "presentation/overlays/dialog_close_button.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/screens/register/closure_movements/personal_expense_editor.h"
#include "presentation/utils/currency_format.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

// The row serves only while the dialog is being built and is not kept, so the texts do not follow
// later changes. The callback goes on to the editor, and is dropped when no editor is made.
MovementDetailDialog::MovementDetailDialog(const RegisterScreenDeps& deps, ClosureMovementRow row, bool withEditor,
                                           std::function<void(bool)> onPersonalExpenseStored, QWidget* parent)
    : SurfacePanel(20, parent) {
    setObjectName(QStringLiteral("movementDetailDialog"));
    setFixedWidth(kWidth);
    setShadow(Shadow::elevated);
    // Only the exact type "ingreso" counts as money coming in. Any other type gets the icon, title
    // and colour of a withdrawal, while the editor further down asks for "retiro" itself.
    const bool isAdd = row.type == QLatin1String("ingreso");
    const QColor tone = isAdd ? look::success(this) : look::error(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 20, 24);
    column->setSpacing(12);

    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    auto* icon = new QLabel(this);
    icon->setPixmap(AppIcons::pixmap(isAdd ? QStringLiteral("add_circle") : QStringLiteral("remove_circle"), tone, 28,
                                     devicePixelRatioF()));
    head->addWidget(icon);
    auto* title =
        new QLabel(isAdd ? QStringLiteral("Ingreso de efectivo") : QStringLiteral("Retiro de efectivo"), this);
    title->setObjectName(QStringLiteral("movementDetailTitle"));
    setTextStyle(title, 19, QFont::Bold, AppTone::onSurface);
    head->addWidget(title, 1);
    QToolButton* close = dialogCloseButton(this, QStringLiteral("movementDetailClose"), look::muted(this), 22);
    close->setCursor(Qt::PointingHandCursor);
    head->addWidget(close);
    column->addLayout(head);

    auto* amount =
        new QLabel(FormatHelper::plainAmount(row.amount, currencySymbolRead(deps.generalSettings.get())), this);
    amount->setObjectName(QStringLiteral("movementDetailAmount"));
    setTextStyle(amount, 30, QFont::Bold, isAdd ? AppTone::success : AppTone::error);
    column->addWidget(amount);
    auto* date = new QLabel(closureMovementDateText(row.date), this);
    date->setObjectName(QStringLiteral("movementDetailDate"));
    setTextStyle(date, 14, QFont::Normal, AppTone::muted);
    column->addWidget(date);

    auto* reasonTitle = new QLabel(QStringLiteral("Motivo / Descripción:"), this);
    setTextStyle(reasonTitle, 14, QFont::DemiBold, AppTone::onSurface);
    column->addWidget(reasonTitle);
    auto* reasonBox = new SurfacePanel(10, this);
    // Black at alpha 0x0D, 13 of 255 or about 5 percent, darkens whatever lies behind it, so the
    // theme argument is not needed.
    reasonBox->setFill([](const AppTheme&) { return QColor(0, 0, 0, 0x0D); });
    auto* reasonColumn = new QVBoxLayout(reasonBox);
    reasonColumn->setContentsMargins(12, 10, 12, 10);
    // A row without a description gives an empty label; the minimum height below keeps the box
    // from shrinking around it.
    auto* reason = new QLabel(row.description.value_or(QString()), reasonBox);
    reason->setObjectName(QStringLiteral("movementDetailDescription"));
    reason->setWordWrap(true);
    reason->setMinimumHeight(22);
    setTextStyle(reason, 15, QFont::Normal, AppTone::onSurface);
    reasonColumn->addWidget(reason);
    column->addWidget(reasonBox);

    // The editor gets its own copy of the row and reports a stored mark through the callback, so
    // the dialog can stay open after the change.
    if (withEditor && row.type == QLatin1String("retiro"))
        column->addWidget(new PersonalExpenseEditor(deps, row, std::move(onPersonalExpenseStored), this));

    // The layer is looked up at the click, when the panel already sits in it; it does not exist
    // yet for this panel during construction. Outside a layer the result is null and the click
    // does nothing.
    auto* reprint = new AppButton(
        QStringLiteral("Reimprimir Comprobante"),
        [this] {
            if (auto* layer = DialogLayer::of(this)) layer->close(QString::fromLatin1(kReprint));
        },
        AppButtonVariant::primary, AppIcons::icon(QStringLiteral("print"), look::onPrimary(this)), this);
    reprint->setObjectName(QStringLiteral("movementDetailReprint"));
    column->addSpacing(4);
    column->addWidget(reprint);
}

// The factory moves the row and the callback out of the coroutine's parameters, so it can build
// only one complete dialog. Those parameters stay alive until the answer arrives.
QCoro::Task<bool> MovementDetailDialog::show(QWidget* context, RegisterScreenDeps deps, ClosureMovementRow row,
                                             bool withEditor, std::function<void(bool)> onPersonalExpenseStored) {
    QCoro::Task<std::optional<QString>> shown =
        DialogHost::ask<QString>(context, [&deps, &row, withEditor, &onPersonalExpenseStored] {
            return new MovementDetailDialog(deps, std::move(row), withEditor, std::move(onPersonalExpenseStored));
        });
    const std::optional<QString> answer = co_await std::move(shown);
    // Closing without an answer leaves the optional empty, and an empty optional never equals a
    // value, so that case returns false just like any other text.
    co_return answer == QLatin1String(kReprint);
}

#include "moc_movement_detail_dialog.cpp"
