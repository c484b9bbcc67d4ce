// Qt's file dialog shown as a layer of the window's dialog host.

#include "presentation/overlays/file_dialog_layer.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/startup/qt_spanish_texts.h"
#include "support/drive_task.h"
#include "support/fakes/fake_file_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <utility>

namespace {

class FileDialogLayerTest : public ::testing::Test {
protected:
    FileDialogLayerTest() {
        window.resize(1100, 760);
        host = new DialogHost(nullptr, &window);
        window.show();
        QCoreApplication::processEvents();
    }
    void start(QCoro::Task<std::optional<QString>> task) {
        running = [](FileDialogLayerTest* self, QCoro::Task<std::optional<QString>> shown) -> QCoro::Task<void> {
            self->answer = co_await std::move(shown);
            self->finished = true;
        }(this, std::move(task));
        QCoreApplication::processEvents();
    }
    QFileDialog* shown() const { return host->top() ? qobject_cast<QFileDialog*>(host->top()->content()) : nullptr; }

    QTemporaryDir dir;
    QWidget window;
    DialogHost* host = nullptr;
    DialogHostFileDialogs dialogs;
    std::optional<QString> answer;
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
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("tolvano_calibration_v1.0.3.json"));

    // A typed name without the extension gets it.
    dialog->setDirectory(dir.path());
    name->setText(QStringLiteral("copia"));
    static_cast<QDialog*>(dialog)->accept();  // the dialog's own button
    QCoreApplication::processEvents();
    ASSERT_TRUE(finished);
    EXPECT_EQ(answer, dir.filePath(QStringLiteral("copia.json")));
    EXPECT_EQ(host->count(), 0);
}

TEST_F(FileDialogLayerTest, OpenCancelledOrDismissedAnswersNone) {
    platform::OpenFileRequest request;
    request.title = QStringLiteral("Seleccionar archivo de calibración");
    request.extensions = {QStringLiteral("json")};
    start(dialogs.openFile(request));  // no context: the shown window's host
    QFileDialog* dialog = shown();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("JSON (*.json)")});
    dialog->reject();
    QCoreApplication::processEvents();
    ASSERT_TRUE(finished);
    EXPECT_FALSE(answer);

    finished = false;
    start(dialogs.openFile(request));
    ASSERT_NE(shown(), nullptr);
    host->closeAll();
    QCoreApplication::processEvents();
    ASSERT_TRUE(finished);
    EXPECT_FALSE(answer);
}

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
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
    dialog->selectFile(dir.filePath(QStringLiteral("respaldos")));
    static_cast<QDialog*>(dialog)->accept();
    QCoreApplication::processEvents();
    ASSERT_TRUE(finished);
    ASSERT_TRUE(answer);
    EXPECT_EQ(QDir(*answer).canonicalPath(), QDir(dir.filePath(QStringLiteral("respaldos"))).canonicalPath());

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
    ASSERT_TRUE(QtSpanishTexts::install());
    platform::OpenFileRequest request;
    request.extensions = {QStringLiteral("json")};
    std::unique_ptr<QFileDialog> dialog(DialogHostFileDialogs::openDialog(request));
    for (const auto& [label, english] :
         {std::pair{QFileDialog::LookIn, "Look in:"}, std::pair{QFileDialog::FileName, "File &name:"},
          std::pair{QFileDialog::FileType, "Files of type:"}}) {
        SCOPED_TRACE(english);
        EXPECT_FALSE(dialog->labelText(label).isEmpty());
        EXPECT_NE(dialog->labelText(label), QString::fromLatin1(english));
    }
}

TEST(FakeFileDialogsTest, TheFolderChoiceAnswersAsToldAndIsKept) {
    FakeFileDialogs fake;
    fake.answer(QStringLiteral("/home/caja/respaldos"));
    platform::ChooseFolderRequest request;
    request.title = QStringLiteral("Carpeta de respaldos");
    std::optional<QString> first;
    std::optional<QString> second = QStringLiteral("sin respuesta");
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

TEST_F(FileDialogLayerTest, WithoutAWindowItFails) {
    window.hide();
    platform::OpenFileRequest request;
    bool failed = false;
    auto runner = [&]() -> QCoro::Task<void> {
        try {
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
    const QPoint corner = dialog->mapTo(&window, QPoint(3, dialog->height() - 4));
    EXPECT_EQ(QColor(drawn.pixel(corner)), dialog->palette().color(QPalette::Window));

    dialog->setDirectory(dir.path());
    QCoreApplication::processEvents();
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    name->clear();
    QTest::keyClicks(name, QStringLiteral("copia"));
    EXPECT_EQ(name->text(), QStringLiteral("copia"));
    EXPECT_EQ(name->completer(), nullptr);
    QTest::keyClick(name, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_TRUE(finished);
    EXPECT_EQ(answer, dir.filePath(QStringLiteral("copia.json")));
}
