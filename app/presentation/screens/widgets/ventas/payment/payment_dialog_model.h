#pragma once
// The payment dialog's state and rules, without widgets: the offered
// methods, the selected option, the amount typed for it, the partial
// payments recorded so far, the credit option with its customer and advance,
// and the confirmation with its timed steps (800 ms processing, 900 ms
// success, 300 ms fade) before it finishes with the payment result.
// Amounts are compared and summed in cents.

#include "core/timers.h"
#include "domain/models/payment_method_model.h"
#include "domain/models/payment_result.h"

#include <QObject>
#include <QString>
#include <optional>
#include <vector>

class PaymentDialogModel : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kCreditOptionId = PaymentEntry::kCreditMethodId;
    static constexpr const char* kCreditOptionName = "Venta a Crédito";
    static constexpr const char* kAdjusted = "Monto ajustado: Este método no da cambio";
    static constexpr const char* kNeedsCustomer =
        "Debe seleccionar un cliente registrado (No se permite Consumidor Final en ventas a crédito)";
    static constexpr const char* kAdvanceCoversTotal = "El adelanto cubre el total: cobre con un método de pago.";
    static constexpr qint64 kDefaultCustomerId = 1;
    // The largest note of the colón: no customer hands more than one of them
    // beyond what is due.
    static constexpr double kLargestNote = 50000.0;
    static constexpr const char* kNotAnAmount =
        "Monto inválido: escriba solo números, con punto y hasta dos decimales.";

    static constexpr int kReadyMs = 100;
    static constexpr int kProcessingMs = 800;
    static constexpr int kSuccessMs = 900;
    static constexpr int kFadeMs = 300;
    static constexpr int kAdjustMessageMs = 4000;

    struct Setup {
        double total = 0.0;
        bool creditSalesEnabled = false;
        bool printReceipt = false;
        // The customer chosen for the sale; none or 1 means the default customer.
        std::optional<qint64> customerId{};
        // The shop's, for the refusal of an amount above the largest.
        QString currencySymbol = QStringLiteral("₡");
    };

    // The status line under the amount field.
    enum class AmountStatus { adjusted, enterAmount, change, missing };
    struct StatusLine {
        AmountStatus kind = AmountStatus::enterAmount;
        // The difference for `change` and `missing`.
        double amount = 0.0;
    };

    PaymentDialogModel(Setup setup, Timers& timers, QObject* parent = nullptr);
    ~PaymentDialogModel() override;

    // A typed amount: blanks around it ignored, "." the only decimal point,
    // an optional sign, no exponents; anything else, or a value that is not
    // finite, is 0.
    static double readAmount(const QString& text);
    // The amount as the field shows it: two decimals, no grouping.
    static QString fieldText(double amount);
    static StatusLine statusOf(double typed, double remaining, bool adjusted);

    // The payment methods state: every method, and whether it is loading.
    void setMethods(std::vector<PaymentMethodModel> methods, bool loading);
    bool isLoading() const { return _loading; }
    const std::vector<PaymentMethodModel>& allMethods() const { return _methods; }
    // The active methods, whatever their names.
    const std::vector<PaymentMethodModel>& offered() const { return _offered; }

    double totalOriginal() const { return _total; }
    double currentPaidAmount() const { return _paid; }
    const QString& amountText() const { return _text; }
    std::optional<qint64> selectedId() const { return _selectedId; }
    const QString& selectedName() const { return _selectedName; }
    bool isCreditSelected() const { return _selectedId == kCreditOptionId; }
    bool creditSalesEnabled() const { return _creditEnabled; }
    const std::vector<PaymentEntry>& entries() const { return _entries; }
    // The sum of the entries of the method.
    double recordedFor(qint64 methodId) const;
    // What the selected option still has to cover: the total less the
    // entries of the other options, never below 0.
    double remainingAmount() const;
    // What the sale still owes: the total less every entry, never below 0.
    double stillOwed() const;
    const std::optional<QString>& adjustMessage() const { return _adjustMessage; }
    // Why the typed amount cannot be taken: not an amount of money, past the
    // largest amount, or, for a method that gives change, more than what is
    // due and the largest note. None when it can.
    std::optional<QString> amountProblem() const;
    StatusLine status() const { return statusOf(_paid, remainingAmount(), _adjustMessage.has_value()); }

    bool isProcessing() const { return _processing; }
    bool isSuccess() const { return _success; }
    bool isFading() const { return _fading; }
    bool isFinished() const { return _finished; }
    bool printReceipt() const { return _print; }

    // The content's part: ready 100 ms after it is first shown; the customer
    // and the advance method of a credit sale.
    bool isReady() const { return _ready; }
    std::optional<qint64> creditCustomerId() const { return _creditCustomer; }
    std::optional<qint64> advanceMethodId() const { return _advanceId; }
    const QString& advanceMethodName() const { return _advanceName; }

    // The payment detail's confirm button: ready, an option selected, an amount above 0.
    bool canConfirm() const;
    // An amount below what the option has to cover records a partial payment.
    bool isPartial() const;
    // The credit panel's confirm button: ready and a customer chosen.
    bool canConfirmCredit() const { return _ready && _creditCustomer.has_value(); }
    // The advance's method chips show while 0 < advance < remaining.
    bool showsAdvanceMethods() const;

    void contentShown();
    // Whether the first selection is still to be made: methods there, none selected.
    bool needsFirstSelection() const;
    // Selects "efectivo" (else the first method), then replays the keys
    // typed while the dialog opened: `arrows` steps and the typed amount.
    void firstSelection(int arrows = 0, const QString& typed = {});
    // A click on an option, or a step of the arrows.
    void selectMethod(qint64 id, const QString& name, bool startAtZero);
    void selectCredit() { selectMethod(kCreditOptionId, QString::fromUtf8(kCreditOptionName), true); }
    // The amount field's text changed.
    void setAmountText(const QString& text);
    void updateAmount(double amount);
    void navigate(int step);
    void removePayment(qint64 methodId);
    void setPrintReceipt(bool print);
    void setCreditCustomer(qint64 customerId);
    void setAdvanceMethod(qint64 methodId, const QString& name);

    // Every way of confirming goes through here.
    void safeConfirm();
    void handlePaymentAction(std::optional<qint64> customerId = std::nullopt,
                             std::optional<qint64> advanceMethodId = std::nullopt,
                             std::optional<QString> advanceMethodName = std::nullopt);
    // Finishes with {"confirmed": false} unless a confirmation is under way.
    void cancel();

