#pragma once
// Fills the column of a scroll area a page of widgets at a time: the first
// page at once, the next whenever the scroll comes within a screen of the
// end or the built widgets do not fill the area yet. A list of thousands of
// rows costs one page until the user scrolls through it.

#include <QObject>
#include <functional>

class QScrollArea;
class QVBoxLayout;
class QWidget;

class PagedColumn : public QObject {
    Q_OBJECT
public:
    using Make = std::function<QWidget*(int index)>;

    // `column` is the layout of the area's widget; it ends in a stretch.
    PagedColumn(QScrollArea* area, QVBoxLayout* column, int page);

    // Drops the widgets built (deleted later), scrolls back to the top and
    // builds the first page of `count` items.
    void reset(int count, Make make);
    int built() const { return _built; }
    int count() const { return _count; }

signals:
    // After a further page was built.
    void grew();

private:
    void buildPage();
    void follow();
    void check();

    QScrollArea* _area;
    QVBoxLayout* _column;
    int _page;
    int _count = 0;
    int _built = 0;
    Make _make;
    bool _checkDue = false;
};
