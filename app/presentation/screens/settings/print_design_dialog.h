#pragma once
// The print design editor of the invoicing and cash register pages as a
// modal dialog: centred, at most 1000 by 850, clear of the window's edges and
// of the on-screen keyboard; a click outside closes it, as does the editor.

#include "presentation/screens/settings/settings_pages_deps.h"

#include <QFrame>
#include <QString>

class DialogLayer;

class PrintDesignDialogFrame final : public QFrame {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 1000;
    static constexpr int kMaxHeight = 850;

    PrintDesignDialogFrame(const SettingsPagesDeps& deps, const QString& kind, QWidget* parent = nullptr);
    QSize sizeHint() const override;

signals:
    void closeRequested();
};

// `kind` is "billing" or "closing"; null when the window has no dialog host.
DialogLayer* openPrintDesignDialog(QWidget* from, const SettingsPagesDeps& deps, const QString& kind);
