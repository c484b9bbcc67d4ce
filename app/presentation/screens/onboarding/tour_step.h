#pragma once
// The tour's steps in their stored order, and what one step shows.

#include <QString>
#include <QStringList>
#include <optional>

enum class TourStep { welcome, product, openCash, shifts, sale, closure, done };

// 1 to 5 for the numbered steps (product to closure); none for welcome and done.
std::optional<int> tourStepNumber(TourStep step);
// "PASO n DE 5", or empty for a step without a number.
QString tourStepLabel(TourStep step);

struct TourStepContent {
    QString icon;  // Material name
    QString sideTitle;
    QString title;
    QString body;
    QStringList items;
    QString itemsTitle;
    QString buttonLabel;
    std::optional<QString> route;
    std::optional<QString> barTitle;  // none: the step bar shows the title
};
