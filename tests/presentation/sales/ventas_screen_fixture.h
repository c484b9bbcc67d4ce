#pragma once
// The sales screen as the page of "/ventas" in an application root over the
// checkout's shop file ("/inicio" a plain page), on manual time, with the
// products of the search and the grid stored.

#include "config/navigation/fixed_permission_check.h"
#include "config/router/app_router.h"
#include "presentation/app_root.h"
#include "presentation/overlays/toast.h"
#include "presentation/pages/placeholder_page.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/sales/checkout_fixture.h"
#include "presentation/screens/ventas/ventas_screen.h"
#include "presentation/screens/ventas/ventas_screen_deps.h"
#include "presentation/screens/widgets/ventas/cart_panel.h"
#include "presentation/screens/widgets/ventas/checkout_button.h"
#include "presentation/screens/widgets/ventas/quantity_dialog.h"
#include "presentation/screens/widgets/ventas/sale_key_buffer.h"
#include "presentation/screens/widgets/ventas/search_results_dropdown.h"
#include "presentation/screens/widgets/ventas/ventas_header.h"
#include "presentation/screens/widgets/ventas/ventas_product_grid.h"
#include "presentation/screens/widgets/ventas/ventas_search_bar.h"
#include "presentation/screens/widgets/ventas/ventas_search_section.h"
#include "presentation/screens/widgets/ventas/ventas_top_bar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

class VentasScreenTest : public CheckoutTest {
protected:
    using CheckoutTest::CheckoutTest;
    ~VentasScreenTest() override {
        root.reset();
        SaleKeyBuffer::stop();
        settle();
    }

    void SetUp() override {
        CheckoutTest::SetUp();
        window->hide();
        quantityDialog(false);
    }

    void quantityDialog(bool on) {
        BillingSettingsNotifier& billing = context.read(billingSettingsProvider);
        BillingSettingsModel settings = *billing.state().value();
        settings.showQuantityDialog = on;
        ASSERT_TRUE(billing.saveSettings(settings).ok());
    }
    void general(const std::function<void(GeneralSettingsModel&)>& change) {
        GeneralSettingsNotifier& notifier = context.read(generalSettingsProvider);
        GeneralSettingsModel settings = *notifier.state().value();
        change(settings);
        ASSERT_TRUE(notifier.updateSettings(settings).ok());
        settle();
    }
    void blockWithoutStock(bool inventory, bool block) {
        general([&](GeneralSettingsModel& s) {
            s.enableInventory = inventory;
            s.blockSaleWhenOutOfStock = block;
        });
    }
    // A stored product the catalogue lists; `barcode` empty for none.
    void stored(qint64 id, const QString& name, qint64 stock = 20, double price = 1000.0, const QString& barcode = {},
                bool favourite = false, bool active = true) {
        ProductsCompanion values = ProductsCompanion::insert(name, price);
        values.id = id;
        values.stock = stock;
        if (!barcode.isEmpty()) values.barcode = barcode;
        values.isFavorite = favourite;
        values.isActive = active;
        db.productsDao().addProduct(values);
    }
    void reloadCatalogue() {
        context.read(productsProvider).loadProducts();
        settle();
    }

    // Shows "/ventas" and lets its start-up run.
    void start(int width = 1280) {
        context.read(productsProvider).loadProducts();
        routes = {{QStringLiteral("/ventas"), RoutePlacement::topLevel,
                   [this](const RouteLocation&) { return new VentasScreen(ventasScreenDeps(context)); }},
                  {QStringLiteral("/inicio"), RoutePlacement::topLevel,
                   [](const RouteLocation&) { return new PlaceholderPage(QStringLiteral("HomeScreen")); }}};
        AppRootOptions options;
        options.access = &access;
        options.routes = &routes;
        options.platformRoute = QStringLiteral("/ventas");
        root = std::make_unique<AppRoot>(std::move(options));
        root->resize(width, 800);
        root->show();
        root->activateWindow();
        settle();
        pass(std::chrono::milliseconds(40));
    }
    // Manual time moves on in 10 ms steps, the event loop running between.
    void pass(std::chrono::milliseconds span) {
        for (std::chrono::milliseconds spent{0}; spent < span; spent += std::chrono::milliseconds(10)) {
            QCoreApplication::processEvents();
            timers.advance(std::chrono::milliseconds(10));
        }
        settle();
    }

    VentasScreen* screen() const { return root ? root->findChild<VentasScreen*>() : nullptr; }
    QLineEdit* searchField() const { return screen()->search()->bar()->field(); }
    QWidget* focused() const { return QApplication::focusWidget(); }
    QString path() const { return root->router().current().location.path; }
    QWidget* topLayer() const { return root->dialogs().top() ? root->dialogs().top()->content() : nullptr; }
    QuantityDialog* quantity() const { return qobject_cast<QuantityDialog*>(topLayer()); }
    QString shownToast() const { return root->toast().isVisible() ? root->toast().text() : QString(); }

    // Keys as the cashier or a scanner types them, to whatever has the focus.
    void typed(const QString& text) {
        QTest::keyClicks(focused(), text);
        settle();
    }
    // A barcode scanner as the window sees it: the code's characters 5 ms
    // apart and Enter, each key to whatever has the focus at that moment,
    // the program running between keys.
    void scan(const QString& code) {
        scanKeys(code);
        settle();
    }
    // The keys of a scan alone: what they set off may still be on its way.
    void scanKeys(const QString& code) {
        keyClock += 1000;
        for (const QChar c : code) {
            timedKey(c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A, QString(c));
            keyClock += 5;
        }
        timedKey(Qt::Key_Return, QStringLiteral("\r"));
    }
    // Keys typed by hand, 150 ms apart.
    void typedByHand(const QString& text) {
        for (const QChar c : text) {
            keyClock += 150;
            timedKey(c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A, QString(c));
        }
        settle();
    }
    // Each key as the system delivers it: to the native window, which hands
    // it to its own focus widget whether or not Qt counts it active.
    void timedKey(int key, const QString& text) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier, text);
            event.setTimestamp(ulong(keyClock));
            QApplication::sendEvent(root->windowHandle(), &event);
        }
        QCoreApplication::processEvents();
    }
    // Enter as the system delivers it.
    void enter() {
        keyClock += 150;
        timedKey(Qt::Key_Return, QStringLiteral("\r"));
        settle();
    }
    // The window as the system leaves it after a change of its flags (its
    // title bar): still focused and sent the keys, but Qt counts no window
    // active, so no widget has the application's focus.
    void flagsChangedUnderTheSystem() {
        root->setWindowFlags(root->windowFlags() ^ Qt::FramelessWindowHint);
        root->show();
        settle();
    }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(focused(), Qt::Key(key), modifiers);
        settle();
    }
    std::vector<std::pair<qint64, qint64>> cartLines() {
        std::vector<std::pair<qint64, qint64>> lines;
        for (const CartItem& line : cart().state()) lines.emplace_back(line.product.id, line.cant);
        return lines;
    }
    qint64 invoiceCount() { return number(db.connection(), QStringLiteral("SELECT COUNT(*) FROM invoices")); }

    FixedPermissionCheck access;
    std::vector<RouteDef> routes;
    std::unique_ptr<AppRoot> root;
    qint64 keyClock = 1'000'000;
};
