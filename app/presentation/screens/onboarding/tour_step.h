#pragma once
// The tour's steps in their stored order, what one step shows, and what the
// tour points at while the user performs a step.

#include <QString>
#include <QStringList>
#include <chrono>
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

    bool operator==(const TourStepContent&) const = default;
};

// What the tour's modal shows: the step's instructions, the step-completed
// message, or the skip confirmation.
enum class TourModalMode { normal, celebrating, confirmSkip };

// The control the guided screens point at.
struct TourSpot {
    QString targetId;
    QString hint;                                           // the text of the hint bubble
    bool spotlight = {};                                    // dim around the control and block clicks elsewhere
    std::optional<std::chrono::milliseconds> maxShow = {};  // offered only this long after first offered

    bool operator==(const TourSpot&) const = default;
};
