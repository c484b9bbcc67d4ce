/*
 * Asks the C++ ABI to demangle the exception's dynamic type name and falls back to the mangled one
 * on failure.
 */
#include "core/error_type_name.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

QString errorTypeName(const std::exception& error) {
    const char* mangled = typeid(error).name();
    int status = 0;
    // __cxa_demangle allocates with malloc, so the deleter must be free.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return QString::fromUtf8(status == 0 && readable ? readable.get() : mangled);
}
