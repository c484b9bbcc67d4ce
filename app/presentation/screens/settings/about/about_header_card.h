#pragma once
// The banner at the top of the about page: the logo in a white box, the
// program's name and chips with the version, the build and where it was
// installed from.

#include "infrastructure/services/support/app_version_info.h"

#include <QLabel>
#include <QWidget>

// A label chip: small white letters on translucent white.
class AboutPill final : public QLabel {
    Q_OBJECT
public:
    explicit AboutPill(const QString& text, QWidget* parent = nullptr);
};

class AboutHeaderCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLogoBox = 76;
    static constexpr int kLogoSize = 56;
    inline static const QString kLogoPath = QStringLiteral(":/assets/images/tolvanologo.png");

    // Without a loadable picture at `logoPath`, a shop-front icon stands in.
    explicit AboutHeaderCard(const AppVersionInfo& info, QWidget* parent = nullptr,
                             const QString& logoPath = kLogoPath);

    // "v1.5.1", then the build when there is one, then the install source.
    static QStringList pillTexts(const AppVersionInfo& info);

protected:
    void paintEvent(QPaintEvent*) override;
};
