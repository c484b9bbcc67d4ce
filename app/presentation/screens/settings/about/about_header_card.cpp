/*
 * Draws the banner of the about page. The constructor lays out a logo box, the title and a row of
 * chips, whose words come from pillTexts(), which needs no widget. paintEvent() fills the gradient
 * behind them, so the white title and the translucent chips depend on it for their contrast.
 */
#include "presentation/screens/settings/about/about_header_card.h"

#include "core/design/app_radius.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/brand_gradient.h"
#include "presentation/widgets/common/flow_layout.h"
#include "presentation/widgets/common/text_style.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

// The radius of 13 is half the fixed height of 26, which makes the ends half circles; change both
// together. Plain text keeps a version or label containing markup characters from being read as
// rich text.
AboutPill::AboutPill(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setObjectName(QStringLiteral("aboutPill"));
    setTextFormat(Qt::PlainText);
    setFixedHeight(26);
    setStyleSheet(
        QStringLiteral("#aboutPill { color: white; font-size: 12px; font-weight: 600; background: "
                       "rgba(255, 255, 255, 46); border: 1px solid rgba(255, 255, 255, 64); "
                       "border-radius: 13px; padding: 0 11px; }"));
}

// Version 1.5.1 with build 42 gives "v1.5.1", "Compilación 42" and the source label; an empty
// build number leaves two chips.
QStringList AboutHeaderCard::pillTexts(const AppVersionInfo& info) {
    QStringList texts{QStringLiteral("v") + info.version};
    if (!info.buildNumber.isEmpty()) texts << QStringLiteral("Compilación ") + info.buildNumber;
    texts << info.installSourceLabel();
    return texts;
}

AboutHeaderCard::AboutHeaderCard(const AppVersionInfo& info, QWidget* parent, const QString& logoPath)
    : QWidget(parent) {
    setObjectName(QStringLiteral("AboutHeaderCard"));
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(24, 22, 24, 22);
    line->setSpacing(18);

    auto* box = new QLabel(this);
    box->setObjectName(QStringLiteral("aboutLogo"));
    box->setFixedSize(kLogoBox, kLogoBox);
    box->setAlignment(Qt::AlignCenter);
    box->setStyleSheet(
        QStringLiteral("#aboutLogo { background: white; border-radius: %1px; }").arg(AppRadius::brCard()));
    // The picture is scaled to device pixels and then marked with the same ratio. At a ratio of 2
    // it becomes at most 112 pixels a side and still takes up 56 in the layout; without the mark
    // it would overflow the box of 76.
    const qreal dpr = devicePixelRatioF();
    const QPixmap image(logoPath);
    if (image.isNull()) {
        box->setPixmap(AppIcons::pixmap(QStringLiteral("storefront"), look::primary(this), kLogoSize, dpr));
        // A pixmap doesn't tell which icon it came from, so the name is kept beside it.
        box->setProperty("iconName", QStringLiteral("storefront"));
    } else {
        QPixmap scaled = image.scaled(QSize(kLogoSize, kLogoSize) * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(dpr);
        box->setPixmap(scaled);
    }
    line->addWidget(box, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(10);
    auto* name = new QLabel(QStringLiteral("Tolvano POS"), this);
    name->setObjectName(QStringLiteral("aboutTitle"));
    setTextStyle(name, 28, QFont::Bold, Qt::white);
    texts->addWidget(name);
    auto* pills = new QWidget(this);
    pills->setObjectName(QStringLiteral("aboutPills"));
    auto* flow = new FlowLayout(pills, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const QString& text : pillTexts(info)) flow->addWidget(new AboutPill(text, pills));
    texts->addWidget(pills);
    line->addLayout(texts, 1);
}

// The corners outside the rounded path stay unpainted and show what lies behind the card.
void AboutHeaderCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), AppRadius::brCard(), AppRadius::brCard());
    p.fillPath(shape, brandGradient(rect()));
}

#include "moc_about_header_card.cpp"
