#pragma once
// The version and build number this program was built as, known at build
// time; the splash, the log and the version report all read them here.

#include <QString>

namespace BuildInfo {
QString version();      // "1.5.1"
QString buildNumber();  // "1"; empty when the build gave none
}  // namespace BuildInfo
