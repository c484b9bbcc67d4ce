#pragma once
// Amounts by payment-method name, in the order the names were first entered.
// Setting a name that is already there replaces its amount in place.

#include <QString>
#include <utility>
#include <vector>

class MethodAmounts {
public:
    using Entry = std::pair<QString, double>;

    MethodAmounts() = default;
    MethodAmounts(std::initializer_list<Entry> entries);

    void set(const QString& name, double amount);
    // Adds to the entry, creating it at 0 first.
    void add(const QString& name, double amount);
    void remove(const QString& name);
    bool contains(const QString& name) const;
    // 0 when absent.
    double value(const QString& name) const;

    const std::vector<Entry>& entries() const { return _entries; }
    bool empty() const { return _entries.empty(); }
    std::size_t size() const { return _entries.size(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    // Sum of all amounts, starting at 0.0.
    double sum() const;
    // "{Efectivo: 23500.0, Tarjeta: 3000.0}", for console lines.
    QString toText() const;

    bool operator==(const MethodAmounts&) const = default;

private:
    std::vector<Entry>::iterator _find(const QString& name);
    std::vector<Entry>::const_iterator _find(const QString& name) const;

    std::vector<Entry> _entries;
};
