/*
 * Keeps name and amount pairs in a plain vector and finds them by a linear scan, so the order of
 * entry survives. Names stay unique because set and add append only after _find has failed. The
 * match is exact: "Efectivo" and "efectivo" are two entries.
 */
#include "domain/models/method_amounts.h"

#include "core/format/real_text.h"

#include <QStringList>
#include <algorithm>

// Goes through set, so a repeated name keeps its first place and its last amount: A 1, B 2, A 3
// gives A 3, B 2.
MethodAmounts::MethodAmounts(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) set(entry.first, entry.second);
}

void MethodAmounts::set(const QString& name, double amount) {
    if (auto found = _find(name); found != _entries.end())
        found->second = amount;
    else
        _entries.emplace_back(name, amount);
}

void MethodAmounts::add(const QString& name, double amount) {
    if (auto found = _find(name); found != _entries.end())
        found->second += amount;
    else
        _entries.emplace_back(name, amount);
}

void MethodAmounts::remove(const QString& name) {
    // Erasing keeps the order of the others; an absent name changes nothing.
    if (auto found = _find(name); found != _entries.end()) _entries.erase(found);
}

bool MethodAmounts::contains(const QString& name) const { return _find(name) != _entries.end(); }

double MethodAmounts::value(const QString& name) const {
    const auto found = _find(name);
    // A stored 0 looks the same as an absent name here; contains tells them apart.
    return found == _entries.end() ? 0.0 : found->second;
}

double MethodAmounts::sum() const {
    double total = 0.0;
    for (const Entry& entry : _entries) total += entry.second;
    return total;
}

QString MethodAmounts::toText() const {
    QStringList parts;
    for (const Entry& entry : _entries) parts << entry.first + QStringLiteral(": ") + realText(entry.second);
    return u'{' + parts.join(QStringLiteral(", ")) + u'}';
}

std::vector<MethodAmounts::Entry>::iterator MethodAmounts::_find(const QString& name) {
    return std::find_if(_entries.begin(), _entries.end(), [&](const Entry& entry) { return entry.first == name; });
}

std::vector<MethodAmounts::Entry>::const_iterator MethodAmounts::_find(const QString& name) const {
    return std::find_if(_entries.begin(), _entries.end(), [&](const Entry& entry) { return entry.first == name; });
}
