/*
 * Shows the logo and the app's version as one clickable line that leads to the about page. Child
 * labels do the drawing, and each change of the version notifier rewrites the text through
 * _refresh.
 */
#include "presentation/screens/settings/settings_footer.h"

#include "config/router/app_router.h"
#include "presentation/app_root.h"
#include "presentation/providers/startup/startup_providers.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/text_style.h"

#include <QHBoxLayout>
#include <QLabel>

SettingsFooter::SettingsFooter(const SettingsPagesDeps& deps, QWidget* parent)
    : QAbstractButton(parent), _version(deps.appVersionInfo) {
    setObjectName(QStringLiteral("settingsFooter"));
    setCursor(Qt::PointingHandCursor);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(8, 6, 8, 6);
    line->setSpacing(8);
    line->addStretch();
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("settingsFooterLogo"));
    const QPixmap image(QStringLiteral(":/assets/images/tolvanologo.png"));
    if (!image.isNull()) {
        const qreal dpr = devicePixelRatioF();
        // Scales to physical pixels and then marks the ratio: at 1.5 the image is 30 pixels high
        // and still takes 20 on screen, without blur.
        QPixmap scaled = image.scaledToHeight(qRound(20 * dpr), Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(dpr);
        logo->setPixmap(scaled);
    }
    // Lets clicks and hover fall through to the button underneath.
    logo->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(logo);
    _text = new QLabel(this);
    _text->setObjectName(QStringLiteral("settingsFooterText"));
    _text->setAttribute(Qt::WA_TransparentForMouseEvents);
    setTextStyle(_text, 13, 500, AppTone::muted);
    line->addWidget(_text);
    line->addStretch();
    VersionInfoNotifier& version = _version.get();
    connect(&version, &NotifierBase::changed, this, &SettingsFooter::_refresh);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Looked up at the click, as the footer may not be in its window yet during construction;
        // without a root the click does nothing.
        if (AppRoot* root = AppRoot::of(this)) root->router().go(QLatin1String(kAboutRoute));
    });
    _refresh();
}

QString SettingsFooter::label() const { return _text->text(); }

QSize SettingsFooter::sizeHint() const { return layout()->sizeHint(); }

void SettingsFooter::_refresh() {
    const auto& state = _version->state();
    QString text = QStringLiteral("Tolvano POS · ");
    // While the state has no data the text simply ends after the dot.
    if (state.isData()) text += QStringLiteral("v") + state.value()->version;
    _text->setText(text);
}

// QAbstractButton leaves paintEvent pure virtual, so an empty one is needed.
void SettingsFooter::paintEvent(QPaintEvent*) {}

#include "moc_settings_footer.cpp"
