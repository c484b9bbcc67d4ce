#pragma once
// The editor of the production calibration: the active version per mass
// type, edited in a working copy and saved at once as a new version after
// the differences were seen; beside it the version list with restore, the
// import of a calibration file and the two exports. A page of its own over
// the production home: it asks before unsaved edits are left, through its
// back arrow and, through the shared guard slot, the sidebar.

#include "domain/production/production_calibration.h"
#include "domain/production/production_calibration_version.h"
#include "presentation/screens/production/calibration/calibration_draft.h"
#include "presentation/screens/production/production_screen_deps.h"

#include <qcoro/qcorotask.h>
#include <QPointer>
#include <QWidget>

class AsyncStateView;
class BusyIndicator;
class QLabel;
class QPushButton;
class QVBoxLayout;

class CalibrationScreen : public QWidget {
    Q_OBJECT
public:
    explicit CalibrationScreen(const ProductionScreenDeps& deps, QWidget* parent = nullptr);
    ~CalibrationScreen() override;

    const CalibrationDraft& draft() const { return _draft; }
    bool hasUnsavedChanges() const { return _draft.hasUnsavedChanges(); }
    bool isSaving() const { return _saving; }

    // The back arrow: the page goes at once without unsaved edits, else
    // only when the question allows it.
    QCoro::Task<void> requestClose();
    // Whether the page may be left; asks to save or discard unsaved edits.
    QCoro::Task<bool> confirmProceedIfUnsaved();

    void updateCoefficient(const QString& massTypeId, const ProductionCoefficient& coefficient);
    QCoro::Task<void> saveDraft();
    QCoro::Task<void> openMassTypeDetail(QString massTypeId);
    QCoro::Task<void> addProductToMassType(QString massTypeId);
    QCoro::Task<void> editCoefficient(QString massTypeId, ProductionCoefficient coefficient);
    QCoro::Task<void> showVersionHistory();
    QCoro::Task<void> restoreVersion(ProductionCalibrationVersion row);
    QCoro::Task<void> exportCalibration();
    QCoro::Task<void> exportHistory();
    QCoro::Task<void> importCalibration();

signals:
    // The page may go now; its opener takes it away.
    void closeRequested();

private:
    void syncDraft();
    void rebuild();
    void showContent();
    void syncUnsavedChangesGuard();
    bool ownsGuard() const;
    void setSaving(bool saving);
    void showFailure(const QString& lead, const std::exception& error);
    QString nameOf(qint64 productId) const;

    ProductionScreenDeps _deps;
    CalibrationDraft _draft;
    bool _saving = false;
    QWidget* _banner = nullptr;
    QPushButton* _saveButton = nullptr;
    BusyIndicator* _saveBusy = nullptr;
    AsyncStateView* _pages = nullptr;
    QLabel* _message = nullptr;
    BusyIndicator* _loading = nullptr;
    QLabel* _version = nullptr;
    QWidget* _cardsHolder = nullptr;
    QPointer<QWidget> _cards;
    QPointer<QWidget> _versionsDialog;
};
