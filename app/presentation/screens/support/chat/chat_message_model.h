#pragma once
// The rows of one conversation for its list view. A new set of rows is
// applied as its differences: rows whose key is gone are removed, new keys
// are inserted where they belong and rows whose content changed report it;
// the model is never reset.

#include "presentation/screens/support/chat/chat_items.h"

#include <QAbstractListModel>
#include <vector>

class ChatMessageModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { KeyRole = Qt::UserRole + 1, KindRole };

    explicit ChatMessageModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(_items.size()); }
    QVariant data(const QModelIndex& index, int role) const override;

    const ChatItem& item(int row) const { return _items[size_t(row)]; }
    const std::vector<ChatItem>& items() const { return _items; }

    void apply(std::vector<ChatItem> next);

    struct Counts {
        int inserted = 0;
        int removed = 0;
        int changed = 0;
    };
    // What the last `apply` did, row by row.
    const Counts& lastCounts() const { return _counts; }

private:
    std::vector<ChatItem> _items;
    Counts _counts;
};
