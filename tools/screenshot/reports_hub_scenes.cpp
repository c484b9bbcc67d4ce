// The report hub wide and narrow (drawer open), the custom sales report
// panel, and its document on A4 and on the 80 mm roll, over a small shop made
// for them.

#include "scenes.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/closing_settings_dao.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/app_scope.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/reports/custom_report_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/reports/inventory/pdf/generic_report_pdf.h"
#include "presentation/screens/reports/reports_hub_screen.h"
#include "presentation/screens/reports/sales/pdf_generator_service.h"
#include "presentation/screens/reports/sales/sales_report_filters_panel.h"

#include <QBuffer>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPdfDocument>
#include <QScrollArea>
#include <QTemporaryDir>
#include <memory>

namespace {

// Shows the report hub and the custom sales report, as a panel and as a document. For the screens,
// shop() fills a new database, sets its context as the application scope and sets the report's
// dates; hub() or the panel scene then builds its widgets on that context. The document scenes use
// no database: sampleDocument() lays out fixed lines as a PDF and showDocument() draws its first
// page. Shops are kept until the process ends, since the screens go on using them after the build.
struct HubShop {
    QTemporaryDir folder;
    std::unique_ptr<AppDatabase> db;
    // Declared last and so destroyed first, while the database it borrows still exists.
    AppContext context;
};

// A fortnight of sales paid in cash, by card and by Sinpe, with two closings
// that found a surplus and a shortage.
void fill(AppDatabase& db) {
    const qint64 user = db.users().insert(UsersCompanion::insert(
        QStringLiteral("maria"), QStringLiteral("$2a$10$abcdefghijklmnopqrstuuabcdefghijklmnopqrstuvwxyz01234")));
    const QDateTime now = QDateTime::currentDateTime();
    // Opened a day before the oldest sale, so all of them fall inside it.
    const qint64 closure =
        db.fiscalClosures().insert(FiscalClosuresCompanion::insert(now.addDays(-15), QStringLiteral("open")));
    // A braced list is evaluated from left to right, so index 0 is cash, 1 is card and 2 is Sinpe.
    const qint64 methods[] = {db.paymentMethods().insert(PaymentMethodsCompanion::insert(QStringLiteral("Efectivo"))),
                              db.paymentMethods().insert(PaymentMethodsCompanion::insert(QStringLiteral("Tarjeta"))),
                              db.paymentMethods().insert(PaymentMethodsCompanion::insert(QStringLiteral("Sinpe")))};
    const qint64 bread = db.products().insert(ProductsCompanion::insert(QStringLiteral("Pan casero"), 1200));
    // 15 days of four sales make 60 invoices.
    for (int day = 14; day >= 0; --day)
        for (int sale = 0; sale < 4; ++sale) {
            // One to five times 1200: day 14, sale 0 gives 14 % 5 = 4, so 6000. Over the 60 sales
            // the sum is 216000.
            const double total = 1200.0 * double(1 + (day + sale) % 5);
            const QDateTime at(now.date().addDays(-day), QTime(7 + sale * 3, 10));
            const qint64 invoice = db.invoices().insert(InvoicesCompanion::insert(1, closure, user, at, total, total));
            // One unit priced at the whole total, so the item lines add up to the invoices
            // although the product itself costs 1200.
            db.invoiceItems().insert(InvoiceItemsCompanion::insert(invoice, bread, 1, total, total));
            // A single payment covers the invoice. Day 14, sale 0 gives 14 % 3 = 2, so Sinpe; over
            // the loop each method takes 20 payments and 72000.
            db.payments().insert(PaymentsCompanion::insert(invoice, methods[(day + sale) % 3], total));
        }
    // The sign tells the two apart: positive is a surplus, negative a shortage. Both lines hang on
    // the same closure.
    for (double difference : {1500.0, -750.0}) {
        FiscalClosureDetailsCompanion line;
        line.closureId = closure;
        line.paymentMethod = QStringLiteral("Efectivo");
        line.difference = difference;
        // Three days back, well within the two weeks that shop() sets as the report's range.
        line.createdAt = now.addDays(-3);
        db.fiscalClosureDetails().insert(line);
    }
    // Loaded first and then changed, so saving keeps the settings that are not touched here.
    ClosingPreviewModel settings = db.closingSettingsDao().getSettings();
    settings.businessName = QStringLiteral("Panadería La Espiga");
    settings.address = QStringLiteral("Barrio Amón, San José");
    settings.phone = QStringLiteral("2222-3333");
    db.closingSettingsDao().saveSettings(settings);
}

// Makes and fills a new shop on every call, so scenes do not see each other's changes. The
// returned reference stays valid because the list holds pointers to shops, not the shops
// themselves.
AppContext& shop() {
    static std::vector<std::unique_ptr<HubShop>> kept;
    auto made = std::make_unique<HubShop>();
    made->db = std::make_unique<AppDatabase>(
        AppDatabaseConnection::atPath(made->folder.filePath(QStringLiteral("app_database.sqlite"))));
    fill(*made->db);
    // Moving the owner into the list does not move the database, so this pointer still holds when
    // the provider runs.
    AppDatabase* db = made->db.get();
    made->context.override(appDatabaseProvider, [db](AppContext&) { return AppContext::borrowed(*db); });
    AppScope::set(&made->context);
    kept.push_back(std::move(made));
    AppContext& context = kept.back()->context;
    CustomReportFiltersNotifier& filters = context.read(customReportFiltersProvider);
    const QDate today = QDate::currentDate();
    // Matches the oldest day that fill() writes, so the range starts with the first sales.
    filters.setFromDate(QDateTime(today.addDays(-14), QTime(0, 0)));
    filters.setToDate(QDateTime(today, QTime(0, 0)));
    return context;
}

// An empty report leaves the hub on its own first choice; otherwise the text names the report to
// open. The window must already have a layout.
ReportsHubScreen* hub(QWidget& window, std::optional<QString> report) {
    AppContext& context = shop();
    // The two reads are made for their effect alone and come before the hub is built, so both
    // settings providers have been asked for by then.
    context.read(generalSettingsProvider);
    context.read(closingSettingsProvider);
    auto* made = new ReportsHubScreen(reportsScreenDeps(context), std::move(report), &window);
    window.layout()->addWidget(made);
    new DialogHost(nullptr, &window);
    new Toast(&window);
    return made;
}

void showDocument(QWidget& window, const pdf::PdfDocument& document) {
    // Owned by the window, because the PDF document still needs the bytes after this function
    // returns.
    auto* bytes = new QBuffer(&window);
    bytes->setData(document.toPdf());
    bytes->open(QIODevice::ReadOnly);
    auto* pdf = new QPdfDocument(&window);
    pdf->load(bytes);
    const QSizeF points = pdf->pagePointSize(0);
    // Tells sheets from rolls by width in points. A4 is about 595 wide and becomes some 714 pixels
    // at 1.2; an 80 mm roll is about 227 and is doubled to some 454, so its small print can be
    // read.
    const double scale = points.width() > 400 ? 1.2 : 2.0;
    const QImage page = pdf->render(0, (points * scale).toSize());
    // An opaque white copy, since the page is rendered on a transparent background and the label
    // behind it is grey.
    QImage paper(page.size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter(&paper).drawImage(0, 0, page);
    auto* label = new QLabel;
    label->setPixmap(QPixmap::fromImage(paper));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setStyleSheet(QStringLiteral("background: #9e9e9e; padding: 16px;"));
    auto* scroll = new QScrollArea;
    scroll->setWidget(label);
    scroll->setWidgetResizable(true);
    window.layout()->addWidget(scroll);
}

// The paper name in the settings is all that differs between the two document scenes.
pdf::PdfDocument sampleDocument(const QString& paper) {
    using O = CustomReportOrigin;
    // The total equals what fill() sells, but the split by method is its own: 96000 + 72000 +
    // 48000 = 216000. The shortage is given as a positive 750 and its origin marks it as missing,
    // whereas the database line holds -750.
    const CustomReportEntries lines{{QStringLiteral("Total Facturas (60)"), 216000, O::invoices},
                                    {QStringLiteral("Ventas Totales"), 216000, O::totalSales},
                                    {QStringLiteral("Efectivo"), 96000, O::paymentMethod},
                                    {QStringLiteral("Tarjeta"), 72000, O::paymentMethod},
                                    {QStringLiteral("Sinpe"), 48000, O::paymentMethod},
                                    {QStringLiteral("Sobrante de Caja"), 1500, O::overage},
                                    {QStringLiteral("Faltante de Caja"), 750, O::shortage}};
    ClosingPreviewModel settings;
    settings.paperSize = paper;
    settings.businessName = QStringLiteral("Panadería La Espiga");
    settings.address = QStringLiteral("Barrio Amón, San José");
    settings.phone = QStringLiteral("2222-3333");
    // The later date goes in before the font and the earlier one after the settings; swapping them
    // would turn the period round. The last argument is the current time, so two runs can differ
    // there.
    return PdfGeneratorService::generate(lines, QStringLiteral("15/12/2026"), reportFontFamily(), settings,
                                         QStringLiteral("01/12/2026"), QDateTime::currentDateTime());
}

}  // namespace

// None of these scenes sets a ready check, so the tool has no condition of theirs to wait for.
std::vector<Scene> reportsHubScenes() {
    std::vector<Scene> list;
    list.push_back({QStringLiteral("reports-hub"), QStringLiteral("the report hub, wide, on the custom sales report"),
                    [](QWidget& w) { hub(w, std::nullopt); }});
    list.push_back({QStringLiteral("reports-hub:stock"), QStringLiteral("the report hub opened on the stock report"),
                    [](QWidget& w) { hub(w, QStringLiteral("inventario")); }});
    list.push_back({QStringLiteral("reports-hub:narrow"),
                    QStringLiteral("the report hub below 900 pixels, its drawer open (use --size 860x700)"),
                    [](QWidget& w) {
                        ReportsHubScreen* made = hub(w, QStringLiteral("utilidad"));
                        // The layout has not yet sized the hub, as the window is not shown. Giving
                        // it the window's width first lets it be narrow by the time the drawer is
                        // opened.
                        made->resize(w.size());
                        made->openDrawer();
                    }});
    list.push_back(
        {QStringLiteral("custom-report:panel"), QStringLiteral("the custom sales report panel alone"), [](QWidget& w) {
             // Goes straight to shop() because hub() would put the whole hub around the panel. The
             // dialog host and toast that hub() adds are therefore made here as well.
             AppContext& context = shop();
             context.read(generalSettingsProvider);
             w.layout()->addWidget(new SalesReportFiltersPanel(reportsScreenDeps(context), &w));
             new DialogHost(nullptr, &w);
             new Toast(&w);
         }});
    list.push_back({QStringLiteral("custom-report:a4"), QStringLiteral("the custom sales report on A4"),
                    [](QWidget& w) { showDocument(w, sampleDocument(QStringLiteral("A4"))); }});
    list.push_back({QStringLiteral("custom-report:roll"), QStringLiteral("the custom sales report on the 80 mm roll"),
                    [](QWidget& w) { showDocument(w, sampleDocument(QStringLiteral("80mm"))); }});
    return list;
}
