// Precompiled for the program's libraries and the test programs: the
// standard library, Qt and QCoro headers that most files include. Only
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

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <qcoro/qcorotask.h>
