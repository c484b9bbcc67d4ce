// Precompiled for the application's lower layers, which see no widgets: the
// standard library, Qt Core and QCoro headers that most files include. Only
// outside headers that never change belong here; a bigger set costs every
// file more to load than it saves.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>
