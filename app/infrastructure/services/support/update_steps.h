#pragma once
// What the update dialog asks of the update service: the postponement
// policy, the verified download and the start of the installer. The dialog
// holds this, so that it can be driven by a scripted stand-in of the service.

#include "infrastructure/services/support/app_version_info.h"
#include "infrastructure/services/support/verified_download.h"

#include <qcoro/qcorotask.h>
#include <QString>

class UpdateSteps {
public:
    virtual ~UpdateSteps() = default;

    virtual QCoro::Task<bool> installFailedBefore(QString version) = 0;
    virtual QCoro::Task<int> skipsUsed(QString version) = 0;
    virtual QCoro::Task<bool> canSkip(AvailableUpdate update) = 0;
    virtual QCoro::Task<void> registerSkip(QString version) = 0;
    virtual QCoro::Task<void> registerInstallAttempt(QString version) = 0;
    // The verified installer, or UpdateException.
    virtual QCoro::Task<QString> download(AvailableUpdate update, VerifiedDownload::Progress progress = {}) = 0;
    // True when the installer was started. UpdateException when the file is
    // not an installer for this system.
    virtual QCoro::Task<bool> launchWindowsInstaller(QString file) = 0;
    virtual QCoro::Task<bool> openStore() = 0;
};
