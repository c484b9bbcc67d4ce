#pragma once
// The top bar of the production pages: a back arrow, the title and, at the
// right end, whatever the page puts there.

#include <QString>
#include <functional>

class QHBoxLayout;
class QLabel;
class QWidget;

struct ProductionPageBar {
    QHBoxLayout* row = nullptr;
    QLabel* title = nullptr;
};

ProductionPageBar productionPageBar(QWidget* page, const QString& title, const QString& backObjectName,
                                    std::function<void()> onBack);
