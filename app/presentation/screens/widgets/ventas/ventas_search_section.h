#pragma once
// The search under the sales header: the field, and under it while it holds
// text the matching active products. Arrows move the highlight, Enter or a
// tap adds the product through the stock guard and, when the invoice
// settings ask for it, the quantity dialog. One addition at a time: a second
// Enter or scanner read while the first one waits is ignored. The results of
// a change of the text follow in the next turn of the event loop, after the
// field has painted the key; Enter reads them at once when they are due.

#include "domain/models/product_model.h"
#include "presentation/screens/ventas/ventas_screen_deps.h"

#include <qcoro/qcorotask.h>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

class SearchResultsDropdown;
class VentasSearchBar;

class VentasSearchSection : public QWidget {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<void()> restoreFocus;
        std::function<void(bool captureKeys)> prepareForDialog;
        std::function<bool()> isFront;
        // A barcode that reached a dialog, for the screen to add next.
        std::function<void(const QString& code)> keepRead{};
    };
    static constexpr std::chrono::milliseconds kSettingsWait{3000};

    VentasSearchSection(const VentasScreenDeps& deps, Callbacks callbacks, QWidget* parent = nullptr);

    VentasSearchBar* bar() const { return _bar; }
    SearchResultsDropdown* dropdown() const { return _dropdown; }
    const std::vector<ProductModel>& results() const { return _results; }
    int highlight() const { return _highlight; }
    bool isBusy() const { return _busy; }

    // `scanned`: the product came from a scanner's read, whose refusal
    // leaves the field empty for the next one.
    QCoro::Task<void> handleProductSelected(ProductModel product, bool scanned = false);
    // A scanner's read, entered as if typed here with Enter.
    void submitRead(const QString& code);

private:
    void onQueryChanged();
    void showResults();
    void moveSelection(int step);
    void handleSubmit(bool scanned = false);
    // Nothing added: a read leaves the field empty, typed text stays selected
    // so that the next key replaces it; the focus comes back either way.
    void refused(bool scanned);
    void setHighlight(int row);
    int shownRows() const;

    VentasScreenDeps _deps;
    Callbacks _callbacks;
    VentasSearchBar* _bar;
    SearchResultsDropdown* _dropdown;
    std::vector<ProductModel> _results;
    int _highlight = -1;
    bool _busy = false;
    // A zero timer runs after the posted paint of the key, unlike a queued call.
    QTimer _due;
};
