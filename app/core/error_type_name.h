#pragma once
// The readable C++ name of an error's type ("std::runtime_error"), for the
// technical detail of messages that have no text of their own.

#include <QString>
#include <exception>

QString errorTypeName(const std::exception& error);
