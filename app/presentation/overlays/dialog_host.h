#pragma once
// Every dialog and side sheet of the window is a layer here: in-window, modal,
// stacked in opening order, answered asynchronously. Nothing runs a nested
// event loop.

#include "presentation/overlays/dialog_layer.h"

#include <qcoro/qcorotask.h>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <type_traits>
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
    // one as a direct child, else the one inside its top-level window.
    static DialogHost* of(const QWidget* widget);
    // Whether an open layer of its window's host lies over `widget`: it is on
    // the page or in a lower layer, and not above the dialogs.
    static bool covers(const QWidget* widget);

    // The helpers below open what `make` builds over the window of `context`;
    // `make` may take the host it opens on. Without a host nothing is built.
    // `make` may also be the content itself, built already: without a host it
    // is deleted.

    // Opens and returns at once: the layer, or null without a host.
    template <class Make>
    static DialogLayer* openOver(const QWidget* context, Make make, const DialogOptions& options = {});

    // Opens and waits until it closes, whatever its result.
    template <class Make>
    static QCoro::Task<void> openAndWait(const QWidget* context, Make make, DialogOptions options = {});

    // Opens and waits for its result as a T: none when it was dismissed, or
    // at once without a host.
    template <class T, class Make>
    static QCoro::Task<std::optional<T>> ask(const QWidget* context, Make make, DialogOptions options = {});

    // For an answer a QVariant does not carry: `make` gets the slot the
    // dialog leaves it in. None when the dialog was dismissed.
    template <class T, class Make>
    static QCoro::Task<std::optional<T>> askThrough(const QWidget* context, Make make, DialogOptions options = {});

    // Widgets under an ancestor with this property set to true (overlay layers
    // above the dialogs) keep their focus while a dialog is open.
    static constexpr const char* kAboveDialogsProperty = "aboveDialogs";

signals:
    void layersChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    template <class Make>
    QWidget* build(Make& make) {
        if constexpr (std::is_convertible_v<Make, QWidget*>)
            return make;
        else if constexpr (std::is_invocable_v<Make&, DialogHost&>)
            return make(*this);
        else
            return make();
    }
    template <class Make>
    static void drop(Make& make) {
        if constexpr (std::is_convertible_v<Make, QWidget*>) delete make;
    }

    void onFinished(DialogLayer* layer);
    void onFocusChanged(QWidget* old, QWidget* now);

    PopupRouteTracker* _tracker;
    QList<QPointer<DialogLayer>> _layers;
    // Where the focus was when the first layer opened: it goes back there when
    // the last one closes, so the screen's keys (F2 at the counter) work on.
    QPointer<QWidget> _focusBefore;
};

template <class Make>
DialogLayer* DialogHost::openOver(const QWidget* context, Make make, const DialogOptions& options) {
    DialogHost* host = context ? of(context) : nullptr;
    if (!host) {
        drop(make);
        return nullptr;
    }
    return host->open(host->build(make), options);
}

template <class Make>
QCoro::Task<void> DialogHost::openAndWait(const QWidget* context, Make make, DialogOptions options) {
    DialogHost* host = context ? of(context) : nullptr;
    if (!host) {
        drop(make);
        co_return;
    }
    QCoro::Task<QVariant> shown = host->present(host->build(make), std::move(options));
    (void)co_await std::move(shown);
}

template <class T, class Make>
QCoro::Task<std::optional<T>> DialogHost::ask(const QWidget* context, Make make, DialogOptions options) {
    DialogHost* host = context ? of(context) : nullptr;
    if (!host) {
        drop(make);
        co_return std::nullopt;
    }
    QCoro::Task<QVariant> shown = host->present(host->build(make), std::move(options));
    const QVariant answer = co_await std::move(shown);
    if (!answer.isValid()) co_return std::nullopt;
    co_return answer.value<T>();
}

template <class T, class Make>
QCoro::Task<std::optional<T>> DialogHost::askThrough(const QWidget* context, Make make, DialogOptions options) {
    DialogHost* host = context ? of(context) : nullptr;
    if (!host) co_return std::nullopt;
    auto slot = std::make_shared<std::optional<T>>();
    QCoro::Task<QVariant> shown = host->present(make(slot), std::move(options));
    const QVariant closed = co_await std::move(shown);
    if (!closed.isValid()) co_return std::nullopt;
    co_return *slot;
}
