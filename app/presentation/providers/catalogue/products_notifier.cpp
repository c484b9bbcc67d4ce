/*
 * Holds the product list with lookups derived from it, so that a search needs no lower-casing of
 * names or barcodes on each call. Every change writes to the repository, and to the stock ledger
 * when there is one, then edits a copy of the list and passes it to `_replace`. That method
 * rebuilds all the lookups and publishes last. `search` relies on the lookups and the list sharing
 * the same positions, so the list must not be published by any other path.
 */
#include "presentation/providers/catalogue/products_notifier.h"

#include "infrastructure/domain/repositories/catalogue/product_repository.h"
#include "infrastructure/domain/repositories/catalogue/stock_movements_repository.h"

#include <QStringMatcher>
#include <algorithm>
#include <unordered_set>

ProductsNotifier::ProductsNotifier(ProductRepository& repository, StockLedger ledger)
    : _repository(repository), _ledger(std::move(ledger)) {}

void ProductsNotifier::loadProducts() {
    _replace(_repository.getAllProducts());
    // Set only after a read that succeeded: until then `getNextId` asks the repository instead of
    // trusting an empty list.
    _loaded = true;
}

// Needs a ledger: `editProduct` tests `_ledger.movements` before calling. Without a `userId`
// function the adjustment carries no user.
void ProductsNotifier::moveStockTo(const ProductModel& product) {
    const std::optional<qint64> user = _ledger.userId ? _ledger.userId() : std::nullopt;
    _ledger.movements->adjustStockTo(product.id, product.stock, user);
}

void ProductsNotifier::addProduct(const ProductModel& product) {
    ProductModel stored = product;
    // The ledger brings a new product's stock from 0 to the typed one.
    if (_ledger.movements) stored.stock = 0;
    _repository.addProduct(stored);
    // The row is stored before its opening stock, so the ledger entry refers to a product that
    // already exists.
    if (_ledger.movements)
        _ledger.movements->openStockAt(product.id, product.stock, _ledger.userId ? _ledger.userId() : std::nullopt);
    List next = state();
    next.push_back(product.copyWith(product.id));
    _replace(std::move(next));
}

void ProductsNotifier::editProduct(const ProductModel& product) {
    _repository.updateProduct(product, _ledger.movements != nullptr);
    if (_ledger.movements) moveStockTo(product);
    List next = state();
    for (ProductModel& entry : next)
        if (entry.id == product.id) entry = product;
    _replace(std::move(next));
}

void ProductsNotifier::deleteProduct(qint64 id) {
    _repository.deleteProduct(id);
    List next = state();
    std::erase_if(next, [id](const ProductModel& entry) { return entry.id == id; });
    _replace(std::move(next));
}

ProductsNotifier::List ProductsNotifier::search(const QString& query) const {
    const QString text = query.toLower().trimmed();
    const List& products = state();
    if (text.isEmpty()) return products;
    std::vector<char> matched(products.size(), 0);
    // A NUL separates the products in the joined texts, so a query holding one could match across
    // two neighbours. Such a query skips both texts, and no id can start with it.
    if (!text.contains(QChar(0))) {
        _mark(_names, text, matched);
        _mark(_barcodes, text, matched);
    }
    std::size_t hits = 0;
    // An id matches by its start only: "12" finds 12 and 120 but not 312.
    for (std::size_t i = 0; i < products.size(); ++i)
        if (!matched[i] && _ids[i].startsWith(text)) matched[i] = 1;
    for (char hit : matched) hits += std::size_t(hit);
    List found;
    found.reserve(hits);
    for (std::size_t i = 0; i < products.size(); ++i)
        if (matched[i]) found.push_back(products[i]);
    return found;
}

void ProductsNotifier::_mark(const SearchText& haystack, const QString& query, std::vector<char>& matched) {
    const QStringMatcher matcher(query);
    const std::vector<qsizetype>& starts = haystack.starts;
    qsizetype from = 0;
    while ((from = matcher.indexIn(haystack.text, from)) >= 0) {
        // The owner of a hit is the last start not past it. For "pan" and "leche" the starts are 0
        // and 4: a hit at 5 gives index 1, while a hit at 1 gives index 0 and the search goes on
        // from 4. The first start is 0, so the subtraction never goes below zero.
        const auto next = std::upper_bound(starts.begin(), starts.end(), from);
        matched[std::size_t(next - starts.begin() - 1)] = 1;
        // On to the next product: one hit is enough.
        if (next == starts.end()) break;
        from = *next;
    }
}

qint64 ProductsNotifier::getNextId() const {
    std::unordered_set<qint64> taken;
    if (_loaded) {
        for (const ProductModel& product : state()) taken.insert(product.id);
    } else {
        for (const ProductModel& product : _repository.getAllProducts()) taken.insert(product.id);
    }
    // With 1, 2 and 4 taken the answer is 3, so the id of a deleted product can be given out
    // again.
    qint64 id = 1;
    while (taken.contains(id)) ++id;
    return id;
}

void ProductsNotifier::_replace(List next) {
    SearchText names;
    SearchText barcodes;
    std::vector<QString> ids;
    Codes codes;
    names.starts.reserve(next.size());
    barcodes.starts.reserve(next.size());
    ids.reserve(next.size());
    for (const ProductModel& product : next) {
        names.starts.push_back(names.text.size());
        names.text += product.name.toLower();
        names.text += QChar(0);
        barcodes.starts.push_back(barcodes.text.size());
        // A product without a barcode still adds its start and its NUL, which keeps one start per
        // product in list order.
        if (product.barcode) barcodes.text += product.barcode->toLower();
        barcodes.text += QChar(0);
        ids.push_back(QString::number(product.id));
        // A blank barcode is left out, so no code of length zero can arise; a code shared by two
        // products is held once.
        const QString code = product.barcode ? product.barcode->trimmed() : QString();
        if (!code.isEmpty()) codes.codes.insert(code);
    }
    for (const QString& code : std::as_const(codes.codes)) codes.lengths.push_back(code.size());
    // `std::unique` drops only neighbouring repeats, hence the sort first: lengths 13, 8, 13
    // become 8, 13.
    std::sort(codes.lengths.begin(), codes.lengths.end());
    codes.lengths.erase(std::unique(codes.lengths.begin(), codes.lengths.end()), codes.lengths.end());
    // The lookups change before the list is published, because a listener may search during the
    // notification and would otherwise pair the new list with old positions.
    _names = std::move(names);
    _barcodes = std::move(barcodes);
    _ids = std::move(ids);
    _codes = std::move(codes);
    publish(std::move(next));
}
