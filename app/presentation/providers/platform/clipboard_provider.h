#pragma once
// The clipboard the copy buttons write to: the system's, or a test's.

#include "core/providers/app_context.h"

#include <QString>

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const QString& text) = 0;
};

extern const Provider<Clipboard> clipboardProvider;
