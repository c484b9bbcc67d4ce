#pragma once
// The members of one backup row, checked before the row reader sees them:
// a member the row type does not know, a value of the wrong kind, or one
// past what its column can hold refuses the row with a Spanish reason,
// instead of wrapping around, turning into null or being dropped.

#include "infrastructure/database/schema/field_codec.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace backup_value_check {

// Amounts, quantities and stock beyond this are damage, not a shop's figures.
inline constexpr double kLargestReal = 1e15;
// A text column without a length limit of its own (notes, report snapshots).
inline constexpr std::size_t kLongestText = 8 * 1024 * 1024;
// 0001-01-01 and 9999-12-31 (UTC), in milliseconds.
inline constexpr qint64 kEarliestMs = -62135596800000;
inline constexpr qint64 kLatestMs = 253402300799999;

// What is wrong with the row: a reason that cannot be read (`unreadable`),
// or the values refused field by field (`refused`).
struct RowProblem {
    QString unreadable;
    QStringList refused;
    bool empty() const { return unreadable.isEmpty() && refused.isEmpty(); }
};

inline QString quotedField(const QString& field) { return u'"' + field + u'"'; }

// A product's price and cost: a negative one is damage.
inline bool isPrice(const QString& table, const QString& field) {
    return table == QLatin1String("products") && (field == QLatin1String("price") || field == QLatin1String("cost"));
}

// A text column that holds one of a few words; a backup with another word
// there is damage, as a wrong kind is. `anyCase`: the readers compare it
// without case, as older runs stored it.
struct TextValues {
    const char* table;
    const char* column;
    QStringList values;
    bool anyCase = false;
};

inline const std::vector<TextValues>& enumeratedTexts() {
    static const std::vector<TextValues> all = {
        {"invoices", "status", {QStringLiteral("active"), QStringLiteral("voided")}},
        {"fiscal_closures", "status", {QStringLiteral("open"), QStringLiteral("closed")}},
        {"fiscal_closures",
         "balance_status",
         {QStringLiteral("ok"), QStringLiteral("sobrante"), QStringLiteral("faltante")}},
        {"work_shifts", "status", {QStringLiteral("open"), QStringLiteral("closed")}},
        {"stock_movements",
         "type",
         {QStringLiteral("sale"), QStringLiteral("purchase"), QStringLiteral("adjustment_in"),
          QStringLiteral("adjustment_out"), QStringLiteral("sale_reversal")}},
        {"cash_movements",
         "type",
         {QStringLiteral("add"), QStringLiteral("withdraw"), QStringLiteral("ingreso"), QStringLiteral("retiro"),
          QStringLiteral("gasto")},
         true},
        {"payroll_periods", "print_status", {QStringLiteral("printed"), QStringLiteral("failed")}},
        {"payroll_periods", "email_status", {QStringLiteral("sent"), QStringLiteral("failed")}},
    };
    return all;
}

// The words of `table`'s column, or none for a free text.
inline const TextValues* enumeratedTextOf(const QString& table, const QString& column) {
    for (const TextValues& values : enumeratedTexts())
        if (table == QLatin1String(values.table) && column == QLatin1String(values.column)) return &values;
    return nullptr;
}

// The kind a member must have, as the message says it.
template <class T>
QString expectedKind() {
    if constexpr (std::is_same_v<T, qint64>)
        return QStringLiteral("un número entero");
    else if constexpr (std::is_same_v<T, double>)
        return QStringLiteral("un número");
    else if constexpr (std::is_same_v<T, bool>)
        return QStringLiteral("true o false");
    else if constexpr (std::is_same_v<T, QDateTime>)
        return QStringLiteral("una fecha");
    else if constexpr (std::is_enum_v<T>)
        return QStringLiteral("un número entero de 0 a %1").arg(qint64(enumCount<T>()) - 1);
    else
        return QStringLiteral("un texto");
}

