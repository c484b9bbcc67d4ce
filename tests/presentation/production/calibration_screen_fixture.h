/*
 * Lets a test store calibration versions, open the editor on them, edit through its widgets and
 * compare the outcome. Documents come from the small builders and go in through store(), which
 * uses the notifier as the application does. Results can be read at three levels: the widgets, the
 * screen's draft through working(), and the database through activeRow() and activeDocument(). The
 * helpers that go through `screen` need open() to have run, since the pointer is null before that.
 */
#pragma once
// The calibration editor on a fresh, seeded database file through the real
// providers, in a window with a dialog host and a toast, on manual time,
// with file dialogs that answer as told.

#include "infrastructure/database/daos/production_calibrations_dao.h"
#include "infrastructure/domain/repositories/production/production_calibration_repository.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/navigation/unsaved_changes_guard_provider.h"
#include "presentation/providers/platform/file_dialogs_provider.h"
#include "presentation/providers/production/production_providers.h"
#include "presentation/screens/production/calibration/calibration_screen.h"
#include "presentation/users/users_screens_fixture.h"
#include "support/fakes/fake_file_dialogs.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <nlohmann/json.hpp>

class CalibrationScreenTest : public UsersScreensTest {
protected:
    CalibrationScreenTest() {
        // Whoever reads the provider gets the fixture's own object, so an answer set on `dialogs`
        // later in a test still reaches it.
        context.override(fileDialogsProvider, [this](AppContext&) { return dialogs; });
        // Later than the seed row, which is stamped on the real clock.
        clock.set(QDateTime(QDate(2030, 1, 5), QTime(9, 30)));
    }

