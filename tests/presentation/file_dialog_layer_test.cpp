// Qt's file dialog shown as a layer of the window's dialog host.

#include "presentation/overlays/file_dialog_layer.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/spanish_file_columns.h"
#include "presentation/startup/qt_spanish_texts.h"
#include "support/drive_task.h"
#include "support/fakes/fake_file_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <utility>

namespace {

// Holds a window with a dialog host and the state of one dialog at a time. A test passes a task to
// start(), reaches the dialog through shown(), acts on it as a user would, and then reads finished
// and answer.
class FileDialogLayerTest : public ::testing::Test {
protected:
    // The window is shown before a test opens a dialog, because a request without a context goes
    // to the host of the shown window. WithoutAWindowItFails hides it again for that reason.
    FileDialogLayerTest() {
        window.resize(1100, 760);
        host = new DialogHost(nullptr, &window);
        window.show();
        QCoreApplication::processEvents();
    }
    // Runs the task inside a coroutine that stores its result in the fixture. The lambda captures
    // nothing and takes the fixture and the task as parameters: parameters are kept in the
    // coroutine's frame, while captures would go with the temporary lambda at the end of the
    // statement. finished is not reset here, so a test that starts a second dialog must clear it
    // first.
    void start(QCoro::Task<std::optional<QString>> task) {
        running = [](FileDialogLayerTest* self, QCoro::Task<std::optional<QString>> shown) -> QCoro::Task<void> {
            self->answer = co_await std::move(shown);
            self->finished = true;
        }(this, std::move(task));
        QCoreApplication::processEvents();
    }
    // Null when the host has no layer and also when the top layer holds something other than a
    // QFileDialog, so tests assert on it before using the dialog.
    QFileDialog* shown() const { return host->top() ? qobject_cast<QFileDialog*>(host->top()->content()) : nullptr; }

    QTemporaryDir dir;
    QWidget window;
    DialogHost* host = nullptr;
    DialogHostFileDialogs dialogs;
    std::optional<QString> answer;
    // Kept apart from answer because nullopt is both its initial value and the result of a
    // cancelled dialog. Only this flag tells that the task really ended.
    bool finished = false;
    QCoro::Task<void> running;
};

TEST_F(FileDialogLayerTest, SaveProposesTheNameAndAnswersThePath) {
    platform::SaveFileRequest request;
    request.title = QStringLiteral("Exportar calibración");
    request.suggestedName = QStringLiteral("tolvano_calibration_v1.0.3.json");
    request.extension = QStringLiteral("json");
    request.context = &window;
    start(dialogs.saveFile(request));
    QFileDialog* dialog = shown();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(host->count(), 1);
    EXPECT_FALSE(dialog->isWindow());  // inside the window, not a window of its own
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Exportar calibración"));
    // The field is found by the object name it has in Qt's own widget dialog. A native system
    // dialog would have no such child, so this lookup also depends on Qt drawing the dialog
    // itself.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("tolvano_calibration_v1.0.3.json"));

    // A typed name without the extension gets it.
    dialog->setDirectory(dir.path());
    name->setText(QStringLiteral("copia"));
    // QFileDialog declares accept() protected, but it is public in QDialog. The call is virtual,
    // so it still runs the file dialog's own checks through the base type.
    static_cast<QDialog*>(dialog)->accept();  // the dialog's own button
    QCoreApplication::processEvents();
    ASSERT_TRUE(finished);
    EXPECT_EQ(answer, dir.filePath(QStringLiteral("copia.json")));
    EXPECT_EQ(host->count(), 0);
}

// Covers the two ways a dialog ends without a file: the dialog rejects itself, or the host closes
// all its layers. Both must resume the waiting task, or its caller would wait forever.
TEST_F(FileDialogLayerTest, OpenCancelledOrDismissedAnswersNone) {
    platform::OpenFileRequest request;
    request.title = QStringLiteral("Seleccionar archivo de calibración");
    request.extensions = {QStringLiteral("json")};
    start(dialogs.openFile(request));  // no context: the shown window's host
    QFileDialog* dialog = shown();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    // The filter is built from the bare extension: "json" gives the upper-case label and the
    // pattern in "JSON (*.json)".
    EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("JSON (*.json)")});
    dialog->reject();
    QCoreApplication::processEvents();
    ASSERT_TRUE(finished);
    EXPECT_FALSE(answer);

    // Still true from the first round. Without the reset the assertion after closeAll() would pass
    // even if the task never resumed, and answer could not reveal it, being empty already.
    finished = false;
    start(dialogs.openFile(request));
    ASSERT_NE(shown(), nullptr);
    host->closeAll();
    QCoreApplication::processEvents();
    ASSERT_TRUE(finished);
    EXPECT_FALSE(answer);
}

