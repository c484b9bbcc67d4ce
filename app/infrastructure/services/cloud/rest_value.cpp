/*
 * Turns a RestValue into the transform that a CloudValue carries: the kind text picks the case,
 * and whatever is not an increment becomes the server's time.
 */
#include "infrastructure/services/cloud/rest_value.h"

const RestValue RestValue::serverTimestamp{QStringLiteral("serverTimestamp"), std::nullopt};

platform::CloudValue RestValue::toFieldValue() const {
    platform::CloudTransform transform;
    if (_kind == QStringLiteral("increment")) {
        transform.kind = platform::CloudTransform::Kind::increment;
        transform.amount = _amount.value_or(qint64(0));
    } else {
        transform.kind = platform::CloudTransform::Kind::serverTimestamp;
    }
    return platform::CloudValue(transform);
}
