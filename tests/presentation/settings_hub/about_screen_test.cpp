// The about page: the update row for each installed and published version,
// the release notes and their history, the columns by width, and the links
// and the chat it opens.

#include "presentation/screens/settings/about/about_screen.h"
#include "core/app_paths.h"
#include "platform/url_launcher.h"
#include "presentation/perf/perf_log_service.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/providers/support/support_chat_providers.h"
#include "presentation/providers/support/update_providers.h"
#include "presentation/screens/settings/about/about_cards.h"
#include "presentation/screens/settings/about/about_details_card.h"
#include "presentation/screens/settings/about/about_header_card.h"
#include "presentation/screens/settings/about/about_layout.h"
#include "presentation/screens/settings/about/release_notes_view.h"
#include "presentation/screens/settings/about/update_row.h"
#include "presentation/settings_hub/settings_sections_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStandardPaths>

namespace {

using Release = AsyncValue<std::optional<LatestRelease>>;

// The source defaults to "web", the direct download: in the table below a newer release with a
// link then gives a download button, while the store sources speak of an automatic install.
AppVersionInfo installed(const QString& version, const QString& source = QStringLiteral("web")) {
    AppVersionInfo info;
    info.version = version;
    info.installSource = source;
    return info;
}

// Wraps a release in a data state, as a finished check leaves it. The link and the date can be
// dropped separately, so a case can show what the row says without either one.
Release published(const QString& version, bool withLink = true, bool withDate = true) {
    LatestRelease release;
    release.version = version;
    if (withDate) release.releasedAt = QDateTime(QDate(2025, 3, 5), QTime(10, 0));
    if (withLink) release.downloadUrl = QStringLiteral("https://tolvano.example/TolvanoPOS_") + version + ".exe";
    return Release::data(release);
}

// Passed to updateRow in every case, but expected back as the link in just one: a newer release
// for an installation from the Microsoft Store.
const QUrl kStore(QStringLiteral("ms-windows-store://pdp/?productid=9TOLVANO"));

TEST(UpdateRow, SaysWhatTheCheckFoundAndWhereTheUpdateComesFrom) {
    using Kind = UpdateRow::Kind;
    struct Case {
        const char* name;
        AppVersionInfo info;
        Release release;
        Kind kind;
        QString title;
        QString subtitle;
        QString action;  // empty: no button
        std::optional<QUrl> link;
    };
    // The separator belongs to the text, so a subtitle either appends the whole piece or nothing.
    // The day is the one published() sets, 5 March 2025.
    const QString date = QStringLiteral(" · publicada el 5 de marzo de 2025");
    const Case cases[] = {
        {"numbers compare as numbers",
         installed("1.2.10"),
         published("1.2.9"),
         Kind::upToDate,
         "Tienes la versión más reciente",
         "Versión 1.2.9" + date + ".",
         {},
         std::nullopt},
        {"only three parts count",
         installed("1.2.3"),
         published("1.2.3.4", true, false),
         Kind::upToDate,
         "Tienes la versión más reciente",
         "Versión 1.2.3.4.",
         {},
         std::nullopt},
        {"an unknown installed version is older", installed("—"), published("0.0.1"), Kind::newer,
         "Nueva versión 0.0.1 disponible",
         "Descárgala e instálala encima de la actual; tus datos se conservan" + date + ".", "Descargar",
         QUrl("https://tolvano.example/TolvanoPOS_0.0.1.exe")},
        {"direct without a link",
         installed("1.0.0"),
         published("1.1.0", false, false),
         Kind::newer,
         "Nueva versión 1.1.0 disponible",
         "Descárgala e instálala encima de la actual; tus datos se conservan.",
         {},
         std::nullopt},
        {"through the Microsoft Store", installed("1.0.0", "microsoft_store"), published("1.1.0"), Kind::newer,
         "Nueva versión 1.1.0 disponible", "Se instalará automáticamente desde Microsoft Store" + date + ".",
         "Abrir tienda", kStore},
        {"through another store",
         installed("1.0.0", "google_play"),
         published("1.1.0"),
         Kind::newer,
         "Nueva versión 1.1.0 disponible",
         "Se instalará automáticamente desde Google Play" + date + ".",
         {},
         std::nullopt},
        {"up to date through a store",
         installed("1.1.0", "microsoft_store"),
         published("1.1.0"),
         Kind::upToDate,
         "Tienes la versión más reciente",
         "Las actualizaciones se instalan automáticamente desde Microsoft Store.",
         {},
         std::nullopt},
        {"no release",
         installed("1.0.0"),
         Release::data(std::nullopt),
         Kind::unknown,
         "No se pudo verificar si hay actualizaciones",
         "Revisa tu conexión a internet.",
         {},
         std::nullopt},
        {"a release without a version",
         installed("1.0.0"),
         published(""),
         Kind::unknown,
         "No se pudo verificar si hay actualizaciones",
         "Revisa tu conexión a internet.",
         {},
         std::nullopt},
        {"still checking",
         installed("1.0.0"),
         Release::loading(),
         Kind::checking,
         "Buscando actualizaciones…",
         {},
         {},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UpdateRow row = updateRow(c.info, c.release, kStore);
        EXPECT_EQ(row.kind, c.kind);
        EXPECT_EQ(row.title, c.title);
        EXPECT_EQ(row.subtitle, c.subtitle);
        EXPECT_EQ(row.link, c.link);
        // The label is compared only for a row with a link, so an empty action in the table marks
        // a row without a button and is not itself checked.
        if (c.link) {
            EXPECT_EQ(row.actionLabel, c.action);
        }
        // A refresh is expected for the two finished outcomes with nothing to install, up to date
        // and unknown. It has to be off while a check runs and when a newer version is on offer.
        EXPECT_EQ(row.refresh, c.kind == Kind::upToDate || c.kind == Kind::unknown);
    }
}

ReleaseNote note(const QString& version, int highlights, bool dated = true) {
    ReleaseNote n;
    n.version = version;
    if (dated) n.date = QDateTime(QDate(2025, 3, 5), QTime(0, 0));
    // The highlights are numbered from 1 and name their version, so note("1.5.1", 2) holds "Mejora
    // 1 de 1.5.1" and "Mejora 2 de 1.5.1". A count of 0 leaves the list empty.
    for (int i = 1; i <= highlights; ++i) n.highlights << QStringLiteral("Mejora %1 de %2").arg(i).arg(version);
    return n;
}

TEST(ReleaseNotesView, TheCountLineAndTheHistoryOfAtMostFour) {
    // The line counts what follows the first highlight: 3 highlights give 2 more, while 1 and 0
    // give no line at all instead of one that says zero.
    EXPECT_EQ(moreHighlightsLine(note("1", 0)), std::nullopt);
    EXPECT_EQ(moreHighlightsLine(note("1", 1)), std::nullopt);
    EXPECT_EQ(moreHighlightsLine(note("1", 3)), QStringLiteral("y 2 mejora(s) más"));
    // The current version used below stands second, so the history has to take a note out of the
    // middle and cannot simply drop the head of the list.
    std::vector<ReleaseNote> notes = {note("1.6", 1), note("1.5.1", 2), note("1.5", 1), note("1.4", 1),
                                      note("1.3", 1), note("1.2", 1),   note("1.1", 1)};
    ASSERT_TRUE(currentReleaseNote(notes, "1.5.1"));
    EXPECT_EQ(currentReleaseNote(notes, "1.5.1")->highlights.size(), 2);
    // "1.5.10" begins with the text "1.5.1", so a match by prefix would find a note here. The
    // version has to match as a whole.
    EXPECT_FALSE(currentReleaseNote(notes, "1.5.10"));
    QStringList shown;
    for (const ReleaseNote& n : earlierReleaseNotes(notes, "1.5.1")) shown << n.version;
    // Only the current note is left out and the order of the list is kept, so 1.6 is in the
    // history although it is newer than 1.5.1. Six notes remain, and the limit of four cuts 1.2
    // and 1.1.
    EXPECT_EQ(shown, QStringList({"1.6", "1.5", "1.4", "1.3"}));
}

TEST(AboutLayout, OneColumnBelowSixHundredEqualColumnsThenFiveToSix) {
    struct Case {
        int width;
        bool two;
        int left, right, margin;
    };
    // The widths stand on both sides of each bound, 599 against 600 and 1023 against 1024. The
    // stretches given for 599 are filler, since they are compared only when there are two columns.
    for (const Case c : {Case{599, false, 1, 1, 16}, Case{600, true, 1, 1, 20}, Case{1023, true, 1, 1, 20},
                         Case{1024, true, 5, 6, 20}}) {
        SCOPED_TRACE(c.width);
        const AboutLayout layout = aboutLayout(c.width);
        EXPECT_EQ(layout.twoColumns, c.two);
        if (c.two) {
            EXPECT_EQ(std::pair(layout.leftStretch, layout.rightStretch), std::pair(c.left, c.right));
        }
        EXPECT_EQ(layout.margin, c.margin);
    }
}

// The published release as the test sets it; the notifier's own check asks
// a service without a web host, so nothing goes out.
class FixedRelease final : public LatestReleaseNotifier {
public:
    explicit FixedRelease(AppVersionService& quiet) : LatestReleaseNotifier(quiet) {}
    // Lets a test put a release state where the result of a check would arrive, so the page reacts
    // to it as to a real answer.
    void set(Release value) { publish(std::move(value)); }
};

// Answers true to both questions, so the page takes each link as opened while no browser starts.
// The URLs are kept in the order of the calls, which lets a test compare the sequence too.
struct RecordingLauncher final : platform::UrlLauncher {
    bool canLaunch(const QUrl&) override { return true; }
    bool launch(const QUrl& url) override {
        opened.append(url);
        return true;
    }
    QList<QUrl> opened;
};

// Replaces what the page reads before the page exists: the version service with its notes file,
// the release notifier and the URL launcher. The tests then go through showPage, because the
// release pointer is set only once the context has built the notifier.
class AboutScreenTest : public SettingsSectionsTest {
protected:
    void SetUp() override {
        SettingsSectionsTest::SetUp();
        notesPath = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                        .filePath(QStringLiteral("about_notes.json"));
        QFile file(notesPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The installed 1.5.1 has five other notes beside it, one more than the history may show.
        // Its three highlights leave two for the count line. Some entries lack a date and one has
        // an empty list, so reading the file has to cope with both.
        file.write(R"({"releases": [
            {"version": "1.6.0", "highlights": ["Nueva"]},
            {"version": "1.5.1", "date": "2026-12-01", "highlights": ["Uno", "Dos", "Tres"]},
            {"version": "1.5.0", "date": "2026-11-02", "highlights": ["a", "b", "c", "d"]},
            {"version": "1.4.0", "highlights": []},
            {"version": "1.3.0", "highlights": ["x"]},
            {"version": "1.2.0", "highlights": ["y"]}]})");
        // Closing writes out the buffered text, so the file is complete on disk before the service
        // is given its path.
        file.close();
        AppVersionService::Setup setup;
        // Older than the 1.6.0 that showPage publishes, so the page offers an update. No build
        // number is set here, which is what the test of the details relies on for its dash and its
        // missing chip.
        setup.version = QStringLiteral("1.5.1");
        setup.executablePath = [] { return QStringLiteral("/opt/tolvano/pelmaro"); };
        setup.releaseNotesPath = notesPath;
        setup.config = [] {
            UpdateConfig config;
            config.webHost = QStringLiteral("https://tolvano.example");
            config.storeProductId = QStringLiteral("9TOLVANO");
            return config;
        };
        versions = std::make_unique<AppVersionService>(setup);
        AppVersionService::Setup silent;
        silent.config = [] { return UpdateConfig{}; };
        quiet = std::make_unique<AppVersionService>(silent);
        context.override(appVersionServiceProvider, [this](AppContext&) { return AppContext::borrowed(*versions); });
        // The returned pointer gives the context its share of the notifier, and the fixture keeps
        // just a raw pointer to it. That pointer is valid only as long as the context holds the
        // notifier.
        context.override(latestPublishedReleaseProvider, [this](AppContext&) {
            auto made = std::make_shared<FixedRelease>(*quiet);
            release = made.get();
            return made;
        });
        registry.provide<platform::UrlLauncher>(launcher);
        usePluginRegistry(context, &registry);
    }

    AboutScreen* showPage(int width) {
        window->resize(width, 900);
        // The page has to be made before the release is set: making it reads the provider, which
        // runs the factory above and fills the pointer used on the next line. Settling then lets
        // the page take in the new state before a test looks at it.
        auto* page = show(new AboutScreen(aboutScreenDeps(context)));
        release->set(published(QStringLiteral("1.6.0")));
        settle();
        return page;
    }

    QString notesPath;
    std::unique_ptr<AppVersionService> versions;
    std::unique_ptr<AppVersionService> quiet;
    FixedRelease* release = nullptr;
    platform::PluginRegistry registry;
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
};

TEST_F(AboutScreenTest, TheLinksGoToTheLauncherAndTheChatOpensInPlace) {
    showPage(1200);
    ASSERT_TRUE(find<QLabel>("updateTitle"));
    EXPECT_EQ(find<QLabel>("updateTitle")->text(), QStringLiteral("Nueva versión 1.6.0 disponible"));
    click(find<QAbstractButton>("updateDownload"));
    click(find<QAbstractButton>("releaseNotesHistory"));
    // The first URL is the one published() made for 1.6.0, the second is the configured web host
    // with the path of the news page. The comparison covers their order as well.
    EXPECT_EQ(launcher->opened, QList<QUrl>({QUrl("https://tolvano.example/TolvanoPOS_1.6.0.exe"),
                                             QUrl("https://tolvano.example/novedades")}));
    click(find<QAbstractButton>("supportOpenChat"));
    EXPECT_EQ(context.read(supportChatProvider).state().mode, ChatWindowMode::open);
    // Still the two links from before: opening the chat changed the state of its provider and sent
    // nothing to the launcher.
    EXPECT_EQ(launcher->opened.size(), 2);
}

TEST_F(AboutScreenTest, TheNotesCardAndDialogShowTheCurrentNoteAndAtMostFourEarlierOnes) {
    showPage(1200);
    // The notes are those of the installed version, not of the published 1.6.0 that the update row
    // names at the same time.
    EXPECT_EQ(find<QLabel>("releaseNotesTitle")->text(), QStringLiteral("Novedades de la versión 1.5.1"));
    EXPECT_EQ(find<QLabel>("releaseNotesDate")->text(), QStringLiteral("Publicada el 1 de diciembre de 2026"));
    EXPECT_EQ(find<QLabel>("releaseNotesMore")->text(), QStringLiteral("y 2 mejora(s) más"));
    click(find<QAbstractButton>("releaseNotesSee"));
    ASSERT_EQ(host->count(), 1);
    QWidget* dialog = host->top()->content();
    int highlights = 0, entries = 0;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        // A label without the property returns an invalid QVariant, which reads as false and adds
        // 0, so the loop can run over all labels of the dialog and count just the marked ones.
        highlights += label->property("highlight").toBool();
        entries += label->property("historyEntry").toBool();
    }
    EXPECT_EQ(highlights, 3);
    EXPECT_EQ(entries, 4);  // of five earlier notes
    EXPECT_FALSE(inDialog<QLabel>("releaseDialogGeneral"));
    click(inDialog<QAbstractButton>("releaseDialogClose"));
    EXPECT_EQ(host->count(), 0);
}

