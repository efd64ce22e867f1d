/*
 * Computes, for the benchmark, the fewest output bytes that turn one emulated screen into another,
 * pricing each operation by the byte length of the terminfo strings that TermStrings::Load reads.
 * Frame builds a Solver for the target screen, which tabulates once the price of every cursor
 * move, repeat and erase and collects the pens worth considering. Frame then fixes the start pen,
 * prices an SGR between every pair of pens, and calls Solve. Solve hands each changed row to Row,
 * a dynamic programme over column and pen, and carries the row's end states into the next changed
 * row. Frame also tries clearing the whole screen in each background the target shows, keeps the
 * cheapest result, and adds any cursor-visibility change.
 */
#include "minimal_frames.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

namespace bench {
namespace {

// A quarter of the largest size_t marks an operation the description lacks, so adding two or three
// such prices together cannot wrap around.
constexpr size_t kNever = std::numeric_limits<size_t>::max() / 4;

// tigetstr's answer without padding ($<5>), which never reaches the terminal.
std::string Str(const char* name) {
  // tigetstr gives a null pointer for an absent capability and (char*)-1 for a name that is not a
  // string capability; both become the empty string, which the pricing treats as unavailable.
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  std::string out;
  for (const char* p = s; *p != '\0'; ++p) {
    // A "$<...>" delay is skipped up to its closing '>'; an unclosed one drops the rest of the
    // string.
    if (p[0] == '$' && p[1] == '<') {
      while (*p != '\0' && *p != '>') ++p;
      if (*p == '\0') break;
      continue;
    }
    out += *p;
  }
  return out;
}

// ECMA-48 lets a parameter equal to its default be left out: 1 for the cursor moves, ECH and REP.
std::string Shortest(const std::string& s) {
  // Only a CSI sequence holding just digits and semicolons and ending in one of these final bytes
  // is shortened; anything else is priced as written.
  if (s.size() < 3 || s[0] != '\x1b' || s[1] != '[') return s;
  const char final = s.back();
  if (std::string("HfG`dABCDXb").find(final) == std::string::npos) return s;
  if (s.find_first_not_of("0123456789;", 2) != s.size() - 1) return s;
  // Parameters split on ';': "\x1b[1;1H" gives "1","1", both cleared and then dropped, leaving
  // "\x1b[H"; "\x1b[1;5H" keeps its leading empty parameter as "\x1b[;5H".
  std::vector<std::string> parameters{""};
  for (size_t i = 2; i + 1 < s.size(); ++i) {
    if (s[i] == ';') {
      parameters.emplace_back();
    } else {
      parameters.back() += s[i];
    }
  }
  for (std::string& p : parameters)
    if (p == "1") p.clear();
  while (!parameters.empty() && parameters.back().empty()) parameters.pop_back();
  std::string out = "\x1b[";
  for (size_t i = 0; i < parameters.size(); ++i) out += (i > 0 ? ";" : "") + parameters[i];
  return out + final;
}

// The length of a parameterised capability; kNever where the description lacks it.
size_t Length(const std::string& capability, int a, int b = 0) {
  // An empty capability costs kNever; otherwise its expansion with a and b, shortened, gives the
  // byte count.
  if (capability.empty()) return kNever;
  return Shortest(tiparm(capability.c_str(), a, b)).size();
}

// An unparameterised capability costs its own length, or kNever when absent.
size_t Declared(const std::string& capability) {
  return capability.empty() ? kNever : capability.size();
}

// Bytes of c in UTF-8, which is the price of printing it: U+00E9 costs 2, a box-drawing character
// 3.
size_t Utf8Bytes(char32_t c) {
  return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// The parameters of a capability that is one SGR ("\e[34m" -> "34"); "?" when it is not one.
std::string SgrParameters(const std::string& s) {
  if (s.size() < 3 || s[0] != '\x1b' || s[1] != '[' || s.back() != 'm') return "?";
  if (s.find_first_not_of("0123456789;", 2) != s.size() - 1) return "?";
  return s.substr(2, s.size() - 3);
}

// A pen that shows nothing: the attributes in force are unknown.
constexpr Style kUnknownPen{-3, -3, false, false};

}  // namespace

TermStrings TermStrings::Load(const std::string& term) {
  int status = 0;
  TermStrings t;
  // With no usable description every string stays empty, so every operation prices as kNever.
  if (setupterm(term.c_str(), STDERR_FILENO, &status) != OK) return t;
  // tigetflag returns -1 for a name that is not a boolean and 0 when the flag is absent, so only a
  // positive answer sets bce.
  t.bce = tigetflag("bce") > 0;
  for (auto [field, name] : {std::pair{&t.cup, "cup"},
                             {&t.home, "home"},
                             {&t.hpa, "hpa"},
                             {&t.vpa, "vpa"},
                             {&t.cuf, "cuf"},
                             {&t.cub, "cub"},
                             {&t.cub1, "cub1"},
                             {&t.cud, "cud"},
                             {&t.cud1, "cud1"},
                             {&t.cuu, "cuu"},
                             {&t.cuu1, "cuu1"},
                             {&t.cr, "cr"},
                             {&t.el, "el"},
                             {&t.ech, "ech"},
                             {&t.rep, "rep"},
                             {&t.clear, "clear"},
                             {&t.civis, "civis"},
                             {&t.cnorm, "cnorm"},
                             {&t.sgr0, "sgr0"},
                             {&t.setaf, "setaf"},
                             {&t.setab, "setab"},
                             {&t.bold, "bold"},
                             {&t.rev, "rev"},
                             {&t.smso, "smso"},
                             {&t.rmso, "rmso"}})
    *field = Str(name);
  return t;
}

// The search for one frame: the prices of every operation for the window's size, then the rows.
struct MinimalFrames::Solver {
  // Keeps references to t and after, so a Solver must not outlive the strings and screen it was
  // built from.
  Solver(const TermStrings& t, const EmulatedScreen& after) : t(t), after(after) {
    rows = after.rows();
    cols = after.cols();
    // Tables run to max(rows, cols) + 1 so that every distance or absolute coordinate on the
    // window has an entry.
    const int most = std::max(rows, cols) + 1;
    for (int n = 0; n <= most; ++n) {
      hpa.push_back(Length(t.hpa, n));
      vpa.push_back(Length(t.vpa, n));
      cuf.push_back(n == 0 ? 0 : Length(t.cuf, n));
      // A count of 0 is free; for a count of 1 the single-step form (cub1, cud1, cuu1) competes
      // with the parameterised one.
      cub.push_back(n == 0 ? 0 : std::min(Length(t.cub, n), n == 1 ? Declared(t.cub1) : kNever));
      cud.push_back(n == 0 ? 0 : std::min(Length(t.cud, n), n == 1 ? Declared(t.cud1) : kNever));
      cuu.push_back(n == 0 ? 0 : std::min(Length(t.cuu, n), n == 1 ? Declared(t.cuu1) : kNever));
      // rep with the character it writes first: what follows the character repeats it n times.
      size_t repeat = kNever;
      if (!t.rep.empty() && n > 0) {
        // rep is expanded for n + 1 copies of 'x' and the leading 'x' is dropped, since that
        // character is priced by its own print; where rep ends in a CSI b carrying the count minus
        // one, n = 3 leaves "\x1b[3b", 5 bytes.
        const std::string filled = tiparm(t.rep.c_str(), 'x', n + 1);
        if (!filled.empty() && filled[0] == 'x') repeat = Shortest(filled.substr(1)).size();
      }
      rep.push_back(repeat);
      // ech[0] is kNever because an erase always covers at least one cell.
      ech.push_back(n == 0 ? kNever : Length(t.ech, n));
    }
    cup.assign(size_t(rows * cols), 0);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) cup[size_t(r * cols + c)] = Length(t.cup, r, c);
    // Leaving reverse alone is priced only as SGR 27, and only when standout is rev and its end is
    // exactly SGR 27; otherwise "?" makes such a change kNever and forces a reset.
    exitReverse = t.smso == t.rev && t.rmso == "\x1b[27m" ? "27" : "?";
    // MakePens reads after, so it runs last; Frame may still add the start pen and must call
    // PriceSgr after that.
    MakePens();
  }

