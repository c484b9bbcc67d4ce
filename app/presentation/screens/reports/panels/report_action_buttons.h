#pragma once
// The action bar of a report: "CORREO", "EXPORTAR" and "IMPRIMIR" side by
// side. A missing action leaves its button disabled. While an action runs its
// button ignores further taps, so a double click prints or e-mails once.

#include <qcoro/qcorotask.h>
#include <QAbstractButton>
#include <functional>

using ReportAction = std::function<QCoro::Task<void>()>;

namespace report_buttons {

// One painted button of the bar; `filled` is the print button's look.
class ActionBarButton : public QAbstractButton {
    Q_OBJECT
public:
    ActionBarButton(const QString& label, const QString& materialIcon, bool filled, ReportAction action,
                    QWidget* parent = nullptr);

    bool isRunning() const { return _running; }
    // A small turning arc in place of icon and label (the custom report's
    // jobs); the button keeps its size.
    void setBusy(bool busy);
    bool isBusy() const { return _busy; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void run();
    void placeSpinner();

    QString _icon;
    bool _filled;
    ReportAction _action;
    bool _running = false;
    bool _busy = false;
    QWidget* _spinner = nullptr;
};

}  // namespace report_buttons

class ReportActionButtons : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 48;
    static constexpr int kGap = 10;

    ReportActionButtons(ReportAction email, ReportAction save, ReportAction print, QWidget* parent = nullptr);

    report_buttons::ActionBarButton* emailButton() const { return _email; }
    report_buttons::ActionBarButton* saveButton() const { return _save; }
    report_buttons::ActionBarButton* printButton() const { return _print; }

private:
    report_buttons::ActionBarButton* _email;
    report_buttons::ActionBarButton* _save;
    report_buttons::ActionBarButton* _print;
};
