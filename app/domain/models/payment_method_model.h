/*
 * Describes one payment method as a plain value, edited by handing copyWith a Changes whose empty
 * members keep the current field. `id` is not among them, so a copy still stands for the same
 * method.
 */
#pragma once

#include <QString>
#include <optional>

struct PaymentMethodModel {
    qint64 id = 0;
    QString name;
    bool isActive = true;
    bool acceptsChange = false;

    struct Changes {
        std::optional<QString> name = std::nullopt;
        std::optional<bool> isActive = std::nullopt;
        std::optional<bool> acceptsChange = std::nullopt;
    };

    PaymentMethodModel copyWith(const Changes& changes) const {
        PaymentMethodModel copy = *this;
        if (changes.name) copy.name = *changes.name;
        if (changes.isActive) copy.isActive = *changes.isActive;
        if (changes.acceptsChange) copy.acceptsChange = *changes.acceptsChange;
        return copy;
    }
};