  // The cheapest move between two known positions, or to one from an unknown position (row -1).
  size_t Move(int fromRow, int fromCol, int toRow, int toCol) const {
    if (fromRow == toRow && fromCol == toCol) return 0;
    size_t best = cup[size_t(toRow * cols + toCol)];
    if (toRow == 0 && toCol == 0) best = std::min(best, Declared(t.home));
    // From an unknown row only cup and home can be priced.
    if (fromRow < 0) return best;
    // Vertical and horizontal parts are priced apart and summed: from (3, 10) to (4, 0), with
    // one-byte cud1 and cr, that costs 2 bytes against cup's shortened "\x1b[5H", which costs 4.
    const int down = toRow - fromRow, right = toCol - fromCol;
    const size_t vertical =
        down == 0 ? 0
                  : std::min(vpa[size_t(toRow)], down > 0 ? cud[size_t(down)] : cuu[size_t(-down)]);
    size_t horizontal = right == 0 ? 0
                                   : std::min(hpa[size_t(toCol)],
                                              right > 0 ? cuf[size_t(right)] : cub[size_t(-right)]);
    // cr reaches column 0 from any column, whatever the distance.
    if (toCol == 0 && right != 0) horizontal = std::min(horizontal, Declared(t.cr));
    return std::min(best, vertical + horizontal);
  }

