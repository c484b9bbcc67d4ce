// The file dialogs over the database folder leave SQLite's locks alone:
// nothing they do may open and close the database, its -wal or its -shm.

#include "core/app_paths.h"
#include "infrastructure/database/daos/general_settings_dao.h"
#include "presentation/overlays/file_dialog_layer.h"
#include "support/database_fixture.h"
#include "support/process_locks.h"

#include <gtest/gtest.h>

#include <QAbstractFileIconProvider>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QTest>
#include <functional>
#include <memory>

namespace {

class FileDialogLocksTest : public DatabaseFixture {
protected:
    // Shows the dialog over the database folder until its model has read
    // every entry, and asks it for each entry's icon and type.
    void showOverDatabaseFolder(QFileDialog* dialog) {
        const std::unique_ptr<QFileDialog> owned(dialog);
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        const QString folder = QDir(AppPaths::documents()).canonicalPath();
        QStringList loaded;
        QObject::connect(model, &QFileSystemModel::directoryLoaded, model,
                         [&](const QString& path) { loaded << QDir(path).canonicalPath(); });
        dialog->setDirectory(folder);
        dialog->resize(800, 500);
        dialog->show();
        // The model reads the folder on a thread of its own; waited for, not timed.
        QDeadlineTimer deadline(60000);
        while (!loaded.contains(folder) && !deadline.hasExpired()) QTest::qWait(10);
        ASSERT_TRUE(loaded.contains(folder));
        const QModelIndex root = model->index(folder);
        for (int row = 0; row < model->rowCount(root); ++row)
            for (int column = 0; column < model->columnCount(root); ++column) {
                const QModelIndex index = model->index(row, column, root);
                model->data(index, Qt::DecorationRole);
                model->data(index, Qt::DisplayRole);
            }
        // What the model's thread asks later for the rows on show, asked here
        // too, so that the answer does not wait on that thread.
        QAbstractFileIconProvider* provider = dialog->iconProvider();
        ASSERT_NE(provider, nullptr);
        for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
            provider->icon(entry);
            provider->type(entry);
        }
        QCoreApplication::processEvents();
    }
};

TEST_F(FileDialogLocksTest, EveryDialogOverTheDatabaseFolderKeepsTheLocks) {
    std::unique_ptr<AppDatabase> database = open();
    database->generalSettingsDao().ensureInitialized();
    const QStringList before = process_locks::onDatabase(path());
    ASSERT_FALSE(before.isEmpty()) << "an open database holds locks on its -shm";

    platform::SaveFileRequest save;
    save.suggestedName = QStringLiteral("respaldo.json");
    save.extension = QStringLiteral("json");
    platform::OpenFileRequest restore;
    restore.extensions = {QStringLiteral("json")};
    platform::ChooseFolderRequest folder;
    folder.startFolder = AppPaths::documents();
    const std::pair<const char*, std::function<QFileDialog*()>> dialogs[] = {
        {"save", [&] { return DialogHostFileDialogs::saveDialog(save); }},
        {"open", [&] { return DialogHostFileDialogs::openDialog(restore); }},
        {"folder", [&] { return DialogHostFileDialogs::folderDialog(folder); }},
    };
    for (const auto& [name, make] : dialogs) {
        SCOPED_TRACE(name);
        showOverDatabaseFolder(make());
        EXPECT_EQ(process_locks::onDatabase(path()), before);
    }
}

}  // namespace
