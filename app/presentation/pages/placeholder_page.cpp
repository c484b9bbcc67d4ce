#include "presentation/pages/placeholder_page.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderPage::PlaceholderPage(const QString& screenName, std::optional<QString> argument, QWidget* parent)
    : QWidget(parent), _argument(std::move(argument)) {
    setObjectName(screenName);
    setAttribute(Qt::WA_StyledBackground);
    setProperty("placeholder", true);
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(screenName, this);
    name->setObjectName(QStringLiteral("placeholderName"));
    name->setAlignment(Qt::AlignCenter);
    layout->addStretch();
    layout->addWidget(name);
    if (_argument) {
        auto* arg = new QLabel(*_argument, this);
        arg->setObjectName(QStringLiteral("placeholderArgument"));
        arg->setAlignment(Qt::AlignCenter);
        layout->addWidget(arg);
    }
    layout->addStretch();
}
