/*
 * Lays out a credit payment's receipt and repeats it for the shop and the customer. The arguments
 * are gathered into one record, from which the same column is built once per copy under a
 * different heading. The paper size decides whether each copy becomes a roll page or an A4 page,
 * and the copies are then joined into one document. The balances are printed as passed in; nothing
 * here works them out or checks them against each other.
 */
#include "presentation/screens/settings/printing/helpers/payment_pdf/payment_receipt_pdf.h"

#include "core/format/date_patterns.h"
#include "core/format/format_helper.h"
#include "core/format/locale_format.h"

using namespace pdf;

namespace payment_receipt {

// The label keeps its natural width and the value fills the rest, aligned right, with a gap of 4
// between them. `bold` applies to both.
BlockPtr _buildPdfRow(const QString& label, const QString& value, bool bold) {
    const TextStyle style = TextStyle{}.sized(10).inBold(bold);
    return padded(
        row({RowItem::natural(text(label, style)), RowItem::flex(1, text(value, style.aligned(TextAlign::right)))}, 4),
        Insets{0, 2, 0, 2});
}

}  // namespace payment_receipt

using payment_receipt::_buildPdfRow;

namespace {

constexpr double kMargin = 10;

// Shared base style: each use derives a changed copy from it, so a size or weight set for one line
// does not leak into the next.
const TextStyle kCentred = TextStyle{}.aligned(TextAlign::center);

BlockPtr dashedRule() { return rule(RuleStyle::dashes(0.5, Qt::black, 10, 3, 3)); }

// Equal flexible items on both sides centre the 120-point line. On an 80 mm roll with margins of
// 10, 226.77 - 20 - 120 leaves 86.77, about 43.4 a side. The 35 points above are the room to sign.
BlockPtr signature(const QString& caption) {
    return column({space(35),
                   row({RowItem::flex(1, space(0)), RowItem::fixed(120, rule(RuleStyle::dashes(1, Qt::black, 1))),
                        RowItem::flex(1, space(0))}),
                   space(3), text(caption, kCentred.sized(9))});
}

// Filled by position in buildPaymentReceiptPdf, so the order of the fields is part of the
// contract: swapping two strings or two amounts would still compile and print values under the
// wrong labels.
struct Receipt {
    QString symbol, customer, method, date, business, phone;
    qint64 invoiceId = 0;
    double remaining = 0, amount = 0, before = 0;
};

// Both copies come from this one function, so they can differ in nothing but `label`.
BlockPtr copyOf(const Receipt& r, const QString& label) {
    // The heading is kept even without a business name, with a fixed text in its place; a missing
    // phone simply drops its line.
    std::vector<BlockPtr> c{
        text(label, kCentred.sized(10).inBold()), space(5),
        text(r.business.isEmpty() ? QStringLiteral("TU NEGOCIO") : r.business, kCentred.sized(14).inBold())};
    if (!r.phone.isEmpty()) c.push_back(text(QStringLiteral("Tel: ") + r.phone, kCentred.sized(10)));
    c.push_back(space(10));
    c.push_back(text(QStringLiteral("COMPROBANTE DE ABONO"), kCentred.sized(12).inBold()));
    c.push_back(text(QStringLiteral("Factura N° ") + QString::number(r.invoiceId), kCentred.sized(11).inBold()));
    c.push_back(dashedRule());
    c.push_back(text(QStringLiteral("Fecha: ") + r.date, TextStyle{}.sized(10)));
    c.push_back(text(QStringLiteral("Cliente: ") + r.customer, TextStyle{}.sized(10)));
    c.push_back(dashedRule());
    // With a previous balance of 100 and a payment of 30, the caller must pass 70 as the remaining
    // balance; it is not derived from the other two.
    c.push_back(_buildPdfRow(QStringLiteral("Saldo Anterior:"), FormatHelper::money(r.before, r.symbol)));
    c.push_back(_buildPdfRow(QStringLiteral("Monto Abonado:"), FormatHelper::money(r.amount, r.symbol), true));
    c.push_back(_buildPdfRow(QStringLiteral("Método de Pago:"), r.method));
    c.push_back(dashedRule());
    c.push_back(_buildPdfRow(QStringLiteral("Saldo Restante:"), FormatHelper::money(r.remaining, r.symbol), true));
    c.push_back(dashedRule());
    c.push_back(signature(QStringLiteral("Firma Encargado")));
    c.push_back(signature(QStringLiteral("Firma Cliente")));
    c.push_back(space(15));
    c.push_back(text(QStringLiteral("Gracias por su pago"), kCentred.sized(10)));
    c.push_back(text(QStringLiteral("Generado por Tolvano POS"), kCentred.sized(8).inBold()));
    return column(std::move(c));
}

}  // namespace

// The names must match exactly; an empty or unknown size falls through to A4.
double paymentReceiptPageWidth(const QString& paperSize) {
    if (paperSize == QLatin1String("58mm")) return mm(57);
    if (paperSize == QLatin1String("80mm")) return mm(80);
    return kA4Width;
}

pdf::PdfDocument buildPaymentReceiptPdf(const QString& currencySymbol, const QString& customerName, qint64 invoiceId,
                                        const QString& paymentMethod, const BillingPreviewModel& design,
                                        double remainingBalance, double amountPaid, double previousBalance,
                                        const QDateTime& paymentDate) {
    // The date is turned to local time before formatting, so a payment stored in UTC shows the
    // shop's clock.
    const Receipt receipt{currencySymbol,      customerName,
                          paymentMethod,       LocaleFormat::date(paymentDate.toLocalTime(), DatePatterns::kDayTime12),
                          design.businessName, design.phone,
                          invoiceId,           remainingBalance,
                          amountPaid,          previousBalance};
    const double width = paymentReceiptPageWidth(design.paperSize);
    // Comparing doubles with == holds here because the A4 case returns this very constant, with no
    // arithmetic in between.
    const bool a4 = width == kA4Width;
    std::vector<PdfDocument> copies;
    // The order of the labels is the order of the pages.
    for (const char* label : {"*** COPIA LOCAL ***", "*** COPIA CLIENTE ***"}) {
        // Built afresh in each round, as the block is moved into its page below.
        BlockPtr page = copyOf(receipt, QString::fromUtf8(label));
        copies.push_back(a4 ? PdfDocument::a4({std::move(page)}, Insets::all(kMargin))
                            : PdfDocument::roll(width, std::move(page), Insets::all(kMargin)));
    }
    return PdfDocument::concatenated(copies);
}

// A coroutine form of the same build, with no suspension inside: the work runs in one go on the
// calling thread. Its parameters are values, so the coroutine keeps its own copies.
QCoro::Task<pdf::PdfDocument> generatePaymentReceiptPdf(QString currencySymbol, QString customerName, qint64 invoiceId,
                                                        QString paymentMethod, BillingPreviewModel design,
                                                        double remainingBalance, double amountPaid,
                                                        double previousBalance, QDateTime paymentDate) {
    co_return buildPaymentReceiptPdf(currencySymbol, customerName, invoiceId, paymentMethod, design, remainingBalance,
                                     amountPaid, previousBalance, paymentDate);
}
