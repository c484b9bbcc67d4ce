/*
 * Builds the dialog that asks whether a phone may connect, filling an AppDialog with the fixed
 * Spanish texts, an icon picked by platform and a centred label carrying the phone's name.
 */
#include "presentation/overlays/device_request_dialog.h"

#include "presentation/widgets/common/app_icons.h"

#include <QLabel>

namespace device_request_dialog {

QString iconName(const QString& platform) {
    // The match is exact and case-sensitive: "ios" gives the iPhone icon, while "iOS", "android"
    // or an empty string give the Android one.
    return platform == QLatin1String("ios") ? QStringLiteral("phone_iphone") : QStringLiteral("phone_android");
}

AppDialog* create(const MobileDevice& device) {
    auto* name = new QLabel(device.name);
    name->setObjectName(QStringLiteral("deviceRequestName"));
    name->setTextFormat(Qt::PlainText);  // a phone's name is outside input
    name->setAlignment(Qt::AlignCenter);
    name->setWordWrap(true);
    QFont font = name->font();
    font.setPointSize(17);
    font.setWeight(QFont::ExtraBold);
    name->setFont(font);
    AppDialogFields fields{kTitle,
                           kMessage,
                           QStringLiteral("Permitir"),
                           QStringLiteral("Rechazar"),
                           AppIcons::icon(iconName(device.platform), Qt::black),
                           std::nullopt,
                           name};
    auto* dialog = new AppDialog(std::move(fields));
    dialog->setObjectName(QStringLiteral("deviceRequestDialog"));
    // Kept as a dynamic property, so code holding only the dialog can tell which device it asks
    // about.
    dialog->setProperty("deviceId", device.id);
    return dialog;
}

}  // namespace device_request_dialog
