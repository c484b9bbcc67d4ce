#pragma once
// What the four on-screen print mock-ups share: the sample sale, the accent
// colour, the alignment rule of the business block, the amount texts, the roll
// geometry and plain-text labels (the design texts are the user's own and
// must never be read as markup).

#include <QColor>
#include <QFont>
#include <QString>
#include <Qt>
#include <vector>

class QLabel;
class QWidget;

namespace print_preview {

QColor accent();  // deep purple #512DA8

// "left" and "right" compared exactly; every other value centres.
enum class BlockAlignment { left, center, right };
BlockAlignment blockAlignment(const QString& alignment);
Qt::Alignment horizontal(BlockAlignment alignment);

struct SampleLine {
    QString name;
    int quantity = 0;
    double unitPrice = 0;
};
const std::vector<SampleLine>& sampleLines();
inline const QString kSampleCustomer = QStringLiteral("María Fernanda Rojas Solano");
inline const QString kInvoiceNumber = QStringLiteral("Factura N° 000123");
inline const QString kSampleDate = QStringLiteral("Fecha: 30/10/2025");

// Two decimals, no symbol, no thousands separator: -1.2 reads "-1.20".
QString amountText(double amount);
QString quantityText(int quantity);
QString lineAmountText(const SampleLine& line);

// "ticket_80" is 480 px at 1.05; any other format 400 px at 1.0.
struct RollGeometry {
    int width = 400;
    double scale = 1.0;
};
RollGeometry rollGeometry(const QString& format);

// A font of `pixelSize` logical pixels (fractions kept, so a scale shows).
QFont previewFont(const QString& family, double pixelSize, int weight, bool italic = false);
QFont courier(double pixelSize, int weight, bool italic = false);

// A plain-text label with its own font and colour, named for the tests.
QLabel* label(QWidget* parent, const char* objectName, const QString& text, const QFont& font,
              const QColor& color = QColor(0x21, 0x21, 0x21));
void setColor(QLabel* label, const QColor& color);
// The business lines of a mock-up: `unnamed` stands for a business without a
// name, and an empty address or phone hides its line.
void showBusiness(QLabel* name, QLabel* address, QLabel* phone, const QString& business, const QString& addressText,
                  const QString& phoneText, const QString& unnamed);

}  // namespace print_preview
