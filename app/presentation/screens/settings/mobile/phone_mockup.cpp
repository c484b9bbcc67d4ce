/*
 * Draws a fixed-size picture of a phone in two layers. paintEvent paints the black body, the white
 * screen, the coloured header and the notch, and the labels laid out by the constructor sit on
 * top, since Qt paints a parent before its children. The two layers share no measurements except
 * kBezel, so a change to the margins or the header height has to be checked against the other
 * layer. After construction only the token label changes, through setToken.
 */
#include "presentation/screens/settings/mobile/phone_mockup.h"

#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
constexpr int kBezel = 12;
// Measured from the top of the screen, so the coloured band runs from y = 12 to y = 202; the white
// app name has to stay inside it to be readable.
constexpr int kHeaderHeight = 190;
}  // namespace

PhoneMockup::PhoneMockup(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("mobilePhoneMockup"));
    setFixedSize(kWidth, kHeight);
    auto* column = new QVBoxLayout(this);
    // The top margin of 12 + 40 = 52 starts the content below the notch, which ends at y = 11 + 26
    // = 37.
    column->setContentsMargins(kBezel, kBezel + 40, kBezel, kBezel + 30);
    column->setSpacing(10);

    const QPixmap logo(QStringLiteral(":/assets/images/tolvanowhite.png"));
    if (!logo.isNull()) {
        auto* image = new QLabel(this);
        image->setPixmap(logo.scaled(70, 70, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        image->setAlignment(Qt::AlignCenter);
        column->addWidget(image);
    }
    auto* app = new QLabel(QStringLiteral("Tolvano Móvil"), this);
    app->setAlignment(Qt::AlignCenter);
    setTextStyle(app, 20, 800, Qt::white);
    column->addWidget(app);
    // Without the logo, 60 extra pixels stand in for the picture of up to 70, so the dark greeting
    // still lands near the lower edge of the coloured band.
    column->addSpacing(logo.isNull() ? 80 : 20);

    auto* welcome = new QLabel(QStringLiteral("Bienvenido"), this);
    setTextStyle(welcome, 20, 700, QColor(0x22, 0x22, 0x22));
    auto* hint = new QLabel(QStringLiteral("Inicia sesión para ver tus ventas."), this);
    setTextStyle(hint, 12, 400, QColor(0x75, 0x75, 0x75));
    for (auto* label : {welcome, hint}) {
        label->setContentsMargins(14, 0, 14, 0);
        column->addWidget(label);
    }

    auto* field = new QWidget(this);
    field->setObjectName(QStringLiteral("mobileMockupField"));
    field->setStyleSheet(QStringLiteral("#mobileMockupField { border: 1px solid #cfcfcf; border-radius: 8px; }"));
    auto* fieldLine = new QHBoxLayout(field);
    fieldLine->setContentsMargins(10, 8, 10, 8);
    auto* key = new QLabel(field);
    key->setPixmap(AppIcons::pixmap(QStringLiteral("key"), QColor(0x75, 0x75, 0x75), 18, devicePixelRatioF()));
    fieldLine->addWidget(key);
    _token = new QLabel(field);
    _token->setObjectName(QStringLiteral("mobileMockupToken"));
    // QLabel guesses the format by default; plain text shows a token holding markup characters as
    // it is.
    _token->setTextFormat(Qt::PlainText);
    setTextStyle(_token, 13, 600, QColor(0x22, 0x22, 0x22));
    fieldLine->addWidget(_token, 1);
    auto* fieldRow = new QHBoxLayout;
    fieldRow->setContentsMargins(14, 4, 14, 4);
    fieldRow->addWidget(field);
    column->addLayout(fieldRow);

    auto* enter = new QLabel(QStringLiteral("INGRESAR"), this);
    enter->setAlignment(Qt::AlignCenter);
    enter->setFixedHeight(40);
    enter->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: 8px; font-weight: 700;")
                             .arg(look::primary(this).name()));
    auto* enterRow = new QHBoxLayout;
    enterRow->setContentsMargins(14, 4, 14, 4);
    enterRow->addWidget(enter);
    column->addLayout(enterRow);
    // Takes up the leftover height, so the rows above keep their spacing instead of spreading out.
    column->addStretch();
}

void PhoneMockup::setToken(const QString& tokenText) {
    // Matches on one case-sensitive word, not the entire note: "Realiza tu primera venta..."
    // becomes "Esperando ID...", while an id without that word is shown unchanged.
    _token->setText(tokenText.contains(QLatin1String("Realiza")) ? QStringLiteral("Esperando ID...") : tokenText);
}

QString PhoneMockup::shownToken() const { return _token->text(); }

void PhoneMockup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRoundedRect(rect(), 40, 40);
    const QRectF screen = QRectF(rect()).adjusted(kBezel, kBezel, -kBezel, -kBezel);
    QPainterPath clip;
    clip.addRoundedRect(screen, 30, 30);
    // The fills below are plain rectangles; the clip gives the header and the screen their round
    // corners.
    p.setClipPath(clip);
    p.fillRect(screen, Qt::white);
    p.fillRect(QRectF(screen.left(), screen.top(), screen.width(), kHeaderHeight), look::primary(this));
    // The notch starts at y = 11, one pixel above the screen, to merge with the black edge; the
    // clip would cut that pixel row off.
    p.setClipping(false);
    p.setBrush(Qt::black);
    p.drawRoundedRect(QRectF(width() / 2.0 - 60, kBezel - 1, 120, 26), 13, 13);  // the notch
}

#include "moc_phone_mockup.cpp"
