#pragma once
// The pieces the setup steps share: the page frame, title, message box,
// fields with an icon and a button that shows a progress indicator while its
// work runs.

#include "presentation/widgets/common/app_button.h"

#include <QFrame>
#include <optional>

class BusyIndicator;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

// A step's page: its content scrolls in `column` of `body`; the buttons go in
// `bar`, under the scrolling part, so they stay in sight whatever the content
// grows to (an error, a printer list) and at any window size.
struct SetupStepFrame {
    QWidget* body;
    QVBoxLayout* column;
    QHBoxLayout* bar;
};
SetupStepFrame buildSetupStepFrame(QWidget* step);

QLabel* setupTitle(const QString& text, QWidget* parent);
QLabel* setupSubtitle(const QString& text, QWidget* parent);
QLabel* setupCaption(const QString& text, QWidget* parent);

// A text field with a Material icon in front.
QLineEdit* setupField(const QString& placeholder, const QString& iconName, const char* objectName, QWidget* parent);

// The message beside an icon on a light tint: errors in the theme's error
// colour, warnings with a triangle in the warning colour. Hidden without one.
class SetupMessageBox : public QFrame {
    Q_OBJECT
public:
    enum class Kind { error, warning };
    SetupMessageBox(Kind kind, const char* objectName, QWidget* parent);

    void setMessage(const std::optional<QString>& message);
    // Empty while none is set.
    QString message() const;

private:
    QLabel* _text;
};

class BusyButton : public AppButton {
    Q_OBJECT
public:
    BusyButton(const QString& label, std::function<void()> onPressed,
               AppButtonVariant variant = AppButtonVariant::primary, const QIcon& icon = {}, QWidget* parent = nullptr);

    // Busy: disabled, the indicator in place of the label and icon.
    void setBusy(bool busy);
    bool isBusy() const { return _busy; }
    // The label while not busy.
    void setLabel(const QString& label);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString _label;
    QIcon _icon;
    BusyIndicator* _indicator;
    bool _busy = false;
};
