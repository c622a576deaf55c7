#pragma once
// A value in the realtime database: a tree whose inner nodes are maps from
// key to child and whose leaves are text, numbers (64-bit integers kept apart
// from floating point numbers) or booleans. Null means "no value": writing
// null removes a node, and empty maps are never stored. Lists are stored as
// maps keyed "0", "1", ... as the cloud service does.

#include <nlohmann/json.hpp>

namespace services {

using DatabaseValue = nlohmann::json;

}  // namespace services
