#pragma once
// The one in-memory catalogue of the run: loaded from the store, changed only
// after the store has taken each change, searched on every keystroke. The
// list is replaced as a whole on every change.

#include "core/state/state_notifier.h"
#include "domain/models/product_model.h"

#include <QSet>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class ProductRepository;
class StockMovementsRepository;

// Where a stock typed in the form goes: through the ledger as an adjustment,
// by the user `userId` answers.
struct ProductStockLedger {
    StockMovementsRepository* movements = nullptr;  // none: the stock is written as it is
    std::function<std::optional<qint64>()> userId{};
};

class ProductsNotifier final : public StateNotifier<std::vector<ProductModel>> {
public:
    using List = std::vector<ProductModel>;

    // Starts empty; the provider asks for the first load.
    using StockLedger = ProductStockLedger;
    explicit ProductsNotifier(ProductRepository& repository, StockLedger ledger = {});

    // Failures reach the caller and leave the list as it was.
    void loadProducts();
    // The product keeps the id the caller chose; a starting stock is an
    // adjustment in of the ledger.
    void addProduct(const ProductModel& product);
    // Writes every field over the row of its id; a changed stock is an
    // adjustment of the ledger.
    void editProduct(const ProductModel& product);
    // Throws ProductInUseException with the reason while the product is referred to.
    void deleteProduct(qint64 id);

    // Lower-cased and trimmed: matches the name or barcode containing it or
    // an id starting with it, in list order; blank: the whole list.
    List search(const QString& query) const;
    // The smallest whole number from 1 not taken; before the first load the
    // stored products are asked, so that a new product never takes a used id.
    qint64 getNextId() const;

    bool loaded() const { return _loaded; }

    // The stored barcodes (trimmed) and each of their lengths once, shortest
    // first: built with the list, so that telling a scanner's read from a
    // quantity costs no pass over the catalogue.
    struct Codes {
        QSet<QString> codes;
        std::vector<qsizetype> lengths;
    };
    const Codes& codes() const { return _codes; }

private:
    void moveStockTo(const ProductModel& product);

    // Every product's lower-cased name (and barcode) one after the other,
    // each followed by a NUL, with where each one starts: one matcher pass
    // over the whole catalogue per keystroke.
    struct SearchText {
        QString text;
        std::vector<qsizetype> starts;
    };

    void _replace(List next);
    static void _mark(const SearchText& haystack, const QString& query, std::vector<char>& matched);

    ProductRepository& _repository;
    StockLedger _ledger;
    SearchText _names;
    SearchText _barcodes;
    std::vector<QString> _ids;
    Codes _codes;
    bool _loaded = false;
};
