/*
 * Checks the settings page that connects phones to this desktop: the token to type into the phone,
 * the sync switch and the list of devices. The fixture joins a real database and real preference
 * files to an in-memory cloud, with the clock and timers moved by hand. A test usually puts device
 * documents into the cloud, opens the page with a business id and lets time run until the list has
 * caught up. Clicks on a row are then followed into the cloud document and into the approvals
 * remembered on this desktop.
 */
#include "presentation/screens/settings/mobile/mobile_app_settings_screen.h"

#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/services/mobile/mobile_approved_devices.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/preferences_provider.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/settings/mobile/connected_devices.h"
#include "presentation/screens/settings/mobile/phone_mockup.h"
#include "support/cloud/cloud_test_support.h"
#include "support/database_fixture.h"
#include "support/drive_task.h"
#include "support/screen_driver.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

using platform::CloudMap;
using platform::CloudTimestamp;
using platform::CloudValue;

namespace {

// Tests reach the page through showScreen(), and what it wrote through stateIn(), the database or
// the preferences.
class MobileAppSettingsScreenTest : public DatabaseFixture {
protected:
    void SetUp() override {
        // SQLite keeps "-wal" and "-shm" files beside the database. All three go, so that nothing
        // from an earlier test is read back into the new one.
        for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(path() + suffix);
        database = open();
        // Real files in a temporary folder; the last callback drops the messages it is given.
        preferences = std::make_unique<SafeSharedPreferences>(
            SafeSharedPreferences::Setup{[this] { return folder.path(); }, PreferenceFiles::system(), Clock::system(),
                                         [](const QString&, const QString&) {}});
        // Both overrides come before any provider is read, so that the settings are built on this
        // test's database. They are only lent: the fixture's pointers stay the owners.
        context.override(appDatabaseProvider, [this](AppContext&) { return AppContext::borrowed(*database); });
        context.override(safeSharedPreferencesProvider,
                         [this](AppContext&) { return AppContext::borrowed(*preferences); });
        toast = new Toast(&window);
    }