// The file is really written to disk because the dialog is in ExistingFile mode, where a name that
// matches no file is not accepted.
TEST_F(FileDialogLayerTest, OpenAnswersTheChosenFile) {
    QFile file(dir.filePath(QStringLiteral("calibracion.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{}");
    file.close();
    platform::OpenFileRequest request;
    request.extensions = {QStringLiteral("json")};
    request.context = &window;
    start(dialogs.openFile(request));
    QFileDialog* dialog = shown();
    ASSERT_NE(dialog, nullptr);
    // The folder is set first, so that the selection is made in the folder the dialog stays in
    // when it is accepted.
    dialog->setDirectory(dir.path());
    dialog->selectFile(file.fileName());
    static_cast<QDialog*>(dialog)->accept();  // the dialog's own button
    QCoreApplication::processEvents();
    ASSERT_TRUE(finished);
    EXPECT_EQ(answer, file.fileName());
}

TEST_F(FileDialogLayerTest, AFolderIsChosenOrTheChoiceCancelled) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("respaldos")));
    platform::ChooseFolderRequest request;
    request.title = QStringLiteral("Carpeta de respaldos");
    request.startFolder = dir.path();
    request.context = &window;
    start(dialogs.chooseFolder(request));
    QFileDialog* dialog = shown();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
    EXPECT_TRUE(dialog->testOption(QFileDialog::ShowDirsOnly));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Carpeta de respaldos"));
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link, and then two spellings name one folder. canonicalPath() is empty for a folder that
    // does not exist, so the comparison only means something for folders made beforehand, as
    // "respaldos" is above.
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
    dialog->selectFile(dir.filePath(QStringLiteral("respaldos")));
    static_cast<QDialog*>(dialog)->accept();
    QCoreApplication::processEvents();
    ASSERT_TRUE(finished);
    ASSERT_TRUE(answer);
    EXPECT_EQ(QDir(*answer).canonicalPath(), QDir(dir.filePath(QStringLiteral("respaldos"))).canonicalPath());

    // Here answer still holds the folder of the first round, so finding it empty at the end proves
    // that the cancelled choice wrote its own result.
    finished = false;
    start(dialogs.chooseFolder(request));
    ASSERT_NE(shown(), nullptr);
    shown()->reject();
    QCoreApplication::processEvents();
    ASSERT_TRUE(finished);
    EXPECT_FALSE(answer);
}

// The restore's file picker speaks Spanish: Qt's own labels and buttons come
// from its Spanish translation, installed at the start.
TEST_F(FileDialogLayerTest, QtsOwnTextsAreSpanish) {
    // Installed before the dialog is built, since the labels get their texts during construction.
    ASSERT_TRUE(QtSpanishTexts::install());
    platform::OpenFileRequest request;
    request.extensions = {QStringLiteral("json")};
    // openDialog() only builds the dialog, without a host or a waiting task, so the test owns it
    // and deletes it through the pointer.
    std::unique_ptr<QFileDialog> dialog(DialogHostFileDialogs::openDialog(request));
    // The English side is Qt's untranslated text, with the "&" that marks the shortcut letter. The
    // test asks only for a different text, so a reworded translation does not break it; the check
    // for an empty label is needed because an empty text would differ from the English too.
    for (const auto& [label, english] :
         {std::pair{QFileDialog::LookIn, "Look in:"}, std::pair{QFileDialog::FileName, "File &name:"},
          std::pair{QFileDialog::FileType, "Files of type:"}}) {
        SCOPED_TRACE(english);
        EXPECT_FALSE(dialog->labelText(label).isEmpty());
        EXPECT_NE(dialog->labelText(label), QString::fromLatin1(english));
    }
}

