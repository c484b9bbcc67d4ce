#pragma once
// The table framework: one declaration per table gives its row type, its
// change set and its description, from which everything else follows.
//
// Declaring (two files per table, see tables/): the row header holds the
// column list and the row types, for code that only handles rows:
//     #define CATEGORIES_COLUMNS(C)  (one C(...) per column, joined by line continuations)
//         C(qint64, id, "id", autoIncrementKey())
//         C(QString, name, "name", spec())
//         C(Opt<QString>, description, "description", spec())
//     TOLVANO_ROW_TYPES(Category, CategoriesCompanion, CATEGORIES_COLUMNS,
//                       static CategoriesCompanion insert(QString name) { ... })
//   the table header includes it and this file and adds the description:
//     TOLVANO_TABLE(Category, CategoriesCompanion, CategoriesTable, "categories", CATEGORIES_COLUMNS)
//   and one .cpp per folder of tables defines the row types' members:
//     TOLVANO_ROW_DEFINITIONS(Category, CategoriesCompanion, CategoriesTable)
//   Column types: qint64, double, QString, bool, QDateTime or an enum with
//   EnumNames; Opt<T> makes the column nullable. Options: defaultsTo(x),
//   defaultsToNow(), defaultsToToday(), references("t (id)"), unique(),
//   custom("..."), lengthBetween(a, b), keyPart(). Trailing arguments of
//   TOLVANO_ROW_TYPES become members of the change set (its insert factory).
//
// Writing (the description is bound to a connection):
//     CategoriesTable categories(&connection);
//     qint64 id = categories.insert(CategoriesCompanion::insert("Panes"));
//     categories.insert(CategoriesCompanion{.id = 7, .name = "Dulces"}, InsertMode::insertOrIgnore);
//     categories.update(CategoriesCompanion{.description = std::nullopt}, "id = ?", {id});
//     categories.deleteWhere("id = ?", {id});
//   A change-set field is absent by default, present with a value, present
//   and null (std::nullopt), or FieldValue<T>::expression("stock + 1").
//   Every insert and update runs the insert check first (InvalidDataError).
//
// Reading:
//     std::vector<Category> all = categories.select("WHERE name LIKE ? ORDER BY name", {"P%"});
//     std::optional<Category> one = categories.selectSingle("WHERE id = ?", {id});
//   Joins: select `table.createAlias("c").selectColumns()` and read each side
//   with readRow<CategoriesTable>(row, "c") inside connection.query(...).
//
// Transactions and the change bus:
//     connection.transaction([&] { ...writes... });   // savepoint when nested
//   Writes through a description report their table; raw writes name theirs:
//     connection.execute("UPDATE invoices SET balance = balance - ? WHERE id = ?",
//                        {amount, id}, {"invoices"});
//   TableChangeBus::tablesChanged fires once per commit, never on rollback;
//   WatchedQuery re-runs a query when one of its tables changes.

#include "infrastructure/database/schema/row_forms.h"
#include "infrastructure/database/sqlite/sqlite_connection.h"
#include "infrastructure/database/sqlite/sqlite_error.h"

#include <QHashFunctions>
#include <optional>
#include <stdexcept>
#include <vector>

enum class InsertMode { insert, insertOrIgnore, insertOrReplace };

// A column of a described table, for writing query text.
struct ColumnRef {
    QString table;
    const ColumnDef* def;
    // `"alias"."column"`
    QString sql() const { return quoted(table) + u'.' + quoted(def->sqlName); }
};

template <class T>
ColumnDef makeColumnDef(const char* sqlName, const char* fieldName, const ColumnSpec& columnSpec) {
    return ColumnDef{QString::fromLatin1(sqlName), QString::fromLatin1(fieldName), FieldCodec<FieldBase<T>>::kind,
                     FieldType<T>::nullable, columnSpec};
}

QString insertVerb(InsertMode mode);

template <class Derived, class RowT, class CompanionT>
class TableDescription {
public:
    using Row = RowT;
    using Companion = CompanionT;

    explicit TableDescription(SqliteConnection* connection = nullptr, QString alias = {})
        : _connection(connection), _alias(std::move(alias)) {}

    SqliteConnection* connection() const { return _connection; }
    const QString& tableName() const { return Derived::schema().name(); }
    QString aliasedName() const { return _alias.isEmpty() ? tableName() : _alias; }
    Derived createAlias(const QString& alias) const { return Derived(_connection, alias); }
    const std::vector<ColumnDef>& columns() const { return Derived::schema().columns(); }
    const QStringList& primaryKey() const { return Derived::schema().primaryKey(); }
    // The unique keys declared at table level: none in this schema.
    QList<QStringList> uniqueKeys() const { return {}; }
    QString createTableSql() const { return Derived::schema().createTableSql(); }
    QString addColumnSql(const QString& column) const { return Derived::schema().addColumnSql(column); }
    // The columns under this description's alias, named "alias.column".
    QString selectColumns() const { return Derived::schema().selectColumnsSql(aliasedName()); }