    // Without an id the settings are left as they are, which gives the page of an installation
    // that has none. With one, it is stored before the page is built. The 200 ms let the page
    // appear; tests that need the device list settle again.
    MobileAppSettingsScreen* showScreen(const std::optional<QString>& businessId, int width = 1200) {
        if (businessId) context.read(generalSettingsProvider).updateCloudBusinessId(*businessId);
        screen = new MobileAppSettingsScreen(settingsPagesDeps(context), &window);
        window.resize(width, 900);
        screen->resize(width, 900);
        window.show();
        settle(std::chrono::milliseconds(200));
        return screen;
    }
    // Goes in steps of 100 ms, 51 of them by default, so that a timer started on the way also gets
    // its turn.
    void settle(std::chrono::milliseconds span = std::chrono::milliseconds(5'100)) {
        test_support::advance(timers, span, std::chrono::milliseconds(100));
    }
    template <class T>
    T* find(const char* name) {
        return test_support::named<T>(screen, name);
    }
    QString devicePath(const QString& id, const QString& business = QStringLiteral("neg1")) {
        return QStringLiteral("negocios/") + business + QStringLiteral("/dispositivos/") + id;
    }
    // Looks among the present rows on each call, because a pointer kept from before may belong to
    // a row the list has replaced. Null when the device is not listed.
    DeviceRow* row(const QString& id) {
        for (auto* r : screen->findChildren<DeviceRow*>())
            if (r->device().id == id) return r;
        return nullptr;
    }
    // Keeps the order of the buttons, so comparing the result checks the order as well as the
    // labels.
    static QStringList buttonsOf(DeviceRow* r) {
        QStringList labels;
        for (auto* b : r->findChildren<QPushButton*>(QStringLiteral("deviceRowButton"))) labels << b->text();
        return labels;
    }
    // Reads the cloud document itself and not the page. A missing document, a missing state and a
    // state that is not text all come back as an empty string.
    QString stateIn(const QString& id) {
        const auto data = cloud.store->read(devicePath(id));
        if (!data || !data->count(QStringLiteral("estado"))) return QString();
        const QString* text = data->at(QStringLiteral("estado")).as<QString>();
        return text ? *text : QString();
    }

    // Members are destroyed from the last to the first, so the order matters: the timers use the
    // clock, and the cloud uses both.
    ManualClock clock{QDateTime(QDate(2026, 10, 3), QTime(10, 0), Qt::UTC)};
    ManualTimers timers{&clock};
    test_support::MemoryCloud cloud{clock, timers};
    std::unique_ptr<AppDatabase> database;
    QTemporaryDir folder;
    std::unique_ptr<SafeSharedPreferences> preferences;
    AppContext context;
    // Declared after the context, the preferences and the database, so it is destroyed before
    // them, and takes the page and the toast, its children, along while these still exist.
    QWidget window;
    Toast* toast = nullptr;
    MobileAppSettingsScreen* screen = nullptr;
};

}  // namespace

TEST_F(MobileAppSettingsScreenTest, WithoutAnIdTheTokenWaitsForTheFirstSale) {
    showScreen(std::nullopt);
    EXPECT_EQ(find<QLineEdit>("mobileTokenField")->text(), QStringLiteral("Realiza tu primera venta..."));
    EXPECT_TRUE(find<QLineEdit>("mobileTokenField")->isReadOnly());
    EXPECT_FALSE(find<QToolButton>("mobileTokenCopy")->isEnabled());
    EXPECT_TRUE(find<QWidget>("mobileFirstSaleNote")->isVisible());
    // Without an id the list is not just hidden: it is not built at all.
    EXPECT_EQ(find<QWidget>("mobileConnectedDevices"), nullptr);
    // The phone picture has a shorter waiting text of its own, not the one in the field.
    EXPECT_EQ(find<PhoneMockup>("mobilePhoneMockup")->shownToken(), QStringLiteral("Esperando ID..."));
    QStringList steps;
    for (auto* label : screen->findChildren<QLabel*>(QStringLiteral("mobileStepText"))) steps << label->text();
    EXPECT_EQ(steps,
              (QStringList{"Descarga 'Tolvano' desde la App Store.", "Abre la app e introduce el Token de arriba.",
                           "Permita el celular en el aviso que aparece en esta caja.",
                           "¡Listo! Verá sus ventas en tiempo real."}));
}

TEST_F(MobileAppSettingsScreenTest, AShortIdIsShownCopiedAndItsPhonesListed) {
    // Two characters are enough for this page, although MobileDeviceRequestLayer::businessIdOf()
    // takes no id under three.
    cloud.store->put(devicePath(QStringLiteral("d1"), QStringLiteral("ab")),
                     {{QStringLiteral("nombre"), "Moto"}, {QStringLiteral("estado"), "aprobado"}});
    showScreen(QStringLiteral("ab"));
    EXPECT_EQ(find<QLineEdit>("mobileTokenField")->text(), QStringLiteral("ab"));
    EXPECT_FALSE(find<QWidget>("mobileFirstSaleNote")->isVisible());
    EXPECT_EQ(find<PhoneMockup>("mobilePhoneMockup")->shownToken(), QStringLiteral("ab"));
    // The clipboard is shared by the whole process; cleared first, it cannot pass with text left
    // by another test.
    QApplication::clipboard()->clear();
    find<QToolButton>("mobileTokenCopy")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("ab"));
    EXPECT_EQ(toast->text(), QStringLiteral("ID copiado al portapapeles"));
    settle();
    EXPECT_EQ(screen->findChildren<DeviceRow*>().size(), 1);
}

TEST_F(MobileAppSettingsScreenTest, APendingTokenIsNotCopied) {
    showScreen(QStringLiteral("Pendiente-01"));
    // A known text shows that the click left the clipboard alone, which an empty clipboard would
    // not tell from one that was cleared.
    QApplication::clipboard()->setText(QStringLiteral("antes"));
    find<QToolButton>("mobileTokenCopy")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("antes"));
}

