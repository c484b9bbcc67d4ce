/*
 * Exercises the calibration store end to end: versions are written through the writer notifier or
 * straight through the DAO, then checked in the table, in the watched active-calibration state and
 * in the exported file. The tests share a fixture that starts with one active calibration row, a
 * controllable clock and a scripted file dialog. Dialog answers are queued before the call that
 * consumes them. Watched state is checked after the event loop has run, because a commit reaches
 * the watcher through it.
 */
#include "production_store_fixture.h"

#include <QSignalSpy>
#include <nlohmann/json.hpp>

namespace {

// Adds calibration helpers to the store fixture. The notifiers and the repository come from the
// same context, so a write made through one is visible to the others.
class CalibrationStoreTest : public ProductionStoreTest {
protected:
    ProductionCalibrationNotifier& writer() { return context.read(productionCalibrationNotifierProvider); }
    ActiveProductionCalibrationNotifier& active() { return context.read(activeProductionCalibrationProvider); }
    ProductionCalibrationRepository& repository() { return context.read(productionCalibrationRepositoryProvider); }

    // Builds a small document with one mass type and one product. Only the version varies and
    // createdAt is fixed, so two calls with the same version serialize to the same text and can be
    // compared as strings.
    ProductionCalibration calibration(const QString& version) const {
        ProductionCalibration document;
        document.calibrationVersion = version;
        document.createdAt = QDateTime(QDate(2026, 1, 5), QTime(8, 0));
        ProductionMassTypeCalibration dulce;
        dulce.id = QStringLiteral("dulce");
        dulce.name = QStringLiteral("Masa dulce");
        ProductionCoefficient bun;
        bun.productId = 1;
        bun.coefficientKg = 0.08;
        bun.unit = QStringLiteral("unidad");
        dulce.products.push_back(bun);
        document.massTypes.push_back(dulce);
        return document;
    }
    // A row holding exactly `json`, made active.
    qint64 storedText(const QString& version, const QString& json) {
        // Goes through the DAO rather than the writer, so the text never has to come from a
        // ProductionCalibration. That lets a test store a malformed document, or a version that
        // disagrees with its JSON.
        auto row = ProductionCalibrationsCompanion::insert(version, json, QStringLiteral("imported"));
        row.createdAt = clock.now();
        return db.productionCalibrationsDao().applyNewVersion(row);
    }
    // Counts in the table itself, since fetching the active calibration through the DAO would not
    // reveal a second active row.
    qint64 activeCount() { return count(QStringLiteral("production_calibrations"), QStringLiteral("is_active = 1")); }
};

TEST_F(CalibrationStoreTest, ApplyAndRestoreLeaveOneActiveRow) {
    const qint64 seed = db.productionCalibrationsDao().getActiveCalibration()->id;
    // Moving the clock between writes gives each row its own creation time, which keeps "newest
    // first" unambiguous below.
    clock.advance(60'000);
    const qint64 edited = writer().applyNewVersion(calibration(QStringLiteral("1.0.1")), QStringLiteral("manual_edit"));
    clock.advance(60'000);
    const qint64 adjusted = writer().applyNewVersion(calibration(QStringLiteral("1.0.1")),
                                                     QStringLiteral("review_adjust"), QStringLiteral("Sobró 1.2 kg"));
    EXPECT_EQ(activeCount(), 1);
    EXPECT_EQ(db.productionCalibrationsDao().getActiveCalibration()->id, adjusted);

    // Restoring reactivates the existing row instead of copying it: the seed id becomes active
    // again and the list below still holds three rows.
    writer().restoreVersion(seed);
    EXPECT_EQ(activeCount(), 1);
    EXPECT_EQ(db.productionCalibrationsDao().getActiveCalibration()->id, seed);

    // The same version text twice stays two rows, newest first, both listed.
    const auto& versions = context.read(productionCalibrationVersionsProvider).state();
    ASSERT_TRUE(versions.isData());
    std::vector<qint64> ids;
    for (const auto& row : *versions.value()) ids.push_back(row.id);
    // The seed is active again yet stays last, so the order follows creation and not activation.
    EXPECT_EQ(ids, (std::vector<qint64>{adjusted, edited, seed}));
    const ProductionCalibrationVersion& newest = versions.value()->front();
    EXPECT_EQ(newest.source, QStringLiteral("review_adjust"));
    EXPECT_EQ(newest.notes, QStringLiteral("Sobró 1.2 kg"));
    // Row time comes from the clock, not from the document's 2026 createdAt: two advances of
    // 60'000 ms take a 09:30 start to 09:32.
    EXPECT_EQ(newest.createdAt, QDateTime(QDate(2030, 1, 5), QTime(9, 32)));
    EXPECT_EQ(newest.calibrationJson, calibration(QStringLiteral("1.0.1")).toJsonText());
}

TEST_F(CalibrationStoreTest, TheActiveCalibrationFollowsEachCommitOnce) {
    ActiveProductionCalibrationNotifier& watched = active();
    ASSERT_NE(watched.calibration(), nullptr);
    EXPECT_EQ(watched.calibration()->calibrationVersion, QStringLiteral("1.0.0"));
    const qint64 seed = watched.state().value()->value().rowId;

    // Attached after the first read, so the count covers only publications caused by the commits
    // below.
    QSignalSpy published(&watched, &NotifierBase::changed);
    const qint64 id = writer().applyNewVersion(calibration(QStringLiteral("1.0.1")), QStringLiteral("manual_edit"));
    QCoreApplication::processEvents();
    // Applying a version both activates the new row and deactivates the old one, but watchers must
    // see a single change.
    EXPECT_EQ(published.count(), 1);
    ASSERT_TRUE(watched.state().isData());
    EXPECT_EQ(watched.state().value()->value().rowId, id);
    EXPECT_EQ(watched.calibration()->calibrationVersion, QStringLiteral("1.0.1"));

    writer().restoreVersion(seed);
    QCoreApplication::processEvents();
    EXPECT_EQ(published.count(), 2);
    EXPECT_EQ(watched.state().value()->value().rowId, seed);

    // A failed restore rolls back: nothing is published, the active row stays.
    EXPECT_THROW(writer().restoreVersion(9999), CalibrationVersionNotFoundError);
    // Run the event loop before counting, or a publication still queued by the failed restore
    // would go unnoticed.
    QCoreApplication::processEvents();
    EXPECT_EQ(published.count(), 2);
    EXPECT_EQ(activeCount(), 1);
}

TEST_F(CalibrationStoreTest, AnUnreadableStoredDocumentIsAnError) {
    ActiveProductionCalibrationNotifier& watched = active();
    // Valid JSON with the wrong type: schemaVersion is text where a number is expected. The row is
    // still stored and active; the failure shows up when the watcher reads it.
    storedText(QStringLiteral("9.9.9"), QStringLiteral("{\"schemaVersion\":\"uno\"}"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(watched.state().isError());
    EXPECT_FALSE(watched.state().error().isEmpty());
    EXPECT_EQ(watched.calibration(), nullptr);

    // An empty table is not an error: the watcher leaves its error state and holds data whose
    // inner optional is empty.
    sql(QStringLiteral("DELETE FROM production_calibrations"), QStringLiteral("production_calibrations"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(watched.state().isData());
    EXPECT_FALSE(watched.state().value()->has_value());
}

TEST_F(CalibrationStoreTest, TheExportIsTheStoredDocumentIndented) {
    // The "extra" key and the null coefficient are there to prove that the export keeps the stored
    // content and key order, changing only the whitespace.
    storedText(QStringLiteral("1.0.3"),
               QStringLiteral("{\"schemaVersion\":1,\"calibrationVersion\":\"1.0.3\",\"createdAt\":\"2026-01-05T15:"
                              "30:00.000Z\",\"massTypes\":[{\"id\":\"dulce\",\"name\":\"Masa dulce de piña\","
                              "\"roundingStepKg\":0.5,\"products\":[{\"productId\":1,\"coefficientKg\":null,\"unit\":"
                              "\"unidad\",\"allowFraction\":false,\"status\":\"initial\",\"subProducts\":[]}],"
                              "\"extra\":12}]}"));
    // The chosen path differs from the suggested name, and the file must land at the chosen one.
    dialogs->answer(out(QStringLiteral("calibracion.json")));
    EXPECT_TRUE(run(repository().exportActiveCalibrationToFile(*dialogs)));
    ASSERT_EQ(dialogs->saves().size(), 1u);
    const platform::SaveFileRequest& asked = dialogs->saves().front();
    EXPECT_EQ(asked.title, QStringLiteral("Exportar calibración"));
    EXPECT_EQ(asked.suggestedName, QStringLiteral("tolvano_calibration_v1.0.3.json"));
    EXPECT_EQ(asked.extension, QStringLiteral("json"));
    EXPECT_EQ(QString::fromUtf8(bytesOf(out(QStringLiteral("calibracion.json")))), QStringLiteral(R"({
  "schemaVersion": 1,
  "calibrationVersion": "1.0.3",
  "createdAt": "2026-01-05T15:30:00.000Z",
  "massTypes": [
    {
      "id": "dulce",
      "name": "Masa dulce de piña",
      "roundingStepKg": 0.5,
      "products": [
        {
          "productId": 1,
          "coefficientKg": null,
          "unit": "unidad",
          "allowFraction": false,
          "status": "initial",
          "subProducts": []
        }
      ],
      "extra": 12
    }
  ]
})"));
}

TEST_F(CalibrationStoreTest, ExportCancelledOrWithoutAVersion) {
    EXPECT_FALSE(run(repository().exportActiveCalibrationToFile(*dialogs)));  // no answer queued: cancelled
    EXPECT_EQ(dialogs->shown(), 1);

    // shown() is cumulative, so the 1 left by the cancelled export must not grow.
    sql(QStringLiteral("DELETE FROM production_calibrations"), QStringLiteral("production_calibrations"));
    EXPECT_FALSE(run(repository().exportActiveCalibrationToFile(*dialogs)));
    EXPECT_EQ(dialogs->shown(), 1);  // no dialog without a version
}

TEST_F(CalibrationStoreTest, AStoredVersionCannotSteerTheExportPath) {
    // A restored backup may carry any text as the version.
    storedText(QStringLiteral("1.0/../../etc/x y"), calibration(QStringLiteral("1.0.0")).toJsonText());
    // No answer is queued, so this export is cancelled, but the request is still recorded in
    // saves().
    run(repository().exportActiveCalibrationToFile(*dialogs));
    ASSERT_EQ(dialogs->saves().size(), 1u);
    EXPECT_EQ(dialogs->saves().front().suggestedName, QStringLiteral("tolvano_calibration_v1.0....etcxy.json"));
    EXPECT_EQ(calibrationExportFileName(QStringLiteral("2.1.0")), QStringLiteral("tolvano_calibration_v2.1.0.json"));
}

TEST_F(CalibrationStoreTest, PickingACalibrationFile) {
    // Returns the path for the dialog to answer with. The file closes when the lambda returns, so
    // its bytes are flushed before the repository reads them.
    const auto write = [this](const char* name, const QByteArray& bytes) {
        QFile file(out(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // Well-formed JSON whose root is an array gives an empty result, the same as cancelling, and
    // does not throw.
    dialogs->answer(write("lista.json", "[1, 2]"));
    EXPECT_FALSE(run(repository().pickCalibrationJsonFile(*dialogs)));
    dialogs->answer(std::nullopt);
    EXPECT_FALSE(run(repository().pickCalibrationJsonFile(*dialogs)));
    // The leading bytes EF BB BF are a UTF-8 byte order mark, which has to be skipped before
    // parsing.
    dialogs->answer(write("bien.json", "\xEF\xBB\xBF{\"calibrationVersion\": \"2.0.0\", \"nota\": \"piña\"}"));
    const auto picked = run(repository().pickCalibrationJsonFile(*dialogs));
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->at("calibrationVersion"), "2.0.0");
    EXPECT_EQ(picked->at("nota"), "piña");
    // Truncated JSON and a missing file both throw, unlike the array and the cancelled dialog
    // above.
    dialogs->answer(write("roto.json", "{\"a\": "));
    EXPECT_THROW(run(repository().pickCalibrationJsonFile(*dialogs)), CalibrationFileError);
    dialogs->answer(out(QStringLiteral("no_existe.json")));
    EXPECT_THROW(run(repository().pickCalibrationJsonFile(*dialogs)), CalibrationFileError);
    // The database itself is refused unread: reading it would drop SQLite's locks.
    count(QStringLiteral("products"));  // opens it, so that its file is there
    ASSERT_TRUE(QFileInfo::exists(db.filePath()));
    dialogs->answer(db.filePath());
    // Caught by hand instead of with EXPECT_THROW because the message matters: the same error type
    // also covers parse and open failures.
    try {
        run(repository().pickCalibrationJsonFile(*dialogs));
        ADD_FAILURE() << "read";
    } catch (const CalibrationFileError& error) {
        EXPECT_NE(std::string(error.what()).find("es la base de datos del programa"), std::string::npos)
            << error.what();
    }

    // One dialog per pick, whatever its outcome: array, cancelled, good, truncated, missing and
    // database make six.
    ASSERT_EQ(dialogs->opens().size(), 6u);
    EXPECT_EQ(dialogs->opens().front().title, QStringLiteral("Seleccionar archivo de calibración"));
    EXPECT_EQ(dialogs->opens().front().extensions, QStringList{QStringLiteral("json")});
}

}  // namespace
