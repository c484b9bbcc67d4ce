/*
 * Sits between Qt's file model and the dialog's view and rewrites only the display text of the
 * size and time columns. Other roles, columns and source models pass through unchanged.
 */
#include "presentation/overlays/spanish_file_columns.h"

#include "core/format/date_patterns.h"
#include "core/format/locale_format.h"

#include <QFileSystemModel>

namespace {
// The columns of Qt's file model.
constexpr int kSizeColumn = 1;
constexpr int kTimeColumn = 3;
}  // namespace

QString SpanishFileColumns::sizeText(qint64 bytes) {
    if (bytes < 1024) return QString::number(bytes) + QStringLiteral(" B");
    static const char* units[] = {"KB", "MB", "GB", "TB"};
    double value = double(bytes);
    // Starts below the first unit because the first division already gives KB: 1536 becomes 1.5
    // with unit 0, so "1,5 KB". At least 1024 bytes remain here, so the loop runs at least once;
    // it stops at TB however large the value.
    int unit = -1;
    while (value >= 1024 && unit < 3) {
        value /= 1024;
        ++unit;
    }
    return QString::number(value, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')) + QLatin1Char(' ') +
           QLatin1String(units[unit]);
}

QVariant SpanishFileColumns::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || (index.column() != kSizeColumn && index.column() != kTimeColumn))
        return QIdentityProxyModel::data(index, role);
    // The file model understands only its own indexes, not the proxy's.
    const QModelIndex source = mapToSource(index);
    if (index.column() == kSizeColumn) return files->isDir(source) ? QString() : sizeText(files->size(source));
    const QDateTime modified = files->lastModified(source);
    return modified.isValid() ? LocaleFormat::date(modified, DatePatterns::kDayTime) : QString();
}
