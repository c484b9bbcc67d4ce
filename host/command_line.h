#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// The text of one argument, or an empty text when it is not valid UTF-8.
QString argumentText(const QByteArray& raw);

// The arguments after the program's own name, in order.
QStringList entryArguments(int argc, char** argv);
