#include "terminal/term_caps.h"

#include <curses.h>
#include <term.h>

#include <algorithm>
#include <string_view>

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

// "\e[" parameters and a final byte whose parameters default to 1: the cursor moves (CUP, HVP,
// CHA, VPA, CUU/CUD/CUF/CUB), ECH and REP.
bool DefaultsToOne(const std::string& s) {
  if (s.size() < 3 || s.compare(0, 2, "\x1b[") != 0) return false;
  if (std::string_view("HfG`dABCDXb").find(s.back()) == std::string_view::npos) return false;
  return s.find_first_not_of("0123456789;", 2) == s.size() - 1;
}

// Leaves out the parameters equal to 1, and the separators after the last one kept.
std::string WithoutDefaultParameters(const std::string& s) {
  if (!DefaultsToOne(s)) return s;
  std::string parameters;
  size_t start = 2;
  for (;;) {
    const size_t end = s.find(';', start);
    const std::string one = s.substr(start, std::min(end, s.size() - 1) - start);
    if (start > 2) parameters += ';';
    if (one != "1") parameters += one;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  while (!parameters.empty() && parameters.back() == ';') parameters.pop_back();
  return "\x1b[" + parameters + s.back();
}

}  // namespace

TermCaps TermCaps::FromTerminfo(bool unicode) {
  TermCaps caps;
  caps.cup = String("cup");
  caps.home = String("home");
  caps.hpa = String("hpa");
  caps.vpa = String("vpa");
  caps.cuf = String("cuf");
  caps.cub = String("cub");
  caps.cub1 = String("cub1");
  caps.cr = String("cr");
  caps.cud = String("cud");
  caps.cud1 = String("cud1");
  caps.cuu = String("cuu");
  caps.cuu1 = String("cuu1");
  caps.pureLineFeed = true;  // the terminal's program modes turn output processing off
  caps.clear = String("clear");
  caps.el = String("el");
  caps.ech = String("ech");
  caps.rep = String("rep");
  caps.bce = Flag("bce");
  caps.am = Flag("am");
  caps.xenl = Flag("xenl");
  caps.sgr0 = String("sgr0");
  caps.setaf = String("setaf");
  caps.setab = String("setab");
  caps.bold = String("bold");
  caps.rev = String("rev");
  // Standout that is reverse video, left by SGR 27 alone (not by a reset, as vt100's rmso is).
  if (String("smso") == caps.rev && String("rmso") == "\x1b[27m") caps.exitReverse = "\x1b[27m";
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
  return filled == nullptr ? std::string() : WithoutDefaultParameters(filled);
}

std::string RepeatLast(const std::string& rep, int count) {
  if (rep.empty() || count < 1) return {};
  const std::string filled = Param(rep, 'x', count + 1);
  if (filled.size() < 2 || filled[0] != 'x') return {};
  return WithoutDefaultParameters(filled.substr(1));
}

std::string MergeSgr(const std::string& first, const std::string& second) {
  if (first.empty()) return second;
  if (second.empty()) return first;
  if (!IsPlainSgr(first) || !IsPlainSgr(second)) return first + second;
  return first.substr(0, first.size() - 1) + ";" + second.substr(2);
}

}  // namespace fl