signals:
    void changed();
    // The amount field is to take the focus and select its text.
    void focusRequested();
    // A confirmation was refused with this message.
    void refused(const QString& message);
    void finished(const PaymentResult& result);

private:
    std::vector<PaymentEntry> creditEntries(double advance, std::optional<qint64> advanceMethodId,
                                            const std::optional<QString>& advanceMethodName) const;
    void addOrUpdatePayment(double amount);
    void clearAdjustMessage();
    const PaymentMethodModel* selectedMethod() const;
    void ensureAdvanceMethod();
    void after(int ms, std::function<void()> step);
    void finish(PaymentResult result);

    Timers& _timers;
    double _total;
    bool _creditEnabled;
    bool _print;
    QString _symbol;
    std::vector<PaymentMethodModel> _methods;
    std::vector<PaymentMethodModel> _offered;
    bool _loading = false;

    double _paid;
    QString _text;
    std::optional<qint64> _selectedId;
    QString _selectedName;
    std::vector<PaymentEntry> _entries;
    // The advance typed on the credit option, kept while another option is
    // selected; it is never an entry.
    double _creditAdvance = 0.0;
    std::optional<QString> _adjustMessage;
    TimerHandle _adjustTimer;

    bool _ready = false;
    bool _shown = false;
    std::optional<qint64> _creditCustomer;
    std::optional<qint64> _advanceId;
    QString _advanceName;

    bool _processing = false;
    bool _success = false;
    bool _fading = false;
    bool _finished = false;
    std::vector<TimerHandle> _steps;
};
