/*
 * Builds a confirmation dialog around the target address and turns the user's choice into a bool
 * that a coroutine can await. ask() creates the dialog, AppDialog::present shows it, and the
 * answer comes back through the dialog layer. Enter takes a path of its own: the dialog holds the
 * focus and closes its layer with true.
 */
#include "presentation/screens/reports/sales/send_report_dialog.h"

#include "core/design/app_theme.h"
#include "core/design/theme_controller.h"
#include "presentation/overlays/dialog_layer.h"
#include "presentation/widgets/common/app_icons.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QWidget* addressBox(const QString& address) {
    const AppSemanticColors colors = AppSemanticColorsX::semanticColors();
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("sendReportAddressBox"));
    frame->setStyleSheet(QStringLiteral("#sendReportAddressBox { background: %1; border: 1px solid %2; "
                                        "border-radius: 10px; }")
                             .arg(colors.subtleFill.name(QColor::HexArgb), colors.border.name(QColor::HexArgb)));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(12, 10, 12, 10);
    auto* label = new QLabel(frame);
    label->setObjectName(QStringLiteral("sendReportAddress"));
    QFont bold = label->font();
    bold.setWeight(QFont::DemiBold);
    // The bold font goes in before the text is measured, because the cut uses the label's own
    // metrics. The 24 taken off is the left and right margin of 12 each.
    label->setFont(bold);
    // One line, cut with an ellipsis.
    label->setText(label->fontMetrics().elidedText(address, Qt::ElideRight, AppDialog::kColumnWidth - 24));
    label->setToolTip(address);
    layout->addWidget(label);
    return frame;
}

}  // namespace

SendReportDialog::SendReportDialog(const QString& address, QWidget* parent)
    : AppDialog({QStringLiteral("Enviar Reporte"), QStringLiteral("Se enviará a:"), QStringLiteral("Enviar"),
                 QStringLiteral("Cancelar"),
                 AppIcons::icon(QStringLiteral("email"), ThemeController::inForce().colorScheme.primary), std::nullopt,
                 addressBox(address)},
                parent) {
    setObjectName(QStringLiteral("sendReportDialog"));
    setFocusPolicy(Qt::StrongFocus);
    // The button belongs to the base class and is found by object name; if the lookup gives null,
    // it keeps its plain text.
    if (auto* send = findChild<QPushButton*>(QStringLiteral("appDialogConfirm"))) {
        send->setIcon(AppIcons::icon(QStringLiteral("send"), ThemeController::inForce().colorScheme.onPrimary));
        send->setIconSize(QSize(20, 20));
    }
}

void SendReportDialog::showEvent(QShowEvent* event) {
    AppDialog::showEvent(event);
    // The dialog itself takes the focus, so Enter is its own.
    QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}

// Without a layer the key is still consumed and nothing closes.
void SendReportDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* layer = DialogLayer::of(this)) layer->close(true);
        return;
    }
    AppDialog::keyPressEvent(event);
}

// The address comes by value, so the coroutine frame owns it across the wait. A dialog closed
// without an answer counts as false.
QCoro::Task<bool> SendReportDialog::ask(QWidget* context, QString address) {
    auto* dialog = new SendReportDialog(address);
    QCoro::Task<std::optional<bool>> shown = AppDialog::present(context, dialog);
    const std::optional<bool> answer = co_await std::move(shown);
    co_return answer.value_or(false);
}

#include "moc_send_report_dialog.cpp"