TEST_F(AboutScreenTest, ThePageTakesOneOrTwoColumnsByItsWidth) {
    struct Case {
        int width;
        bool two;
    };
    for (const Case c : {Case{560, false}, Case{1200, true}}) {
        SCOPED_TRACE(c.width);
        AboutScreen* page = showPage(c.width);
        EXPECT_EQ(page->arrangement().twoColumns, c.two);
        QWidget* update = find<QWidget>("UpdateCard");
        QWidget* notes = find<QWidget>("ReleaseNotesCard");
        ASSERT_TRUE(update && notes);
        // Both corners are mapped into the window, because a widget's own position is relative to
        // its parent and the two cards need not share one.
        const QPoint u = update->mapTo(window.get(), QPoint());
        const QPoint n = notes->mapTo(window.get(), QPoint());
        if (c.two) {
            EXPECT_GT(n.x(), u.x());
        } else {
            EXPECT_GT(n.y(), u.y());
        }
        // The page goes before the next width is tried, so the lookups by name cannot return the
        // cards of the previous round.
        delete page;
        settle();
    }
}

TEST(AboutHeaderCard, TheChipsNameTheVersionTheBuildWhenThereIsOneAndTheSource) {
    struct Case {
        QString build;
        QStringList chips;
    };
    AppVersionInfo info = installed(QStringLiteral("1.5.1"));
    const QString source = info.installSourceLabel();
    for (const Case& c :
         {Case{QStringLiteral("26"), {"v1.5.1", "Compilación 26", source}}, Case{QString(), {"v1.5.1", source}}}) {
        SCOPED_TRACE(c.build.toStdString());
        info.buildNumber = c.build;
        // Checked twice: first the texts as computed, then the pills the card really holds, so
        // neither can drift from the other.
        EXPECT_EQ(AboutHeaderCard::pillTexts(info), c.chips);
        AboutHeaderCard card(info);
        QStringList shown;
        for (AboutPill* pill : card.findChildren<AboutPill*>()) shown << pill->text();
        EXPECT_EQ(shown, c.chips);
    }
}

