/*
 * Turns a key script into KeyCodes and hands them out one per WaitKey call from a queue. Add
 * appends to the same queue, so more keys can be given between runs. An empty queue ends the run
 * by throwing ScriptEnded.
 */
#include "support/scripted_keys.h"

#include <array>
#include <stdexcept>

namespace fl::test {
namespace {

struct NamedKeyEntry {
  std::string_view name;
  KeyCode key;
};

constexpr std::array<NamedKeyEntry, 12> kNamedKeys = {{
    {"Enter", keys::Enter}, {"Esc", keys::Esc},     {"Bksp", keys::Backspace},
    {"Up", keys::Up},       {"Down", keys::Down},   {"Left", keys::Left},
    {"Right", keys::Right}, {"PgUp", keys::PgUp},   {"PgDn", keys::PgDn},
    {"Home", keys::Home},   {"End", keys::End},     {"F1", keys::F1},
}};

KeyCode NamedKey(std::string_view name) {
  // "{Char:65}" gives KeyCode::Char(65); a text after "Char:" that is not a number makes std::stoi
  // throw.
  if (name.starts_with("Char:")) return KeyCode::Char(std::stoi(std::string(name.substr(5))));
  for (const NamedKeyEntry& entry : kNamedKeys) {
    if (entry.name == name) return entry.key;
  }
  throw std::invalid_argument("unknown key {" + std::string(name) + "}");
}

}  // namespace

std::vector<KeyCode> ParseKeyScript(std::string_view script) {
  std::vector<KeyCode> out;
  for (size_t i = 0; i < script.size(); ++i) {
    char c = script[i];
    // Only a doubled brace escapes; a lone "}" outside braces is an ordinary character.
    if (c == '{' && i + 1 < script.size() && script[i + 1] == '{') {
      out.push_back(KeyCode::Char('{'));
      ++i;
    } else if (c == '{') {
      size_t close = script.find('}', i);
      if (close == std::string_view::npos) throw std::invalid_argument("unclosed { in key script");
      out.push_back(NamedKey(script.substr(i + 1, close - i - 1)));
      i = close;
    } else {
      // Goes through unsigned char, so bytes above 127 give codes 128 to 255, not negative ones.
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
