/*
 * Lays out a dialog's heading in one row and wires its close button to the layer that holds the
 * dialog.
 */
#include "presentation/screens/production/widgets/production_dialog_header.h"

#include "core/design/app_tone.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

// Both labels come from the caller and must not be null, as they are styled here. The returned
// layout has no parent: the caller adds it to the dialog's own layout, which then owns it.
QHBoxLayout* productionDialogHeader(QWidget* dialog, const QString& badgeIcon, QLabel* title, QLabel* subtitle,
                                    const QString& closeObjectName) {
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    if (!badgeIcon.isEmpty()) {
        auto* badge = new QLabel(dialog);
        badge->setPixmap(AppIcons::pixmap(badgeIcon, look::primary(dialog), 24, dialog->devicePixelRatioF()));
        badge->setFixedSize(44, 44);
        badge->setAlignment(Qt::AlignCenter);
        // The colour is written with its alpha first, or the 12% tint would come out solid.
        badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 12px;")
                                 .arg(look::withOpacity(look::primary(dialog), 0.12).name(QColor::HexArgb)));
        header->addWidget(badge, 0, Qt::AlignTop);
    }
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700;"));
    setAppTone(subtitle, AppTone::muted);
    titles->addWidget(title);
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    auto* close = new QToolButton(dialog);
    close->setObjectName(closeObjectName);
    close->setIcon(AppIcons::icon(QStringLiteral("close"), look::muted(dialog)));
    close->setAutoRaise(true);
    // The layer is looked up at the click, because the header can be built while the dialog is
    // still being constructed; without a layer nothing happens.
    QObject::connect(close, &QToolButton::clicked, dialog, [dialog] {
        if (auto* layer = DialogLayer::of(dialog)) layer->dismiss();
    });
    header->addWidget(close, 0, Qt::AlignTop);
    return header;
}
