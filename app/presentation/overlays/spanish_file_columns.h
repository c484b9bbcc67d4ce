#pragma once
// The file dialog's size and date columns in the shop's Spanish: Qt's file
// model writes them in the system's locale, whatever the program's is.

#include <QIdentityProxyModel>

class SpanishFileColumns final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override;

    // "300 B", "1,5 KB", "2,5 MB", "1,2 GB": one decimal after a comma.
    static QString sizeText(qint64 bytes);
};
