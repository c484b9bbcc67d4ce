#pragma once
// The update dialog of the start-up: the offered version, its highlights and
// the postponement policy, then the whole update in place (download with
// progress, verification, installation, exit). Only its own buttons close it;
// neither the barrier nor Escape does.

#include "presentation/screens/update/update_dialog_deps.h"
#include "presentation/screens/update/update_flow.h"
#include "presentation/widgets/common/staged_dialog.h"

#include <qcoro/qcorotask.h>
#include <QPointer>
#include <optional>

class AppTerminator;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class UpdateSidePanel;

class UpdateDialog : public StagedDialog {
    Q_OBJECT
public:
    static constexpr int kWideMaxWidth = 980;
    static constexpr int kNarrowMaxWidth = 480;
    static constexpr int kSideWidth = 250;
    static constexpr int kSideHeight = 150;
    static constexpr int kFadeMs = 250;

    UpdateDialog(UpdateSteps& steps, Timers& timers, AppTerminator& terminator, UpdateOffer offer,
                 QWidget* parent = nullptr);
    ~UpdateDialog() override;

    // Returns once the dialog has closed; at once without an update or when
    // `context` is gone.
    static QCoro::Task<void> showIfAvailable(QWidget* context, UpdateDialogDeps deps,
                                             std::optional<AvailableUpdate> update);
    // The same over the services given.
    static QCoro::Task<void> showIfAvailable(QWidget* context, std::optional<AvailableUpdate> update,
                                             UpdateSteps& steps, Timers& timers, AppTerminator& terminator);

    UpdateFlow& flow() { return *_flow; }

protected:
    void rebuildStage() override { rebuild(false); }

private:
    void follow();
    void rebuild(bool fade);
    void crossFade();
    void refreshDownload();
    void closeDialog();

    QWidget* offerView();
    QWidget* downloadingView();
    QWidget* installingView();
    QWidget* errorView();
    QPushButton* primaryButton(const QString& label, const QString& icon, const char* name, QWidget* parent);
    QPushButton* secondaryButton(const QString& label, const char* name, QWidget* parent);

    UpdateFlow* _flow;
    UpdateSidePanel* _side;
    UpdateStage _shown = UpdateStage::offer;
    // The downloading stage's parts, changed in place on every report.
    QPointer<QLabel> _downloadTitle;
    QPointer<QLabel> _downloadText;
    QPointer<QProgressBar> _bar;
    QPointer<QLabel> _sizes;
    QPointer<QLabel> _percent;
};