  // One SGR from `from` to `to`: the parameters that change, or a reset and all of `to`'s.
  size_t Sgr(const Style& from, const Style& to) const {
    if (from == to) return 0;
    std::vector<std::string> changed, reset{""};
    // An incremental change needs a known starting pen and cannot turn bold off, since no bold-off
    // parameter is priced; otherwise only the reset form counts.
    bool incremental = !(from == kUnknownPen) && !(from.bold && !to.bold);
    auto colour = [&](const std::string& capability, int before, int now) {
      // A negative colour has no setaf/setab parameter, so it adds nothing to either list; the
      // incremental form survives only when that colour is already in force.
      if (now < 0) {
        incremental = incremental && before == now;
        return;
      }
      const std::string p = SgrParameters(tiparm(capability.c_str(), now));
      reset.push_back(p);
      if (before != now) changed.push_back(p);
    };
    colour(t.setaf, from.fg, to.fg);
    colour(t.setab, from.bg, to.bg);
    if (to.bold) reset.push_back(SgrParameters(t.bold));
    if (to.bold && !from.bold) changed.push_back(SgrParameters(t.bold));
    if (to.reverse) reset.push_back(SgrParameters(t.rev));
    if (to.reverse && !from.reverse) changed.push_back(SgrParameters(t.rev));
    if (from.reverse && !to.reverse) changed.push_back(exitReverse);
    auto length = [](const std::vector<std::string>& parameters) {
      // ESC, '[' and 'm', one ';' between parameters, and the parameter text: a reset to
      // foreground "31" is {"", "31"}, so 3 + 1 + 2 = 6 bytes for "\x1b[;31m"; any "?" makes the
      // whole form kNever.
      size_t n = 3 + parameters.size() - 1;
      for (const std::string& p : parameters) {
        if (p == "?") return kNever;
        n += p.size();
      }
      return n;
    };
    const size_t fresh = length(reset);
    if (!incremental) return fresh;
    return std::min(fresh, changed.empty() ? 0 : length(changed));
  }