    // An empty `kg` stands for a pending coefficient, which is not the same as 0.
    static ProductionCoefficient coefficient(qint64 productId, std::optional<double> kg, const char* unit = "unidad") {
        ProductionCoefficient entry;
        entry.productId = productId;
        entry.coefficientKg = kg;
        entry.unit = QString::fromLatin1(unit);
        return entry;
    }
    // The id doubles as the name, so card() and working() take the same text that a test sees as
    // the name.
    static ProductionMassTypeCalibration massType(const char* id, std::vector<ProductionCoefficient> products) {
        ProductionMassTypeCalibration type;
        type.id = QString::fromLatin1(id);
        type.name = type.id;
        type.products = std::move(products);
        return type;
    }
    static ProductionCalibration calibration(const QString& version, std::vector<ProductionMassTypeCalibration> types) {
        ProductionCalibration document;
        document.calibrationVersion = version;
        document.createdAt = QDateTime(QDate(2030, 1, 4), QTime(8, 0));
        document.massTypes = std::move(types);
        return document;
    }
    // Croissant 0.25 and a pending Rosca in the sweet dough, Pan 0.5 in the salted one.
    ProductionCalibration sample(const QString& version = QStringLiteral("1.0.9")) {
        // The empty braces for Rosca are a missing value, not zero. Pan alone is counted in
        // "lata"; the other two take the default "unidad".
        return calibration(version, {massType("dulce", {coefficient(croissant, 0.25), coefficient(rosca, {})}),
                                     massType("salada", {coefficient(pan, 0.5, "lata")})});
    }
    // Stored as the active version a minute later than the last.
    qint64 store(const ProductionCalibration& document, const QString& source = QStringLiteral("imported")) {
        // Moved before storing, so versions stored in a row get different times: 09:31 for the
        // first and 09:32 for the second if nothing else moves the clock.
        clock.advance(60'000);
        const qint64 id = context.read(productionCalibrationNotifierProvider).applyNewVersion(document, source);
        settle();
        return id;
    }
    // The spy is attached after the screen is shown, so `closed` counts only requests made from
    // then on. A second call replaces both `screen` and `closed`.
    CalibrationScreen* open() {
        context.read(productsProvider);
        screen = show(new CalibrationScreen(productionScreenDeps(context)));
        closed = std::make_unique<QSignalSpy>(screen, &CalibrationScreen::closeRequested);
        return screen;
    }

    std::optional<ProductionCalibrationRow> activeRow() {
        return db.productionCalibrationsDao().getActiveCalibration();
    }
    // Parsed from the stored JSON, so it shows what was saved and not what is being edited. There
    // must be an active row.
    ProductionCalibration activeDocument() {
        return ProductionCalibration::fromJson(
            nlohmann::ordered_json::parse(activeRow()->calibrationJson.toStdString()));
    }
    // Counts every stored version, active or not, so compare it with a count taken earlier in the
    // test.
    qint64 versions() { return count(QStringLiteral("production_calibrations")); }
    bool guardSet() { return context.read(unsavedChangesGuardProvider).state().has_value(); }
    bool bannerShown() { return screen->findChild<QWidget*>(QStringLiteral("calibrationUnsavedBanner"))->isVisible(); }
    QString activeVersionText() {
        return screen->findChild<QLabel*>(QStringLiteral("calibrationActiveVersion"))->text();
    }
    // Looks at the unsaved copy. Null means that there is no working copy, that it lacks the mass
    // type, or that the type lacks the product. The caller does not own the result; use it before
    // the next edit.
    const ProductionCoefficient* working(const char* massTypeId, qint64 productId) {
        const auto& copy = screen->draft().working();
        const ProductionMassTypeCalibration* type = copy ? copy->massType(QString::fromLatin1(massTypeId)) : nullptr;
        return type ? type->coefficientFor(productId) : nullptr;
    }

    QWidget* card(const char* massTypeId) {
        return screen->findChild<QWidget*>(QStringLiteral("calibrationCard_") + QString::fromLatin1(massTypeId));
    }
    void press(const char* name) { click(screen->findChild<QWidget*>(QLatin1String(name))); }
    void pressInDialog(const char* name) { click(inDialog<QWidget>(name)); }
    // Opens the product's row on its card and saves `kilograms` in the coefficient dialog.
    void typeCoefficient(const char* massTypeId, qint64 productId, const QString& kilograms) {
        // Searched inside the card because row names carry only the product id, and a product may
        // be listed under more than one mass type.
        QWidget* row = card(massTypeId)->findChild<QWidget*>(QStringLiteral("calibrationCardRow%1").arg(productId));
        click(row);
        auto* field = inDialog<QLineEdit>("calibrationCoefficientField");
        // Ends only this helper when the dialog did not open; the calling test goes on, with the
        // failure recorded.
        ASSERT_NE(field, nullptr);
        field->setText(kilograms);
        pressInDialog("calibrationCoefficientSave");
    }
    // Sent to the host's top layer, so an open dialog gets the key before the screen beneath it.
    void pressKey(Qt::Key key) {
        QTest::keyClick(host->top(), key);
        settle();
    }
    // Writes `text` where the next open-file dialog points.
    void fileToImport(const QByteArray& text) {
        // The name is the same on each call, so a later file replaces the earlier one.
        const QString path = dir.filePath(QStringLiteral("incoming.json"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        // Closing writes out the buffered bytes, so the import reads the whole text.
        file.close();
        dialogs->answer(path);
    }
    // Gives an empty list when no dialog is open.
    QStringList dialogLines(const char* name) {
        QStringList lines;
        if (QWidget* top = topDialog())
            for (auto* label : top->findChildren<QLabel*>(QLatin1String(name))) lines << label->text();
        return lines;
    }
    // Goes past the DAO and the notifier, for states they would not produce. It reports
    // production_calibrations as the table touched, so keep to statements on that table.
    void sql(const QString& statement) {
        db.connection().execute(statement, {}, TableSet{QStringLiteral("production_calibrations")});
    }

    std::shared_ptr<FakeFileDialogs> dialogs = std::make_shared<FakeFileDialogs>();
    // The three products are made by these initialisers, after the base class is ready and before
    // the constructor body sets the clock to 2030.
    qint64 croissant = product(QStringLiteral("Croissant"));
    qint64 rosca = product(QStringLiteral("Rosca"));
    qint64 pan = product(QStringLiteral("Pan"));
    CalibrationScreen* screen = nullptr;
    std::unique_ptr<QSignalSpy> closed;
};
