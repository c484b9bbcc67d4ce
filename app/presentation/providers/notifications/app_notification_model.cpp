/*
 * Builds the dashboard's notices from plain numbers; whether a notice is due is decided by the
 * callers.
 */
#include "presentation/providers/notifications/app_notification_model.h"

// One product has its own singular sentence; 3 gives "Hay 3 productos con stock bajo." The id does
// not contain the count, so a dismissal made at 3 products also matches the notice for 5.
AppNotificationModel lowStockNotification(int count) {
    return {kLowStockNotificationId,
            QStringLiteral("Stock bajo"),
            count == 1 ? QStringLiteral("Hay 1 producto con stock bajo.")
                       : QStringLiteral("Hay %1 productos con stock bajo.").arg(count),
            QStringLiteral("warning_amber_rounded"),
            QColor::fromRgba(0xFFFF8F00),
            QStringLiteral("/reports?report=inventario"),
            QStringLiteral("Ver inventario")};
}

// The file's version is part of the id: version 12 gives "newer_database_12", and a later 13
// counts as a new notice. Route and label are left out, so it offers no action.
AppNotificationModel newerDatabaseNotification(int version, int ownVersion) {
    return {QStringLiteral("newer_database_%1").arg(version),
            QStringLiteral("Datos de una versión más nueva"),
            QStringLiteral("La base de datos la usó una versión más nueva del programa (datos versión %1; este "
                           "programa usa la %2). Se abrió sin cambiarla, pero lo que la versión nueva agregó no se "
                           "ve aquí. Instale la versión más nueva del programa para trabajar con todos los datos.")
                .arg(version)
                .arg(ownVersion),
            QStringLiteral("warning_amber_rounded"),
            QColor::fromRgba(0xFFFF8F00),
            std::nullopt,
            std::nullopt};
}
