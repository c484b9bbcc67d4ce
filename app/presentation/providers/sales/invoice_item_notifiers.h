#pragma once
// The lines of a stored sale, read once per invoice and kept for the run
// (the lines of a stored sale never change), with their products' names.

#include "core/state/async_value.h"
#include "core/state/state_notifier.h"
#include "domain/models/invoice_item_model.h"

#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class InvoiceItemRepository;
class ProductRepository;

struct InvoiceItemState {
    std::vector<InvoiceItemModel> items;
    bool isLoading = false;
    std::optional<QString> error;
};

class InvoiceItemNotifier final : public StateNotifier<InvoiceItemState> {
public:
    // Reads the lines at once.
    InvoiceItemNotifier(InvoiceItemRepository& repository, qint64 invoiceId);
    void loadItems();
    qint64 invoiceId() const { return _invoiceId; }

private:
    InvoiceItemRepository& _repository;
    qint64 _invoiceId;
};

struct InvoiceItemWithProduct {
    qint64 id = 0;
    qint64 invoiceId = 0;
    qint64 productId = 0;
    qint64 quantity = 0;
    double price = 0.0;
    double total = 0.0;
    QString productName;  // "Desconocido" when the product is gone

    bool operator==(const InvoiceItemWithProduct&) const = default;
};

// The lines with names: loading while the lines load, the lines' error as
// its own, else one entry per line in line order.
class InvoiceItemWithProductNotifier final : public StateNotifier<AsyncValue<std::vector<InvoiceItemWithProduct>>> {
public:
    InvoiceItemWithProductNotifier(InvoiceItemNotifier& items, ProductRepository& products);

private:
    void _build();

    InvoiceItemNotifier& _items;
    ProductRepository& _products;
};

// One member per invoice id, made on first read and kept for the run.
class InvoiceItemFamily {
public:
    explicit InvoiceItemFamily(InvoiceItemRepository& repository) : _repository(repository) {}
    InvoiceItemNotifier& of(qint64 invoiceId);
    bool contains(qint64 invoiceId) const { return _members.count(invoiceId) != 0; }

private:
    InvoiceItemRepository& _repository;
    std::map<qint64, std::unique_ptr<InvoiceItemNotifier>> _members;
};

class InvoiceItemWithProductFamily {
public:
    InvoiceItemWithProductFamily(InvoiceItemFamily& items, ProductRepository& products)
        : _items(items), _products(products) {}
    InvoiceItemWithProductNotifier& of(qint64 invoiceId);
    bool contains(qint64 invoiceId) const { return _members.count(invoiceId) != 0; }

private:
    InvoiceItemFamily& _items;
    ProductRepository& _products;
    std::map<qint64, std::unique_ptr<InvoiceItemWithProductNotifier>> _members;
};
