#pragma once
// How many of one product go into the cart: a stepper over a 4-digit field
// that starts at 1, selected, and takes over the digits typed while it was
// opening (SaleKeyBuffer). Enter, numeric Enter and F2 add; Esc, the cross
// and "Cancelar" close and clear the search; a click outside only closes.
// Whichever way it ends, `onClosed` runs once.
//
//   co_await showQuantityDialog(screen, deps, product, [this] { restoreFocus(); });

#include "domain/models/product_model.h"
#include "presentation/screens/ventas/ventas_screen_deps.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QLineEdit;

class QuantityDialog : public SurfacePanel {
    Q_OBJECT
public:
    QuantityDialog(const VentasScreenDeps& deps, ProductModel product, std::function<void()> onClosed,
                   QWidget* parent = nullptr);

    QLineEdit* field() const { return _field; }
    // The field's whole number; an empty field counts as 1.
    qint64 currentQuantity() const;
    void step(int by);
    // Adds the quantity and closes; 0 keeps the dialog open, and so does a
    // quantity the stock does not allow (its message shown).
    void addProductAndClose();
    // Closes without adding and clears the search text.
    void closeDialog();
    // The end of its layer noticed from outside (a click on the barrier).
    void layerEnded();
    bool isClosed() const { return _closed; }
    // A scanner's read that began at `runStartMs` went into the field: the
    // field goes back to what was typed by hand before it.
    void keepTypedBefore(qint64 runStartMs);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyKeyBuffer();
    void finish();

    VentasScreenDeps _deps;
    ProductModel _product;
    std::function<void()> _onClosed;
    QLineEdit* _field = nullptr;
    bool _closed = false;
    bool _bufferApplied = false;
    // The replayed digits with their key times.
    std::vector<std::pair<QChar, qint64>> _replayed;
    // The field's text before the latest fast run of keys began, and when.
    std::optional<std::pair<qint64, QString>> _beforeRun;
    qint64 _lastKeyMs = 0;
};

QCoro::Task<void> showQuantityDialog(QWidget* context, VentasScreenDeps deps, ProductModel product,
                                     std::function<void()> onClosed);
