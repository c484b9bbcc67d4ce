#pragma once
// Five quick taps on the wrapped control open the log viewer: a pause of
// 3 s or more starts the count again. Anyone may read the log; only the
// administrator empties it (it is the record of the borrowed sessions).

#include "presentation/screens/widgets/security/security_deps.h"

#include <QDateTime>
#include <QWidget>

class Clock;

class HiddenLogViewer : public QObject {
    Q_OBJECT
public:
    // Counts the taps on `target` (transparent parts included).
    HiddenLogViewer(QWidget* target, const Clock& clock, SecurityDeps security);

    // Counts one tap; true when it was the fifth of a quick series.
    bool tap();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* _target;
    const Clock& _clock;
    SecurityDeps _security;
    int _count = 0;
    QDateTime _last;
};

// Reads the log and shows it with "Limpiar Todo", "Copiar" and "Cerrar".
void showLocalLogDialog(QWidget* context, SecurityDeps security);
