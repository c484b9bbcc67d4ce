// The size check of a database file's header, on any bytes: it never reads
// past them and never claims a size it cannot stand behind.

#include "infrastructure/database/app_database/sqlite_file_header.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(std::int64_t)) return 0;
    std::int64_t fileSize = 0;
    for (std::size_t i = 0; i < sizeof(fileSize); ++i) fileSize = (fileSize << 8) | data[i];
    const QByteArray header(reinterpret_cast<const char*>(data + sizeof(fileSize)), qsizetype(size - sizeof(fileSize)));
    const auto declared = SqliteFileHeader::declaredSize(header);
    if (declared && (*declared <= 0 || *declared > 65536LL * 0xFFFFFFFFLL)) std::abort();
    const auto problem = SqliteFileHeader::shortFile(header, fileSize);
    if (problem && (!declared || fileSize >= *declared)) std::abort();
    return 0;
}
