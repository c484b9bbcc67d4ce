/*
 * Supplies the support chat's widgets with colours, labels, icons and buttons, so that they share
 * one look. Colours come from the look helpers, from the theme in force or from an AppTone role,
 * and the functions return child widgets owned by the given parent. The last function leads out of
 * the application, to the WhatsApp contact.
 */
#include "presentation/screens/support/chat/chat_look.h"

#include "core/design/app_theme.h"
#include "core/design/theme_controller.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/text_style.h"

#include <QLabel>

namespace chat_look {

QColor tone(support_chat_texts::Tone tone, const QWidget* widget) {
    switch (tone) {
        case support_chat_texts::Tone::success:
            return look::success(widget);
        case support_chat_texts::Tone::warning:
            return look::warning(widget);
        case support_chat_texts::Tone::primary:
            return look::primary(widget);
        case support_chat_texts::Tone::muted:
            // Muted shares the return below the switch, which also serves a value outside the
            // enum.
            break;
    }
    return look::muted(widget);
}

QColor panelBackground() { return AppSemanticColorsX::semanticColors(ThemeController::inForce()).cardSurface; }

namespace {

QLabel* plain(const QString& text, QWidget* parent) {
    auto* label = new QLabel(parent);
    // The format is set before the text, so text from a user or the service is never taken for
    // rich text, which QLabel would otherwise detect by itself.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// The colour is resolved once, when the label is made; an invalid one, the default, becomes the
// parent's on-surface colour. Use the AppTone overload where the label has to follow a theme
// change.
QLabel* plainLabel(const QString& text, QWidget* parent, int size, int weight, QColor color) {
    QLabel* label = plain(text, parent);
    setTextStyle(label, size, weight, color.isValid() ? color : look::onSurface(parent));
    return label;
}

QLabel* plainLabel(const QString& text, QWidget* parent, int size, int weight, AppTone tone) {
    QLabel* label = plain(text, parent);
    setTextStyle(label, size, weight, tone);
    return label;
}

QLabel* iconLabel(const QString& name, const QColor& color, int size, QWidget* parent) {
    auto* icon = new QLabel(parent);
    icon->setTextFormat(Qt::PlainText);
    // The pixmap is requested for the parent's pixel ratio, or 1.0 without a parent, while the
    // label's fixed size stays in logical pixels.
    icon->setPixmap(AppIcons::pixmap(name, color, size, parent ? parent->devicePixelRatioF() : 1.0));
    icon->setFixedSize(size, size);
    icon->setProperty("iconName", name);
    return icon;
}

}  // namespace chat_look

#include "platform/plugin_registry.h"
#include "platform/url_launcher.h"
#include "presentation/app_root.h"
#include "presentation/widgets/common/contact_support_footer.h"

#include <QPushButton>

namespace chat_look {

// The filled kind sets no appButton property and is told apart here only by its icon colour, which
// has to stand out on the primary fill. An empty icon name gives a button with text alone. The
// name becomes the object name, by which the button can be found.
QPushButton* button(const QString& label, const QString& icon, ButtonKind kind, const char* name, QWidget* parent) {
    auto* b = new QPushButton(label, parent);
    b->setObjectName(QLatin1String(name));
    b->setCursor(Qt::PointingHandCursor);
    QColor ink = look::primary(parent);
    if (kind == ButtonKind::outlined) b->setProperty("appButton", QStringLiteral("outlined"));
    if (kind == ButtonKind::text) b->setProperty("appButton", QStringLiteral("text"));
    if (kind == ButtonKind::filled) ink = look::onPrimary(parent);
    if (!icon.isEmpty()) {
        b->setIcon(AppIcons::icon(icon, ink));
        b->setIconSize(QSize(18, 18));
    }
    // Text buttons keep their natural height, so they stay lighter than the main action beside
    // them.
    if (kind != ButtonKind::text) b->setMinimumHeight(40);
    return b;
}

void openWhatsapp(const QWidget* from) {
    AppRoot* root = AppRoot::of(from);
    // Both the root and its registry may be null; the launcher is then passed on as null and the
    // footer helper is still called.
    platform::UrlLauncher* launcher =
        root && root->registry() ? root->registry()->get<platform::UrlLauncher>().get() : nullptr;
    ContactSupportFooter::openWhatsapp(launcher, support_chat_texts::kWhatsappText);
}

}  // namespace chat_look