// One answer is prepared and two choices are made: the first gets the answer, the second finds
// none left and ends as cancelled. Both requests are kept and both count as shown.
TEST(FakeFileDialogsTest, TheFolderChoiceAnswersAsToldAndIsKept) {
    FakeFileDialogs fake;
    fake.answer(QStringLiteral("/home/caja/respaldos"));
    platform::ChooseFolderRequest request;
    request.title = QStringLiteral("Carpeta de respaldos");
    std::optional<QString> first;
    // Starts with a text so that the nullopt expected at the end can only come from the second
    // await.
    std::optional<QString> second = QStringLiteral("sin respuesta");
    // This coroutine captures by reference, which works because body is a named variable that
    // lives until the end of the test, unlike the temporary lambda in start().
    auto body = [&]() -> QCoro::Task<void> {
        QCoro::Task<std::optional<QString>> chosen = fake.chooseFolder(request);
        first = co_await std::move(chosen);
        QCoro::Task<std::optional<QString>> cancelled = fake.chooseFolder(request);
        second = co_await std::move(cancelled);
    };
    auto run = body();
    QCoreApplication::processEvents();
    EXPECT_EQ(first, QStringLiteral("/home/caja/respaldos"));
    EXPECT_EQ(second, std::nullopt);
    ASSERT_EQ(fake.folders().size(), 2u);
    EXPECT_EQ(fake.folders()[0].title, QStringLiteral("Carpeta de respaldos"));
    EXPECT_EQ(fake.shown(), 2);
}

// With the only window of the test hidden and no context in the request, there is no host to show
// the dialog in. That must come out as an exception and not as an empty answer, which a caller
// would take for a cancelled choice.
TEST_F(FileDialogLayerTest, WithoutAWindowItFails) {
    window.hide();
    platform::OpenFileRequest request;
    bool failed = false;
    auto runner = [&]() -> QCoro::Task<void> {
        try {
            // The call and the await both stand inside the try, so the error is caught whether it
            // is thrown at once or handed over by the task.
            co_await dialogs.openFile(request);
        } catch (const std::runtime_error&) {
            failed = true;
        }
    };
    auto task = runner();
    QCoreApplication::processEvents();
    EXPECT_TRUE(failed);
}

}  // namespace

