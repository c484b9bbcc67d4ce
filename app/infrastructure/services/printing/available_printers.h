#pragma once
// The names of the operating system's printers, for the printer choices.

#include <QStringList>

namespace platform {
class Printing;
}

// Trimmed, without empty names or repeats, in ascending character-code order.
// Never fails: without a printing service, or when it fails, the list is
// empty (the failure goes to the debug console).
QStringList getAvailablePrinters(platform::Printing* printing);
