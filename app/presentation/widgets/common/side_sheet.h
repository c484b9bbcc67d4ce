#pragma once
// A panel that slides in from the right edge of the window, as a layer of
// the window's dialog host: full height, rounded left corners, over a black
// barrier whose tap (or Escape) dismisses it, easing out with a fade.
//
//   SideSheetOptions options;                          // 480 px, 20 % barrier, 300 ms
//   QVariant answer = co_await SideSheet::present(this, editor, options);
//   SideSheet::close(editor, true);                    // from inside the content
//
//   SideSheetOptions::responsive(480, 550, 0.9)        // 480 px above 550, else 90 %
//
// The width rule is asked again whenever the window's size changes. The
// answer is invalid when the sheet was dismissed.

#include "presentation/overlays/dialog_layer.h"

#include <qcoro/qcorotask.h>
#include <QFrame>
#include <chrono>
#include <functional>

class QVariantAnimation;
class QGraphicsOpacityEffect;

struct SideSheetOptions {
    // The sheet's width for a window this wide.
    std::function<int(int windowWidth)> width = fixedWidth(480);
    double barrierOpacity = 0.2;
    std::chrono::milliseconds slide{300};

    static std::function<int(int)> fixedWidth(int width);
    // `width` when the window is wider than `breakpoint`, else `fraction` of it.
    static std::function<int(int)> responsive(int width, int breakpoint, double fraction);
};

class SideSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCornerRadius = 16;

    SideSheet(QWidget* content, SideSheetOptions options, QWidget* parent = nullptr);

    QWidget* content() const { return _content; }
    QWidget* panel() const { return _panel; }
    const SideSheetOptions& options() const { return _options; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    bool hasHeightForWidth() const override { return false; }

    // Opens `content` in a sheet over the window of `context`; null when the
    // window has no dialog host.
    static DialogLayer* open(QWidget* context, QWidget* content, SideSheetOptions options = {});
    static QCoro::Task<QVariant> present(QWidget* context, QWidget* content, SideSheetOptions options = {});
    // Closes the sheet holding `widget` with `result` (invalid: none).
    static void close(const QWidget* widget, const QVariant& result = {});

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void placePanel(double progress);

    QWidget* _content;
    SideSheetOptions _options;
    QFrame* _panel;
    QGraphicsOpacityEffect* _fade;
    QVariantAnimation* _animation;
    double _progress = 0.0;
};
