/*
 * Brings the held rows to a new list in two passes: unwanted keys are removed, then the new list
 * is walked from the front and each position is kept, updated, cleared or filled. Positions
 * already walked match the new list. Rows are matched by key alone, so keys must be unique within
 * a list.
 */
#include "presentation/screens/support/chat/chat_message_model.h"

#include <QSet>

QVariant ChatMessageModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const ChatItem& it = _items[size_t(index.row())];
    switch (role) {
        case KeyRole:
            return it.key;
        case KindRole:
            return int(it.kind);
        case Qt::DisplayRole:
            return it.kind == ChatItem::Kind::pending || it.kind == ChatItem::Kind::typing ? it.text : it.message.text;
        default:
            return {};
    }
}

void ChatMessageModel::apply(std::vector<ChatItem> next) {
    _counts = {};
    QSet<QString> wanted;
    wanted.reserve(qsizetype(next.size()));
    for (const ChatItem& it : next) wanted.insert(it.key);

    // Gone rows first, in runs from the bottom up.
    for (int row = int(_items.size()) - 1; row >= 0;) {
        if (wanted.contains(_items[size_t(row)].key)) {
            --row;
            continue;
        }
        int top = row;
        while (top > 0 && !wanted.contains(_items[size_t(top - 1)].key)) --top;
        // Views must hear of a removal before the vector changes. Going from A B C D to A D
        // removes rows 1 to 2 in one step.
        beginRemoveRows({}, top, row);
        _items.erase(_items.begin() + top, _items.begin() + row + 1);
        endRemoveRows();
        _counts.removed += row - top + 1;
        row = top - 1;
    }

    QSet<QString> present;
    present.reserve(qsizetype(_items.size()));
    for (const ChatItem& it : _items) present.insert(it.key);

    for (size_t i = 0; i < next.size(); ++i) {
        ChatItem& wantedItem = next[i];
        if (i < _items.size() && _items[i].key == wantedItem.key) {
            if (!(_items[i] == wantedItem)) {
                _items[i] = std::move(wantedItem);
                const QModelIndex at = index(int(i));
                emit dataChanged(at, at);
                ++_counts.changed;
            }
            continue;
        }
        // From A B C to C A B, A and B are taken out in turn until C matches, then return as one
        // inserted run: two removed, two inserted.
        if (present.contains(wantedItem.key)) {
            // The row here is out of its place: take it out; it comes back
            // as a new row further down.
            present.remove(_items[i].key);
            beginRemoveRows({}, int(i), int(i));
            _items.erase(_items.begin() + qsizetype(i));
            endRemoveRows();
            ++_counts.removed;
            // Repeats the same position. At 0 the unsigned index wraps round, and the loop's
            // increment brings it back to 0.
            --i;
            continue;
        }
        // A run of new rows goes in at once.
        size_t end = i + 1;
        while (end < next.size() && !present.contains(next[end].key)) ++end;
        beginInsertRows({}, int(i), int(end - 1));
        _items.insert(_items.begin() + qsizetype(i), std::make_move_iterator(next.begin() + qsizetype(i)),
                      std::make_move_iterator(next.begin() + qsizetype(end)));
        endInsertRows();
        _counts.inserted += int(end - i);
        i = end - 1;
    }
}

#include "moc_chat_message_model.cpp"