TEST_F(MobileAppSettingsScreenTest, TheSwitchStoresItsValueAndMarksPendingSalesAsSent) {
    // The invoices point to customer, close and user number 1, which this test does not insert.
    // The checks are off only for these rows and on again before the page works with the database.
    database->connection().execute("PRAGMA foreign_keys = OFF");
    for (int i = 0; i < 40; ++i)
        database->connection().execute(
            "INSERT INTO invoices (customer_id, fiscal_close_id, user_id, date, subtotal, total, is_synced) VALUES "
            "(1, 1, 1, 1700000000, 100.0, 113.0, 0)");
    database->connection().execute("PRAGMA foreign_keys = ON");
    showScreen(QStringLiteral("neg1"));
    auto* sync = find<QCheckBox>("mobileSyncSwitch");
    EXPECT_FALSE(sync->isChecked());
    sync->click();
    EXPECT_TRUE(sync->isChecked());
    EXPECT_TRUE(context.read(generalSettingsProvider).state().value()->cloudSyncEnabled);
    // All forty are marked in the database by the click alone, with no time run in between.
    EXPECT_EQ(number(database->connection(), "SELECT COUNT(*) FROM invoices WHERE is_synced = 0"), 0);
    sync->click();
    EXPECT_FALSE(context.read(generalSettingsProvider).state().value()->cloudSyncEnabled);
}

TEST_F(MobileAppSettingsScreenTest, TwoColumnsOnlyAbove900Pixels) {
    // The limit itself still gives one column. The page is built once and then resized, so it has
    // to change to two columns at 901 and back to one at 600.
    for (const auto& [width, two] : std::vector<std::pair<int, bool>>{{900, false}, {901, true}, {600, false}}) {
        if (!screen) showScreen(QStringLiteral("neg1"), width);
        screen->resize(width, 800);
        QCoreApplication::processEvents();
        EXPECT_EQ(screen->twoColumns(), two) << width;
    }
}

TEST_F(MobileAppSettingsScreenTest, EachStateHasItsLabelAndButtons) {
    struct Case {
        const char* state;
        QString label;
        QStringList buttons;
    };
    // The last state is unknown to the page: it is labelled like a pending one, but can only be
    // allowed, not refused.
    const std::vector<Case> cases{{"aprobado", "Permitido", {"Quitar acceso"}},
                                  {"rechazado", "Rechazado", {"Permitir"}},
                                  {"revocado", "Sin acceso", {"Permitir"}},
                                  {"pendiente", "Pendiente", {"Rechazar", "Permitir"}},
                                  {"otro", "Pendiente", {"Permitir"}}};
    // The request times fall from 10,000,000 for the first device to 6,000,000 for the last. Only
    // the first is an iPhone, so both icons are covered.
    for (std::size_t i = 0; i < cases.size(); ++i)
        cloud.store->put(devicePath(QString::number(i)),
                         {{QStringLiteral("estado"), cases[i].state},
                          {QStringLiteral("nombre"), "<i>Tel</i>"},
                          {QStringLiteral("plataforma"), i == 0 ? "ios" : "android"},
                          {QStringLiteral("solicitadoEn"), CloudTimestamp{qint64(1'000'000 * (10 - i))}}});
    showScreen(QStringLiteral("neg1"));
    settle();
    const auto rows = screen->findChildren<DeviceRow*>();
    ASSERT_EQ(rows.size(), qsizetype(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].state);
        // Found by id and not by position, so the test does not depend on how the list is sorted.
        DeviceRow* r = row(QString::number(i));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->findChild<QLabel*>(QStringLiteral("deviceRowState"))->text(), cases[i].label);
        EXPECT_EQ(buttonsOf(r), cases[i].buttons);
        auto* name = r->findChild<QLabel*>(QStringLiteral("deviceRowName"));
        // The name comes from the phone. As plain text, its "<i>" is shown as typed and not taken
        // as formatting.
        EXPECT_EQ(name->textFormat(), Qt::PlainText);
        EXPECT_EQ(r->findChild<QLabel*>(QStringLiteral("deviceRowIcon"))->property("iconName").toString(),
                  i == 0 ? QStringLiteral("phone_iphone") : QStringLiteral("phone_android"));
    }
}

