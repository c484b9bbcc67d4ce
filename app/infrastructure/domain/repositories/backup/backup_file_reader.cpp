/*
 * Drives nlohmann's SAX parser over a QIODevice and reports what it finds to a RowVisitor. The
 * device's bytes pass through Chunks and ChunkIterator into the parser, whose events Handler turns
 * into visitor calls by means of a depth counter and a few flags. The visitor hears tables and
 * rows in file order, as they are parsed, so a refusal late in the file comes after earlier rows
 * were delivered; a visitor that writes them needs a way to undo it. A missing "data" shows only
 * at the end, so finish() has to follow the parse.
 */
#include "infrastructure/domain/repositories/backup/backup_file_reader.h"

#include <QIODevice>
#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

namespace backup_file {
namespace {

const QString kPrefix = QStringLiteral("El archivo no es un respaldo válido: ");

[[noreturn]] void refuse(const QString& reason) { throw BackupFileError(kPrefix + reason); }

QString quotedKey(const std::string& key) { return u'"' + QString::fromStdString(key) + u'"'; }

// The SAX events of nlohmann's parser, turned into tables and rows. Depth
// counts the open containers: 1 inside the top object, 2 inside "data", 3
// inside a table's array; a row's own members are built as a tree.
class Handler {
public:
    explicit Handler(RowVisitor& visitor) : _visitor(visitor) {}

    // _dataSeen is set when the "data" object closes, so this means something only after the
    // parser has consumed the whole input.
    void finish() const {
        if (!_dataSeen) refuse(QStringLiteral("le falta la sección \"data\"."));
    }

