/*
 * Keeps rows in a vector of shared chunks in which every chunk before the last is full, so
 * division alone finds a row. Copying the list copies only the chunk pointers; appending and
 * replacing go through `_own`, which gives this list a private chunk before it writes. Iterators
 * hold the list and an index and read through the list's own indexing.
 */
#pragma once
// A list for immutable state that grows one row at a time: its rows sit in
// shared chunks, so a copy shares them and appending or replacing a row
// copies one chunk of at most kChunk rows, however long the list is.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

template <class T>
class ChunkedList {
public:
    static constexpr std::size_t kChunk = 1024;

    ChunkedList() = default;
    // Moves the rows out of its own argument: 2500 rows give chunks of 1024, 1024 and 452, and no
    // rows give no chunk.
    explicit ChunkedList(std::vector<T> rows) {
        for (std::size_t from = 0; from < rows.size(); from += kChunk) {
            const std::size_t to = std::min(rows.size(), from + kChunk);
            auto chunk = std::make_shared<std::vector<T>>();
            chunk->reserve(kChunk);
            for (std::size_t i = from; i < to; ++i) chunk->push_back(std::move(rows[i]));
            _chunks.push_back(std::move(chunk));
        }
        _size = rows.size();
    }

    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    // Row 2500 is in chunk 2 at place 452. The index is unchecked and must be below `size()`.
    const T& operator[](std::size_t i) const { return (*_chunks[i / kChunk])[i % kChunk]; }
    // Needs a non-empty list: at size 0 the index would wrap round.
    const T& back() const { return (*this)[_size - 1]; }

    void push_back(T row) {
        // The remainder is 0 when the list is empty or its last chunk is full, as at size 1024.
        if (_size % kChunk == 0) {
            auto chunk = std::make_shared<std::vector<T>>();
            chunk->reserve(kChunk);
            _chunks.push_back(std::move(chunk));
        } else {
            // In a shared chunk the row would also reach the other list, whose size does not count
            // it and whose next append would land one place too far.
            _own(_chunks.size() - 1);
        }
        _chunks.back()->push_back(std::move(row));
        ++_size;
    }
    void set(std::size_t i, T row) { (*_own(i / kChunk))[i % kChunk] = std::move(row); }

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        const_iterator(const ChunkedList* list, std::size_t i) : _list(list), _i(i) {}
        reference operator*() const { return (*_list)[_i]; }
        pointer operator->() const { return &(*_list)[_i]; }
        reference operator[](difference_type n) const { return (*_list)[std::size_t(difference_type(_i) + n)]; }
        const_iterator& operator++() { return ++_i, *this; }
        const_iterator operator++(int) { return {_list, _i++}; }
        const_iterator& operator--() { return --_i, *this; }
        const_iterator operator--(int) { return {_list, _i--}; }
        const_iterator& operator+=(difference_type n) { return _i = std::size_t(difference_type(_i) + n), *this; }
        const_iterator& operator-=(difference_type n) { return *this += -n; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return difference_type(a._i) - difference_type(b._i);
        }
        // Compares indexes only, so both iterators must come from the same list.
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a._i == b._i; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a._i <=> b._i; }

    private:
        // Not owned: the list must outlive its iterators.
        const ChunkedList* _list = nullptr;
        std::size_t _i = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, _size}; }

private:
    // The chunk, copied first when another list shares it.
    std::vector<T>* _own(std::size_t chunk) {
        std::shared_ptr<std::vector<T>>& slot = _chunks[chunk];
        if (slot.use_count() > 1) {
            auto copy = std::make_shared<std::vector<T>>();
            // A plain vector copy need not keep spare capacity; with it, later appends fill the
            // chunk without reallocating.
            copy->reserve(kChunk);
            copy->assign(slot->begin(), slot->end());
            slot = std::move(copy);
        }
        return slot.get();
    }

    std::vector<std::shared_ptr<std::vector<T>>> _chunks;
    std::size_t _size = 0;
};