TEST_F(FileDialogLayerTest, TheDialogCarriesItsTitlePaintsItsCardAndTakesATypedName) {
    // A file whose name starts the same, as a completer would offer it.
    QFile offered(dir.filePath(QStringLiteral("copia_vieja.json")));
    ASSERT_TRUE(offered.open(QIODevice::WriteOnly));
    offered.close();
    platform::SaveFileRequest request;
    request.title = QStringLiteral("Exportar historial de producción");
    request.extension = QStringLiteral("json");
    request.context = &window;
    start(dialogs.saveFile(request));
    QFileDialog* dialog = shown();
    ASSERT_NE(dialog, nullptr);
    auto* title = dialog->findChild<QLabel*>(QStringLiteral("fileDialogTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isVisibleTo(dialog));
    EXPECT_EQ(title->text(), QStringLiteral("Exportar historial de producción"));
    // Its own background, not the dimmed page through it.
    const QImage drawn = window.grab().toImage();
    // A point 3 pixels from the left edge and 4 above the height, near the bottom corner: in a
    // dialog 500 high it is y = 496. It is mapped to the window because the picture is of the
    // whole window, and the colour there is the dialog's own only if it paints its background.
    const QPoint corner = dialog->mapTo(&window, QPoint(3, dialog->height() - 4));
    EXPECT_EQ(QColor(drawn.pixel(corner)), dialog->palette().color(QPalette::Window));

    dialog->setDirectory(dir.path());
    QCoreApplication::processEvents();
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    name->clear();
    // Typed key by key, since setText() would not set off a completer. With one at work, "copia"
    // could grow into "copia_vieja.json" and Return would then save over the other file.
    QTest::keyClicks(name, QStringLiteral("copia"));
    EXPECT_EQ(name->text(), QStringLiteral("copia"));
    EXPECT_EQ(name->completer(), nullptr);
    QTest::keyClick(name, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_TRUE(finished);
    EXPECT_EQ(answer, dir.filePath(QStringLiteral("copia.json")));
}

namespace {

// Types a name, presses Return and gives back the refusal the dialog shows. An empty result means
// that no refusal is visible; whether the dialog was accepted must be read from finished.
QString typeAndReturn(QFileDialog* dialog, const QString& typed) {
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // Returned as a text instead of failing here: it matches neither the empty result nor a
    // refusal, so the caller's comparison fails and prints it.
    if (!name) return QStringLiteral("sin campo de nombre");
    name->setFocus();
    name->clear();
    QTest::keyClicks(name, typed);
    QTest::keyClick(name, Qt::Key_Return);
    QCoreApplication::processEvents();
    auto* error = dialog->findChild<QLabel*>(QStringLiteral("fileDialogError"));
    // A label that exists but is hidden counts as no refusal. isVisibleTo() asks about the label
    // relative to the dialog, so the result does not depend on the dialog still being on screen.
    return error && error->isVisibleTo(dialog) ? error->text() : QString();
}

}  // namespace

// A folder typed as a person types it: whole or relative, with or without
// the final "/", or from the home folder; the answer is that folder.
TEST_F(FileDialogLayerTest, ATypedFolderIsTakenWithOrWithoutTheFinalSlash) {
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("respaldos/diarios")));
    // The "~" case needs a real folder in the home folder of the process. mkpath() also succeeds
    // when the folder is already there, so the test can run again.
    ASSERT_TRUE(QDir::home().mkpath(QStringLiteral("copias")));
    const QString folder = dir.filePath(QStringLiteral("respaldos"));
    // Relative names are resolved against the start folder of the request: "respaldos/diarios"
    // becomes the folder "diarios" two levels under the temporary one. The final "/" changes
    // nothing in the folder meant, so the first two cases expect the same path.
    const struct {
        QString typed;
        QString expected;
    } cases[] = {{folder, folder},
                 {folder + QLatin1Char('/'), folder},
                 {QStringLiteral("respaldos"), folder},
                 {QStringLiteral("respaldos/diarios"), folder + QStringLiteral("/diarios")},
                 {QStringLiteral("~/copias"), QDir::home().filePath(QStringLiteral("copias"))}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        platform::ChooseFolderRequest request;
        request.startFolder = dir.path();
        request.context = &window;
        finished = false;
        start(dialogs.chooseFolder(request));
        QFileDialog* dialog = shown();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(typeAndReturn(dialog, c.typed), QString());
        ASSERT_TRUE(finished) << "the dialog stayed open";
        ASSERT_TRUE(answer);
        EXPECT_EQ(QDir(*answer).canonicalPath(), QDir(c.expected).canonicalPath());
        EXPECT_EQ(host->count(), 0);
        // Qt's file dialog reports a bad name in a message box of its own; none may be left in the
        // window.
        EXPECT_FALSE(window.findChild<QMessageBox*>());
    }
}

// What cannot be the answer is refused in the dialog, in Spanish, and the
// dialog stays usable: Escape still closes it and frees the window.
TEST_F(FileDialogLayerTest, AnAnswerThatCannotBeIsRefusedInTheDialog) {
    QFile existing(dir.filePath(QStringLiteral("calibracion.json")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    const QString missing = dir.filePath(QStringLiteral("no_existe"));
    // None of the three requests names a context, so their dialogs go to the host of the shown
    // window.
    platform::ChooseFolderRequest folder;
    folder.startFolder = dir.path();
    platform::OpenFileRequest open;
    open.extensions = {QStringLiteral("json")};
    platform::SaveFileRequest save;
    save.extension = QStringLiteral("json");
    // Each case holds a function and not a started task, so its dialog opens only when the loop
    // reaches it. The refusals quote what was not found: "otra.json" is reported with its whole
    // path, while a save to "no_existe/copia" names the missing folder alone.
    const struct {
        const char* name;
        std::function<QCoro::Task<std::optional<QString>>()> ask;
        QString typed;
        QString refusal;
    } cases[] = {
        {"missing folder", [&] { return dialogs.chooseFolder(folder); }, missing,
         QStringLiteral("La carpeta «%1» no existe.").arg(missing)},
        {"a file as folder", [&] { return dialogs.chooseFolder(folder); }, existing.fileName(),
         QStringLiteral("La carpeta «%1» no existe.").arg(existing.fileName())},
        {"missing file", [&] { return dialogs.openFile(open); }, QStringLiteral("otra.json"),
         QStringLiteral("No se encontró el archivo «%1».").arg(dir.filePath(QStringLiteral("otra.json")))},
        {"star as a name", [&] { return dialogs.saveFile(save); }, QStringLiteral("*"),
         QStringLiteral("«*» no sirve como nombre de archivo: use letras, números, guiones o espacios.")},
        {"into a missing folder", [&] { return dialogs.saveFile(save); }, missing + QStringLiteral("/copia"),
         QStringLiteral("La carpeta «%1» no existe.").arg(missing)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        finished = false;
        start(c.ask());
        QFileDialog* dialog = shown();
        ASSERT_NE(dialog, nullptr);
        // The open and save requests carry no start folder, so it is set here; the full path
        // expected for "otra.json" depends on it.
        dialog->setDirectory(dir.path());
        QCoreApplication::processEvents();
        EXPECT_EQ(typeAndReturn(dialog, c.typed), c.refusal);
        // The refusal must leave the task waiting. Together with the same flag being true after
        // Escape, this shows that the key ended the dialog and not the rejected name.
        EXPECT_FALSE(finished);
        EXPECT_EQ(host->count(), 1);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(window.findChild<QMessageBox*>());
        QTest::keyClick(dialog, Qt::Key_Escape);
        QCoreApplication::processEvents();
        ASSERT_TRUE(finished);
        EXPECT_FALSE(answer);
        EXPECT_EQ(host->count(), 0);
    }
}

// Sizes and dates in the shop's Spanish, whatever the machine's locale.
TEST(SpanishFileColumnsTest, SizesAreWrittenWithACommaAndTheUnit) {
    // Units step by 1024 and larger sizes get one decimal: 1536 / 1024 = 1,5 KB, 2621440 / 1048576
    // = 2,5 MB, and 1288490189 / 1073741824 = 1,2 GB. Below 1024 the bytes are written whole.
    const struct {
        qint64 bytes;
        const char* text;
    } cases[] = {{300, "300 B"}, {1536, "1,5 KB"}, {2621440, "2,5 MB"}, {1288490189, "1,2 GB"}};
    for (const auto& c : cases) EXPECT_EQ(SpanishFileColumns::sizeText(c.bytes), QString::fromLatin1(c.text));
}

TEST_F(FileDialogLayerTest, TheListShowsSizesAndDatesInSpanish) {
    QFile file(dir.filePath(QStringLiteral("respaldo.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(300, 'x'));
    file.close();
    const QDateTime stamp(QDate(2026, 12, 17), QTime(9, 30));
    // The file is closed after writing and opened again because setFileTime() needs an open file,
    // and a write flushed later would replace the time just set. The stamp is in local time, the
    // same in which the list is expected to show it.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    file.close();
    platform::OpenFileRequest request;
    request.extensions = {QStringLiteral("json")};
    std::unique_ptr<QFileDialog> dialog(DialogHostFileDialogs::openDialog(request));
    dialog->setDirectory(dir.path());
    // The texts are read from the proxy model, which stands between Qt's file model and the view.
    // The view's root index belongs to this same model, so it can be used to ask for rows.
    QAbstractItemModel* list = dialog->proxyModel();
    ASSERT_NE(list, nullptr);
    auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    ASSERT_NE(view, nullptr);
    QModelIndex row;
    // The folder is read on another thread, so the row is polled for up to 300 rounds of 10 ms,
    // about 3 seconds, and the loop ends once it is found. The root index is asked for again in
    // each round because it can change while the folder loads.
    for (int i = 0; i < 300 && !row.isValid(); ++i) {
        QTest::qWait(10);
        const QModelIndex folder = view->rootIndex();
        for (int r = 0; r < list->rowCount(folder); ++r)
            if (list->index(r, 0, folder).data().toString() == QLatin1String("respaldo.json"))
                row = list->index(r, 0, folder);
    }
    ASSERT_TRUE(row.isValid());
    // The name can be listed before the file's details are known, so the size gets its own wait of
    // up to 200 rounds of 10 ms. Columns 1, 2 and 3 are size, type and date.
    for (int i = 0; i < 200 && list->index(row.row(), 1, row.parent()).data().toString().isEmpty(); ++i)
        QTest::qWait(10);
    EXPECT_EQ(list->index(row.row(), 1, row.parent()).data().toString(), QStringLiteral("300 B"));
    EXPECT_EQ(list->index(row.row(), 2, row.parent()).data().toString(), QStringLiteral("documento JSON"));
    EXPECT_EQ(list->index(row.row(), 3, row.parent()).data().toString(), QStringLiteral("17/12/2026 09:30"));
}
