#include "presentation/app_root.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

QWidget* createAppRoot(const AppLaunch&) {
    auto* root = new QWidget;
    root->setObjectName(QStringLiteral("appRoot"));
    auto* layout = new QVBoxLayout(root);
    auto* title = new QLabel(QStringLiteral("Tolvano POS"), root);
    title->setObjectName(QStringLiteral("appTitle"));
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPointSize(28);
    font.setBold(true);
    title->setFont(font);
    layout->addStretch();
    layout->addWidget(title);
    layout->addStretch();
    return root;
}
