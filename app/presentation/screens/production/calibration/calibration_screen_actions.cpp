// The calibration screen's work that waits on the user or the stores: saving,
// leaving, the mass-type detail, adding products, versions, import, exports.
// After every wait the steps that follow run only while the page is there.

#include "core/app_error.h"
#include "core/providers/time_providers.h"
#include "core/storage_error.h"
#include "domain/production/production_calibration_validator.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/platform/file_dialogs_provider.h"
#include "presentation/providers/production/production_providers.h"
#include "presentation/screens/production/calibration/calibration_coefficient_dialog.h"
#include "presentation/screens/production/calibration/calibration_diff_dialog.h"
#include "presentation/screens/production/calibration/calibration_screen.h"
#include "presentation/screens/production/calibration/calibration_versions_dialog.h"
#include "presentation/screens/production/calibration/mass_type_detail_dialog.h"
#include "presentation/screens/production/widgets/product_picker_dialog.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_dialog.h"
#include "presentation/widgets/common/app_icons.h"

#include <QSet>
#include <nlohmann/json.hpp>

namespace {

// Leads the message when applying or restoring a version fails, and when an import cannot read the
// stored versions.
const QString kStoreFailed = QStringLiteral("No se pudo guardar la calibración: ");

// The screen comes as a QPointer and the id by value, because the detail dialog's callbacks hold
// them for as long as it is open. If the page is gone by then, the task ends without doing
// anything.
QCoro::Task<void> addTo(QPointer<CalibrationScreen> screen, QString massTypeId) {
    if (!screen) co_return;
    QCoro::Task<void> adding = screen->addProductToMassType(std::move(massTypeId));
    co_await std::move(adding);
}

QCoro::Task<void> editIn(QPointer<CalibrationScreen> screen, QString massTypeId, ProductionCoefficient coefficient) {
    if (!screen) co_return;
    QCoro::Task<void> editing = screen->editCoefficient(std::move(massTypeId), std::move(coefficient));
    co_await std::move(editing);
}

}  // namespace

// `lead` may be empty: the exports and the file reading of an import pass none, so the error's own
// message stands alone.
void CalibrationScreen::showFailure(const QString& lead, const std::exception& error) {
    // The database's own words, without the statement behind them.
    const auto* database = dynamic_cast<const StorageError*>(&error);
    Toast::showMessage(this, lead + (database ? database->message() : exceptionMessage(error)), ToastKind::error);
}

// Without unsaved edits the signal goes out before any wait, within the caller's own call.
// Otherwise the decision is left to confirmProceedIfUnsaved(), and the signal is emitted only on
// true.
QCoro::Task<void> CalibrationScreen::requestClose() {
    if (!hasUnsavedChanges()) {
        emit closeRequested();
        co_return;
    }
    QPointer<CalibrationScreen> self(this);
    QCoro::Task<bool> asked = confirmProceedIfUnsaved();
    const bool leave = co_await std::move(asked);
    if (self && leave) emit self->closeRequested();
}

// The question has three outcomes: true saves through saveDraft(), false drops the edits, and no
// answer keeps both page and edits. Only the first two can let the page go.
QCoro::Task<bool> CalibrationScreen::confirmProceedIfUnsaved() {
    if (!hasUnsavedChanges()) co_return true;
    QPointer<CalibrationScreen> self(this);
    AppConfirmOptions options;
    options.cancelLabel = QStringLiteral("Descartar");
    options.cancelDiscards = true;
    options.icon = AppIcons::icon(QStringLiteral("warning_amber"), look::warning(this));
    options.iconColor = look::warning(this);
    QCoro::Task<std::optional<bool>> asked = AppDialog::confirm(
        this, QStringLiteral("Cambios sin guardar"),
        QStringLiteral("Tenés cambios sin guardar en la calibración. ¿Deseás guardarlos antes de salir?"),
        QStringLiteral("Guardar"), std::move(options));
    const std::optional<bool> answer = co_await std::move(asked);
    // A page already gone holds nothing back.
    if (!self) co_return true;
    if (!answer) co_return false;
    if (*answer) {
        QCoro::Task<void> saving = saveDraft();
        co_await std::move(saving);
        if (!self) co_return true;
        // saveDraft() returns no result, so the draft itself is asked. If the comparison was
        // declined or the store failed, the edits are still unsaved and the page stays.
        co_return !hasUnsavedChanges();
    }
    // Dropping the edits makes the working copy equal to the baseline again. The rebuild then
    // brings the widgets in line, since the page is still there until its opener removes it.
    _draft.discard();
    rebuild();
    co_return true;
}

