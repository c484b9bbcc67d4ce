#pragma once
// How many of one product go into the cart: the product's name over a
// stepper over a 4-digit field that starts at 1, selected, and takes over the
// digits typed while it was opening (SaleKeyBuffer). Enter, numeric Enter and
// F2 add; Esc, the cross and "Cancelar" close and clear the search; a click
// outside only closes. Whichever way it ends, `onClosed` runs once.
// Digits as long as the shop's barcodes are a barcode, whatever their pace:
// they go to `onCodeRead` as the next product and the field keeps the
// quantity typed before them. A quantity above kUsualQuantity is asked about
// before it is added.
//
//   co_await showQuantityDialog(screen, deps, product, [this] { restoreFocus(); },
//                               [this](const QString& code) { keepRead(code); });

#include "domain/models/product_model.h"
#include "presentation/providers/catalogue/products_notifier.h"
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
    static constexpr qint64 kUsualQuantity = 100;
    using CodeRead = std::function<void(const QString& code)>;

    QuantityDialog(const VentasScreenDeps& deps, ProductModel product, std::function<void()> onClosed,
                   CodeRead onCodeRead = {}, QWidget* parent = nullptr);

    // A run of digits as a barcode and the quantity typed before it: a stored
    // code at its end, else all of it when as long as the shortest stored
    // code; none while it fits the field or is shorter.
    struct Split {
        QString code;
        QString before;
    };
    static std::optional<Split> splitCode(const QString& digits, const ProductsNotifier::Codes& codes);

    QLineEdit* field() const { return _field; }
    // The field's whole number; an empty field counts as 1.
    qint64 currentQuantity() const;
    void step(int by);
    // Adds the quantity and closes; 0 keeps the dialog open, and so does a
    // quantity the stock does not allow (its message shown). One past the
    // usual is asked about first.
    void addProductAndClose();
    bool isAsking() const { return _asking; }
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
    void add(qint64 quantity);
    QCoro::Task<void> askThenAdd(qint64 quantity);
    // Hands the code on and leaves `before` (else "1") selected in the field.
    void takeCode(const Split& split);

    VentasScreenDeps _deps;
    ProductModel _product;
    std::function<void()> _onClosed;
    CodeRead _onCodeRead;
    QLineEdit* _field = nullptr;
    bool _closed = false;
    bool _asking = false;
    // The digits typed since the field was last replaced, past its 4, and
    // the field's text before them.
    QString _entry;
    QString _beforeEntry;
    bool _bufferApplied = false;
    // The replayed digits with their key times.
    std::vector<std::pair<QChar, qint64>> _replayed;
    // The field's text before the latest fast run of keys began, and when.
    std::optional<std::pair<qint64, QString>> _beforeRun;
    qint64 _lastKeyMs = 0;
};

QCoro::Task<void> showQuantityDialog(QWidget* context, VentasScreenDeps deps, ProductModel product,
                                     std::function<void()> onClosed, QuantityDialog::CodeRead onCodeRead = {});
