#pragma once
// The window's one transient message: a floating note at the bottom that
// fades after a few seconds. A new message replaces the one shown.

#include "presentation/widgets/common/surface_panel.h"

#include <QIcon>
#include <QLabel>
#include <QTimer>

enum class ToastKind { info, success, error, warning };

class Toast : public SurfacePanel {
    Q_OBJECT
public:
    static constexpr int kShownMs = 4000;

    explicit Toast(QWidget* parent);

    // `width` 0 lets the text decide; `icon` (none: no icon) goes before the text.
    void present(const QString& text, ToastKind kind = ToastKind::info, int width = 0, const QIcon& icon = {});
    QString text() const { return _label->text(); }

    // Shows `text` on the toast of the window holding `context`; false when
    // there is none (the message is then dropped).
    static bool showMessage(const QWidget* context, const QString& text, ToastKind kind = ToastKind::info,
                            int width = 0, const QIcon& icon = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QLabel* _icon;
    QLabel* _label;
    QTimer _timer;
    int _width = 0;
};
