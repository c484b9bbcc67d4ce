/*
 * Builds a centred column with a title, the location that was asked for and a button that leads
 * out of the page. The button's handler sends the router to "/inicio"; the page keeps no state of
 * its own.
 */
#include "presentation/pages/route_not_found_page.h"

#include "config/router/app_router.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/text_style.h"

#include <QLabel>
#include <QVBoxLayout>

RouteNotFoundPage::RouteNotFoundPage(const QString& location, AppRouter& router, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("routeNotFound"));
    auto* column = new QVBoxLayout(this);
    column->addStretch();
    auto* title = new QLabel(QStringLiteral("Página no encontrada"), this);
    title->setObjectName(QStringLiteral("routeNotFoundTitle"));
    title->setAlignment(Qt::AlignCenter);
    setTextRole(title, "titleLarge");
    column->addWidget(title);
    auto* path = new QLabel(location, this);
    path->setObjectName(QStringLiteral("routeNotFoundLocation"));
    setTextStyle(path, 15, 400, AppTone::muted);
    // QLabel guesses the format by default, so markup inside the location would be rendered
    // instead of shown as typed.
    path->setTextFormat(Qt::PlainText);
    path->setAlignment(Qt::AlignCenter);
    column->addWidget(path);
    // The handler holds the router by reference, so the router must outlive this button.
    auto* home = new AppButton(
        QStringLiteral("Ir al inicio"), [&router] { router.go(QStringLiteral("/inicio")); }, AppButtonVariant::tertiary,
        {}, this);
    home->setObjectName(QStringLiteral("routeNotFoundHome"));
    column->addWidget(home, 0, Qt::AlignHCenter);
    column->addStretch();
}

#include "moc_route_not_found_page.cpp"