TEST(AboutHeaderCard, AMissingLogoLeavesTheShopFrontIconInTheSameBox) {
    const AppVersionInfo info = installed(QStringLiteral("1.5.1"));
    AboutHeaderCard withLogo(info);
    // A resource path that does not exist forces the fallback. The other card keeps the default
    // path and serves as the measure for the size.
    AboutHeaderCard without(info, nullptr, QStringLiteral(":/assets/images/no_such_logo.png"));
    QLabel* logo = withLogo.findChild<QLabel*>(QStringLiteral("aboutLogo"));
    QLabel* stand = without.findChild<QLabel*>(QStringLiteral("aboutLogo"));
    ASSERT_TRUE(logo && stand);
    // The property is expected on the fallback alone, so an invalid value here shows that the real
    // image was used; both labels must still hold a picture.
    EXPECT_FALSE(logo->property("iconName").isValid());
    EXPECT_FALSE(logo->pixmap().isNull());
    EXPECT_EQ(stand->property("iconName").toString(), QStringLiteral("storefront"));
    EXPECT_FALSE(stand->pixmap().isNull());
    EXPECT_EQ(stand->size(), logo->size());
}

TEST_F(AboutScreenTest, TheDetailsShowADashForAnEmptyBuildAndTheRunningSystem) {
    showPage(1200);
    QMap<QString, QString> values;
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->property("detailValue").isValid()) values[label->property("detailValue").toString()] = label->text();
    EXPECT_EQ(values.value(QStringLiteral("Versión")), QStringLiteral("1.5.1"));
    EXPECT_EQ(values.value(QStringLiteral("Compilación")), QStringLiteral("—"));
    EXPECT_EQ(values.value(QStringLiteral("Sistema")), QStringLiteral("Linux"));
    EXPECT_EQ(values.size(), 4);
    QStringList chips;
    for (AboutPill* pill : window->findChildren<AboutPill*>()) chips << pill->text();
    EXPECT_EQ(chips.size(), 2);  // no build chip
    // The cards share one frame.
    EXPECT_EQ(window->findChildren<QWidget*>(QStringLiteral("aboutCard")).size(), 4);
}

