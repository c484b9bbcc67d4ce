/*
 * Sets up an existing list view as a scrolling card grid, leaving its model and delegate to the
 * caller.
 */
#include "presentation/widgets/common/card_grid.h"

#include <QListView>
#include <QScrollBar>

void setUpCardGrid(QListView* view) {
    view->setViewMode(QListView::ListMode);
    // Left-to-right flow with wrapping makes rows out of a plain list, and Adjust lays them out
    // again whenever the view is resized.
    view->setFlow(QListView::LeftToRight);
    view->setWrapping(true);
    view->setResizeMode(QListView::Adjust);
    // The view may take one item's size for all, so the delegate must give the same size for each.
    view->setUniformItemSizes(true);
    view->setLayoutMode(QListView::SinglePass);
    view->setSpacing(0);
    view->setMovement(QListView::Static);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setFocusPolicy(Qt::NoFocus);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A scroll bar that came and went would change the columns and bring itself back.
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setFrameShape(QFrame::NoFrame);
    view->setMouseTracking(true);
    view->viewport()->setAutoFillBackground(false);
    view->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    view->verticalScrollBar()->setSingleStep(24);
}
