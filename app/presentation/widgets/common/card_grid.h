#pragma once
// A list view that lays its items out as a wrapping grid of painted cards:
// no selection, no editing, pixel scrolling, transparent over its page.

class QListView;

void setUpCardGrid(QListView* view);
