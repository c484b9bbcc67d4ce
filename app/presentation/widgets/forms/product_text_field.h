#pragma once
// The labelled text field of the catalogue's side-panel forms, with the
// filters for amounts (digits, at most one point and two decimals; nothing
// that does not begin with a digit) and for plain text (letters with
// accents, digits, blanks, points, commas and hyphens).
//
//   ProductTextFieldOptions o;  o.onlyNumbers = true;  o.onSubmitted = [](const QString&) { ... };
//   auto* price = new ProductTextField(QStringLiteral("Precio venta *"), o, parent);
//   price->setErrorText(QStringLiteral("Campo obligatorio"));

#include <QString>
#include <QWidget>
#include <functional>

class KeyboardFloatingField;
class QLabel;
class QLineEdit;

struct ProductTextFieldOptions {
    bool enabled = true;
    bool onlyNumbers = false;
    // Decimals an amount field takes; 0 for whole numbers such as a stock.
    int decimals = 2;
    bool onlyText = false;
    // Enter in the floating copy of the last field only closes the copy.
    bool isLastField = false;
    std::function<void(const QString&)> onSubmitted;
    // Shown inside the field at its right end; the field takes ownership.
    QWidget* trailing = nullptr;
};

class ProductTextField : public QWidget {
    Q_OBJECT
public:
    ProductTextField(const QString& label, ProductTextFieldOptions options = {}, QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return _edit; }
    QString text() const;
    void setText(const QString& text);
    // Empty hides the error line.
    void setErrorText(const QString& error);
    QString errorText() const;
    void setFieldEnabled(bool enabled);
    void focusField();

    // What the filters leave of `text`.
    static QString filterNumbers(const QString& text, int decimals = 2);
    static QString filterText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyFilter(QLineEdit* edit);
    void placeTrailing();
    void restyle();

    ProductTextFieldOptions _options;
    QLabel* _label;
    KeyboardFloatingField* _floating;
    QLineEdit* _edit;
    QLabel* _error;
    bool _filtering = false;
};
