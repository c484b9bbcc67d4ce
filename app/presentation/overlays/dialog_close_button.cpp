/*
 * Makes a close button that looks up its dialog's layer at the click, not on creation, so it can
 * be built before the dialog is put in one.
 */
#include "presentation/overlays/dialog_close_button.h"

#include "presentation/overlays/dialog_layer.h"
#include "presentation/widgets/common/app_icons.h"

#include <QToolButton>

QToolButton* dialogCloseButton(QWidget* dialog, const QString& objectName, const QColor& color, int iconSize) {
    auto* close = new QToolButton(dialog);
    close->setObjectName(objectName);
    close->setIcon(AppIcons::icon(QStringLiteral("close"), color));
    close->setIconSize(QSize(iconSize, iconSize));
    close->setAutoRaise(true);
    close->setToolTip(QStringLiteral("Cerrar"));
    QObject::connect(close, &QToolButton::clicked, dialog, [dialog] {
        // Outside a layer the lookup gives null and the click does nothing.
        if (DialogLayer* layer = DialogLayer::of(dialog)) layer->dismiss();
    });
    return close;
}
