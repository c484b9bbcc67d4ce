/*
 * Puts the print design editor in a rounded card and opens it as a modal layer. A close request
 * travels from the editor through the frame's own signal to the layer, which dismisses itself.
 * Changes of the on-screen keyboard make the frame's geometry stale, so that sizeHint is asked
 * again and works out the height that is left.
 */
#include "presentation/screens/settings/print_design_dialog.h"

#include "core/design/app_theme.h"
#include "presentation/app_root.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/screens/settings/printing/design/printing_design_section.h"
#include "presentation/widgets/keyboard/keyboard_inset.h"

#include <QVBoxLayout>

namespace {
constexpr int kMargin = 24;
}

PrintDesignDialogFrame::PrintDesignDialogFrame(const SettingsPagesDeps& deps, const QString& kind, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("printDesignDialog"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#printDesignDialog { background: %1; border-radius: 16px; }")
                      .arg(AppSemanticColorsX::semanticColors().cardSurface.name()));
    setMaximumSize(kMaxWidth, kMaxHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* editor = new PrintingDesignSection(deps, kind, this);
    column->addWidget(editor);
    connect(editor, &PrintingDesignSection::closeRequested, this, &PrintDesignDialogFrame::closeRequested);
}

QSize PrintDesignDialogFrame::sizeHint() const {
    // The layer keeps its margin; the keyboard's share comes off the height.
    const AppRoot* root = AppRoot::of(this);
    const int keyboard = root ? root->keyboardInset().bottomInset() : 0;
    const QWidget* window = parentWidget() ? parentWidget() : this;
    // A window 800 high with a keyboard of 300 leaves 800 - 48 - 300 = 452; one of 1000 without a
    // keyboard leaves 952, which the next line caps at 850.
    const int room = window->height() - 2 * kMargin - keyboard;
    // With no room left the hint falls back to the full height, so it is never zero or negative.
    return {kMaxWidth, room > 0 ? std::min(kMaxHeight, room) : kMaxHeight};
}

DialogLayer* openPrintDesignDialog(QWidget* from, const SettingsPagesDeps& deps, const QString& kind) {
    PrintDesignDialogFrame* frame = nullptr;
    DialogOptions options;
    options.margin = kMargin;
    DialogLayer* layer = DialogHost::openOver(
        from,
        [&frame, &deps, &kind] {
            // Hands the new frame out through the captured reference, because the connections
            // below need it.
            frame = new PrintDesignDialogFrame(deps, kind);
            return frame;
        },
        options);
    if (!layer) return nullptr;
    QObject::connect(frame, &PrintDesignDialogFrame::closeRequested, layer, &DialogLayer::dismiss);
    // With the frame as context, the connection ends when the frame is destroyed.
    if (const AppRoot* root = AppRoot::of(from))
        QObject::connect(&root->keyboardInset(), &KeyboardInset::changed, frame, [frame] { frame->updateGeometry(); });
    return layer;
}

#include "moc_print_design_dialog.cpp"
