#pragma once
// Every dialog and side sheet of the window is a layer here: in-window, modal,
// stacked in opening order, answered asynchronously. Nothing runs a nested
// event loop.

#include "presentation/overlays/dialog_layer.h"

#include <qcoro/qcorotask.h>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <utility>

class PopupRouteTracker;

class DialogHost : public QWidget {
    Q_OBJECT
public:
    // `tracker` (may be null) is told of every layer opened and closed.
    explicit DialogHost(PopupRouteTracker* tracker, QWidget* parent);
    ~DialogHost() override;

    // Opens `content` as the new top layer; the host takes ownership.
    DialogLayer* open(QWidget* content, const DialogOptions& options = {});
    // Opens and waits; the result is invalid when dismissed (barrier, Escape,
    // closeAll).
    QCoro::Task<QVariant> present(QWidget* content, DialogOptions options = {});

    int count() const { return int(_layers.size()); }
    DialogLayer* top() const { return _layers.isEmpty() ? nullptr : _layers.last().data(); }
    // Closes every layer with no result, top first.
    void closeAll();
    // Closes every layer with no result and delivers the answers before it
    // returns, so that the askers finish while the window is still whole.
    // The window calls it as it goes; an answer that opens another dialog
    // gets that one closed too, a few rounds at most.
    void answerAllNow();

    // The host of the window holding `widget`: the nearest ancestor that has
    // one as a direct child.
    static DialogHost* of(const QWidget* widget);

    // Opens what `make` builds over the window of `context` and waits for its
    // result as a T: none when it was dismissed, or at once without a host
    // (then nothing is built).
    template <class T, class Make>
    static QCoro::Task<std::optional<T>> ask(const QWidget* context, Make make, DialogOptions options = {});

    // Widgets under an ancestor with this property set to true (overlay layers
    // above the dialogs) keep their focus while a dialog is open.
    static constexpr const char* kAboveDialogsProperty = "aboveDialogs";

signals:
    void layersChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onFinished(DialogLayer* layer);
    void onFocusChanged(QWidget* old, QWidget* now);

    PopupRouteTracker* _tracker;
    QList<QPointer<DialogLayer>> _layers;
    // Where the focus was when the first layer opened: it goes back there when
    // the last one closes, so the screen's keys (F2 at the counter) work on.
    QPointer<QWidget> _focusBefore;
};

template <class T, class Make>
QCoro::Task<std::optional<T>> DialogHost::ask(const QWidget* context, Make make, DialogOptions options) {
    DialogHost* host = context ? of(context) : nullptr;
    if (!host) co_return std::nullopt;
    QCoro::Task<QVariant> shown = host->present(make(), std::move(options));
    const QVariant answer = co_await std::move(shown);
    if (!answer.isValid()) co_return std::nullopt;
    co_return answer.value<T>();
}
