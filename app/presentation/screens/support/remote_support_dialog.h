#pragma once
// The remote support dialog: prepares the remote-desktop tool, sends the
// support request with its ID and waits for a technician, showing each stage
// of RemoteSupportFlow. Only its own buttons close it; closing stops the
// polling.

#include "presentation/screens/support/remote_support_flow.h"
#include "presentation/screens/support/support_screen_deps.h"
#include "presentation/widgets/common/staged_dialog.h"

#include <qcoro/qcorotask.h>

class Clipboard;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class RemoteSupportSidePanel;

class RemoteSupportDialog : public StagedDialog {
    Q_OBJECT
public:
    RemoteSupportDialog(const SupportScreenDeps& deps, QString requestId, QWidget* parent = nullptr);
    ~RemoteSupportDialog() override;

    // Opens over the window of `context`; returns once it has closed.
    static QCoro::Task<void> show(QWidget* context, SupportScreenDeps deps, QString requestId);

    RemoteSupportFlow& flow() { return *_flow; }

protected:
    void showEvent(QShowEvent* event) override;
    void rebuildStage() override { rebuild(); }

private:
    void rebuild();
    void closeDialog();
    void openWhatsapp();

    QWidget* preparingView();
    QWidget* manualIdView();
    QWidget* sendingView();
    QWidget* waitingView();
    QWidget* sentView();
    QWidget* missedView();
    QWidget* errorView();
    QWidget* copyRow(const QString& label, const QString& value, const char* name);
    QWidget* step(int number, QWidget* body);
    void addButtons(QVBoxLayout* column, const QList<QPushButton*>& buttons);
    void keepFields();
    void updateSendButton();

    SupportScreenDeps _deps;
    Clipboard& _clipboard;
    RemoteSupportFlow* _flow;
    RemoteSupportSidePanel* _side;
    QLineEdit* _idField;
    QLineEdit* _contactField;
    QPointer<QPushButton> _sendButton;
    bool _started = false;
};
