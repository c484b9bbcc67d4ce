#pragma once
// Shown for a location that matches no route.

#include <QWidget>

class AppRouter;

class RouteNotFoundPage : public QWidget {
    Q_OBJECT
public:
    RouteNotFoundPage(const QString& location, AppRouter& router, QWidget* parent = nullptr);
};
