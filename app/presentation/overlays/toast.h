#pragma once
// The window's one transient message: a floating note at the bottom that
// hides after its display time (4 s unless the message says otherwise). A new
// message replaces the one shown; `clear` takes it away at once.
//
//   Toast::showMessage(this, "Cambios guardados automáticamente", ToastKind::success);
//   Toast::showMessage(this, "Imprimiendo ticket...",
//                      ToastOptions{.kind = ToastKind::info, .duration = 1s, .progress = true});

#include "core/timers.h"
#include "presentation/widgets/common/surface_panel.h"

#include <QIcon>
#include <QLabel>
#include <chrono>

class BusyIndicator;
struct AppTheme;

// info: neutral news; success: green; warning: the theme's warning orange,
// for something the user must do first; error: the theme's error colour.
enum class ToastKind { info, success, error, warning };

struct ToastOptions {
    ToastKind kind = ToastKind::info;
    std::chrono::milliseconds duration{4000};
    // Drawn as given in front of the text; for the text's colour pass
    // AppIcons::icon(name, Toast::foregroundFor(kind, theme)).
    QIcon icon{};
    // A small turning indicator in front of the text, for work under way.
    bool progress = false;
    // 0 lets the text decide.
    int width = 0;
    // Near the top, its lower edge kTopBottomEdge below the window's top,
    // with its text centred: the till's refusals, where the cashier looks.
    bool top = false;
};

class Toast : public SurfacePanel {
    Q_OBJECT
public:
    static constexpr int kShownMs = 4000;
    static constexpr int kTopBottomEdge = 130;
    // Wider than this a message wraps.
    static constexpr int kMaxWidth = 720;

    // `timers` must outlive the toast.
    explicit Toast(QWidget* parent, Timers& timers = Timers::system());
    ~Toast() override;

    // `width` 0 lets the text decide; `icon` (none: no icon) goes before the text.
    void present(const QString& text, ToastKind kind = ToastKind::info, int width = 0, const QIcon& icon = {});
    void present(const QString& text, const ToastOptions& options);
    // Hides the message shown, if any.
    void clear();

    QString text() const { return _label->text(); }
    ToastKind kind() const { return _kind; }
    // The note's colour for its kind in the theme in force.
    QColor background() const;
    static QColor backgroundFor(ToastKind kind, const AppTheme& theme);
    // The text's colour for each kind.
    static QColor foregroundFor(ToastKind kind, const AppTheme& theme);

    // Shows `text` on the toast of the window holding `context`; false when
    // there is none (the message is then dropped).
    static bool showMessage(const QWidget* context, const QString& text, ToastKind kind = ToastKind::info,
                            int width = 0, const QIcon& icon = {});
    static bool showMessage(const QWidget* context, const QString& text, const ToastOptions& options);
    // Takes away the message shown in the window holding `context`.
    static bool clearMessages(const QWidget* context);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static Toast* of(const QWidget* context);
    void place();

    Timers& _timers;
    TimerHandle _hideTimer;
    QLabel* _icon;
    BusyIndicator* _progress;
    QLabel* _label;
    ToastKind _kind = ToastKind::info;
    int _width = 0;
    bool _top = false;
};
