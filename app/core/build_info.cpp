/*
 * Turns the build's macros into strings; a missing version stops compilation, a missing build
 * number becomes empty.
 */
#include "core/build_info.h"

#ifndef TOLVANO_VERSION
#error "TOLVANO_VERSION comes from the build"
#endif
#ifndef TOLVANO_BUILD_NUMBER
#define TOLVANO_BUILD_NUMBER ""
#endif

namespace BuildInfo {

QString version() { return QStringLiteral(TOLVANO_VERSION); }

QString buildNumber() { return QStringLiteral(TOLVANO_BUILD_NUMBER); }

}  // namespace BuildInfo