    bool operator==(const TableDescription& other) const {
        return tableName() == other.tableName() && aliasedName() == other.aliasedName();
    }
    std::size_t hash() const { return qHashMulti(0, aliasedName(), tableName()); }

    // The failed fields of the values (change set or row), none when valid.
    template <class Values>
    static std::vector<FieldFailure> validate(const Values& values, bool inserting) {
        return checkColumns(Derived::schema(), columnStates<Derived>(values), inserting);
    }

    static Row read(const ResultRow& row, const QString& prefix = {}) { return readRow<Derived>(row, prefix); }

    // Returns the new row id, or 0 when an insert-or-ignore left the table as it was.
    qint64 insert(const Companion& values, InsertMode mode = InsertMode::insert) const {
        ensureValid<Derived>(values, true);
        return _insert(values, mode, false, _runOnly);
    }
    // A whole row, ids included; its null fields take the columns' defaults.
    qint64 insertRow(const Row& row, InsertMode mode = InsertMode::insert) const {
        ensureValid<Derived>(row, true);
        return _insert(row, mode, false, _runOnly);
    }
    // Inserts and reads the stored row back in the same statement.
    Row insertReturning(const Companion& values) const {
        ensureValid<Derived>(values, true);
        std::optional<Row> stored;
        _insert(values, InsertMode::insert, true, [&](Statement& statement) {
            const ResultRow result(statement);
            while (statement.step()) stored = read(result);
        });
        return *stored;
    }
    // Change sets or rows, in one transaction.
    template <class Range>
    void insertAll(const Range& items, InsertMode mode = InsertMode::insert) const {
        db().transaction([&] {
            for (const auto& item : items) {
                ensureValid<Derived>(item, true);
                _insert(item, mode, false, _runOnly);
            }
        });
    }

    // Writes the present fields to the rows matching `condition` (SQL after
    // WHERE, with ? for `params`); returns the number of rows changed.
    int update(const Companion& values, const QString& condition, const SqlParams& params = {}) const {
        ensureValid<Derived>(values, false);
        QStringList sets;
        Derived::visitFields([&](int i, auto, auto member) {
            const auto& field = values.*member;
            if (field.isPresent())
                sets << quoted(columns()[i].sqlName) + QStringLiteral(" = ") +
                            (field.isExpression() ? u'(' + field.sql() + u')' : QStringLiteral("?"));
        });
        if (sets.isEmpty()) return 0;
        QString sql =
            QStringLiteral("UPDATE ") + quoted(tableName()) + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "));
        if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
        auto statement = db().prepare(sql);
        const int next = _bindPresent(*statement, values);
        statement->bindAll(params, next);
        return _finishWrite(statement->run());
    }

    // Rewrites every column of the row whose key equals the row's, null
    // fields as NULL; true when a row was replaced.
    bool replace(const Row& row) const {
        ensureValid<Derived>(row, true);
        QStringList sets;
        QStringList keys;
        // Numbered parameters let the key reuse the values bound for SET.
        for (std::size_t i = 0; i < columns().size(); ++i)
            sets << quoted(columns()[i].sqlName) + QStringLiteral(" = ?%1").arg(i + 1);
        for (const QString& key : primaryKey())
            keys << quoted(key) + QStringLiteral(" = ?%1").arg(Derived::schema().indexOf(key) + 1);
        const QString sql = QStringLiteral("UPDATE ") + quoted(tableName()) + QStringLiteral(" SET ") +
                            sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") +
                            keys.join(QStringLiteral(" AND "));
        auto statement = db().prepare(sql);
        int index = 1;
        Derived::visitFields([&](int, auto member, auto) { _bindField(*statement, index++, row.*member); });
        return _finishWrite(statement->run()) > 0;
    }

    int deleteWhere(const QString& condition, const SqlParams& params = {}) const {
        QString sql = QStringLiteral("DELETE FROM ") + quoted(tableName());
        if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
        auto statement = db().prepare(sql);
        statement->bindAll(params);
        const int changed = statement->run();
        if (changed > 0) db().notifyChanged(tablesReachedByDelete(tableName()));
        return changed;
    }

    // `clauses` follow "SELECT * FROM table": "WHERE ... ORDER BY ...".
    std::vector<Row> select(const QString& clauses = {}, const SqlParams& params = {}) const {
        std::vector<Row> rows;
        const std::vector<int>* positions = nullptr;
        db().query(_selectSql(clauses), params, [&](const ResultRow& result) {
            if (!positions) positions = &result.positionsOf(Derived::schema(), {});
            rows.push_back(readRowAt<Derived>(result.statement(), *positions));
        });
        return rows;
    }
    // None or one row; more than one is an error.
    std::optional<Row> selectSingle(const QString& clauses = {}, const SqlParams& params = {}) const {
        std::optional<Row> found;
        db().query(_selectSql(clauses), params, [&](const ResultRow& result) {
            if (found) throw std::runtime_error(("Expected at most one row from " + tableName()).toStdString());
            found = read(result);
        });
        return found;
    }

protected:
    ColumnRef columnRef(const char* sqlName) const {
        return {aliasedName(), Derived::schema().column(QString::fromLatin1(sqlName))};
    }

private:
    SqliteConnection& db() const {
        if (!_connection) throw std::logic_error("table description without a connection");
        return *_connection;
    }

