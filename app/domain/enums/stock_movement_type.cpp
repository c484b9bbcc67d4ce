/*
 * Gives each kind of stock movement its texts and its direction from one constant table, in which
 * index() selects the row. Reading goes the other way: fromDbValue walks values and compares each
 * one's dbValue, so table and list must cover the same kinds.
 */
#include "domain/enums/stock_movement_type.h"

namespace {
struct TypeTexts {
    const char* name;
    const char* dbValue;
    const char* label;
    bool increases;
};

// Rows follow the order of the Value enum: adjustmentOut is 3 and reads the fourth row,
// "adjustment_out". A row out of place would swap texts and stock direction without a compile
// error.
constexpr TypeTexts kTexts[] = {
    {"sale", "sale", "Venta", false},
    {"purchase", "purchase", "Compra / Entrada", true},
    {"adjustmentIn", "adjustment_in", "Ajuste (+)", true},
    {"adjustmentOut", "adjustment_out", "Ajuste (-)", false},
    {"saleReversal", "sale_reversal", "Reversión de venta", true},
};
}  // namespace

const std::array<StockMovementType, 5> StockMovementType::values = {
    StockMovementType::sale, StockMovementType::purchase, StockMovementType::adjustmentIn,
    StockMovementType::adjustmentOut, StockMovementType::saleReversal};

QString StockMovementType::dbValue() const { return QString::fromUtf8(kTexts[index()].dbValue); }

QString StockMovementType::label() const { return QString::fromUtf8(kTexts[index()].label); }

bool StockMovementType::increasesStock() const { return kTexts[index()].increases; }

QString StockMovementType::toString() const {
    return QStringLiteral("StockMovementType.") + QString::fromUtf8(kTexts[index()].name);
}

StockMovementType StockMovementTypeX::fromDbValue(const QString& text) {
    for (StockMovementType type : StockMovementType::values)
        if (type.dbValue() == text) return type;
    return StockMovementType::adjustmentIn;
}
