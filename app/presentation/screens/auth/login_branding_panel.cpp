/*
 * Paints the coloured side of the login window and lays the logo, the name and the version label
 * over it. The gradient is drawn in paintEvent behind the child widgets. The version comes from a
 * notifier that may still be loading, so the label stays empty until data arrives and is refreshed
 * on each change.
 */
#include "presentation/screens/auth/login_branding_panel.h"

#include "presentation/providers/startup/startup_providers.h"
#include "presentation/screens/auth/login_screen_deps.h"
#include "presentation/utils/shell_colors.h"

#include <QGridLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

LoginBrandingPanel::LoginBrandingPanel(const LoginScreenDeps& deps, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("loginBrandingPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 16);
    column->addStretch();
    // The name lies over the lower part of the logo.
    auto* art = new QWidget(this);
    auto* stack = new QGridLayout(art);
    stack->setContentsMargins(0, 0, 0, 0);
    auto* logo = new QLabel(art);
    logo->setObjectName(QStringLiteral("loginLogo"));
    QPixmap image(QStringLiteral(":/assets/images/tolvanologo.png"));
    if (!image.isNull()) {
        // Scales in device pixels and then marks the ratio, so the logo keeps its size and stays
        // sharp: at a ratio of 1.5 it is fitted into 570 x 570 pixels and shown within 380 x 380.
        const qreal dpr = devicePixelRatioF();
        image = image.scaled(QSize(380, 380) * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        image.setDevicePixelRatio(dpr);
        logo->setPixmap(image);
    }
    logo->setAlignment(Qt::AlignCenter);
    stack->addWidget(logo, 0, 0, Qt::AlignCenter);
    auto* name = new QLabel(QStringLiteral("Tolvano"), art);
    name->setAlignment(Qt::AlignCenter);
    name->setStyleSheet(QStringLiteral("color: white; font-size: 44px; font-weight: 800;"));
    stack->addWidget(name, 0, 0, Qt::AlignHCenter | Qt::AlignBottom);
    column->addWidget(art, 0, Qt::AlignHCenter);
    column->addStretch();
    auto* version = new QLabel(this);
    version->setObjectName(QStringLiteral("loginVersion"));
    version->setAlignment(Qt::AlignRight);
    version->setStyleSheet(QStringLiteral("color: rgba(255,255,255,0.8); font-size: 12px;"));
    column->addWidget(version);
    QPointer<QLabel> guard(version);
    VersionInfoNotifier& info = deps.versionInfo.get();
    auto show = [guard, &info] {
        if (guard && info.state().isData()) guard->setText(info.state().value()->shortLabel());
    };
    connect(&info, &NotifierBase::changed, version, show);
    // Shows a version that is already loaded, for which no further change may come.
    show();
}

void LoginBrandingPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    const QColor primary = look::primary(this);
    gradient.setColorAt(0, primary);
    gradient.setColorAt(1, primary.darker(160));
    QPainterPath path;
    // The rounded shape reaches 20 px past the right edge and the clip below cuts that off. Only
    // the left corners therefore look round, while the right side meets the form in a straight
    // line.
    path.addRoundedRect(QRectF(rect()).adjusted(0, 0, 20, 0), 20, 20);
    p.setClipRect(rect());
    p.fillPath(path, gradient);
}

#include "moc_login_branding_panel.cpp"
