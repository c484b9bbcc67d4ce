#pragma once
// The currency choice of the general settings: every currency of the fixed
// list, its symbol bold in the primary colour in a narrow column, then its
// name and code. Only a listed code can be chosen.

#include <QComboBox>
#include <functional>

class CurrencyPicker final : public QComboBox {
    Q_OBJECT
public:
    static constexpr int kSymbolColumn = 36;

    using Chosen = std::function<void(const QString& code)>;
    CurrencyPicker(const QString& currentCode, Chosen onChosen, QWidget* parent = nullptr);

    // Shows `code` (the colón for one not listed) without reporting it.
    void showCode(const QString& code);
    QString code() const;
    // "Colón costarricense (CRC)".
    static QString entryText(int index);

protected:
    void paintEvent(QPaintEvent*) override;
};
