// The answers of the support functions come from the network: their
// readers must turn any JSON into a value or their own error.
#include "fuzz_support.h"
#include "infrastructure/services/support/remote_support_service.h"
#include "infrastructure/services/support/support_exception.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray body = fuzz::bytes(data, size);
    const auto answer = nlohmann::ordered_json::parse(body.begin(), body.end(), nullptr, false);
    if (!answer.is_object()) return 0;  // the callable client refuses these itself
    try {
        (void)RemoteSupportService::decodeReceipt(answer);
    } catch (const SupportException&) {
    } catch (const std::invalid_argument&) {}
    try {
        (void)RemoteSupportService::decodeStatus(answer);
    } catch (const std::invalid_argument&) {}
    try {
        (void)RemoteSupportService::decodeMinutes(answer);
    } catch (const std::invalid_argument&) {}
    return 0;
}
