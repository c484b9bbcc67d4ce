// The quick check finds pages overwritten inside a file that still opens,
// and finds nothing in a whole one.

#include "infrastructure/database/app_database/integrity_check.h"

#include "infrastructure/database/sqlite/sqlite_connection.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

namespace {

// Each case builds its own file in a fresh folder, closes it, damages it as raw bytes and opens it
// again for the check. The whole file goes through the same steps, so a reported problem can come
// only from the damage.
TEST(IntegrityCheck, OverwrittenPagesAreFoundAndAWholeFileIsClean) {
    struct Case {
        const char* name;
        std::function<void(QFile&)> damage;
        bool damaged;
    };
    const Case cases[] = {
        {"whole", [](QFile&) {}, false},
        {"five pages overwritten",
         [](QFile& file) {
             // Pages are counted from zero here, so 3 starts at byte 12288. Page zero holds
             // SQLite's header and the root of the schema; it must stay intact or the later open
             // could fail before the check runs.
             for (int page : {3, 5, 8, 13, 21}) {
                 file.seek(qint64(page) * 4096);
                 file.write(QByteArray(4096, char(0xA5)));
             }
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("app_database.sqlite"));
        {
            // The block closes this connection before the file is changed behind SQLite's back.
            SqliteConnection db(path);
            db.execute(QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT)"));
            db.execute(QStringLiteral("CREATE INDEX notes_text ON notes (text)"));
            db.transaction([&] {
                for (int i = 0; i < 3000; ++i)
                    db.execute(QStringLiteral("INSERT INTO notes (text) VALUES ('nota número %1 de la caja')").arg(i));
            });
            // Moves whatever a write-ahead log still holds into the main file; otherwise good
            // copies in the log could hide the overwritten pages.
            db.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Page 21 ends at byte 22 * 4096 = 90112, so the writes replace existing pages instead of
        // lengthening the file.
        ASSERT_GT(file.size(), 22 * 4096);
        c.damage(file);
        file.close();
        SqliteConnection db(path);  // the damage does not stop the open
        const QStringList problems = integrity_check::problems(db);
        EXPECT_EQ(!problems.isEmpty(), c.damaged) << problems.join(u'\n').toStdString();
    }
    const QString text = integrity_check::userText(QStringLiteral("/home/caja/Documentos/app_database.sqlite"));
    EXPECT_TRUE(text.contains(QStringLiteral("Qué hacer: ")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("Archivo: /home/caja/Documentos/app_database.sqlite")));
}

}  // namespace
