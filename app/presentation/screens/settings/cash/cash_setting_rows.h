#pragma once
// The rows the cash settings sections are made of.

#include <QColor>
#include <QString>
#include <functional>

class QFrame;
class QLabel;
class QWidget;
class ToggleSwitch;

namespace cash_rows {
// A title, its second line and a switch at the right; `onTurned` gets the new
// position. With `icon` the row starts with it.
QWidget* switchRow(QWidget* parent, const QString& title, const QString& detail, bool value, const char* switchName,
                   std::function<void(bool)> onTurned, const QString& icon = {});
// A thin bar that moves while the settings load.
QWidget* loadingBar(QWidget* parent, const char* name);
}  // namespace cash_rows