// Runs in a fixed order: make the candidate, show its differences, store it, then tell the draft.
// The draft is changed only after the store has succeeded, so declining or failing loses no edits.
QCoro::Task<void> CalibrationScreen::saveDraft() {
    if (_saving) co_return;
    // The candidate is a copy made before the question, so exactly what the user saw compared is
    // what gets stored. With a baseline of 1.4.2 it carries 1.4.3.
    const std::optional<ProductionCalibration> candidate = _draft.candidate(_deps.clock.get());
    if (!candidate) co_return;
    // Dereferencing is valid here because candidate() gives nothing without a baseline. The copy
    // also keeps the comparison steady if the draft changes during the wait.
    const ProductionCalibration baseline = *_draft.baseline();
    QPointer<CalibrationScreen> self(this);
    QCoro::Task<bool> asked = showCalibrationDiffDialog(this, _deps, baseline, *candidate);
    const bool confirmed = co_await std::move(asked);
    if (!self || !confirmed) co_return;
    setSaving(true);
    qint64 rowId = 0;
    try {
        // The write does not suspend this coroutine, so the check of `self` above still covers the
        // steps after it. The returned row id is needed by the draft below.
        rowId = _deps.calibrationWriter.get().applyNewVersion(*candidate, QStringLiteral("manual_edit"));
    } catch (const std::exception& error) {
        setSaving(false);
        showFailure(kStoreFailed, error);
        co_return;
    }
    setSaving(false);
    // Both copies become the candidate, which turns hasUnsavedChanges() false;
    // confirmProceedIfUnsaved() relies on that after its save. Passing `rowId` lets adopt()
    // recognise the row when it is emitted as the active one.
    _draft.saved(*candidate, rowId);
    rebuild();
    Toast::showMessage(this, QStringLiteral("Calibración v%1 aplicada").arg(candidate->calibrationVersion),
                       ToastKind::success);
}

// The edit reaches only the working copy; nothing is stored until saveDraft(). Closing the dialog
// without an answer leaves the draft as it was.
QCoro::Task<void> CalibrationScreen::editCoefficient(QString massTypeId, ProductionCoefficient coefficient) {
    QPointer<CalibrationScreen> self(this);
    const QString name = nameOf(coefficient.productId);
    QCoro::Task<std::optional<ProductionCoefficient>> asked = showCalibrationCoefficientDialog(this, coefficient, name);
    const std::optional<ProductionCoefficient> edited = co_await std::move(asked);
    if (!self || !edited) co_return;
    updateCoefficient(massTypeId, *edited);
}

QCoro::Task<void> CalibrationScreen::openMassTypeDetail(QString massTypeId) {
    QPointer<CalibrationScreen> self(this);
    MassTypeDetailDialog::Actions actions;
    // The mass type is looked up anew on each call instead of being kept, because an edit or a
    // newly adopted version can replace the data behind the pointer. A caller must not hold the
    // result across such a change, and gets null once the page or the working copy is gone.
    actions.massType = [self, massTypeId]() -> const ProductionMassTypeCalibration* {
        if (!self || !self->draft().working()) return nullptr;
        return self->draft().working()->massType(massTypeId);
    };
    actions.add = [self, massTypeId] { return addTo(self, massTypeId); };
    actions.edit = [self, massTypeId](ProductionCoefficient coefficient) {
        return editIn(self, massTypeId, std::move(coefficient));
    };
    // The references captured here stay valid because the id and the actions live in this
    // coroutine's frame until the dialog has closed. The factory moves the actions out, so it can
    // serve one call only.
    QCoro::Task<void> shown = DialogHost::openAndWait(this, [this, &massTypeId, &actions] {
        return new MassTypeDetailDialog(massTypeId, calibration_texts::productNames(_deps.products.get().state()),
                                        std::move(actions));
    });
    co_await std::move(shown);
}