// A wrong kind makes the member unreadable; a value out of range is refused.
template <class T>
void checkValue(const Json& value, const QString& table, const ColumnDef& column, RowProblem& problem,
                const TextValues* words = nullptr) {
    const QString& field = column.fieldName;
    const auto wrongKind = [&] {
        problem.unreadable = QStringLiteral("el campo %1 debe ser %2").arg(quotedField(field), expectedKind<T>());
    };
    const auto outOfRange = [&](const QString& why) { problem.refused << field + QStringLiteral(": ") + why; };
    // nlohmann keeps integers past 2^63 - 1 unsigned; read as signed they wrap.
    const bool bigUnsigned =
        value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<qint64>::max());
    if constexpr (std::is_same_v<T, qint64>) {
        if (!value.is_number_integer()) return wrongKind();
        if (bigUnsigned) outOfRange(QStringLiteral("el número está fuera del rango permitido"));
    } else if constexpr (std::is_same_v<T, double>) {
        if (!value.is_number()) return wrongKind();
        if (!(std::fabs(value.get<double>()) <= kLargestReal))
            outOfRange(QStringLiteral("el número está fuera del rango permitido"));
        else if (value.get<double>() < 0 && isPrice(table, field))
            outOfRange(QStringLiteral("no puede ser negativo"));
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return wrongKind();
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        if (value.is_number_integer()) {
            if (bigUnsigned || value.get<qint64>() < kEarliestMs || value.get<qint64>() > kLatestMs)
                outOfRange(QStringLiteral("la fecha está fuera del rango permitido"));
        } else if (!value.is_string()) {
            return wrongKind();
        } else {
            const QString text = QString::fromStdString(value.get_ref<const std::string&>());
            if (!QDateTime::fromString(text, Qt::ISODateWithMs).isValid() &&
                !QDateTime::fromString(text, Qt::ISODate).isValid())
                return wrongKind();
        }
    } else if constexpr (std::is_enum_v<T>) {
        if (!value.is_number_integer() || bigUnsigned || value.get<qint64>() < 0 ||
            value.get<qint64>() >= qint64(enumCount<T>()))
            return wrongKind();
    } else {
        static_assert(std::is_same_v<T, QString>, "a value kind without a check");
        if (!value.is_string()) return wrongKind();
        if (!column.hasLengthLimit() && value.get_ref<const std::string&>().size() > kLongestText)
            return outOfRange(QStringLiteral("el texto pasa de %1 MB").arg(kLongestText / (1024 * 1024)));
        if (words) {
            const QString text = QString::fromStdString(value.get_ref<const std::string&>());
            if (!words->values.contains(text, words->anyCase ? Qt::CaseInsensitive : Qt::CaseSensitive))
                outOfRange(QStringLiteral("«%1» no es uno de sus valores (%2)")
                               .arg(text.left(40), words->values.join(QStringLiteral(", "))));
        }
    }
}

// `Table`'s member names in the file, made once: a restore checks millions
// of rows.
template <class Table>
const std::vector<std::string>& memberNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const ColumnDef& column : Table::schema().columns()) all.push_back(column.fieldName.toStdString());
        return all;
    }();
    return names;
}

// `Table`'s enumerated text columns by position, found once.
template <class Table>
const std::vector<const TextValues*>& enumeratedTextsOf() {
    static const std::vector<const TextValues*> words = [] {
        std::vector<const TextValues*> all;
        for (const ColumnDef& column : Table::schema().columns())
            all.push_back(enumeratedTextOf(Table::schema().name(), column.sqlName));
        return all;
    }();
    return words;
}

// Every member of `row` against `Table`'s columns; stops at the first
// unreadable one.
template <class Table>
RowProblem check(const Json& row) {
    using Row = typename Table::Row;
    RowProblem problem;
    const auto& columns = Table::schema().columns();
    const std::vector<std::string>& names = memberNames<Table>();
    for (const auto& [member, value] : row.items()) {
        if (std::find(names.begin(), names.end(), member) == names.end()) {
            problem.unreadable =
                QStringLiteral("el campo %1 no es de esta tabla").arg(quotedField(QString::fromStdString(member)));
            return problem;
        }
    }
    Table::visitFields([&](int i, auto rowMember, auto) {
        if (!problem.unreadable.isEmpty()) return;
        using T = std::remove_cvref_t<decltype(std::declval<Row&>().*rowMember)>;
        const ColumnDef& column = columns[std::size_t(i)];
        const auto found = row.find(names[std::size_t(i)]);
        if (found == row.end() || found->is_null()) {
            if constexpr (!FieldType<T>::nullable)
                problem.unreadable = found == row.end()
                                         ? QStringLiteral("le falta el campo %1").arg(quotedField(column.fieldName))
                                         : QStringLiteral("el campo %1 está vacío").arg(quotedField(column.fieldName));
            return;
        }
        checkValue<FieldBase<T>>(*found, Table::schema().name(), column, problem,
                                 enumeratedTextsOf<Table>()[std::size_t(i)]);
    });
    return problem;
}

}  // namespace backup_value_check
