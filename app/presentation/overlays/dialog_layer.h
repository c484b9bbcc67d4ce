#pragma once
// One modal layer of the dialog host: a barrier over everything below and the
// dialog's content on top of it. Closes once, with a result or with none.

#include <QColor>
#include <QVariant>
#include <QWidget>

struct DialogOptions {
    QColor barrierColor = QColor(0, 0, 0, 0x8A);
    bool barrierDismissible = true;             // a tap on the barrier closes with none
    bool escapeDismissible = true;              // Escape (the back action) closes with none
    Qt::Alignment alignment = Qt::AlignCenter;  // AlignRight | AlignVCenter for a side sheet
    bool fillWindow = false;                    // the content takes the whole window
    int margin = 24;                            // kept free around content that does not fill
};

class DialogLayer : public QWidget {
    Q_OBJECT
public:
    DialogLayer(QWidget* content, DialogOptions options, QWidget* parent);

    QWidget* content() const { return _content; }
    const DialogOptions& options() const { return _options; }
    bool isFinished() const { return _finished; }

    // Ends the layer with `result`; an invalid QVariant means "none".
    void close(const QVariant& result);
    void dismiss() { close(QVariant()); }

    // The layer holding `widget`, or null.
    static DialogLayer* of(const QWidget* widget);

    void focusFirst();

signals:
    void finished(const QVariant& result);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // `keepTop`: a dialog the user has begun to work in grows and shrinks
    // from its top edge, so that what is under the pointer stays put.
    void placeContent(bool keepTop = false);
    QList<QWidget*> tabStops() const;

    QWidget* _content;
    DialogOptions _options;
    bool _finished = false;
    bool _touched = false;  // a press or a key reached the content
};
