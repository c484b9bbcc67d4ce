/*
 * Exercises the private temp folder: writing under a given name, writing under a unique one,
 * removing, and recovery of the folder itself. The tests reach it through static functions and so
 * share one folder per process; none may assume it starts empty, and one of them deletes it and
 * loosens its mode, after which path() hands out another. Modes are read from the file system
 * through modeOf, not taken from Qt.
 */
#include "core/files/private_temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtConcurrent>

namespace {

// Uses lstat, so a link is measured itself and not its target. The mask also keeps the setuid,
// setgid and sticky bits, so an unexpected one breaks the comparison, and -1 matches no real mode.
int modeOf(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return -1;
    return int(info.st_mode & 07777);
}

}  // namespace

TEST(PrivateTempFolder, AFolderAndFilesOnlyTheUserCanRead) {
    const QString folder = PrivateTempFolder::path();
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(folder.startsWith(QDir::tempPath()));
    EXPECT_EQ(modeOf(folder), 0700);

    const QString file = PrivateTempFolder::write(QStringLiteral("Reporte_Cierre_12.pdf"), QByteArray("%PDF-1.4 uno"));
    EXPECT_EQ(QFileInfo(file).absolutePath(), QFileInfo(folder).absoluteFilePath());
    EXPECT_EQ(modeOf(file), 0600);
    // Written again: replaced whole, still private.
    PrivateTempFolder::write(QStringLiteral("Reporte_Cierre_12.pdf"), QByteArray("%PDF-1.4 dos"));
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), QByteArray("%PDF-1.4 dos"));
    EXPECT_EQ(modeOf(file), 0600);
    EXPECT_EQ(PrivateTempFolder::path(), folder);  // one folder for the run
}

TEST(PrivateTempFolder, NamesThatReachOutsideAreRefused) {
    for (const char* name : {"", ".", "..", "../fuera.pdf", "a/b.pdf", "/tmp/x.pdf", "a\\b.pdf"})
        EXPECT_THROW(PrivateTempFolder::write(QString::fromUtf8(name), "x"), PrivateFileError) << name;
    // The refusal must come before anything is written: no file may be left beside the folder.
    EXPECT_FALSE(QFileInfo::exists(QDir(PrivateTempFolder::path()).filePath(QStringLiteral("../fuera.pdf"))));
}

TEST(PrivateTempFolder, DocumentsWrittenAtOnceNeverMeet) {
    QList<QString> paths = QtConcurrent::blockingMapped(QList<int>{1, 2, 3, 4, 5, 6, 7, 8}, [](int n) {
        return PrivateTempFolder::writeUnique(QStringLiteral("documento"), QStringLiteral(".pdf"),
                                              QByteArray::number(n));
    });
    // The eight calls ran on the thread pool with the same base name; the set would be smaller
    // than 8 if two had been given one path.
    QSet<QString> distinct(paths.begin(), paths.end());
    EXPECT_EQ(distinct.size(), 8);
    for (const QString& path : paths) {
        EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("documento-")));
        EXPECT_EQ(modeOf(path), 0600);
        EXPECT_TRUE(PrivateTempFolder::remove(path));
        EXPECT_FALSE(QFileInfo::exists(path));
    }
}

TEST(PrivateTempFolder, MadeAgainWhenItWentAwayOrLostItsMode) {
    const QString first = PrivateTempFolder::path();
    // The path has already been handed out in this run, so remembering it is not enough: path()
    // has to notice that the folder is gone.
    ASSERT_TRUE(QDir(first).removeRecursively());
    const QString second = PrivateTempFolder::path();
    EXPECT_TRUE(QFileInfo(second).isDir());
    EXPECT_EQ(modeOf(second), 0700);

    ::chmod(QFile::encodeName(second).constData(), 0755);
    // A folder opened to 0755 is given up for a new one, not set back to 0700, so paths taken
    // earlier no longer lie in the current folder.
    const QString third = PrivateTempFolder::path();
    EXPECT_NE(third, second);
    EXPECT_EQ(modeOf(third), 0700);
}

TEST(PrivateTempFolder, LeavesFilesOutsideItAlone) {
    QFile outside(QDir::temp().filePath(QStringLiteral("ajeno.pdf")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    // The file exists, so false comes from where it lies and not from its absence.
    EXPECT_FALSE(PrivateTempFolder::remove(outside.fileName()));
    EXPECT_TRUE(outside.exists());
    outside.remove();
}

TEST(PrivateTempFolder, APlantedLinkIsReplacedNotFollowed) {
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(QStringLiteral("victima.txt"));
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("intacto");
    file.close();
    const QString name = PrivateTempFolder::path() + QStringLiteral("/enlace.pdf");
    ASSERT_TRUE(QFile::link(victim, name));

    // Plain writing to this name would go through the link into victima.txt. The checks below want
    // a regular file here and the target's bytes unchanged.
    EXPECT_EQ(PrivateTempFolder::write(QStringLiteral("enlace.pdf"), "nuevo"), name);
    EXPECT_FALSE(QFileInfo(name).isSymLink());
    EXPECT_EQ(modeOf(name), 0600);
    QFile check(victim);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("intacto"));
    QFile written(name);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("nuevo"));
    PrivateTempFolder::remove(name);
}
