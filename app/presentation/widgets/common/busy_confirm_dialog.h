#pragma once
// A question answered with a visible press: an icon in a tinted circle, title,
// text, optional extra content, then Cancel and the confirm button. The
// confirm press disables both, swaps the label for a spinner and answers true
// after a short pause, so the press is seen before the next screen comes.

#include "presentation/overlays/dialog_layer.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <chrono>
#include <functional>

class BusyIndicator;
class QPushButton;
class Timers;

// How the confirm button is painted in the dialog's tone.
enum class ConfirmLook {
    standard,     // the theme's own button
    solid,        // filled with the tone, bold, borderless
    solidBorder,  // filled with the tone, border of the same colour
};

struct BusyConfirmFields {
    QString name;      // the panel's object name
    int width = 420;   // fixed width, unless minWidth is set
    int minWidth = 0;  // above 0: `width` is the maximum and this the minimum
    QString icon;
    QColor tone;
    QString iconName;  // object names below: empty leaves the widget unnamed
    QString title;
    QString titleName;
    QString text;
    QString textName;
    Qt::TextFormat textFormat = Qt::AutoText;
    bool mutedText = false;
    QWidget* extra = nullptr;  // shown below the text
    QString cancelName;
    QString confirmLabel;
    QString confirmName;
    ConfirmLook confirmLook = ConfirmLook::standard;
    QString spinnerName;
    QString tourTarget;  // the confirm button's mark for the guided tour
    std::chrono::milliseconds pause{0};
};

class BusyConfirmDialog : public SurfacePanel {
    Q_OBJECT
public:
    bool isBusy() const { return _busy; }
    QSize sizeHint() const override;

    // Shows what `make` builds over the window of `context`: true after the
    // confirm press and its pause, false on "Cancelar", a dismissal or
    // without a host.
    static QCoro::Task<bool> ask(QWidget* context, std::function<BusyConfirmDialog*()> make,
                                 DialogOptions options = {});

protected:
    explicit BusyConfirmDialog(Timers& timers, QWidget* parent = nullptr);
    // Lays the dialog out; subclasses call it from their constructor, where
    // the tone can be read from the panel's own palette.
    void build(const BusyConfirmFields& fields);

private:
    QCoro::Task<void> confirm();

    Timers& _timers;
    std::chrono::milliseconds _pause{0};
    int _width = 0;
    bool _fixedWidth = true;
    QPushButton* _cancel = nullptr;
    QPushButton* _confirm = nullptr;
    BusyIndicator* _spinner = nullptr;
    bool _busy = false;
};