TEST_F(MobileAppSettingsScreenTest, AllowingAPendingPhoneShowsOnceTheStoreReportsIt) {
    cloud.store->put(devicePath(QStringLiteral("d1")), {{QStringLiteral("estado"), "pendiente"}});
    showScreen(QStringLiteral("neg1"));
    settle();
    // A pending row has two buttons, so the right one is picked by its label.
    auto* allow = test_support::withText<QPushButton>(row(QStringLiteral("d1")), QStringLiteral("Permitir"));
    ASSERT_TRUE(allow);
    allow->click();
    settle();
    EXPECT_EQ(stateIn(QStringLiteral("d1")), QStringLiteral("aprobado"));
    // An approval is kept in two places, the cloud and this desktop's preferences. A new object
    // over the same preferences shows that it was really stored there.
    EXPECT_TRUE(MobileApprovedDevices(*preferences).contains(QStringLiteral("neg1"), QStringLiteral("d1")));
    settle();
    ASSERT_NE(row(QStringLiteral("d1")), nullptr);
    EXPECT_EQ(buttonsOf(row(QStringLiteral("d1"))), QStringList{"Quitar acceso"});
    // The row is looked up again, now with a single button, so the first one found is "Quitar
    // acceso".
    row(QStringLiteral("d1"))->findChild<QPushButton*>(QStringLiteral("deviceRowButton"))->click();
    settle();
    EXPECT_EQ(stateIn(QStringLiteral("d1")), QStringLiteral("revocado"));
    // Withdrawing access must also forget the local approval; otherwise the phone's next request
    // could be let in without a question.
    EXPECT_FALSE(MobileApprovedDevices(*preferences).contains(QStringLiteral("neg1"), QStringLiteral("d1")));
}

TEST_F(MobileAppSettingsScreenTest, AFailedChangeShowsTheConnectionMessageAndLeavesTheRow) {
    // A refused phone has only the button "Permitir", so the click below needs no label.
    cloud.store->put(devicePath(QStringLiteral("d1")), {{QStringLiteral("estado"), "rechazado"}});
    showScreen(QStringLiteral("neg1"));
    settle();
    // Set once the row is listed; only the write fails, and the list can still be read.
    cloud.store->refuseWritesTo(devicePath(QStringLiteral("d1")));
    row(QStringLiteral("d1"))->findChild<QPushButton*>(QStringLiteral("deviceRowButton"))->click();
    // Long enough for the page to give up: the request layer's test finds a refused answer still
    // being tried after 11 s.
    settle(std::chrono::milliseconds(13'000));
    EXPECT_EQ(toast->text(), DeviceRow::kFailed);
    EXPECT_EQ(row(QStringLiteral("d1"))->findChild<QLabel*>(QStringLiteral("deviceRowState"))->text(),
              QStringLiteral("Rechazado"));
    EXPECT_EQ(Toast::kShownMs, 4000);
}

TEST_F(MobileAppSettingsScreenTest, TheListSaysWhenItCannotLoadOrIsEmpty) {
    showScreen(QStringLiteral("neg1"));
    settle();
    auto* message = screen->findChild<QLabel*>(QStringLiteral("mobileDevicesMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), ConnectedDevices::kEmpty);
    // The store tells its watches of a change; the read that follows fails.
    cloud.store->failNext(FirestoreRestException(QStringLiteral("UNAVAILABLE"), QStringLiteral("sin red")));
    cloud.store->put(devicePath(QStringLiteral("d9")), {{QStringLiteral("estado"), "pendiente"}});
    settle();
    // Looked up again, since the list may have put a new label in place of the first one.
    message = screen->findChild<QLabel*>(QStringLiteral("mobileDevicesMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), ConnectedDevices::kError);
}
