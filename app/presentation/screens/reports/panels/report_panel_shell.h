#pragma once
// The frame of every report panel: a header with the title and subtitle, the
// filters and results scrolling below, and the action bar, when there is
// one, at the foot. Below 800 pixels of its own width it is compact: smaller
// title, less space around the content.

#include <QFrame>

class QLabel;
class QScrollArea;
class QVBoxLayout;

// A column without margins, for the sections inside a panel.
QVBoxLayout* panelColumn(QWidget* widget, int spacing = 12);

class ReportPanelShell : public QFrame {
    Q_OBJECT
public:
    static constexpr int kCompactBelow = 800;

    // Takes `content` and `actionBar` (may be null) over.
    ReportPanelShell(const QString& title, const QString& subtitle, QWidget* content, QWidget* actionBar = nullptr,
                     QWidget* parent = nullptr);

    bool isCompact() const { return _compact; }
    QWidget* content() const { return _content; }
    QWidget* actionBar() const { return _actionBar; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyLook();

    QLabel* _title;
    QLabel* _subtitle;
    QWidget* _header;
    QScrollArea* _scroll;
    QWidget* _inner;
    QVBoxLayout* _contentLayout;
    QWidget* _content;
    QWidget* _actionBar;
    bool _compact = false;
};
