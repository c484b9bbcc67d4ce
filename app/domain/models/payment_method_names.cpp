/*
 * Compares payment method names by a folded form: methodNamedLike folds the wanted name once, then
 * the candidates in turn, and returns a copy of the first match in list order.
 */
#include "domain/models/payment_method_names.h"

QString foldedMethodName(const QString& name) {
    // Form D splits "é" into "e" and a combining accent, which the loop then drops as a nonspacing
    // mark.
    const QString decomposed = name.trimmed().normalized(QString::NormalizationForm_D);
    QString plain;
    plain.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing) plain.append(c);
    return plain.toCaseFolded();
}

std::optional<PaymentMethodModel> methodNamedLike(const std::vector<PaymentMethodModel>& methods, const QString& name,
                                                  qint64 exceptId) {
    const QString folded = foldedMethodName(name);
    for (const PaymentMethodModel& method : methods)
        if (method.id != exceptId && foldedMethodName(method.name) == folded) return method;
    return std::nullopt;
}
