#pragma once
// Partial update of the row a change set's id names: only the present values
// are written, and a change set without its id writes nothing.

#include <QString>
#include <stdexcept>

template <class Table>
int updateById(const Table& table, typename Table::Companion values, const char* what)
{
    if (!values.id.hasValue())
        throw std::invalid_argument(
            QStringLiteral("No se puede actualizar %1: falta su identificador.").arg(QString::fromUtf8(what)).toStdString());
    const qint64 id = values.id.value();
    values.id = {};
    return table.update(values, QStringLiteral("id = ?"), {id});
}
