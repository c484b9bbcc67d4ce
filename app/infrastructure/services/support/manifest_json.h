#pragma once
// Reading members of the published manifest: a member of the wrong type is
// std::invalid_argument, so that one bad value fails the whole read.

#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace manifest_json {

using Json = nlohmann::ordered_json;

const Json* member(const Json& object, const char* key);
std::optional<QString> textOf(const Json& object, const char* key);
bool isTrue(const Json& object, const char* key);
// A fraction is truncated; a number beyond 64 bits is an error, never a wrap.
std::optional<qint64> integerOf(const Json& object, const char* key);

}  // namespace manifest_json
