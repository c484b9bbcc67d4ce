#include "presentation/providers/notifications/app_notification_model.h"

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