  // The pens worth considering: every combination of the colours and attributes the new screen
  // shows, and the pen in force.
  void MakePens() {
    // Every colour seen as a foreground or a background may serve as either, since reverse video
    // swaps them.
    std::vector<int> colours;
    bool anyBold = false;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        const Style s = after.At(r, c).style.Shown();
        for (int v : {s.fg, s.bg})
          if (std::find(colours.begin(), colours.end(), v) == colours.end()) colours.push_back(v);
        anyBold = anyBold || s.bold;
      }
    }
    for (int fg : colours)
      for (int bg : colours)
        for (bool bold : {false, true})
          for (bool reverse : {false, true}) {
            // Bold pens exist only when some cell is bold, and reverse pens only when rev exists;
            // with k colours that is at most 4k² pens, and Row's work grows with the square of
            // this count.
            if ((bold && !anyBold) || (reverse && t.rev.empty())) continue;
            pens.push_back(Style{fg, bg, bold, reverse});
          }
    // kUnknownPen goes last; Frame relies on it being at pens.size() - 1 when the start is
    // unknown.
    pens.push_back(kUnknownPen);
  }

  // Finds a pen or appends it; appending after PriceSgr would leave sgr too small, so Frame calls
  // this first.
  size_t PenIndex(const Style& style) {
    for (size_t i = 0; i < pens.size(); ++i)
      if (pens[i] == style) return i;
    pens.push_back(style);
    return pens.size() - 1;
  }

  void PriceSgr() {
    // sgr[from * pens + to] holds Sgr's price for each ordered pair of pens.
    sgr.assign(pens.size() * pens.size(), 0);
    for (size_t p = 0; p < pens.size(); ++p)
      for (size_t q = 0; q < pens.size(); ++q) sgr[p * pens.size() + q] = Sgr(pens[p], pens[q]);
  }

  // The states between two rows: the cursor's column on `row` and the pen, or a pending wrap.
  struct Ends {
    int row = -1;                 // -1: the cursor is unknown
    std::vector<size_t> at;       // [column * pens + pen]
    std::vector<size_t> wrapped;  // [pen]: the last column was just printed
  };

  // Rows that already look like base keep the previous Ends, so the cursor may still stand on an
  // earlier row; each changed row is solved from the ends of the last changed one.
  size_t Solve(const EmulatedScreen& base, Ends ends) {
    const size_t np = pens.size();
    for (int r = 0; r < rows; ++r) {
      bool changes = false;
      for (int c = 0; c < cols && !changes; ++c) changes = !after.At(r, c).LooksLike(base.At(r, c));
      if (changes) ends = Row(base, r, ends);
    }
    size_t best = kNever;
    for (size_t p = 0; p < np; ++p) {
      // After the last row the cursor must still reach after's cursor, but only when the cursor is
      // shown.
      auto finish = [&](int row, int col) {
        if (!after.cursorVisible()) return size_t(0);
        return Move(row, col, after.cursorRow(), after.cursorCol());
      };
      for (int e = 0; e < cols; ++e) {
        const size_t cost = ends.at[size_t(e) * np + p];
        if (cost < kNever) best = std::min(best, cost + finish(ends.row, e));
      }
      // A pending wrap is priced as if the cursor stood on the last column.
      if (ends.wrapped[p] < kNever)
        best = std::min(best, ends.wrapped[p] + finish(ends.row, cols - 1));
    }
    return best;
  }

  // Within the row, A[column * pens + pen] is the cheapest arrival by a move or an erase, and J
  // the cheapest arrival right after printing the cell to the left; only J allows rep.
  Ends Row(const EmulatedScreen& base, int r, const Ends& from) {
    const size_t np = pens.size();
    const auto at = [&](std::vector<size_t>& v, int c, size_t p) -> size_t& {
      return v[size_t(c) * np + p];
    };
    // What the row needs.
    std::vector<bool> changed(static_cast<size_t>(cols));
    // blankBg holds the background of a non-reverse space, the only kind of cell an erase can
    // settle, or -2; next[c] is the first changed column at or after c, or cols when there is
    // none; runEnd[c] ends the run of equal blankBg that starts at c.
    std::vector<int> blankBg(size_t(cols), -2), next(size_t(cols + 1), cols),
        runEnd(size_t(cols + 1), 0);
    for (int c = 0; c < cols; ++c) {
      const Glyph& want = after.At(r, c);
      changed[size_t(c)] = !want.LooksLike(base.At(r, c));
      const Style shown = want.style.Shown();
      if (want.ch == U' ' && !shown.reverse) blankBg[size_t(c)] = shown.bg;
    }
    // With blankBg {-2, 4, 4, 7}, runEnd is {0, 3, 3, 4}: column 0 cannot be erased, columns 1 and
    // 2 share background 4, and column 3 runs to the row's end.
    for (int c = cols - 1; c >= 0; --c) {
      next[size_t(c)] = changed[size_t(c)] ? c : next[size_t(c + 1)];
      runEnd[size_t(c)] = blankBg[size_t(c)] == -2 ? c
                          : c + 1 < cols && blankBg[size_t(c + 1)] == blankBg[size_t(c)]
                              ? runEnd[size_t(c + 1)]
                              : c + 1;
    }
    // Entering the row at each column with each pen.
    std::vector<size_t> A(size_t(cols + 1) * np, kNever), J(size_t(cols + 1) * np, kNever);
    // Only up to the row's first change: the cells before it are passed, not left wrong.
    for (int d = 0; d < cols && d <= next[0]; ++d) {
      for (size_t p = 0; p < np; ++p) {
        size_t best = kNever;
        for (int e = 0; e < cols; ++e) {
          const size_t cost = from.at[size_t(e) * np + p];
          if (cost < kNever) best = std::min(best, cost + Move(from.row, e, r, d));
        }
        if (from.wrapped[p] < kNever)
          best = std::min(best, from.wrapped[p] + Move(from.row, cols - 1, r, d));
        at(A, d, p) = best;
      }
    }
    Ends ends;
    ends.row = r;
    ends.at.assign(size_t(cols) * np, kNever);
    ends.wrapped.assign(np, kNever);
    const bool erases = t.bce;
    for (int c = 0; c <= cols; ++c) {
      // A pen change on the spot.
      std::vector<size_t> here(np);
      // A pen change lands in A, so after an SGR a cell must be printed again before rep can
      // repeat anything.
      for (size_t p = 0; p < np; ++p) here[p] = std::min(at(A, c, p), at(J, c, p));
      for (size_t q = 0; q < np; ++q)
        for (size_t p = 0; p < np; ++p)
          if (here[p] < kNever) at(A, c, q) = std::min(at(A, c, q), here[p] + sgr[p * np + q]);
      // Recomputed so that every step below starts from the cheapest state after any pen change.
      for (size_t p = 0; p < np; ++p) here[p] = std::min(at(A, c, p), at(J, c, p));
      // Past the last column only the states reached by printing it remain; they become the
      // pending wraps handed to the next row.
      if (c == cols) {
        for (size_t p = 0; p < np; ++p) ends.wrapped[p] = here[p];
        break;
      }
      const Glyph& want = after.At(r, c);
      // Right after the last column of the row above, a character prints at the start of this
      // row with no move at all.
      if (c == 0 && r == from.row + 1) {
        for (size_t p = 0; p < np; ++p) {
          if (from.wrapped[p] >= kNever) continue;
          for (size_t q = 0; q < np; ++q)
            if (Glyph{want.ch, pens[q]}.LooksLike(want))
              at(J, 1, q) =
                  std::min(at(J, 1, q), from.wrapped[p] + sgr[p * np + q] + Utf8Bytes(want.ch));
        }
      }
      for (size_t p = 0; p < np; ++p) {
        const size_t cost = here[p];
        if (cost >= kNever) continue;
        const Style& pen = pens[p];
        // With no change left from c onward, the row may end here.
        if (next[size_t(c)] == cols) at(ends.at, c, p) = std::min(at(ends.at, c, p), cost);
        // Print the cell.
        if (Glyph{want.ch, pen}.LooksLike(want))
          at(J, c + 1, p) = std::min(at(J, c + 1, p), cost + Utf8Bytes(want.ch));
        // Repeat the character just printed.
        if (c > 0 && at(J, c, p) < kNever) {
          // rep repeats cell c - 1's character over cells c onward while they hold that same
          // character in a look this pen gives; rep[k] prices k copies.
          const char32_t last = after.At(r, c - 1).ch;
          for (int k = 1; c + k <= cols; ++k) {
            const Glyph& cell = after.At(r, c + k - 1);
            if (cell.ch != last || !Glyph{last, pen}.LooksLike(cell) || rep[size_t(k)] >= kNever)
              break;
            at(J, c + k, p) = std::min(at(J, c + k, p), at(J, c, p) + rep[size_t(k)]);
          }
        }
        // Pass unchanged cells.
        for (int d = c + 1; d <= next[size_t(c)] && d < cols; ++d)
          at(A, d, p) = std::min(at(A, d, p), cost + Move(r, c, r, d));
        // An erase needs bce, a non-reverse pen, and this cell's blank background equal to the
        // pen's, because erased cells take the pen's background.
        if (!erases || pen.reverse || blankBg[size_t(c)] != pen.bg) continue;
        // Erase to the end of the line.
        if (runEnd[size_t(c)] == cols && !t.el.empty())
          at(ends.at, c, p) = std::min(at(ends.at, c, p), cost + t.el.size());
        // Erase characters, then move on from where the erase began.
        if (t.ech.empty()) continue;
        // lastChanged follows the last changed cell in [c, d); the erase need only reach it, since
        // unchanged cells past it may be left alone, and a changed cell outside the run stops the
        // scan.
        const int run = runEnd[size_t(c)];
        int lastChanged = c;
        for (int d = c + 1; d <= cols; ++d) {
          if (changed[size_t(d - 1)]) lastChanged = d - 1;
          if (lastChanged >= run) break;
          // From c = 2 in a run ending at 5 with columns 2 and 3 changed: d = 3 erases 1 cell and
          // d = 4 erases 2; since nothing changes after column 3, the row may also end at column 2
          // for ech[2], because ech leaves the cursor where it was.
          const size_t erase = ech[size_t(lastChanged - c + 1)];
          if (d == cols || next[size_t(d)] == cols) {
            at(ends.at, c, p) = std::min(at(ends.at, c, p), cost + erase);
          }
          if (d < cols) at(A, d, p) = std::min(at(A, d, p), cost + erase + Move(r, c, r, d));
        }
      }
    }
    return ends;
  }

  // These refer to the caller's strings and target screen.
  const TermStrings& t;
  const EmulatedScreen& after;
  int rows = 0, cols = 0;
  // The relative moves, rep and ech are indexed by count; hpa by column and vpa by row, as
  // absolute positions; cup by row * cols + column.
  std::vector<size_t> hpa, vpa, cuf, cub, cud, cuu, rep, ech, cup;
  std::string exitReverse;
  std::vector<Style> pens;
  std::vector<size_t> sgr;
};

