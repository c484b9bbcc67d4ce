#pragma once
// The support contacts under the settings: a chat link and an e-mail
// address, each opened in the matching outside application.

#include <QAbstractButton>
#include "presentation/widgets/common/surface_panel.h"

#include <QUrl>
#include <optional>

namespace platform {
class UrlLauncher;
}

class ContactSupportFooter : public SurfacePanel {
    Q_OBJECT
public:
    explicit ContactSupportFooter(QWidget* parent = nullptr);

    // The chat link for the support number; with `text`, a prepared message.
    static QUrl whatsappUrl(const std::optional<QString>& text = std::nullopt);
    static QUrl emailUrl();
    // A link the system cannot open is ignored.
    static void openWhatsapp(platform::UrlLauncher* launcher, const std::optional<QString>& text = std::nullopt);

private:
    platform::UrlLauncher* launcher() const;
};

// One tappable contact: a small picture and an underlined label.
class ContactChip : public QAbstractButton {
    Q_OBJECT
public:
    ContactChip(const QPixmap& picture, const QString& label, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap _picture;
};
