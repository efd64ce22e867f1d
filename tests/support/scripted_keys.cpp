#include "support/scripted_keys.h"

#include <map>
#include <stdexcept>

namespace fl::test {
namespace {

const std::map<std::string, KeyCode, std::less<>>& NamedKeys() {
  static const std::map<std::string, KeyCode, std::less<>> named = {
      {"Enter", keys::Enter}, {"Esc", keys::Esc},     {"Bksp", keys::Backspace},
      {"Up", keys::Up},       {"Down", keys::Down},   {"Left", keys::Left},
      {"Right", keys::Right}, {"PgUp", keys::PgUp},   {"PgDn", keys::PgDn},
      {"Home", keys::Home},   {"End", keys::End},     {"F1", keys::F1},
  };
  return named;
}

KeyCode NamedKey(std::string_view name) {
  if (name.starts_with("Char:")) return KeyCode::Char(std::stoi(std::string(name.substr(5))));
  auto it = NamedKeys().find(name);
  if (it == NamedKeys().end()) throw std::invalid_argument("unknown key {" + std::string(name) + "}");
  return it->second;
}

}  // namespace

std::vector<KeyCode> ParseKeyScript(std::string_view script) {
  std::vector<KeyCode> out;
  for (size_t i = 0; i < script.size(); ++i) {
    char c = script[i];
    if (c == '{' && i + 1 < script.size() && script[i + 1] == '{') {
      out.push_back(KeyCode::Char('{'));
      ++i;
    } else if (c == '{') {
      size_t close = script.find('}', i);
      if (close == std::string_view::npos) throw std::invalid_argument("unclosed { in key script");
      out.push_back(NamedKey(script.substr(i + 1, close - i - 1)));
      i = close;
    } else {
      out.push_back(KeyCode::Char(static_cast<unsigned char>(c)));
    }
  }
  return out;
}

ScriptedKeys::ScriptedKeys(std::string_view script) { Add(script); }

void ScriptedKeys::Add(std::string_view script) {
  for (KeyCode k : ParseKeyScript(script)) keys_.push_back(k);
}

KeyCode ScriptedKeys::WaitKey(const Screen&) {
  if (keys_.empty()) throw ScriptEnded{};
  KeyCode k = keys_.front();
  keys_.pop_front();
  return k;
}

}  // namespace fl::test
