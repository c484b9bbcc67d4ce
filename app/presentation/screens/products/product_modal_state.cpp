/*
 * Converts between a product map and the texts the form edits. Opening fills the input struct with
 * display texts and puts defaults where values are absent; validation parses the texts back into
 * typed values and returns a map only when id, name and price hold. Nothing is kept between calls.
 * Whether an id is already taken, or a stock change permitted, is left to the caller.
 */
#include "presentation/screens/products/product_modal_state.h"

#include <cmath>

namespace {

QString text(const QVariantMap& map, const char* key) {
    const QVariant value = map.value(QLatin1String(key));
    return value.isValid() && !value.isNull() ? value.toString() : QString();
}

// `absent` is the answer for a missing or null entry, as the default differs from flag to flag.
bool flag(const QVariantMap& map, const char* key, bool absent) {
    const QVariant value = map.value(QLatin1String(key));
    return value.isValid() && !value.isNull() ? value.toBool() : absent;
}

// A trimmed amount text: 0 when empty, nothing when unreadable.
std::optional<double> amount(const QString& raw) {
    const QString trimmed = raw.trimmed();
    if (trimmed.isEmpty()) return 0.0;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

}  // namespace

QString ProductModalState::normalizeNumber(const QVariant& value, int decimals) {
    if (!value.isValid() || value.isNull()) return QStringLiteral("0");
    bool ok = false;
    double number = 0;
    // Integers skip the double, which would lose digits above 2^53 in a large id.
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int) {
        return QString::number(value.toLongLong());
    }
    number = value.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number)) return QStringLiteral("0");
    // Cuts toward zero: 12.9 gives "12" and -12.9 gives "-12".
    if (decimals <= 0) return QString::number(qint64(std::trunc(number)));
    const double scale = std::pow(10.0, decimals);
    // Truncates rather than rounds, so 2.999 gives 2.99. The small nudge offsets binary error:
    // 1.15 * 100 comes out just under 115 and would otherwise be cut to 1.14.
    number = std::trunc(number * scale + (number >= 0 ? 1e-7 : -1e-7)) / scale;
    // "12.50" becomes "12.5" and "12.00" becomes "12". The loop stops once the point is gone, so
    // "100.00" keeps the zeros of 100.
    QString shown = QString::number(number, 'f', decimals);
    while (shown.contains(u'.') && (shown.endsWith(u'0') || shown.endsWith(u'.'))) shown.chop(1);
    return shown == QStringLiteral("-0") ? QStringLiteral("0") : shown;
}

ProductFormInput ProductModalState::opening(const std::optional<QVariantMap>& producto) {
    ProductFormInput input;
    input.cost = input.price = input.stock = input.tax = QStringLiteral("0");
    if (!producto) return input;
    const QVariantMap& map = *producto;
    const QVariant id = map.value(QStringLiteral("id"));
    // A map without an id only prefills a new product, so its id stays automatic.
    input.automaticId = !id.isValid() || id.isNull();
    if (!input.automaticId) input.id = normalizeNumber(id, 0);
    input.name = text(map, "name");
    input.description = text(map, "description");
    input.barcode = text(map, "barcode");
    input.price = normalizeNumber(map.value(QStringLiteral("price")));
    input.cost = normalizeNumber(map.value(QStringLiteral("cost")));
    input.stock = normalizeNumber(map.value(QStringLiteral("stock")), 0);
    input.tax = normalizeNumber(map.value(QStringLiteral("tax")));
    input.isActive = flag(map, "isActive", true);
    input.noTax = flag(map, "noTax", true);
    input.isFavorite = flag(map, "isFavorite", false);
    const QVariant category = map.value(QStringLiteral("categoryId"));
    if (category.isValid() && !category.isNull()) input.categoryId = category.toLongLong();
    return input;
}

// Id and name are both checked before any return, so their errors can show together with the
// price's. The stock error is left untouched.
std::optional<QVariantMap> ProductModalState::validateAndBuildProduct(const ProductFormInput& input,
                                                                      ProductFormErrors& errors) {
    bool failed = false;
    const QString idText = input.id.trimmed();
    bool idOk = false;
    const qint64 id = idText.toLongLong(&idOk);
    // A blank id counts as automatic. "0", "-3", "12a" and a number too large for qint64 are
    // refused.
    if (input.automaticId || idText.isEmpty() || (idOk && id > 0)) {
        errors.id.clear();
    } else {
        errors.id = QString::fromUtf8(kInvalidId);
        failed = true;
    }

    const QString name = input.name.trimmed();
    if (name.isEmpty()) {
        errors.name = QString::fromUtf8(kRequired);
        failed = true;
    } else {
        errors.name.clear();
    }

    const std::optional<double> price = amount(input.price);
    // A blank price parses as 0 and is refused like any amount not above zero.
    if (!price || *price <= 0 || input.price.trimmed().isEmpty()) {
        errors.price = QString::fromUtf8(kRequired);
        return std::nullopt;
    }
    errors.price.clear();
    if (failed) return std::nullopt;

    // Cost and tax never stop a save; unreadable text becomes 0 in the map.
    const std::optional<double> cost = amount(input.cost);
    const std::optional<double> tax = amount(input.tax);
    bool stockOk = false;
    const QString stockText = input.stock.trimmed();
    // stockOk stays false for blank text, hence the separate blank test when the map is filled.
    const qint64 stock = stockText.isEmpty() ? 0 : stockText.toLongLong(&stockOk);

    QVariantMap map;
    // An invalid QVariant tells the caller that no id was chosen.
    map.insert(QStringLiteral("id"), input.automaticId || idText.isEmpty() ? QVariant() : QVariant(id));
    map.insert(QStringLiteral("name"), name);
    map.insert(QStringLiteral("description"), input.description.trimmed());
    map.insert(QStringLiteral("categoryId"), input.categoryId ? QVariant(*input.categoryId) : QVariant());
    map.insert(QStringLiteral("barcode"), input.barcode.trimmed());
    map.insert(QStringLiteral("cost"), cost.value_or(0.0));
    map.insert(QStringLiteral("price"), *price);
    map.insert(QStringLiteral("stock"), stockText.isEmpty() || stockOk ? stock : qint64(0));
    // noTax wins over the text: tax "16" with noTax set is stored as 0.
    map.insert(QStringLiteral("tax"), input.noTax ? 0.0 : tax.value_or(0.0));
    map.insert(QStringLiteral("isActive"), input.isActive);
    map.insert(QStringLiteral("noTax"), input.noTax);
    map.insert(QStringLiteral("isFavorite"), input.isFavorite);
    return map;
}
