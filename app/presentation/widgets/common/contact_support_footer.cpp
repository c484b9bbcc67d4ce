/*
 * Shows a question and two clickable contacts, and opens the chat or mail link when one is
 * pressed. Each click looks up the URL launcher through the AppRoot and passes it on with a URL
 * built from the support constants. Both paths end in launch(), which does nothing without a
 * launcher or for a link that cannot be opened. ContactChip paints itself, and its size hint and
 * painting share the same offsets.
 */
#include "presentation/widgets/common/contact_support_footer.h"

#include "config/support_contact.h"
#include "core/design/app_theme.h"
#include "platform/plugin_registry.h"
#include "platform/url_launcher.h"
#include "presentation/app_root.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

void launch(platform::UrlLauncher* launcher, const QUrl& url) {
    if (launcher && launcher->canLaunch(url)) launcher->launch(url);
}

}  // namespace

ContactSupportFooter::ContactSupportFooter(QWidget* parent) : SurfacePanel(14, parent) {
    setObjectName(QStringLiteral("contactSupportFooter"));
    setBorder([](const AppTheme& theme) { return withOpacity(AppSemanticColorsX::semanticColors(theme).muted, 0.20); });
    // Maximum keeps the footer from growing wider than its contents need.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(14);
    auto* question = new QLabel(QStringLiteral("¿Problemas o sugerencias?"), this);
    question->setObjectName(QStringLiteral("contactSupportQuestion"));
    setTextStyle(question, 12, 400, AppTone::muted);
    row->addWidget(question);
    // The pictures are tinted once with this colour, whereas the chips read the muted colour again
    // at each paint for their text and underline.
    const QColor muted = AppSemanticColorsX::semanticColors().muted;
    // A plain chat bubble: the chip names no messaging service by its logo.
    auto* chat = new ContactChip(AppIcons::pixmap(QStringLiteral("chat"), muted, 18, devicePixelRatioF()),
                                 QString::fromUtf8(support_contact::kPhone), this);
    chat->setObjectName(QStringLiteral("contactChipWhatsapp"));
    // The launcher is fetched at the click, not now, because the footer may not yet sit under an
    // AppRoot while it is being constructed.
    connect(chat, &QAbstractButton::clicked, this, [this] { openWhatsapp(launcher()); });
    row->addWidget(chat);
    auto* mail = new ContactChip(AppIcons::pixmap(QStringLiteral("mail"), muted, 16, devicePixelRatioF()),
                                 QString::fromUtf8(support_contact::kEmail), this);
    mail->setObjectName(QStringLiteral("contactChipEmail"));
    connect(mail, &QAbstractButton::clicked, this, [this] { launch(launcher(), emailUrl()); });
    row->addWidget(mail);
}

// Null when there is no AppRoot above the footer or it has no registry; launch() accepts that.
platform::UrlLauncher* ContactSupportFooter::launcher() const {
    AppRoot* root = AppRoot::of(this);
    if (!root || !root->registry()) return nullptr;
    return root->registry()->get<platform::UrlLauncher>().get();
}

QUrl ContactSupportFooter::whatsappUrl(const std::optional<QString>& text) {
    QString digits;
    // Only the digits go into the link: "+1 (23) 45" would become "12345".
    for (QChar c : QString::fromUtf8(support_contact::kPhone))
        if (c.isDigit()) digits += c;
    QByteArray link = QByteArray(support_contact::kClickToChat) + '/' + digits.toLatin1();
    // The text is encoded before it joins the link, so "a & b" becomes "a%20%26%20b" and its
    // ampersand cannot start another parameter. The link is then read as already encoded, which
    // avoids encoding it twice.
    if (text) link += "?text=" + QUrl::toPercentEncoding(*text);
    return QUrl::fromEncoded(link, QUrl::StrictMode);
}

QUrl ContactSupportFooter::emailUrl() {
    return QUrl(QStringLiteral("mailto:") + QString::fromUtf8(support_contact::kEmail));
}

void ContactSupportFooter::openWhatsapp(platform::UrlLauncher* launcher, const std::optional<QString>& text) {
    launch(launcher, whatsappUrl(text));
}

ContactChip::ContactChip(const QPixmap& picture, const QString& label, QWidget* parent)
    : QAbstractButton(parent), _picture(picture) {
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);  // repaint for the hover tint
    QFont f = font();
    f.setPixelSize(13);
    f.setWeight(QFont::DemiBold);
    setFont(f);
}

QSize ContactChip::sizeHint() const {
    const QFontMetrics fm(font());
    // Dividing by the pixel ratio gives the width on screen: a 36-pixel picture at ratio 2 counts
    // as 18. With an 80-pixel label the chip is 4 + 18 + 6 + 80 + 4 = 112 wide.
    const int w = 4 + _picture.width() / _picture.devicePixelRatio() + 6 + fm.horizontalAdvance(text()) + 4;
    return {int(w), qMax(fm.height(), 18) + 4};
}

void ContactChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse()) {
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(AppSemanticColorsX::semanticColors().muted, 0.12));
        p.drawRoundedRect(rect(), 8, 8);
    }
    const QSizeF pic = _picture.deviceIndependentSize();
    p.drawPixmap(QPointF(4, (height() - pic.height()) / 2), _picture);
    const QColor color = AppSemanticColorsX::semanticColors().muted;
    const QFontMetrics fm(font());
    // These offsets must match those in sizeHint(), or the label would be cut off or sit off
    // balance.
    const qreal x = 4 + pic.width() + 6;
    // Centres the text by its ascent and descent. At height 22 with ascent 12 and descent 4 the
    // baseline is 15, so the text spans 3 to 19 with 3 pixels free on either side.
    const qreal baseline = (height() + fm.ascent() - fm.descent()) / 2.0;
    p.setPen(color);
    p.setFont(font());
    p.drawText(QPointF(x, baseline), text());
    p.setPen(QPen(withOpacity(color, 0.40), 1));
    p.drawLine(QPointF(x, baseline + 2), QPointF(x + fm.horizontalAdvance(text()), baseline + 2));
}

#include "moc_contact_support_footer.cpp"
