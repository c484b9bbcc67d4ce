/*
 * Builds a page that centres the screen's name and, when given, its argument between two
 * stretches.
 */
#include "presentation/pages/placeholder_page.h"

#include "presentation/widgets/common/text_style.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderPage::PlaceholderPage(const QString& screenName, std::optional<QString> argument, QWidget* parent)
    : QWidget(parent), _argument(std::move(argument)) {
    // The object name is also where the screen name is stored: screenName() returns objectName(),
    // so renaming the widget later would change that property too.
    setObjectName(screenName);
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(screenName, this);
    name->setObjectName(QStringLiteral("placeholderName"));
    name->setAlignment(Qt::AlignCenter);
    setTextStyle(name, 24, 600, AppTone::muted);
    layout->addStretch();
    layout->addWidget(name);
    // A present but empty string still adds a label; only nullopt leaves it out.
    if (_argument) {
        auto* arg = new QLabel(*_argument, this);
        arg->setObjectName(QStringLiteral("placeholderArgument"));
        arg->setAlignment(Qt::AlignCenter);
        arg->setTextFormat(Qt::PlainText);
        setTextStyle(arg, 15, 400, AppTone::muted);
        layout->addWidget(arg);
    }
    layout->addStretch();
}

#include "moc_placeholder_page.cpp"
