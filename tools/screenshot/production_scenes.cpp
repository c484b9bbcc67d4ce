// The production dialogs over the logged-in window, and the two production
// tickets rendered from their PDF.

#include "scenes.h"

#include "presentation/screens/production/helpers/production_order_printer_helper.h"
#include "presentation/screens/production/helpers/recipe_printer_helper.h"

#include <QBuffer>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPdfDocument>
#include <QScrollArea>

namespace {

// Renders tickets through the PDF they are built as, instead of drawing them a second time for the
// screen. Each scene fills in settings and sample data, lets the printer helper build the
// document, and passes it to one function that turns the first page into an image in a scroll
// area. Both tickets use the same sample recipe. Its date, like the order's, is fixed, so the
// pictures don't change from day to day.
Recipe sampleRecipe() {
    Recipe recipe;
    recipe.name = QStringLiteral("Pasta danesa base");
    recipe.type = QStringLiteral("masa");
    recipe.scaleMode = QStringLiteral("porKilo");
    recipe.updatedAt = QDateTime(QDate(2026, 3, 5), QTime(9, 0));
    recipe.ingredients = {{QStringLiteral("Harina"), 0.55, QStringLiteral("g"), false, false},
                          {QStringLiteral("Mantequilla"), 0.25, QStringLiteral("g"), true, false},
                          {QStringLiteral("Azúcar"), 0.08, QStringLiteral("g"), false, false},
                          {QStringLiteral("Vainilla"), 0, QStringLiteral("ml"), false, true}};
    recipe.instructions = {QStringLiteral("Mezclar los secos y agregar la leche fría."),
                           QStringLiteral("Laminar con la mantequilla en tres vueltas."),
                           QStringLiteral("Reposar 30 minutos en frío.")};
    recipe.observations = QStringLiteral("La mantequilla siempre fría.");
    return recipe;
}

// The first page of `document` as the printer would get it, scaled up to be read.
void showDocument(QWidget& window, const pdf::PdfDocument& document) {
    // Owned by the window and not by this function, because the PDF document reads from the buffer
    // and doesn't take ownership of it. The data is set before opening, since QBuffer ignores
    // setData on an open buffer.
    auto* bytes = new QBuffer(&window);
    bytes->setData(document.toPdf());
    bytes->open(QIODevice::ReadOnly);
    auto* pdf = new QPdfDocument(&window);
    pdf->load(bytes);
    // PDF sizes are in points, 72 to the inch. With a scale of 2 a page 200 points wide becomes
    // 400 pixels, or 144 dots per inch.
    const QSizeF points = pdf->pagePointSize(0);
    const double scale = 2.0;
    const QImage page = pdf->render(0, (points * scale).toSize());
    // The paper is white; the rendered page is transparent where nothing is printed.
    QImage paper(page.size(), QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the fill is needed before the page is drawn over it.
    paper.fill(Qt::white);
    // The painter is a temporary that ends with this statement, so painting is finished before the
    // image is turned into a pixmap.
    QPainter(&paper).drawImage(0, 0, page);
    auto* label = new QLabel;
    label->setPixmap(QPixmap::fromImage(paper));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setStyleSheet(QStringLiteral("background: #9e9e9e; padding: 16px;"));
    auto* scroll = new QScrollArea;
    scroll->setWidget(label);
    // Lets the label grow to the size of the view, so the grey surrounds the ticket, while its
    // alignment keeps the ticket at the top centre. A ticket taller than the window scrolls.
    scroll->setWidgetResizable(true);
    window.layout()->addWidget(scroll);
}

}  // namespace

// Neither scene has a ready check: the ticket is built, rendered and placed before the build step
// returns.
std::vector<Scene> ticketScenes() {
    return {
        {QStringLiteral("ticket:production-order"), QStringLiteral("the production order ticket on 80 mm"),
         [](QWidget& window) {
             // Only the id and the name are filled in; the other calibration fields keep their
             // defaults.
             ProductionMassTypeCalibration danesa;
             danesa.id = QStringLiteral("danesa");
             danesa.name = QStringLiteral("Pasta danesa");
             BillingSettingsModel settings;
             settings.paperSize = QStringLiteral("80mm");
             // Chosen to cover different lines: each breakdown adds up to its item's quantity, 16
             // + 8 = 24 and 1000 + 500 = 1500, while the last item has a fractional quantity and
             // no breakdown.
             const std::vector<ProductionPrintItem> items{
                 {QStringLiteral("croissant"), 24, QStringLiteral("lata"),
                  SubProductBreakdown{{QStringLiteral("jamón y queso"), 16}, {QStringLiteral("chocolate"), 8}}, true},
                 {QStringLiteral("Palitos de canela"), 1500, QStringLiteral("unidad"),
                  SubProductBreakdown{{QStringLiteral("Canela"), 1000}, {QStringLiteral("Azúcar"), 500}}, false},
                 {QStringLiteral("Rosca"), 2.5, QStringLiteral("unidad"), std::nullopt, true}};
             showDocument(window, ProductionOrderPrinterHelper::buildTicket(settings, items, sampleRecipe(), danesa, 12,
                                                                            QDateTime(QDate(2026, 1, 5), QTime(7, 5))));
         }},
        {QStringLiteral("ticket:recipe"), QStringLiteral("the recipe ticket on 58 mm"),
         [](QWidget& window) {
             // The narrower paper is the only setting changed, so the same sample recipe shows how
             // its lines fit in 58 mm.
             BillingSettingsModel settings;
             settings.paperSize = QStringLiteral("58mm");
             showDocument(window, RecipePrinterHelper::buildTicket(sampleRecipe(), settings));
         }},
    };
}
