// The program's arguments as the system hands them over: any bytes, each
// argument ending at a NUL.

#include "command_line.h"
#include "fuzz_support.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = fuzz::bytes(data, size);
    const QString single = argumentText(input);
    // Valid UTF-8 comes back whole; anything else is refused as empty text.
    if (!single.isEmpty() && single.toUtf8() != input) __builtin_trap();

    QList<QByteArray> parts = input.split('\0');
    std::vector<char*> argv{const_cast<char*>("pelmaro")};
    for (QByteArray& part : parts) argv.push_back(part.data());
    argv.push_back(nullptr);
    const QStringList arguments = entryArguments(int(argv.size() - 1), argv.data());
    if (arguments.size() != parts.size()) __builtin_trap();
    return 0;
}