    QString _selectSql(const QString& clauses) const {
        QString sql = QStringLiteral("SELECT * FROM ") + quoted(tableName());
        if (!_alias.isEmpty()) sql += u' ' + quoted(_alias);
        return clauses.isEmpty() ? sql : sql + u' ' + clauses;
    }

    template <class T>
    static bool _written(const FieldValue<T>& field) {
        return field.isPresent();
    }
    template <class T>
    static bool _written(const T& value) {
        if constexpr (FieldType<T>::nullable)
            return value.has_value();
        else
            return true;
    }
    template <class T>
    static const QString* _expression(const FieldValue<T>& field) {
        return field.isExpression() ? &field.sql() : nullptr;
    }
    template <class T>
    static const QString* _expression(const T&) {
        return nullptr;
    }

    template <class T>
    static void _bindField(Statement& statement, int index, const FieldValue<T>& field) {
        if (field.hasValue())
            FieldCodec<T>::bind(statement, index, field.value());
        else
            statement.bindNull(index);
    }
    template <class T>
    static void _bindField(Statement& statement, int index, const T& value) {
        if constexpr (FieldType<T>::nullable) {
            if (value)
                FieldCodec<FieldBase<T>>::bind(statement, index, *value);
            else
                statement.bindNull(index);
        } else {
            FieldCodec<T>::bind(statement, index, value);
        }
    }

    template <class Values>
    static const auto& _fieldOf(const Values& values, auto rowMember, auto companionMember) {
        if constexpr (std::is_same_v<Values, Row>)
            return values.*rowMember;
        else
            return values.*companionMember;
    }

    // Binds the written, non-expression fields from 1; returns the next index.
    template <class Values>
    static int _bindPresent(Statement& statement, const Values& values) {
        int index = 1;
        Derived::visitFields([&](int, auto rowMember, auto companionMember) {
            const auto& field = _fieldOf(values, rowMember, companionMember);
            if (_written(field) && !_expression(field)) _bindField(statement, index++, field);
        });
        return index;
    }

    static void _runOnly(Statement& statement) { statement.run(); }

    // The statement is handed to runStatement rather than read here: with the
    // reading of a returned row in the same function, GCC 12 warns
    // (-Warray-bounds, falsely) inside std::optional on every plain insert.
    template <class Values, class RunStatement>
    qint64 _insert(const Values& values, InsertMode mode, bool returning, RunStatement&& runStatement) const {
        quint64 mask = 0;
        bool expressions = false;
        Derived::visitFields([&](int i, auto rowMember, auto companionMember) {
            const auto& field = _fieldOf(values, rowMember, companionMember);
            if (_written(field)) mask |= quint64(1) << i;
            expressions = expressions || _expression(field);
        });
        auto makeSql = [&] {
            QStringList names;
            QStringList places;
            Derived::visitFields([&](int i, auto rowMember, auto companionMember) {
                const auto& field = _fieldOf(values, rowMember, companionMember);
                if (!_written(field)) return;
                names << quoted(columns()[i].sqlName);
                const QString* expression = _expression(field);
                places << (expression ? u'(' + *expression + u')' : QStringLiteral("?"));
            });
            QString sql = insertVerb(mode) + quoted(tableName());
            sql += names.isEmpty() ? QStringLiteral(" DEFAULT VALUES")
                                   : QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
                                         QStringLiteral(") VALUES (") + places.join(QStringLiteral(", ")) + u')';
            return returning ? sql + QStringLiteral(" RETURNING *") : sql;
        };
        const quint64 key = mask | (quint64(mode) << 60) | (quint64(returning) << 63);
        auto statement = expressions ? db().prepare(makeSql()) : db().prepareKeyed(&Derived::schema(), key, makeSql);
        _bindPresent(*statement, values);
        runStatement(*statement);
        const bool changed = db().changes() > 0;
        // A replaced row is deleted first, with what its references do.
        if (changed && mode == InsertMode::insertOrReplace)
            db().notifyChanged(tablesReachedByDelete(tableName()));
        else if (changed)
            db().notifyChanged(tableName());
        return changed ? db().lastInsertRowId() : 0;
    }

    int _finishWrite(int changed) const {
        if (changed > 0) db().notifyChanged(tableName());
        return changed;
    }

    SqliteConnection* _connection;
    QString _alias;
};

#include "infrastructure/database/schema/table_macros.h"
