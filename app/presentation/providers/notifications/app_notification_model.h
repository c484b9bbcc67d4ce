#pragma once
// A notice that asks for the user's attention on the dashboard.

#include <QColor>
#include <QString>
#include <optional>

struct AppNotificationModel {
    QString id;  // the kind of notice; dismissals go by it
    QString title;
    QString message;
    QString icon;  // icon name, drawn by the dashboard
    QColor color;
    std::optional<QString> route;
    std::optional<QString> actionLabel;

    bool operator==(const AppNotificationModel&) const = default;
};

inline const QString kLowStockNotificationId = QStringLiteral("low_stock");

// The low-stock notice for `count` products at or below the threshold.
AppNotificationModel lowStockNotification(int count);

// The notice of a database file written by a newer program (its schema
// `version`), opened as it is. One id per version: dismissed, it stays so.
AppNotificationModel newerDatabaseNotification(int version, int ownVersion);
