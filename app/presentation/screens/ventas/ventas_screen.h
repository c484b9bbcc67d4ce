#pragma once
// The page of "/ventas", the counter's point of sale over the whole window:
// the top bar, the header, the search and the favourites on the left, the
// cart on the right. It keeps the search field ready for the next product or
// scanner read while dialogs come and go: before a dialog the focus goes to
// the screen itself, whose keys the key buffer keeps for the dialog, and
// after it back to the search (to the screen with floating keyboard fields).
// Every visit starts with an empty cart for the default customer.
// A scanner's read that lands anywhere but in the search field (a dialog of
// the screen, a button just pressed, the sale's success) is kept and added
// through the search as soon as the screen is free again; it never becomes
// a quantity or an amount paid.

#include "presentation/screens/ventas/ventas_screen_deps.h"
#include "presentation/screens/widgets/ventas/scan_burst.h"

#include <qcoro/qcorotask.h>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <utility>

class CartPanel;
class VentasHeader;
class VentasProductGrid;
class VentasSearchSection;
class VentasTopBar;
class QHBoxLayout;

class VentasScreen : public QWidget {
    Q_OBJECT
public:
    explicit VentasScreen(const VentasScreenDeps& deps, QWidget* parent = nullptr);
    ~VentasScreen() override;

    // The shares of the left column and the cart: 7 : 3 from 1024 px, else 6 : 4.
    static std::pair<int, int> widthSplit(int bodyWidth);

    void prepareForDialog(bool captureKeys = true);
    void restoreSearchFocusFromRoot();
    QCoro::Task<void> openCheckout();
    // The screen's route is the current one and no dialog is over it.
    bool isFrontRoute() const;

    VentasTopBar* topBar() const { return _topBar; }
    VentasHeader* header() const { return _header; }
    VentasSearchSection* search() const { return _search; }
    VentasProductGrid* grid() const { return _grid; }
    CartPanel* cart() const { return _cart; }
    QWidget* leftColumn() const { return _left; }
    // The start-up has run (once, after the first frame).
    bool isStarted() const { return _started; }
    // Scanner reads waiting for the screen to be free.
    const QStringList& keptReads() const { return _keptReads; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether a scanner's read of `code` is kept for the next product, not typed where the focus is.
    bool catchesRead(const QString& code) const;
    // The payment dialog is confirming the sale or showing its success.
    bool isConfirmingSale() const;
    void keepRead(const ScanBurst::Read& read);
    // A code to add through the search once the screen is free.
    void keepCode(const QString& code);
    void addKeptRead();
    QCoro::Task<void> startUp();
    void resyncKeyboard();
    void goHome();
    // Escape: home at once with an empty cart, else after asking.
    QCoro::Task<void> leaveAsked();

    VentasScreenDeps _deps;
    VentasTopBar* _topBar;
    VentasHeader* _header;
    VentasSearchSection* _search;
    VentasProductGrid* _grid;
    CartPanel* _cart;
    QWidget* _left;
    QWidget* _body;
    QHBoxLayout* _split;
    bool _appeared = false;
    bool _started = false;
    ScanBurst _burst;
    // The field the latest run of keys began in, and its text before it.
    QPointer<QLineEdit> _runField;
    QString _beforeRun;
    QStringList _keptReads;
    // Typed while the sale was confirmed, for the next sale's search.
    QString _carried;
};
