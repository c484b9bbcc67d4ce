#pragma once
// The dense, filled look of the report filter fields: the card surface, a
// rounded outline in the card-border colour (primary while the editor has
// focus) and the label floating in the outline's top edge.

#include <QWidget>

class OutlinedField : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLabelPixels = 12;

    // Takes `editor` over and lays it inside the outline.
    OutlinedField(const QString& label, QWidget* editor, QWidget* parent = nullptr);

    QString label() const { return _label; }
    QWidget* editor() const { return _editor; }

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString _label;
    QWidget* _editor;
};
