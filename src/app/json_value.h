#pragma once
// Conversions between the engine's reflected values and the JSON the
// automation driver speaks.
#include <nlohmann/json.hpp>

#include "platform/reflect/value.h"

namespace pawhouse::app {

// A number as JSON: values that came from a float print in float's shortest
// form (0.1, not 0.100000001490116), others in full.
nlohmann::json numberJson(double x);
nlohmann::json vectorJson(const float* v, int n);
// Object references become their paths (null for none).
nlohmann::json toJson(const pw::Value& value);
// Arrays become lists, null becomes none; objects are refused (false).
bool fromJson(const nlohmann::json& json, pw::Value& out);

}  // namespace pawhouse::app
