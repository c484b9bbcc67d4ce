#pragma once
// A restore from its question to its end: the safety question, the choice
// of a file, at least 13 s of progress while the restore runs, then the
// dialog that ends the program or the error. Once started it depends on the
// window only, not on the card that started it: the card may move or be
// rebuilt (a resize across the page's breakpoint) while the restore runs.

#include <qcoro/qcorotask.h>

class AppTerminator;
class BackupProvider;
class QWidget;
class Timers;

inline constexpr const char* kRestoreErrorPrefix = "❌ Error crítico: ";

QCoro::Task<void> runBackupRestore(QWidget* card, BackupProvider& provider, Timers& timers, AppTerminator& terminator);
