#pragma once
// The update dialog of the start-up: the offered version, its highlights and
// the postponement policy, then the whole update in place (download with
// progress, verification, installation, exit). Only its own buttons close it;
// neither the barrier nor Escape does.

#include "presentation/screens/update/update_flow.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <QPointer>
#include <optional>

class AppContext;
class AppTerminator;
class QBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class UpdateSidePanel;

class UpdateDialog : public SurfacePanel {
    Q_OBJECT
public:
    static constexpr int kWideFrom = 600;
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
    static QCoro::Task<void> showIfAvailable(QWidget* context, AppContext& providers,
                                             std::optional<AvailableUpdate> update);
    // The same over the services given.
    static QCoro::Task<void> showIfAvailable(QWidget* context, std::optional<AvailableUpdate> update,
                                             UpdateSteps& steps, Timers& timers, AppTerminator& terminator);

    UpdateFlow& flow() { return *_flow; }
    bool isWide() const { return _wide; }
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void arrange();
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
    QScrollArea* _scroll;
    QBoxLayout* _frame;
    QPointer<QWidget> _body;
    UpdateStage _shown = UpdateStage::offer;
    // The downloading stage's parts, changed in place on every report.
    QPointer<QLabel> _downloadTitle;
    QPointer<QLabel> _downloadText;
    QPointer<QProgressBar> _bar;
    QPointer<QLabel> _sizes;
    QPointer<QLabel> _percent;
    bool _wide = true;
    bool _arranged = false;
};