TEST_F(AboutScreenTest, TheLabelColumnIs170FromA1024WideWindowElse120) {
    // Only the first element spells out std::pair. It fixes the type of the list, and the bare
    // braces after it are converted to that type.
    for (const auto& [width, column] : {std::pair{1024, 170}, {1023, 120}, {560, 120}}) {
        SCOPED_TRACE(width);
        AboutScreen* page = showPage(width);
        int labels = 0;
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (!label->property("detailLabel").toBool()) continue;
            ++labels;
            EXPECT_EQ(label->width(), column);
        }
        // Without this count the loop would also pass if it found no label at all.
        EXPECT_EQ(labels, 4);
        delete page;
        settle();
    }
}

TEST_F(AboutScreenTest, TheExportWritesTheLogIntoDownloadsAndSaysWhere) {
    const std::optional<QString> log = PerfLogService::file();
    ASSERT_TRUE(log);
    // An older log beside the current one is removed first, so that it cannot add to the text
    // compared at the end.
    QFile::remove(QFileInfo(*log).dir().filePath(QStringLiteral("perf_log.old.txt")));
    {
        // The inner block ends the life of this file object, which flushes and closes it before
        // the page reads the log.
        QFile file(*log);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("fecha  ruta  fps\n");
    }
    // The date in the name is fixed, so the test relies on the clock the page uses standing at 2
    // March 2026. A copy left by an earlier run is deleted next, so a file found later was written
    // by this click.
    const QString target = AppPaths::downloads() + QStringLiteral("/Tolvano_rendimiento_2026-03-02.txt");
    QFile::remove(target);
    showPage(1200);
    click(find<QAbstractButton>("aboutExportPerfLog"));
    EXPECT_EQ(toastText(), QStringLiteral("Guardado en Descargas: Tolvano_rendimiento_2026-03-02.txt"));
    QFile exported(target);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_EQ(exported.readAll(), QByteArray("fecha  ruta  fps\n"));
    EXPECT_TRUE(launcher->opened.isEmpty());
    QFile::remove(target);
    QFile::remove(*log);
}

}  // namespace