size_t MinimalFrames::Frame(const EmulatedScreen& before, const EmulatedScreen& after,
                            bool known) const {
  // The start pen must be indexed before PriceSgr, since PenIndex may append it.
  Solver solver(t_, after);
  const size_t start = known ? solver.PenIndex(before.style()) : solver.pens.size() - 1;
  solver.PriceSgr();
  const size_t np = solver.pens.size();
  size_t visibility = 0;
  // Visibility is charged when it changes or is unknown; a description without the needed string
  // charges nothing.
  if (!known || before.cursorVisible() != after.cursorVisible())
    visibility = Declared(after.cursorVisible() ? t_.cnorm : t_.civis);
  if (visibility >= kNever) visibility = 0;

  Solver::Ends ends;
  ends.row = known ? before.cursorRow() : -1;
  ends.at.assign(size_t(after.cols()) * np, kNever);
  ends.wrapped.assign(np, kNever);
  if (known) {
    ends.at[size_t(before.cursorCol()) * np + start] = 0;
  } else {
    ends.at[start] = 0;  // column 0 of an unknown row: every move is absolute
  }
  // With an unknown start, the rows are compared against a freshly constructed screen of after's
  // size.
  size_t best = solver.Solve(known ? before : EmulatedScreen(after.rows(), after.cols()), ends);
  if (!known) best = std::min(best, kNever);
  // Or clear the screen in one background first.
  if (t_.bce && !t_.clear.empty()) {
    // Each background that after shows gets its own try: set a pen with that background, clear,
    // and solve from row 0, column 0 against the screen the clear leaves.
    std::vector<int> backgrounds;
    for (int r = 0; r < after.rows(); ++r)
      for (int c = 0; c < after.cols(); ++c) {
        const int bg = after.At(r, c).style.Shown().bg;
        if (std::find(backgrounds.begin(), backgrounds.end(), bg) == backgrounds.end())
          backgrounds.push_back(bg);
      }
    for (int bg : backgrounds) {
      EmulatedScreen cleared(after.rows(), after.cols());
      // Under bce a clear fills with the current background, so the model is fed SGR 48;5 with
      // that colour, an erase and a reset; a negative background leaves the fresh screen as it is.
      if (bg >= 0) cleared.Feed("\x1b[48;5;" + std::to_string(bg) + "m\x1b[2J\x1b[m");
      Solver::Ends start2;
      start2.row = 0;
      start2.at.assign(size_t(after.cols()) * np, kNever);
      start2.wrapped.assign(np, kNever);
      for (size_t q = 0; q < np; ++q) {
        const Style& pen = solver.pens[q];
        // Only pens with this background and no reverse can be in force when clear runs; each
        // one's cost is the SGR from the start pen plus clear itself.
        if (pen.reverse || pen.bg != bg) continue;
        start2.at[q] = solver.sgr[start * np + q] + t_.clear.size();
      }
      best = std::min(best, solver.Solve(cleared, start2));
    }
  }
  // The visibility change is added once, whichever path wins.
  return best + visibility;
}

}  // namespace bench
