#pragma once
// The print design editor: the content of the dialog in which the invoice
// ("billing") or the cash report (any other kind) is shaped. The option
// panels sit beside the live preview from a window width of 1100 px, on two
// tabs below that. Every change is stored at once; "Guardar" stores the design
// once more and asks to close, "Cancelar" and the cross only ask to close.
// The host page owns the dialog frame and closes it on `closeRequested`.
//
//   auto* editor = new PrintingDesignSection(settingsPagesDeps(context), QStringLiteral("billing"));
//   connect(editor, &PrintingDesignSection::closeRequested, dialog, &Dialog::dismiss);

#include "core/state/state_notifier.h"
#include "domain/models/print_design_record.h"
#include "presentation/screens/settings/settings_pages_deps.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class PrintDesignPanel;
class PrintDesignStore;
class PrintingDesignOptions;
class PrintingPreviewSection;
class QTabBar;

class PrintingDesignSection : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideFrom = 1100;
    static constexpr int kLoadingHeight = 400;

    PrintingDesignSection(const SettingsPagesDeps& deps, QString kind, QWidget* parent = nullptr);
    ~PrintingDesignSection() override;

    bool isBilling() const { return _isBilling; }
    QString title() const;
    // The design being edited; the panels and the preview show it.
    const PrintDesignRecord& liveRecord() const { return _previewNotifier->state(); }
    // Replaces the live record; the preview and the open panel follow.
    void updateModel(const PrintDesignRecord& record);

    // Parts, for the host and tests; none while loading or failed.
    PrintingDesignOptions* options() const { return _options; }
    PrintingPreviewSection* preview() const { return _preview; }
    QTabBar* tabs() const { return _tabs; }
    bool isWide() const { return _wide; }

signals:
    // "Cancelar", the cross, or a "Guardar" whose store succeeded.
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    enum class Shown { none, loading, error, editor };
    void _onStored();
    void _show(Shown what, const QString& error = {});
    QWidget* _buildLoading();
    QWidget* _buildError(const QString& error);
    QWidget* _buildEditor();
    QWidget* _buildHeaderRow(QWidget* parent);
    QWidget* _buildButtonRow(QWidget* parent);
    QWidget* _buildPreviewCard(QWidget* parent);
    PrintDesignPanel* _makePanel(int panel);
    void _watchWindow();
    void _arrange();
    void _probar();
    void _guardar();

    SettingsPagesDeps _deps;
    QString _kind;
    bool _isBilling = false;
    PrintDesignStore& _store;
    std::unique_ptr<StateHolder<PrintDesignRecord>> _previewNotifier;
    Shown _shown = Shown::none;
    QString _shownError;
    QWidget* _content = nullptr;
    PrintingDesignOptions* _options = nullptr;
    PrintingPreviewSection* _preview = nullptr;
    QWidget* _previewCard = nullptr;
    QTabBar* _tabs = nullptr;
    bool _wide = false;
    QPointer<QWidget> _watchedWindow;
};
