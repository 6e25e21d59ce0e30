#pragma once
// JSON for game code, which never includes the library itself. Json keeps members in the
// order they were written (saved files stay in a stable, readable order).
//
// Parse without exceptions:  Json doc = Json::parse(text, nullptr, false);
//                            if (doc.is_discarded()) { /* not JSON */ }
// Typed reads (doc.at("x").get<float>()) throw JsonError on a missing member or wrong type.
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;
using JsonError = nlohmann::ordered_json::exception;