// Two dialogs follow each other, the product picker and then the coefficient dialog, and leaving
// either without an answer adds nothing.
QCoro::Task<void> CalibrationScreen::addProductToMassType(QString massTypeId) {
    QSet<qint64> listed;
    // This pointer leads into the draft, so it is used only before the first wait; afterwards the
    // working copy may have been replaced. Without a working copy or such a mass type the set
    // stays empty.
    const ProductionMassTypeCalibration* massType = _draft.working() ? _draft.working()->massType(massTypeId) : nullptr;
    if (massType)
        for (const ProductionCoefficient& coefficient : massType->products) listed.insert(coefficient.productId);
    QPointer<CalibrationScreen> self(this);
    QCoro::Task<std::optional<ProductModel>> picking = showProductPickerDialog(this, _deps, listed);
    const std::optional<ProductModel> product = co_await std::move(picking);
    if (!self || !product) co_return;
    // These are the starting values the dialog shows for a new product. No kilograms are assigned
    // here, as that figure is for the user to enter.
    ProductionCoefficient fresh;
    fresh.productId = product->id;
    fresh.unit = QStringLiteral("unidad");
    fresh.allowFraction = false;
    fresh.status = ProductionCoefficientStatus::initial;
    fresh.subProductQtyInline = true;
    QCoro::Task<std::optional<ProductionCoefficient>> asked =
        showCalibrationCoefficientDialog(this, fresh, product->name, true);
    const std::optional<ProductionCoefficient> edited = co_await std::move(asked);
    if (!self || !edited) co_return;
    updateCoefficient(massTypeId, *edited);
}

QCoro::Task<void> CalibrationScreen::showVersionHistory() {
    std::vector<ProductionCalibrationVersion> rows;
    try {
        // The rows are read before the dialog opens, so a failing store ends in a toast and no
        // dialog appears.
        rows = _deps.calibrationRepository.get().getAllVersions();
    } catch (const std::exception& error) {
        showFailure(QStringLiteral("No se pudieron leer las versiones: "), error);
        co_return;
    }
    QPointer<CalibrationScreen> self(this);
    QCoro::Task<void> shown = DialogHost::openAndWait(this, [this, &rows, self] {
        auto* dialog = new CalibrationVersionsDialog(rows, [self](const ProductionCalibrationVersion& row) {
            // The returned task is not awaited. restoreVersion() takes its row by value and
            // reports store failures itself, so it can run on after this callback has returned.
            if (self) self->restoreVersion(row);
        });
        // Remembered so that restoreVersion() can close the list after a successful restore; being
        // a QPointer, it turns null when the dialog is destroyed.
        _versionsDialog = dialog;
        return dialog;
    });
    co_await std::move(shown);
}

QCoro::Task<void> CalibrationScreen::restoreVersion(ProductionCalibrationVersion row) {
    QPointer<CalibrationScreen> self(this);
    QCoro::Task<std::optional<bool>> asked = AppDialog::confirm(
        this, QStringLiteral("Restaurar versión anterior"),
        QStringLiteral("¿Volver a usar la calibración v%1? Se dejará de usar la versión actual.").arg(row.version),
        QStringLiteral("Restaurar"));
    const std::optional<bool> answer = co_await std::move(asked);
    // Comparing the optional with true ends the work for a refusal and for a dialog closed without
    // an answer alike.
    if (!self || answer != true) co_return;
    setSaving(true);
    try {
        _deps.calibrationWriter.get().restoreVersion(row.id);
    } catch (const std::exception& error) {
        setSaving(false);
        showFailure(kStoreFailed, error);
        co_return;
    }
    setSaving(false);
    // The editor takes the restored row up when the active calibration follows.
    if (_versionsDialog)
        if (DialogLayer* layer = DialogLayer::of(_versionsDialog)) layer->dismiss();
}

// The file is written from the repository's active calibration; the draft is not passed along, so
// unsaved edits are not in it. A false result is reported as a cancelled export, an exception as a
// failure.
QCoro::Task<void> CalibrationScreen::exportCalibration() {
    QPointer<CalibrationScreen> self(this);
    try {
        QCoro::Task<bool> exporting =
            _deps.calibrationRepository.get().exportActiveCalibrationToFile(_deps.fileDialogs.get());
        const bool written = co_await std::move(exporting);
        if (!self) co_return;
        if (written)
            Toast::showMessage(this, QStringLiteral("Calibración exportada"), ToastKind::success);
        else
            Toast::showMessage(this, QStringLiteral("Exportación cancelada"));
    } catch (const std::exception& error) {
        // The exception can arrive after the wait, when the page may be gone, so `self` is checked
        // before the toast is shown.
        if (self) showFailure(QString(), error);
    }
}

