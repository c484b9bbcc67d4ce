/*
 * Writes text through QGuiApplication's clipboard, which is looked up at each call, so the
 * application object must exist before setText runs.
 */
#include "presentation/providers/platform/clipboard_provider.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {
class SystemClipboard final : public Clipboard {
public:
    void setText(const QString& text) override { QGuiApplication::clipboard()->setText(text); }
};
}  // namespace

const Provider<Clipboard> clipboardProvider{"clipboardProvider",
                                            [](AppContext&) { return std::make_shared<SystemClipboard>(); }};
