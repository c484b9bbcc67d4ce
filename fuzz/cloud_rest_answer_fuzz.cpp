// Answers of the cloud's REST services are outside bytes: the decoders of
// documents, query results, commit results, errors, identity answers and
// callable results must turn anything into a value or their own error, never
// a crash.
#include "cloud_auth/identity_rest_client.h"
#include "cloud_firestore/firestore_rest_codec.h"
#include "infrastructure/services/cloud/callable_function_client.h"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const platform::CloudMap fields = firestore_rest::decodeDocumentAnswer(body);
        // What was read can be written back.
        (void)firestore_rest::encodeFields(fields);
    } catch (const FirestoreRestException&) {}
    try {
        (void)firestore_rest::decodeQueryAnswer(body);
    } catch (const FirestoreRestException&) {}
    for (const size_t writes : {size_t(0), size_t(1), size_t(2)}) {
        try {
            firestore_rest::checkCommitAnswer(body, writes);
        } catch (const FirestoreRestException&) {}
    }
    (void)firestore_rest::decodeError(404, body);
    (void)firestore_rest::parseFieldPath(QString::fromUtf8(body));
    try {
        (void)firestore_rest::parseTimestamp(QString::fromUtf8(body));
    } catch (const FirestoreRestException&) {}
    try {
        (void)IdentityRestClient::decodeSignUp(body);
    } catch (const FirestoreRestException&) {}
    try {
        (void)IdentityRestClient::decodeRefresh(body);
    } catch (const FirestoreRestException&) {}
    for (const int status : {200, 500}) {
        try {
            (void)CallableFunctionClient::decodeAnswer(status, body);
        } catch (const CallableFunctionException&) {
        } catch (const std::invalid_argument&) {}
    }
    return 0;
}
