#include "terminal/term_caps.h"

#include <curses.h>
#include <term.h>

#include "terminal/signals.h"

namespace fl {
namespace {

// tigetstr's answer without padding requests (only tputs understands them, and frames are
// written whole with write()); empty when the terminal lacks the capability.
std::string String(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return StripPadding(value);
}

bool Flag(const char* name) {
  return tigetflag(name) > 0;
}

// "\e[" parameters "m", the parameters digits and semicolons only.
bool IsPlainSgr(const std::string& s) {
  if (s.size() < 3 || s.compare(0, 2, "\x1b[") != 0 || s.back() != 'm') return false;
  return s.find_first_not_of("0123456789;", 2) == s.size() - 1;
}

}  // namespace

TermCaps TermCaps::FromTerminfo(bool unicode) {
  TermCaps caps;
  caps.cup = String("cup");
  caps.hpa = String("hpa");
  caps.cuf = String("cuf");
  caps.cub1 = String("cub1");
  caps.cr = String("cr");
  caps.cud1 = String("cud1");
  caps.clear = String("clear");
  caps.el = String("el");
  caps.bce = Flag("bce");
  caps.am = Flag("am");
  caps.xenl = Flag("xenl");
  caps.sgr0 = String("sgr0");
  caps.setaf = String("setaf");
  caps.setab = String("setab");
  caps.bold = String("bold");
  caps.rev = String("rev");
  const bool colours = !caps.setaf.empty() && !caps.setab.empty() && !caps.sgr0.empty();
  caps.colorMode = ChooseColorMode(colours, tigetnum("colors"), tigetnum("pairs"));
  caps.civis = String("civis");
  caps.cnorm = String("cnorm");
  caps.smacs = String("smacs");
  caps.rmacs = String("rmacs");
  caps.acsc = String("acsc");
  caps.enacs = String("enacs");
  caps.unicode = unicode;
  caps.smcup = String("smcup");
  caps.rmcup = String("rmcup");
  caps.smkx = String("smkx");
  caps.rmkx = String("rmkx");
  return caps;
}

std::string Param(const std::string& capability, int a, int b) {
  if (capability.empty()) return {};
  const char* filled = tiparm(capability.c_str(), a, b);
  return filled == nullptr ? std::string() : std::string(filled);
}

std::string MergeSgr(const std::string& first, const std::string& second) {
  if (first.empty()) return second;
  if (second.empty()) return first;
  if (!IsPlainSgr(first) || !IsPlainSgr(second)) return first + second;
  return first.substr(0, first.size() - 1) + ";" + second.substr(2);
}

}  // namespace fl
