/*
 * Lays a back button and a title in a row that belongs to no widget yet: both widgets are children
 * of the page, and the caller adds the returned row to its own layout.
 */
#include "presentation/screens/production/widgets/production_page_bar.h"

#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

ProductionPageBar productionPageBar(QWidget* page, const QString& title, const QString& backObjectName,
                                    std::function<void()> onBack) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* back = new QToolButton(page);
    back->setObjectName(backObjectName);
    back->setIcon(AppIcons::icon(QStringLiteral("arrow_back"), look::onSurface(page)));
    back->setIconSize(QSize(24, 24));
    back->setAutoRaise(true);
    back->setCursor(Qt::PointingHandCursor);
    back->setToolTip(QStringLiteral("Volver"));
    // The page is the context object, so the connection and the callback it holds end with the
    // page.
    QObject::connect(back, &QToolButton::clicked, page, std::move(onBack));
    auto* label = new QLabel(title, page);
    label->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: 700;"));
    row->addWidget(back);
    row->addWidget(label, 1);
    return {row, label};
}
