#pragma once
// A push button that, while its work runs, shows a small turning indicator
// in place of its label and icon.

#include <QIcon>
#include <QPushButton>

class BusyIndicator;

class ProgressButton : public QPushButton {
    Q_OBJECT
public:
    ProgressButton(const QIcon& icon, const QString& text, QWidget* parent = nullptr,
                   const QColor& indicator = Qt::white);

    void setBusy(bool busy);
    void setLabel(const QString& label);
    bool isBusy() const { return _busy; }
    // The label shown while not busy.
    QString label() const { return _label; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString _label;
    QIcon _icon;
    BusyIndicator* _indicator;
    bool _busy = false;
};

// The style of a filled button on `color` with white text; muted while disabled.
QString filledButtonStyle(const QColor& color);
// The style of an outlined button drawn in `color`.
QString outlinedButtonStyle(const QColor& color);
