/*
 * Replaces a file by writing a temporary neighbour and renaming it over the target. Writer::open()
 * creates the neighbour, writeData() fills it, and commit() flushes, syncs, renames and syncs the
 * folder, in that order. A failing step goes through fail(), which keeps the message and has
 * discard() drop the neighbour; the destructor discards too, which ends an uncommitted write. The
 * disk calls of commit() and remove() go through the one Steps object that steps() returns.
 */
#include "core/files/saved_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace SavedFile {

namespace {

Steps systemSteps;
// Null means systemSteps. The pointer is not owned, so the object set here must outlive its use.
std::atomic<Steps*> current{nullptr};

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

QString folderOf(const QString& path) { return QFileInfo(path).absolutePath(); }

// The mode the new file gets before its first byte: a replaced file's own, or
// what the umask leaves of 0666.
mode_t creationMode(const QString& target, Access access) {
    if (access == Access::ownerOnly) return S_IRUSR | S_IWUSR;
    struct stat existing {};
    // Only a regular file hands on its mode; the mask drops the file type bits and keeps the
    // permission and special bits.
    if (::stat(QFile::encodeName(target).constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        return existing.st_mode & 07777;
    return S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
}

}  // namespace

// fdatasync sees only what has reached the kernel, so the QFile must be flushed first.
bool Steps::syncData(QFile& file, const QString&) { return ::fdatasync(file.handle()) == 0; }

bool Steps::rename(const QString& from, const QString& to) {
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool Steps::syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // A file system that cannot sync a folder (EINVAL) keeps its names as it
    // can; SQLite goes on there too.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

// A file that was already absent counts as removed.
bool Steps::remove(const QString& path) {
    return ::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT;
}

Steps& steps() {
    Steps* chosen = current.load();
    return chosen ? *chosen : systemSteps;
}

// Returns the previous pointer, null for the system's, so that a caller can put it back later.
Steps* useSteps(Steps* steps) { return current.exchange(steps); }

Writer::Writer(QString path, Access access) : _path(std::move(path)), _access(access) {}

Writer::~Writer() { discard(); }

bool Writer::open(OpenMode mode) {
    if (!(mode & WriteOnly) || (mode & (ReadOnly | Append))) return fail(QStringLiteral("solo se puede escribir"));
    const QFileInfo target(_path);
    const mode_t permissions = creationMode(_path, _access);
    for (int attempt = 0; attempt < 8 && !_file; ++attempt) {
        // The neighbour shares the target's folder because rename cannot cross file systems.
        const QString beside = target.absoluteDir().filePath(
            QStringLiteral(".%1.%2.tmp")
                .arg(target.fileName(), QString::number(QRandomGenerator::global()->generate(), 36)));
        // O_EXCL refuses a name already taken; the loop then draws another random one, up to eight
        // times.
        const int fd =
            ::open(QFile::encodeName(beside).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return fail(systemError());
        }
        // The umask may have taken more than asked for the owner-only case.
        if (_access == Access::ownerOnly) ::fchmod(fd, permissions);
        // Recorded before the QFile opens, so that fail() can remove the new file if that goes
        // wrong.
        _beside = beside;
        _file = std::make_unique<QFile>();
        if (!_file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return fail(_file->errorString());
        }
    }
    if (!_file) return fail(QStringLiteral("no se pudo crear el archivo temporal"));
    _failed = false;
    return QIODevice::open(mode | Unbuffered);
}

qint64 Writer::readData(char*, qint64) { return -1; }

// A short write counts as a failure: it drops the temporary file, and later writes return -1.
qint64 Writer::writeData(const char* data, qint64 length) {
    if (!_file || _failed) return -1;
    const qint64 written = _file->write(data, length);
    if (written != length) {
        fail(_file->errorString());
        return -1;
    }
    return written;
}

bool Writer::commit() {
    if (!_file || !isOpen()) return fail(QStringLiteral("el archivo no está abierto"));
    if (_failed) {
        discard();
        return false;
    }
    Steps& calls = steps();
    // QFile has a buffer of its own, which must be emptied before the sync can cover all the data.
    if (!_file->flush()) return fail(_file->errorString());
    if (!calls.syncData(*_file, _path)) return fail(systemError());
    _file->close();
    if (!calls.rename(_beside, _path)) return fail(systemError());
    // From here discard() has no temporary file left to close or remove.
    _file.reset();
    _beside.clear();
    QIODevice::close();
    if (!calls.syncFolder(folderOf(_path)))
        return fail(QStringLiteral("la carpeta no se pudo asegurar en el disco: ") + systemError());
    return true;
}

bool Writer::fail(const QString& why) {
    _failed = true;
    setErrorString(why);
    discard();
    return false;
}

// May run repeatedly: each part checks its own state, so after a successful commit it does
// nothing.
void Writer::discard() {
    if (_file) {
        _file->close();
        _file.reset();
    }
    if (!_beside.isEmpty()) QFile::remove(_beside);
    _beside.clear();
    if (isOpen()) QIODevice::close();
}

void write(const QString& path, const QByteArray& bytes, Access access) {
    Writer file(path, access);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw SavedFileError(
            QStringLiteral("No se pudo guardar el archivo %1: %2").arg(path, file.errorString()).toStdString());
}

// The folder is synced only after the removal succeeded, since the missing name must itself reach
// the disk.
bool remove(const QString& path) {
    Steps& calls = steps();
    return calls.remove(path) && calls.syncFolder(folderOf(path));
}

// Other characters are dropped, not replaced: "Año 2024/5" gives "Ao20245", and a text with none
// of the kept ones gives an empty string.
QString namePart(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool plain = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
                           u == u'.' || u == u'_' || u == u'-';
        if (plain) kept += c;
    }
    return kept;
}

}  // namespace SavedFile
