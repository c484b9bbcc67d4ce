#pragma once
// Chooses any number of catalogue products: a search by name, barcode or id
// with up to eight suggestions under the input, and the chosen products as
// removable chips. The chosen ids belong to the caller: a toggle hands the
// new list to the callback and the caller passes it back with `setChosen`.

#include "domain/models/product_model.h"

#include <QWidget>
#include <functional>
#include <vector>

class QAction;
class QLineEdit;
class QListWidget;
class ProductsNotifier;

class ProductMultiSearchField : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxHits = 8;
    static constexpr int kMaxListHeight = 260;

    using Changed = std::function<void(std::vector<qint64>)>;

    ProductMultiSearchField(ProductsNotifier& products, std::vector<qint64> chosen, Changed onChanged,
                            const QString& hint, QWidget* parent = nullptr);

    void setChosen(std::vector<qint64> chosen);
    const std::vector<qint64>& chosen() const { return _chosen; }

    // The first eight catalogue products matching the trimmed query; none for a blank one.
    std::vector<ProductModel> hits() const;
    // The catalogue products among the chosen ids, in catalogue order.
    std::vector<ProductModel> chips() const;
    bool suggestionsOpen() const { return _open; }

    QLineEdit* input() const { return _input; }
    QAction* clearAction() const { return _clear; }
    QListWidget* suggestions() const { return _list; }
    QWidget* chipArea() const { return _chips; }

    // Removes the product's id when chosen, else adds it at the end.
    void toggleProduct(const ProductModel& product);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void rebuildSuggestions();
    void rebuildChips();

    ProductsNotifier& _products;
    std::vector<qint64> _chosen;
    Changed _onChanged;
    QLineEdit* _input;
    QAction* _clear;
    QListWidget* _list;
    QWidget* _chips;
    bool _open = false;
};
