#include "presentation/widgets/common/paged_column.h"

#include <QLayoutItem>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

PagedColumn::PagedColumn(QScrollArea* area, QVBoxLayout* column, int page)
    : QObject(area), _area(area), _column(column), _page(page) {
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &PagedColumn::follow);
    connect(area->verticalScrollBar(), &QScrollBar::rangeChanged, this, &PagedColumn::follow);
}

void PagedColumn::reset(int count, Make make) {
    while (QLayoutItem* item = _column->takeAt(0)) {
        // Hidden at once: the deletion waits for the event loop.
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    _count = count;
    _built = 0;
    _make = std::move(make);
    _column->addStretch(1);
    _area->verticalScrollBar()->setValue(0);
    buildPage();
}

void PagedColumn::buildPage() {
    const int last = std::min(_count, _built + _page);
    // Before the closing stretch.
    for (; _built < last; ++_built) {
        QWidget* widget = _make(_built);
        _column->insertWidget(_column->count() - 1, widget);
        // Shown now, not on the layout's queued show, so the column's height counts it.
        widget->show();
    }
}

void PagedColumn::follow() {
    if (_built >= _count || _checkDue) return;
    // Once the layouts of this turn are done: a range seen halfway through
    // a relayout is no measure of the list.
    _checkDue = true;
    QMetaObject::invokeMethod(this, &PagedColumn::check, Qt::QueuedConnection);
}

void PagedColumn::check() {
    _checkDue = false;
    if (_built >= _count) return;
    const QScrollBar* bar = _area->verticalScrollBar();
    const int screen = _area->viewport()->height();
    // Within a screen of the end by the scroll bar, and within two by the
    // column's own height, as the bar's range may not have followed a page
    // just built.
    const bool nearByBar = bar->value() >= bar->maximum() - bar->pageStep();
    const bool nearByColumn = _column->sizeHint().height() - bar->value() - screen <= 2 * screen;
    if (!nearByBar || !nearByColumn) return;
    buildPage();
    emit grew();
}

#include "moc_paged_column.cpp"
