// The saved-file helper: a step that fails is told, and until the rename
// the old file stays with nothing left beside it.

#include "core/files/saved_file.h"

#include "core/app_error.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QTemporaryDir>

namespace {

// Stands in for the real steps as long as it lives and makes the one named step fail, while the
// others run for real. The constructor keeps the steps it displaced and the destructor puts them
// back, so it must go out of scope before a normal write is wanted again.
class FailingSteps final : public SavedFile::Steps {
public:
    explicit FailingSteps(QString failing) : _failing(std::move(failing)) { _before = SavedFile::useSteps(this); }
    ~FailingSteps() override { SavedFile::useSteps(_before); }

    bool syncData(QFile& file, const QString& target) override {
        // The && stops before the real call, so the named step is not carried out at all, rather
        // than done and reported as failed.
        return _failing != QLatin1String("syncData") && Steps::syncData(file, target);
    }
    bool rename(const QString& from, const QString& to) override {
        return _failing != QLatin1String("rename") && Steps::rename(from, to);
    }
    bool syncFolder(const QString& folder) override {
        return _failing != QLatin1String("syncFolder") && Steps::syncFolder(folder);
    }

private:
    QString _failing;
    SavedFile::Steps* _before;
};

// A file that can't be opened gives a marker text, so a lost file is not mistaken for an empty
// one.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<ninguno>");
}

mode_t modeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

}  // namespace

TEST(SavedFile, AFailedStepIsToldAndBeforeTheRenameTheOldFileStaysAlone) {
    // syncFolder runs after the rename, so its failure still throws but the new bytes are already
    // in place; the two earlier failures leave the old ones.
    const struct {
        const char* failing;
        QByteArray after;
    } cases[] = {{"syncData", "viejo"}, {"rename", "viejo"}, {"syncFolder", "nuevo"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("ajustes.json"));
        SavedFile::write(path, "viejo");
        {
            FailingSteps steps{QString::fromLatin1(c.failing)};
            EXPECT_THROW(SavedFile::write(path, "nuevo"), SavedFileError);
        }
        EXPECT_EQ(bytesOf(path), c.after);
        // Hidden files are listed too, so a leftover temporary file would show up here whatever
        // its name.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ajustes.json"});
    }
}

TEST(SavedFile, OwnerOnlyIsSetFromTheStartAndAReplacedFileKeepsItsMode) {
    QTemporaryDir folder;
    const QString secret = folder.filePath(QStringLiteral("sesion.json"));
    SavedFile::write(secret, "token", SavedFile::Access::ownerOnly);
    EXPECT_EQ(modeOf(secret), 0600u);

    const QString shared = folder.filePath(QStringLiteral("reporte.pdf"));
    SavedFile::write(shared, "uno");
    // These three flags make 0640. The rename puts a new file in place of the old, so the mode
    // survives the next write only if it is carried over.
    ASSERT_TRUE(QFile::setPermissions(shared, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    SavedFile::write(shared, "dos");
    EXPECT_EQ(modeOf(shared), 0640u);
    EXPECT_EQ(bytesOf(shared), "dos");
}
