#pragma once
// The run's file dialogs: the host's implementation when it brings one,
// else Qt's dialog as a layer of the window. Tests put their fake here.

#include "core/providers/app_context.h"
#include "platform/file_dialogs.h"

extern const Provider<platform::FileDialogs> fileDialogsProvider;
