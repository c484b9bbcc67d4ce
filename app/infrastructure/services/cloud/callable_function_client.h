#pragma once
// The client of the maker's cloud functions: a JSON POST carrying the
// anonymous user's ID token, and the function's JSON answer.

#include "infrastructure/services/cloud/cloud_errors.h"

#include <qcoro/qcorotask.h>
#include <QByteArray>
#include <QString>
#include <chrono>
#include <nlohmann/json_fwd.hpp>

class CallableFunctionClient {
public:
    using Json = nlohmann::ordered_json;
    static constexpr std::chrono::milliseconds kDefaultTimeout{30'000};

    // `data` is a JSON object; completes with the function's result object.
    static QCoro::Task<Json> call(QString name, Json data, std::chrono::milliseconds timeout = kDefaultTimeout);

    // The result of an answer, or the CallableFunctionException it stands for.
    static Json decodeAnswer(int httpStatus, const QByteArray& body);
};
