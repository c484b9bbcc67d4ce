#pragma once
// The favourites under the sales search: one tile per active favourite
// product, as many columns as 140 px fit (2 to 8), so frequent items go into
// the cart with one tap. While a search text is typed it steps aside for
// the results. The tiles are made again only when what they show changes.

#include "domain/models/product_model.h"
#include "presentation/screens/ventas/ventas_screen_deps.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

class FavouriteTile;
class QScrollArea;
class QStackedWidget;
struct GeneralSettingsModel;

class VentasProductGrid : public QWidget {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<void()> restoreFocus;
        std::function<void(bool captureKeys)> prepareForDialog;
        // A barcode that reached a dialog, for the screen to add next.
        std::function<void(const QString& code)> keepRead{};
    };
    static constexpr int kTileWidth = 140;
    static constexpr int kGap = 10;
    static constexpr int kMargin = 8;
    static constexpr double kTileAspect = 1.15;

    VentasProductGrid(const VentasScreenDeps& deps, Callbacks callbacks, QWidget* parent = nullptr);

    // 140 px per column, held between 2 and 8.
    static int columnsFor(int width);
    // A name that reads as a decimal number is drawn large.
    static bool isNumericName(const QString& name);
    static std::vector<ProductModel> favouritesOf(const std::vector<ProductModel>& products);
    static bool marksOutOfStock(const GeneralSettingsModel* settings);

    void setSearchText(const QString& text);
    const std::vector<FavouriteTile*>& tiles() const { return _tiles; }
    int columns() const { return _columns; }
    // The tap on a tile; `context` shows the guard's message.
    void tap(const ProductModel& product);

    // A quantity dialog opened from the grid is still open.
    static bool dialogOpen();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void placeTiles();

    // One for the whole program: a second grid must not open a second dialog.
    inline static bool _dialogOpen = false;

    VentasScreenDeps _deps;
    Callbacks _callbacks;
    QString _search;
    QStackedWidget* _pages;
    QScrollArea* _scroll;
    QWidget* _canvas;
    std::vector<FavouriteTile*> _tiles;
    // What the tiles were made from: the favourites, their price texts and
    // whether stock-out is marked.
    struct Content {
        std::vector<ProductModel> favourites;
        QStringList prices;
        bool marking = false;
        bool operator==(const Content&) const = default;
    };
    Content _shown;
    int _columns = 2;
};

class FavouriteTile : public QWidget {
    Q_OBJECT
public:
    FavouriteTile(const ProductModel& product, const QString& price, bool outOfStock, QWidget* parent = nullptr);

    const ProductModel& product() const { return _product; }
    bool numericStyle() const { return _numeric; }
    bool outOfStock() const { return _outOfStock; }

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    ProductModel _product;
    QString _price;
    bool _outOfStock;
    bool _numeric;
    bool _hovered = false;
};