    // The events return true or throw: a refusal leaves the parser as an exception, never as the
    // false that would merely stop it.
    bool null() { return scalar(Json(nullptr)); }
    bool boolean(bool value) { return scalar(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return scalar(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return scalar(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return scalar(Json(value)); }
    bool string(Json::string_t& value) { return scalar(Json(std::move(value))); }
    bool binary(Json::binary_t&) { return scalar(Json(nullptr)); }  // never in text JSON
    bool start_object(std::size_t) { return open(true); }
    bool start_array(std::size_t) { return open(false); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(Json::string_t& key) {
        if (_skipFrom >= 0) return true;
        if (!_building.empty()) {
            // Kept until the value's event arrives, when place() uses it. In {"a":{"b":1},"c":2}
            // the object for "a" is placed before "b" overwrites the key, so one string serves
            // every nesting level.
            _memberKey = std::move(key);
        } else if (_inMetadata && _depth == 2) {
            _metadataKey = std::move(key);
        } else if (_depth == 1) {
            // Recomputed for every top-level key, so it holds only for the value that directly
            // follows "metadata".
            _metadataNext = key == "metadata";
            if (key == "data") {
                if (_dataKeySeen) refuse(QStringLiteral("la sección \"data\" aparece dos veces."));
                _dataKeySeen = true;
                _dataNext = true;
            }
        } else if (_inData && _depth == 2) {
            // insert() copies the key, which leaves it intact for the message and for the move
            // below. The test precedes beginTable(), so a repeated key is refused even when the
            // visitor does not want that table.
            if (!_tableKeys.insert(key).second)
                refuse(QStringLiteral("la tabla %1 aparece dos veces.").arg(quotedKey(key)));
            _tableKey = std::move(key);
            _tableWanted = _visitor.beginTable(_tableKey);
        }
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
        throw BackupFileError(
            QStringLiteral("El archivo no es un JSON válido en UTF-8 (error cerca del byte %1).").arg(position));
    }

private:
    bool scalar(Json value) {
        if (_skipFrom >= 0) return true;
        if (!_building.empty()) {
            place(std::move(value));
            return true;
        }
        if (_depth == 0) refuse(QStringLiteral("no contiene un objeto JSON."));
        if (_depth == 1) {
            if (_dataNext) refuse(QStringLiteral("la sección \"data\" no es un objeto."));
        } else if (_inMetadata && _depth == 2) {
            // is_number_integer() is true for signed and unsigned values alike; a plain 73 arrives
            // through number_unsigned. A version given as text or with decimals is passed over and
            // the visitor is not told of one.
            if (_metadataKey == "schema_version" && value.is_number_integer())
                _visitor.schemaVersion(value.get<std::int64_t>());
        } else if (_inData && _depth == 2) {
            if (!_tableWanted) return true;
            if (!value.is_null()) refuse(QStringLiteral("%1 no es una lista de filas.").arg(quotedKey(_tableKey)));
            // beginTable() has already been called for this key, so endTable() follows here to
            // keep the pair; no array will open to trigger it in close().
            _visitor.nullTable();
            _visitor.endTable();
        } else if (_inTable && _depth == 3) {
            refuseRow();
        }
        return true;
    }

    // _depth is raised last, so the tests below see the depth of the container that holds the new
    // value.
    bool open(bool object) {
        if (_skipFrom >= 0) {
            ++_depth;
            return true;
        }
        if (!_building.empty()) {
            Json child = object ? Json::object() : Json::array();
            // The pointer into the parent stays valid while the child is open: the parent gains no
            // further element until the child closes, and by then close() has popped the pointer.
            _building.push_back(&place(std::move(child)));
        } else if (_depth == 0) {
            if (!object) refuse(QStringLiteral("no contiene un objeto JSON."));
        } else if (_depth == 1) {
            if (_dataNext) {
                if (!object) refuse(QStringLiteral("la sección \"data\" no es un objeto."));
                _dataNext = false;
                _inData = true;
            } else if (_metadataNext && object) {
                _inMetadata = true;  // only its own plain members are read
            } else {
                _skipFrom = _depth;  // "metadata" and anything else beside "data"
            }
        } else if (_inMetadata && _depth == 2) {
            _skipFrom = _depth;
        } else if (_inData && _depth == 2) {
            if (!_tableWanted) {
                _skipFrom = _depth;
            } else {
                if (object) refuse(QStringLiteral("%1 no es una lista de filas.").arg(quotedKey(_tableKey)));
                _inTable = true;
                _rowNumber = 0;
            }
        } else if (_inTable && _depth == 3) {
            if (!object) refuseRow();
            ++_rowNumber;
            // A fresh object each time, since the visitor may have taken the previous row apart.
            _row = Json::object();
            _building.push_back(&_row);
        }
        ++_depth;
        return true;
    }

    bool close() {
        // Lowered first, so that _depth is again what it was when this container opened and the
        // tests mirror those of open().
        --_depth;
        if (_skipFrom >= 0) {
            // An unwanted table met at depth 2 sets _skipFrom to 2 and the depth becomes 3; an
            // array inside raises it to 4. The closings bring it back to 3 and then 2, and only
            // the latter ends the skipping.
            if (_depth == _skipFrom) _skipFrom = -1;
            return true;
        }
        if (!_building.empty()) {
            _building.pop_back();
            // The stack is empty once the row's own object closes; nested containers leave the row
            // beneath them.
            if (_building.empty()) _visitor.row(_row, _rowNumber);
        } else if (_inTable && _depth == 2) {
            _inTable = false;
            _visitor.endTable();
        } else if (_inData && _depth == 1) {
            _inData = false;
            _dataSeen = true;
        } else if (_inMetadata && _depth == 1) {
            _inMetadata = false;
        }
        return true;
    }

    // Puts a value into the container being built; returns where it went.
    Json& place(Json value) {
        Json& into = *_building.back();
        // Assigning through the key means that a member repeated within a row keeps its last
        // value.
        if (into.is_object()) return into[_memberKey] = std::move(value);
        into.push_back(std::move(value));
        return into.back();
    }

    [[noreturn]] void refuseRow() const {
        // _rowNumber counts the rows opened so far, and the offending element never became one:
        // after two good rows it is 2, and the message names row 3.
        refuse(QStringLiteral("la fila %1 de %2 no es un objeto.").arg(_rowNumber + 1).arg(quotedKey(_tableKey)));
    }

    RowVisitor& _visitor;
    int _depth = 0;
    int _skipFrom = -1;  // skipping a value that opened at this depth
    bool _dataKeySeen = false;
    bool _dataNext = false;
    bool _inData = false;
    bool _dataSeen = false;
    bool _metadataNext = false;
    bool _inMetadata = false;
    std::string _metadataKey;
    bool _tableWanted = false;
    bool _inTable = false;
    std::set<std::string> _tableKeys;
    std::string _tableKey;
    std::size_t _rowNumber = 0;
    Json _row;
    // The open containers from _row down to the innermost; empty means that no row is being built.
    std::vector<Json*> _building;
    std::string _memberKey;
};

// The device's bytes, one chunk held at a time, as the parser's characters.
class Chunks {
public:
    // A size of zero is raised to 1, because an empty buffer would read nothing and look like the
    // end of the file.
    Chunks(QIODevice& device, const BytesRead& read, std::size_t chunkBytes)
        : _device(device), _read(read), _buffer(std::max<std::size_t>(chunkBytes, 1)) {
        refill();
    }

    bool atEnd() const { return _at == _end; }
    char current() const { return *_at; }
    void next() {
        if (++_at == _end) refill();
    }

private:
    void refill() {
        const qint64 got = _device.read(_buffer.data(), qint64(_buffer.size()));
        // A negative count is a failed read, while zero leaves _at equal to _end, which is how
        // atEnd() recognises the end.
        if (got < 0)
            throw BackupFileError(
                QStringLiteral("No se pudo leer el archivo de respaldo: %1").arg(_device.errorString()));
        _at = _buffer.data();
        _end = _at + got;
        _total += got;
        // Reports the running total, not the chunk's size: ten bytes read in chunks of four give
        // 4, 8 and 10. The last, empty read is not reported.
        if (got > 0 && _read) _read(_total);
    }

    QIODevice& _device;
    const BytesRead& _read;
    std::vector<char> _buffer;
    const char* _at = nullptr;
    const char* _end = nullptr;
    std::int64_t _total = 0;
};

// What the parser walks: a default one is the end.
class ChunkIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = char;

    ChunkIterator() = default;
    explicit ChunkIterator(Chunks& chunks) : _chunks(&chunks) {}

    char operator*() const { return _chunks->current(); }
    ChunkIterator& operator++() {
        _chunks->next();
        return *this;
    }
    // Only being at the end is compared, which is all the parser's end test needs. Copies share
    // one Chunks, so advancing one advances them all.
    bool operator==(const ChunkIterator& other) const { return atEnd() == other.atEnd(); }
    bool operator!=(const ChunkIterator& other) const { return !(*this == other); }

private:
    bool atEnd() const { return !_chunks || _chunks->atEnd(); }

    Chunks* _chunks = nullptr;
};

}  // namespace

void scan(QIODevice& device, RowVisitor& visitor, const BytesRead& read, std::size_t chunkBytes) {
    Chunks chunks(device, read, chunkBytes);
    Handler handler(visitor);
    // The final true asks for strict parsing, so text after the top-level value ends in
    // parse_error(). The returned bool is not needed, since every failure throws.
    Json::sax_parse(ChunkIterator(chunks), ChunkIterator(), &handler, nlohmann::detail::input_format_t::json, true);
    handler.finish();
}

}  // namespace backup_file
