#include "calibration_screen_fixture.h"

#include "presentation/screens/production/calibration/calibration_versions_dialog.h"
#include "presentation/screens/production/calibration/mass_type_card.h"
#include "presentation/screens/production/calibration/mass_type_detail_dialog.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <nlohmann/json.hpp>

namespace {

TEST_F(CalibrationScreenTest, SavingStoresTheNextPatchVersionAfterTheDifferences) {
    const struct {
        const char* baseline;
        const char* stored;
    } cases[] = {{"1.0.9", "1.0.10"}, {"1.0", "1.0.1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.baseline);
        store(sample(QString::fromLatin1(c.baseline)));
        open();
        EXPECT_EQ(activeVersionText(), QStringLiteral("Versión activa: v") + c.baseline);
        EXPECT_FALSE(bannerShown());
        typeCoefficient("dulce", croissant, QStringLiteral("0,3"));
        EXPECT_TRUE(bannerShown());
        EXPECT_TRUE(guardSet());

        press("calibrationSaveChanges");
        EXPECT_EQ(dialogLines("calibrationDiffEntry"), QStringList{QStringLiteral("• Croissant: 0.25 → 0.3 kg")});
        EXPECT_EQ(dialogLines("calibrationDiffNewVersion").value(0).contains(QLatin1String(c.stored)), true);
        const qint64 before = versions();
        pressInDialog("calibrationDiffApply");

        EXPECT_EQ(versions(), before + 1);
        EXPECT_EQ(activeRow()->version, QString::fromLatin1(c.stored));
        EXPECT_EQ(activeRow()->source, QStringLiteral("manual_edit"));
        EXPECT_EQ(activeDocument().massType(QStringLiteral("dulce"))->coefficientFor(croissant)->coefficientKg, 0.3);
        EXPECT_EQ(toastText(), QStringLiteral("Calibración v%1 aplicada").arg(QLatin1String(c.stored)));
        EXPECT_FALSE(bannerShown());
        EXPECT_FALSE(guardSet());
        EXPECT_FALSE(screen->isSaving());
        EXPECT_EQ(activeVersionText(), QStringLiteral("Versión activa: v") + c.stored);
        delete screen;
        settle();
    }
}

TEST_F(CalibrationScreenTest, CancellingTheDifferencesStoresNothing) {
    store(sample());
    open();
    typeCoefficient("salada", pan, QStringLiteral("0.55"));
    const qint64 before = versions();
    press("calibrationSaveChanges");
    pressInDialog("calibrationDiffCancel");
    EXPECT_EQ(versions(), before);
    EXPECT_TRUE(bannerShown());
    EXPECT_EQ(working("salada", pan)->coefficientKg, 0.55);
}

TEST_F(CalibrationScreenTest, TypingTheSameCoefficientAgainLeavesNoChange) {
    store(sample());
    open();
    for (const char* same : {"0,25", " 0.25 ", "0.250"}) {
        SCOPED_TRACE(same);
        typeCoefficient("dulce", croissant, QString::fromLatin1(same));
        EXPECT_FALSE(screen->hasUnsavedChanges());
        EXPECT_FALSE(bannerShown());
        EXPECT_FALSE(guardSet());
    }
    // An edit put back by hand is no change either.
    typeCoefficient("dulce", croissant, QStringLiteral("0.4"));
    EXPECT_TRUE(guardSet());
    typeCoefficient("dulce", croissant, QStringLiteral("0.25"));
    EXPECT_FALSE(guardSet());
    EXPECT_FALSE(bannerShown());
}

TEST_F(CalibrationScreenTest, TheBackArrowAsksOnlyWithUnsavedEdits) {
    store(sample());
    open();
    press("calibrationBack");
    EXPECT_EQ(closed->count(), 1) << "nothing to lose: it leaves at once";
    EXPECT_EQ(host->count(), 0);

    struct Case {
        const char* what;
        std::function<void()> answer;
        bool leaves;
        bool stored;
    };
    const Case cases[] = {
        {"dismissed", [this] { pressKey(Qt::Key_Escape); }, false, false},
        {"Descartar", [this] { pressInDialog("appDialogCancel"); }, true, false},
        {"Guardar, differences cancelled",
         [this] {
             pressInDialog("appDialogConfirm");
             ASSERT_NE(inDialog<QWidget>("calibrationDiffCancel"), nullptr);
             pressInDialog("calibrationDiffCancel");
         },
         false, false},
        {"Guardar, differences applied",
         [this] {
             pressInDialog("appDialogConfirm");
             ASSERT_EQ(closed->count(), 0) << "left before the version was stored";
             pressInDialog("calibrationDiffApply");
         },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        closed->clear();
        typeCoefficient("dulce", rosca, QStringLiteral("0.7"));
        ASSERT_TRUE(screen->hasUnsavedChanges());
        const qint64 before = versions();
        press("calibrationBack");
        ASSERT_NE(inDialog<QWidget>("appDialogConfirm"), nullptr);
        EXPECT_EQ(dialogLines("appDialogTitle").value(0), QStringLiteral("Cambios sin guardar"));
        // Enter on the opened question keeps the work.
        EXPECT_EQ(QApplication::focusWidget(), inDialog<QWidget>("appDialogConfirm"));
        c.answer();
        EXPECT_EQ(host->count(), 0);
        EXPECT_EQ(closed->count(), c.leaves ? 1 : 0);
        EXPECT_EQ(versions(), before + (c.stored ? 1 : 0));
        EXPECT_EQ(screen->hasUnsavedChanges(), !c.leaves);
        EXPECT_EQ(guardSet(), !c.leaves);
        if (c.leaves && !c.stored) {
            EXPECT_FALSE(working("dulce", rosca)->coefficientKg) << "the edit was dropped";
        }
    }
}

TEST_F(CalibrationScreenTest, CardsShowSixRowsThePendingCountAndMissingProducts) {
    std::vector<ProductionCoefficient> eight;
    for (int i = 0; i < 8; ++i) eight.push_back(coefficient(product(QStringLiteral("Pieza %1").arg(i)), 0.1 * (i + 1)));
    std::vector<ProductionCoefficient> six(eight.begin(), eight.begin() + 6);
    store(calibration(QStringLiteral("2.0.0"),
                      {massType("salada", eight), massType("baguette", six),
                       massType("dulce", {coefficient(croissant, 0.25), coefficient(rosca, {}), coefficient(77, 1.0)}),
                       massType("danesa", {})}));
    open();
    const auto rows = [&](const char* id) { return card(id)->findChildren<MassTypeCardProductRow*>().size(); };
    const auto label = [&](const char* id, const char* name) -> QString {
        auto* found = card(id)->findChild<QLabel*>(QLatin1String(name));
        return found ? found->text() : QStringLiteral("<none>");
    };
    EXPECT_EQ(rows("salada"), 6);
    EXPECT_EQ(label("salada", "calibrationCardMore"), QStringLiteral("y 2 más — tocá \"Editar\" para verlos todos"));
    EXPECT_EQ(rows("baguette"), 6);
    EXPECT_EQ(label("baguette", "calibrationCardMore"), QStringLiteral("<none>"));
    EXPECT_EQ(label("salada", "calibrationCardPending"), QStringLiteral("<none>"));
    EXPECT_EQ(label("dulce", "calibrationCardPending"), QStringLiteral("1 pend."));
    EXPECT_EQ(label("dulce", "calibrationCardTitle"), QStringLiteral("Masa dulce"));
    EXPECT_EQ(label("danesa", "calibrationCardEmpty"), QStringLiteral("Sin productos configurados todavía."));

    QStringList names, values;
    for (auto* row : card("dulce")->findChildren<MassTypeCardProductRow*>()) {
        names << row->findChild<QLabel*>(QStringLiteral("calibrationCardRowName"))->toolTip();
        values << row->findChild<QLabel*>(QStringLiteral("calibrationCardRowValue"))->text();
    }
    EXPECT_EQ(names, (QStringList{"Croissant", "Rosca", "Producto #77"}));
    EXPECT_EQ(values, (QStringList{"0.25 kg/unidad", "Pendiente", "1.0 kg/unidad"}));
}

TEST_F(CalibrationScreenTest, ACalibrationWithoutMassTypesShowsTheVersionAndTheActions) {
    store(calibration(QStringLiteral("3.1.4"), {}));
    open();
    EXPECT_EQ(activeVersionText(), QStringLiteral("Versión activa: v3.1.4"));
    EXPECT_TRUE(screen->findChildren<MassTypeCard*>().isEmpty());
    EXPECT_TRUE(screen->findChild<QWidget*>(QStringLiteral("calibrationActionsPanel"))->isVisible());
}

TEST_F(CalibrationScreenTest, TheDetailKeepsPendingProductsApartAndSplitsFromFourTiles) {
    std::vector<ProductionCoefficient> products;
    for (int i = 0; i < 4; ++i) products.push_back(coefficient(product(QStringLiteral("Pieza %1").arg(i)), 0.2));
    products.push_back(coefficient(rosca, {}));
    std::vector<ProductionCoefficient> three(products.begin(), products.begin() + 3);
    store(calibration(QStringLiteral("1.0.0"), {massType("dulce", products), massType("salada", three)}));
    open();

    const auto columns = [&](const char* list) {
        auto* found = inDialog<TwoColumnList>(list);
        return found ? found->columns() : 0;
    };
    click(card("dulce")->findChild<QWidget*>(QStringLiteral("calibrationCardEdit")));
    EXPECT_EQ(columns("calibrationDetailCalibrated"), 2);
    EXPECT_EQ(columns("calibrationDetailPending"), 1);
    ASSERT_NE(inDialog<QWidget>("calibrationDetailPendingHeading"), nullptr);
    auto* pendingList = inDialog<TwoColumnList>("calibrationDetailPending");
    ASSERT_NE(pendingList->findChild<QWidget*>(QStringLiteral("calibrationTile%1").arg(rosca)), nullptr);
    EXPECT_EQ(pendingList->findChild<QLabel*>(QStringLiteral("calibrationTileSubtitle"))->text(),
              QStringLiteral("Sin coeficiente todavía"));
    EXPECT_EQ(pendingList->findChild<QLabel*>(QStringLiteral("calibrationTileBadge")), nullptr);
    // Alternating: the second tile sits right of the first.
    auto* calibrated = inDialog<TwoColumnList>("calibrationDetailCalibrated");
    const auto tiles = calibrated->findChildren<CoefficientTile*>();
    ASSERT_EQ(tiles.size(), 4);
    EXPECT_EQ(tiles[0]->y(), tiles[1]->y());
    EXPECT_LT(tiles[0]->x(), tiles[1]->x());
    EXPECT_EQ(tiles[0]->x(), tiles[2]->x());

    // A narrow window leaves the list less than 360 px: one column.
    screen->setMinimumSize(1, 1);
    settle();
    window->resize(400, 800);
    settle();
    EXPECT_LT(inDialog<TwoColumnList>("calibrationDetailCalibrated")->width(), 360);
    EXPECT_EQ(columns("calibrationDetailCalibrated"), 1);
    window->resize(1280, 800);
    settle();
    pressInDialog("calibrationDetailClose");

    click(card("salada")->findChild<QWidget*>(QStringLiteral("calibrationCardEdit")));
    EXPECT_EQ(columns("calibrationDetailCalibrated"), 1) << "three tiles stay in one column";
    EXPECT_EQ(inDialog<QWidget>("calibrationDetailPendingHeading"), nullptr);
}

TEST(CalibrationDetailColumns, TwoFromFourTilesAt360Pixels) {
    const struct {
        int tiles;
        int width;
        int columns;
    } cases[] = {{4, 360, 2}, {4, 359, 1}, {3, 600, 1}, {5, 600, 2}, {1, 600, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tiles << " tiles at " << c.width);
        std::vector<QWidget*> tiles;
        for (int i = 0; i < c.tiles; ++i) tiles.push_back(new QWidget);
        TwoColumnList list(tiles);
        list.resize(c.width, 300);
        list.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(list.columns(), c.columns);
    }
}

TEST_F(CalibrationScreenTest, ATileEditsTheWorkingCopyAndTheDetailFollows) {
    store(sample());
    open();
    click(card("dulce")->findChild<QWidget*>(QStringLiteral("calibrationCardEdit")));
    click(inDialog<QWidget>(QStringLiteral("calibrationTile%1").arg(rosca).toLatin1().constData()));
    inDialog<QLineEdit>("calibrationCoefficientField")->setText(QStringLiteral("0.8"));
    click(inDialog<QWidget>("calibrationUnitLata"));
    pressInDialog("calibrationCoefficientSave");
    ASSERT_NE(topDialog(), nullptr);
    ASSERT_EQ(topDialog()->objectName(), QStringLiteral("calibrationDetailDialog")) << "back on the detail";
    EXPECT_EQ(inDialog<TwoColumnList>("calibrationDetailPending"), nullptr);
    auto* tile = inDialog<QWidget>(QStringLiteral("calibrationTile%1").arg(rosca).toLatin1().constData());
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->findChild<QLabel*>(QStringLiteral("calibrationTileSubtitle"))->text(),
              QStringLiteral("0.8 kg / lata"));
    EXPECT_EQ(working("dulce", rosca)->coefficientKg, 0.8);
    EXPECT_TRUE(bannerShown());
}

TEST_F(CalibrationScreenTest, AProductAddedThroughThePickerIsAppendedAsNew) {
    store(sample());
    const qint64 berlina = product(QStringLiteral("Berlina"));
    open();
    click(card("dulce")->findChild<QWidget*>(QStringLiteral("calibrationCardEdit")));
    pressInDialog("calibrationDetailAdd");
    auto* list = inDialog<QListWidget>("productPickerList");
    ASSERT_NE(list, nullptr);
    QStringList offered;
    for (int i = 0; i < list->count(); ++i) offered << list->item(i)->toolTip();
    EXPECT_EQ(offered, (QStringList{"Pan", "Berlina"})) << "the mass type's own products are left out";
    list->itemClicked(list->item(1));
    settle();
    EXPECT_EQ(dialogLines("calibrationCoefficientSubtitle").value(0), QStringLiteral("Nuevo producto en esta masa"));
    EXPECT_EQ(inDialog<QLineEdit>("calibrationCoefficientField")->text(), QString());
    inDialog<QLineEdit>("calibrationCoefficientField")->setText(QStringLiteral("0,09"));
    pressInDialog("calibrationCoefficientSave");

    const auto& products = screen->draft().working()->massType(QStringLiteral("dulce"))->products;
    ASSERT_EQ(products.size(), 3u);
    EXPECT_EQ(products.back().productId, berlina);
    EXPECT_EQ(products.back().coefficientKg, 0.09);
    EXPECT_EQ(products.back().unit, QStringLiteral("unidad"));
    EXPECT_EQ(products.back().status, ProductionCoefficientStatus::initial);
    EXPECT_NE(inDialog<QWidget>(QStringLiteral("calibrationTile%1").arg(berlina).toLatin1().constData()), nullptr);
    EXPECT_TRUE(guardSet());
    EXPECT_EQ(versions(), 2) << "nothing stored before the save";
}

TEST_F(CalibrationScreenTest, TheExportWritesTheStoredVersionNotTheEdits) {
    store(sample());
    open();
    typeCoefficient("dulce", croissant, QStringLiteral("0.9"));
    const QString path = dir.filePath(QStringLiteral("calibracion.json"));
    dialogs->answer(path);
    press("calibrationActionExport");
    EXPECT_EQ(toastText(), QStringLiteral("Calibración exportada"));
    ASSERT_EQ(dialogs->saves().size(), 1u);
    EXPECT_EQ(dialogs->saves()[0].suggestedName, QStringLiteral("tolvano_calibration_v1.0.9.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), calibrationExportJson(activeRow()->calibrationJson));
    EXPECT_TRUE(screen->hasUnsavedChanges()) << "the edits stay in the editor";

    press("calibrationActionExport");  // cancelled
    EXPECT_EQ(toastText(), QStringLiteral("Exportación cancelada"));

    const QString history = dir.filePath(QStringLiteral("historial.json"));
    dialogs->answer(history);
    press("calibrationActionHistory");
    // The history is read and written out on the worker.
    test_support::advanceUntil(timers, [&] { return toastText() == QStringLiteral("Historial exportado"); });
    EXPECT_EQ(toastText(), QStringLiteral("Historial exportado"));
    EXPECT_TRUE(QFile::exists(history));
    press("calibrationActionHistory");
    test_support::advanceUntil(timers, [&] { return toastText() == QStringLiteral("Exportación cancelada"); });
    EXPECT_EQ(toastText(), QStringLiteral("Exportación cancelada"));
}

TEST_F(CalibrationScreenTest, AFailedExportWriteIsReported) {
    store(sample());
    open();
    dialogs->answer(dir.filePath(QStringLiteral("no/such/folder/calibracion.json")));
    press("calibrationActionExport");
    EXPECT_TRUE(toastText().startsWith(QStringLiteral("No se pudo guardar el archivo"))) << toastText().toStdString();
    EXPECT_EQ(toast->kind(), ToastKind::error);
}

TEST_F(CalibrationScreenTest, ImportsCheckTheFileShowTheDifferencesAndAreTakenUp) {
    const ProductionCalibration current = sample(QStringLiteral("1.0.9"));
    store(current);
    ProductionCalibration sameVersionOtherContent = current;
    sameVersionOtherContent.massTypes[0].products[1].coefficientKg = 0.3;
    ProductionCalibration unknownProduct = current;
    unknownProduct.massTypes[0].products.push_back(coefficient(999, 0.1));
    ProductionCalibration equalContent = current;
    equalContent.calibrationVersion = QStringLiteral("1.1.0");
    const auto text = [](const ProductionCalibration& document) {
        return QByteArray::fromStdString(document.toJson().dump(2));
    };

    struct Case {
        const char* what;
        QByteArray file;
        QString toast;
        QStringList errors;
        QStringList diff;  // the entries, or the no-change line
        bool stored;
        QString shownVersion;
        std::optional<double> roscaAfter;
    };
    const Case cases[] = {
        {"a list at top level", "[1, 2]", {}, {}, {}, false, "1.0.9", std::nullopt},
        // Said once, in Spanish, with where the parser stopped.
        {"bad JSON",
         "{\"schemaVersion\": ",
         "El archivo no es un JSON válido (línea 1, columna 19).",
         {},
         {},
         false,
         "1.0.9",
         std::nullopt},
        {"bad JSON on its third line",
         "{\n  \"schemaVersion\": 1,\n  año\n}",
         "El archivo no es un JSON válido (línea 3, columna 3).",
         {},
         {},
         false,
         "1.0.9",
         std::nullopt},
        {"an unknown product",
         text(unknownProduct),
         {},
         {"dulce: el producto #999 no existe en el catálogo."},
         {},
         false,
         "1.0.9",
         std::nullopt},
        {"the same content",
         text(equalContent),
         "Calibración v1.1.0 importada y aplicada",
         {},
         {"No hay cambios de coeficientes, unidad o fracción."},
         true,
         "1.1.0",
         std::nullopt},
        // One version text never names two calibrations: the next free one.
        {"the same version text, other content",
         text(sameVersionOtherContent.withVersion(QStringLiteral("1.1.0"), clock)),
         "Calibración v1.1.1 importada y aplicada (la v1.1.0 ya existía con otros valores)",
         {},
         {"• Rosca: — → 0.3 kg"},
         true,
         "1.1.1",
         0.3},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearToast();
        // Unsaved edits give way to an imported version without a question.
        typeCoefficient("salada", pan, QStringLiteral("0.66"));
        const qint64 before = versions();
        fileToImport(c.file);
        press("calibrationActionImport");
        if (!c.errors.isEmpty()) {
            EXPECT_EQ(dialogLines("calibrationErrorLine"), c.errors);
            pressInDialog("calibrationErrorsClose");
        }
        if (!c.diff.isEmpty()) {
            QStringList shown = dialogLines("calibrationDiffEntry") + dialogLines("calibrationDiffNoChanges");
            EXPECT_EQ(shown, c.diff);
            pressInDialog("calibrationDiffApply");
        }
        EXPECT_EQ(host->count(), 0);
        EXPECT_TRUE(toastText().startsWith(c.toast)) << toastText().toStdString();
        EXPECT_FALSE(toastText().contains(QStringLiteral("json.exception"))) << toastText().toStdString();
        if (c.toast.isEmpty()) {
            EXPECT_EQ(toastText(), QString());
        }
        EXPECT_EQ(versions(), before + (c.stored ? 1 : 0));
        settle();
        EXPECT_EQ(activeVersionText(), QStringLiteral("Versión activa: v") + c.shownVersion);
        if (c.stored) {
            EXPECT_EQ(activeRow()->source, QStringLiteral("imported"));
            EXPECT_FALSE(screen->hasUnsavedChanges());
            EXPECT_FALSE(guardSet());
            EXPECT_EQ(working("dulce", rosca)->coefficientKg, c.roscaAfter);
        } else {
            EXPECT_TRUE(screen->hasUnsavedChanges()) << "a refused file leaves the edits";
            screen->confirmProceedIfUnsaved();  // put back through "Descartar"
            pressInDialog("appDialogCancel");
        }
    }
}

TEST_F(CalibrationScreenTest, ARestoredRowIsTakenUpEvenUnderTheSameVersionText) {
    ProductionCalibration older = sample(QStringLiteral("1.0.9"));
    const qint64 olderRow = store(older);
    ProductionCalibration newer = older;
    newer.massTypes[1].products[0].coefficientKg = 0.75;
    store(newer, QStringLiteral("review_adjust"));
    open();
    EXPECT_EQ(working("salada", pan)->coefficientKg, 0.75);

    press("calibrationActionVersions");
    const QStringList titles = dialogLines("calibrationVersionTitle");
    EXPECT_EQ(titles, (QStringList{"v1.0.9", "v1.0.9", "v1.0.0"}));
    const QStringList subtitles = dialogLines("calibrationVersionSubtitle");
    EXPECT_EQ(subtitles.value(0), QStringLiteral("review_adjust — 2030-01-05 09:32:00.000"));
    auto* row = inDialog<QWidget>(QStringLiteral("calibrationVersionRow%1").arg(olderRow).toLatin1().constData());
    ASSERT_NE(row, nullptr);
    click(row->findChild<QPushButton*>(QStringLiteral("calibrationVersionRestore")));
    EXPECT_EQ(dialogLines("appDialogMessage").value(0),
              QStringLiteral("¿Volver a usar la calibración v1.0.9? Se dejará de usar la versión actual."));
    pressInDialog("appDialogConfirm");
    EXPECT_EQ(host->count(), 0) << "the version list closes";
    EXPECT_EQ(activeRow()->id, olderRow);
    settle();
    EXPECT_EQ(working("salada", pan)->coefficientKg, 0.5);
    EXPECT_FALSE(screen->hasUnsavedChanges());
}

TEST_F(CalibrationScreenTest, AFailingStoreEnablesThePageAgainAndKeepsTheEdits) {
    const qint64 olderRow = store(sample(QStringLiteral("1.0.8")));
    store(sample());
    open();
    sql(
        QStringLiteral("CREATE TRIGGER refuse_insert BEFORE INSERT ON production_calibrations "
                       "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    sql(
        QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON production_calibrations "
                       "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    ProductionCalibration incoming = sample(QStringLiteral("2.0.0"));
    const struct {
        const char* what;
        std::function<void()> run;
    } cases[] = {
        {"save",
         [this] {
             press("calibrationSaveChanges");
             pressInDialog("calibrationDiffApply");
         }},
        {"import",
         [&] {
             fileToImport(QByteArray::fromStdString(incoming.toJson().dump()));
             press("calibrationActionImport");
             pressInDialog("calibrationDiffApply");
         }},
        {"restore",
         [&] {
             press("calibrationActionVersions");
             auto* row =
                 inDialog<QWidget>(QStringLiteral("calibrationVersionRow%1").arg(olderRow).toLatin1().constData());
             ASSERT_NE(row, nullptr);
             click(row->findChild<QPushButton*>(QStringLiteral("calibrationVersionRestore")));
             pressInDialog("appDialogConfirm");
             host->closeAll();
         }},
    };
    typeCoefficient("dulce", croissant, QStringLiteral("0.35"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clearToast();
        const qint64 before = versions();
        c.run();
        settle();
        EXPECT_TRUE(toastText().startsWith(QStringLiteral("No se pudo guardar la calibración: ")))
            << toastText().toStdString();
        EXPECT_TRUE(toastText().contains(QStringLiteral("disco lleno")));
        EXPECT_FALSE(screen->isSaving());
        EXPECT_TRUE(screen->findChild<QPushButton*>(QStringLiteral("calibrationSaveChanges"))->isEnabled());
        EXPECT_EQ(versions(), before);
        EXPECT_EQ(working("dulce", croissant)->coefficientKg, 0.35);
        EXPECT_TRUE(bannerShown());
        EXPECT_TRUE(guardSet());
    }
}

TEST_F(CalibrationScreenTest, TheGuardNeverOutlivesThePage) {
    store(sample());
    open();
    typeCoefficient("dulce", croissant, QStringLiteral("0.31"));
    const std::optional<UnsavedChangesCheck> check = context.read(unsavedChangesGuardProvider).state();
    ASSERT_TRUE(check);
    delete screen;
    settle();
    EXPECT_FALSE(guardSet()) << "the page took its check out";
    EXPECT_TRUE(test_support::drive((*check)(), timers)) << "a kept copy lets the user go";
    EXPECT_EQ(host->count(), 0);
}

}  // namespace

namespace {

// Not cut at the right of `area` (the cards scroll up and down only).
bool withinWidthOf(const QWidget* widget, const QWidget* area) {
    return widget->mapTo(area, QPoint(widget->width(), 0)).x() <= area->width();
}

}  // namespace

TEST_F(CalibrationScreenTest, AtTheSmallestWindowNoCardIsCutAtTheRight) {
    const qint64 long_ = product(QStringLiteral("Croissant relleno de jamón y queso"));
    store(calibration(QStringLiteral("1.0.0"),
                      {massType("dulce", {coefficient(croissant, 0.25), coefficient(long_, {})}),
                       massType("salada", {coefficient(pan, 0.5, "lata"), coefficient(rosca, {})}),
                       massType("hojaldre", {coefficient(long_, 0.012)}), massType("integral", {})}));
    open();
    // A 1024 px window less the sidebar: one column.
    window->resize(784, 700);
    settle();
    EXPECT_EQ(screen->findChild<TwoColumnList*>(QStringLiteral("calibrationCards"))->columns(), 1);
    const QWidget* viewport = screen->findChild<QScrollArea*>(QStringLiteral("calibrationCardsScroll"))->viewport();
    for (const char* id : {"dulce", "salada", "hojaldre", "integral"}) {
        SCOPED_TRACE(id);
        QWidget* shown = card(id);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(withinWidthOf(shown, viewport));
        EXPECT_TRUE(withinWidthOf(shown->findChild<QWidget*>(QStringLiteral("calibrationCardEdit")), viewport));
        for (auto* value : shown->findChildren<QLabel*>(QStringLiteral("calibrationCardRowValue")))
            EXPECT_TRUE(withinWidthOf(value, viewport));
    }
    // A wide window keeps the two columns.
    window->resize(1366 - 290, 768);
    settle();
    EXPECT_EQ(screen->findChild<TwoColumnList*>(QStringLiteral("calibrationCards"))->columns(), 2);
    EXPECT_TRUE(withinWidthOf(card("salada"), viewport));
}

TEST_F(CalibrationScreenTest, TheDetailGrowsWithTheProductsAddedUpTo640) {
    store(calibration(QStringLiteral("1.0.0"), {massType("dulce", {})}));
    open();
    click(card("dulce")->findChild<QWidget*>(QStringLiteral("calibrationCardEdit")));
    QWidget* detail = topDialog();
    ASSERT_NE(detail, nullptr);
    const int empty = detail->height();
    // Products come in while the detail is open, as "Agregar" brings them.
    for (int i = 0; i < 12; ++i) {
        const qint64 id = product(QStringLiteral("Pieza %1").arg(i));
        screen->updateCoefficient(QStringLiteral("dulce"), coefficient(id, 0.1 + i / 100.0));
    }
    auto* dialog = qobject_cast<MassTypeDetailDialog*>(detail);
    ASSERT_NE(dialog, nullptr);
    dialog->rebuild();
    settle();
    EXPECT_GT(detail->height(), empty + 100);
    EXPECT_LE(detail->height(), MassTypeDetailDialog::kMaxSide);
    EXPECT_TRUE(window->rect().contains(QRect(detail->mapTo(window.get(), QPoint(0, 0)), detail->size())));
}

TEST_F(CalibrationScreenTest, LongReasonsOfAnInvalidCalibrationWrapInsideTheDialog) {
    window->show();
    window->resize(1024, 700);
    settle();
    QStringList errors;
    for (int i = 0; i < 30; ++i)
        errors << QStringLiteral("hojaldre_relleno: coefficientKg de #%1 debe ser numérico o null, y no lo es.").arg(i);
    host->open(new CalibrationErrorsDialog(errors));
    settle();
    const QWidget* viewport = topDialog()->findChild<QScrollArea*>()->viewport();
    const auto lines = topDialog()->findChildren<QLabel*>(QStringLiteral("calibrationErrorLine"));
    ASSERT_EQ(lines.size(), 30);
    for (const QLabel* line : lines) {
        SCOPED_TRACE(line->text().toStdString());
        EXPECT_TRUE(withinWidthOf(line, viewport));
        // Every word fits the line it is on.
        EXPECT_GT(line->height(), line->fontMetrics().height() + 2);
    }
    host->closeAll();
    settle();
}
