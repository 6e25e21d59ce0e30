#pragma once
// JSON for game code, which never includes the library itself. Json keeps members in the
// order they were written (saved files stay in a stable, readable order).
//
// Text from outside the program (files, answers, other processes) is read through JsonReader,
// which bounds the nesting; Json::parse is for text the program itself just wrote.
// Typed reads (doc.at("x").get<float>()) throw JsonError on a missing member or wrong type.
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;
using JsonError = nlohmann::ordered_json::exception;