QCoro::Task<void> CalibrationScreen::exportHistory() {
    QPointer<CalibrationScreen> self(this);
    try {
        QCoro::Task<bool> exporting = _deps.orderRepository.get().exportHistoryToFile(_deps.fileDialogs.get());
        const bool written = co_await std::move(exporting);
        if (!self) co_return;
        if (written)
            Toast::showMessage(this, QStringLiteral("Historial exportado"), ToastKind::success);
        else
            Toast::showMessage(this, QStringLiteral("Exportación cancelada"));
    } catch (const std::exception& error) {
        if (self) showFailure(QString(), error);
    }
}

// Passes through picking, validating, numbering, comparing and storing, and each stage can end the
// import. Nothing is written before the user has confirmed the differences.
QCoro::Task<void> CalibrationScreen::importCalibration() {
    if (_saving) co_return;
    QPointer<CalibrationScreen> self(this);
    std::optional<nlohmann::ordered_json> picked;
    try {
        QCoro::Task<std::optional<nlohmann::ordered_json>> picking =
            _deps.calibrationRepository.get().pickCalibrationJsonFile(_deps.fileDialogs.get());
        picked = co_await std::move(picking);
    } catch (const std::exception& error) {
        // The reader's message says it all, in Spanish.
        if (self) showFailure(QString(), error);
        co_return;
    }
    // No file picked ends the import silently, unlike the exports, which announce a cancellation.
    if (!self || !picked) co_return;

    QSet<qint64> catalogue;
    for (const ProductModel& product : _deps.products.get().state()) catalogue.insert(product.id);
    const ProductionCalibrationValidationResult result = ProductionCalibrationValidator::validate(*picked, catalogue);
    if (!result.isValid()) {
        QCoro::Task<void> shown =
            DialogHost::openAndWait(this, [&result] { return new CalibrationErrorsDialog(result.errors); });
        co_await std::move(shown);
        co_return;
    }
    // The comparison needs a baseline, so without one the import stops here. It is made against
    // the baseline and not the working copy, which means unsaved edits do not show up in it.
    if (!_draft.baseline()) co_return;
    const ProductionCalibration baseline = *_draft.baseline();
    ProductionCalibration incoming = *result.calibration;
    // Kept before the version may be replaced below, so the closing message can tell whether the
    // number changed.
    const QString fileVersion = incoming.calibrationVersion;
    try {
        std::vector<std::pair<QString, QString>> stored;
        for (const ProductionCalibrationVersion& row : _deps.calibrationRepository.get().getAllVersions())
            stored.emplace_back(row.version, row.calibrationJson);
        // The stored versions go in with their texts, so that a number already taken can be told
        // apart by its content. The number is settled before the comparison, which therefore shows
        // the calibration exactly as it will be stored.
        incoming.calibrationVersion = ProductionCalibrationValidator::importVersion(incoming, stored);
    } catch (const std::exception& error) {
        showFailure(kStoreFailed, error);
        co_return;
    }
    QCoro::Task<bool> asked = showCalibrationDiffDialog(this, _deps, baseline, incoming);
    const bool confirmed = co_await std::move(asked);
    if (!self || !confirmed) co_return;
    setSaving(true);
    try {
        _deps.calibrationWriter.get().applyNewVersion(incoming, QStringLiteral("imported"));
    } catch (const std::exception& error) {
        setSaving(false);
        showFailure(kStoreFailed, error);
        co_return;
    }
    setSaving(false);
    // The working copy follows when the active calibration emits the new row.
    QString done = QStringLiteral("Calibración v%1 importada y aplicada").arg(incoming.calibrationVersion);
    // If a file marked 1.4.0 was stored as 1.4.1, the toast names 1.4.1 and adds that 1.4.0
    // already existed with other values.
    if (incoming.calibrationVersion != fileVersion)
        done += QStringLiteral(" (la v%1 ya existía con otros valores)").arg(fileVersion);
    Toast::showMessage(this, done, ToastKind::success);
}
