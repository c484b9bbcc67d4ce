#pragma once
// The message page of a production list: the spinner while the list loads,
// or one centred line for its error or for an empty list. The one page
// serves the loading, error and empty faces of the list's view.

#include <QString>

class AsyncStateView;
class BusyIndicator;
class QLabel;
class QWidget;

struct ProductionMessagePage {
    AsyncStateView* view = nullptr;  // its data face is the caller's, put in with `replaceData`
    BusyIndicator* spinner = nullptr;
    QLabel* message = nullptr;
};

// `messageName` names the line.
ProductionMessagePage productionMessagePage(QWidget* parent, const QString& messageName);

// Fills the page for the face its view shows; false when that is the data face.
bool showProductionMessage(const ProductionMessagePage& page, const QString& emptyText);
