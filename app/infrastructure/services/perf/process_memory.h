#pragma once

#include <QtGlobal>

namespace ProcessMemory {
// The process's resident memory in bytes; 0 when it cannot be read.
qint64 residentBytes();
}  // namespace ProcessMemory
