#pragma once
// --json output: one JSON document on standard output, indented by two, ending with a line end.
// Names are snake_case; counts are numbers; file names are strings as the folder spells them.
#include <nlohmann/json.hpp>
#include <ostream>

namespace fl {

inline void WriteJson(std::ostream& out, const nlohmann::ordered_json& document) {
  // Names of the user's files may hold any bytes: invalid UTF-8 is replaced, never thrown at.
  out << document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

}  // namespace fl
