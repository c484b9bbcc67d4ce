#pragma once
// The kinds of stock ledger entries. The position of each value is fixed; the
// stored text is what stock_movements.type holds.

#include <QString>
#include <array>

class StockMovementType {
public:
    enum Value { sale, purchase, adjustmentIn, adjustmentOut, saleReversal };

    constexpr StockMovementType(Value value) : _value(value) {}
    constexpr operator Value() const { return _value; }
    constexpr int index() const { return static_cast<int>(_value); }

    QString dbValue() const;
    QString label() const;
    bool increasesStock() const;
    // "StockMovementType." followed by the value's name.
    QString toString() const;

    static const std::array<StockMovementType, 5> values;

private:
    Value _value;
};

namespace StockMovementTypeX {
// Exact, case-sensitive match of the stored text; anything else is an
// adjustment in.
StockMovementType fromDbValue(const QString& text);
}  // namespace StockMovementTypeX
