/*
 * Reads numbers, tables, fenced blocks, sections and worked calculations out of a guide's text,
 * and widgets and translated messages out of XML, so that they can be compared with computed
 * values. Text usually flows from readFile through markedTable, fencedLines or section to lines or
 * cells; readQuantities splits lines at their equals signs, evaluate computes a part, and agrees
 * tests a printed number against a result. Content that is not found comes back as an empty result
 * or nullopt, while expressions that cannot be read and translation blocks left open throw
 * std::runtime_error. The functions share no changing state, so calls may come in any order.
 */
#include "GuideReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kalvor::guide {

namespace {

// The text is handled as UTF-8 bytes, so each of these signs is two or three chars long. Code that
// matches one must advance by its size(), not by one.
constexpr std::string_view Minus = "\xE2\x88\x92";      // U+2212
constexpr std::string_view MiddleDot = "\xC2\xB7";      // U+00B7
constexpr std::string_view Times = "\xC3\x97";          // U+00D7
constexpr std::string_view Squared = "\xC2\xB2";        // U+00B2

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The result is a view into the caller's text and is valid only as long as that text is. Text made
// only of blanks gives an empty view.
std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A line end at the very end of the text adds no empty line: "a\nb\n" gives two lines. Blank lines
// in between are kept.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // getline splits at \n only and readFile keeps the bytes as they are, so a Windows line end
    // would leave its \r here and break the exact comparisons in section.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Digits, grouped by three where the notation groups them, with an optional
// decimal mark and digits, from `pos`; advances `pos`.
std::optional<Printed> readUnsigned(std::string_view s, std::size_t& pos, const Notation& notation) {
  const std::size_t start = pos;
  while (pos < s.size() && isDigit(s[pos])) ++pos;
  // Without a leading digit nothing is read and pos stays where it was, so ".5" is not a number
  // here.
  if (pos == start) return std::nullopt;
  std::string number(s.substr(start, pos - start));
  // "10 000": after the first one to three digits, groups of exactly three.
  const std::string_view group = notation.digitGroups;
  // Groups are tried only after one to three digits: "1234 567" reads as 1234 and leaves the rest
  // for the caller.
  if (!group.empty() && number.size() <= 3) {
    for (;;) {
      const std::size_t digits = pos + group.size();
      // A group counts only when exactly three digits follow the separator. With a blank as
      // separator, "10 000 mm" reads as 10000, while in "10 0000" the number ends at 10. The
      // length test comes before the digits are indexed and keeps the access inside s.
      if (s.substr(pos, group.size()) != group || digits + 3 > s.size() || !isDigit(s[digits]) ||
          !isDigit(s[digits + 1]) || !isDigit(s[digits + 2]) || (digits + 3 < s.size() && isDigit(s[digits + 3])))
        break;
      number += s.substr(digits, 3);
      pos = digits + 3;
    }
  }
  const char decimalMark = notation.decimalMark;
  int decimals = 0;
  // The mark belongs to the number only when a digit follows, so a comma or full stop that ends a
  // phrase is left unread.
  if (pos + 1 < s.size() && s[pos] == decimalMark && isDigit(s[pos + 1])) {
    number += '.';
    ++pos;
    while (pos < s.size() && isDigit(s[pos])) {
      number += s[pos++];
      // Trailing zeros count: "0,50" has two decimals, and agrees derives its tolerance from that
      // count.
      ++decimals;
    }
  }
  // strtod with a point, which the C locale of a test program always has.
  return Printed{std::strtod(number.c_str(), nullptr), decimals, {}};
}

// A symbol: ASCII letters, '_' and any non-ASCII character that is not one
// of the operators (Greek letters, subscripts).
std::size_t symbolEnd(std::string_view s, std::size_t pos) {
  while (pos < s.size()) {
    const std::string_view rest = s.substr(pos);
    // The operators are non-ASCII too and would pass the 0x80 test below, so they must be ruled
    // out first: "ρ·g" gives ρ, the operator and g. Going byte by byte is sound because no
    // continuation byte in UTF-8 looks like the first byte of a character.
    if (rest.starts_with(Minus) || rest.starts_with(MiddleDot) || rest.starts_with(Times) ||
        rest.starts_with(Squared))
      break;
    const unsigned char c = static_cast<unsigned char>(s[pos]);
    // ASCII digits end a symbol, so "x1" does not make one name; an index has to be a non-ASCII
    // subscript. When nothing matches, pos comes back unchanged, and tokenize takes that as an
    // unexpected character.
    if (!(std::isalpha(c) || c == '_' || c >= 0x80)) break;
    ++pos;
  }
  return pos;
}

using Units = std::map<std::string, double, std::less<>>;

// The units a guide may write after a number, with their factor to SI.
const Units& units(Notation::Script script) {
  // Keys are whole unit words, "/" and "²" included, because tokenize looks up the complete word
  // before it would split it into operators. The table's std::less<> allows the lookup by
  // string_view without building a string.
  static const Units latin = {
      {"mm", 1e-3}, {"cm", 1e-2}, {"m", 1},      {"s", 1},         {"ms", 1e-3},
      {"m/s", 1},   {"m/s\xC2\xB2", 1},          {"kg/m\xC2\xB3", 1}, {"Pa\xC2\xB7s", 1}};
  // мм, см, м, с, мс, м/с, м/с², кг/м³, Па·с
  static const Units cyrillic = {{"\xD0\xBC\xD0\xBC", 1e-3},
                                 {"\xD1\x81\xD0\xBC", 1e-2},
                                 {"\xD0\xBC", 1},
                                 {"\xD1\x81", 1},
                                 {"\xD0\xBC\xD1\x81", 1e-3},
                                 {"\xD0\xBC/\xD1\x81", 1},
                                 {"\xD0\xBC/\xD1\x81\xC2\xB2", 1},
                                 {"\xD0\xBA\xD0\xB3/\xD0\xBC\xC2\xB3", 1},
                                 {"\xD0\x9F\xD0\xB0\xC2\xB7\xD1\x81", 1}};
  return script == Notation::Cyrillic ? cyrillic : latin;
}

// A default-made token is the End token, which tokenize puts after the last one.
struct Token {
  enum Kind { Number, Symbol, Operator, End } kind = End;
  Printed number;
  double unitFactor = 1;
  bool hasUnit = false;
  std::string text;  // symbol name or operator: + - * / ( ) ^
};

// Turns the text into tokens with the different minus and multiplication signs reduced to one
// ASCII form, so that Parser compares against a single spelling. A unit becomes part of its
// number's token rather than a token of its own.
std::vector<Token> tokenize(std::string_view s, const Notation& notation) {
  std::vector<Token> tokens;
  std::size_t pos = 0;
  while (pos < s.size()) {
    if (isBlank(s[pos])) {
      ++pos;
      continue;
    }
    const std::string_view rest = s.substr(pos);
    Token token;
    if (isDigit(s[pos])) {
      token.kind = Token::Number;
      // The dereference holds because the current character is a digit, the one thing readUnsigned
      // needs to succeed.
      token.number = *readUnsigned(s, pos, notation);
      // A unit follows its number after one blank and runs to a blank or ")".
      if (pos + 1 < s.size() && s[pos] == ' ' && !isDigit(s[pos + 1])) {
        std::size_t end = pos + 1;
        while (end < s.size() && !isBlank(s[end]) && s[end] != ')') ++end;
        const std::string_view word = s.substr(pos + 1, end - pos - 1);
        const Units& known = units(notation.units);
        const auto unit = known.find(word);
        // For a word that is no unit, pos stays at the blank and the word is read again as
        // ordinary tokens. In "2 · 3" the word after 2 is the dot, which then becomes the
        // operator.
        if (unit != known.end()) {
          token.unitFactor = unit->second;
          token.hasUnit = true;
          token.number.unit = std::string(word);
          pos = end;
        }
      }
    } else if (rest.starts_with(Minus)) {
      token = {Token::Operator, {}, 1, false, "-"};
      pos += Minus.size();
    } else if (rest.starts_with(MiddleDot) || rest.starts_with(Times)) {
      token = {Token::Operator, {}, 1, false, "*"};
      // The dot and the cross are both two bytes long, so one size serves for either.
      pos += MiddleDot.size();
    } else if (rest.starts_with(Squared)) {
      // The superscript two becomes a postfix operator that Parser::factor applies to the value
      // before it.
      token = {Token::Operator, {}, 1, false, "^"};
      pos += Squared.size();
    } else if (std::string_view("+-/()").find(s[pos]) != std::string_view::npos) {
      token = {Token::Operator, {}, 1, false, std::string(1, s[pos] == '-' ? '-' : s[pos])};
      ++pos;
    } else {
      const std::size_t end = symbolEnd(s, pos);
      if (end == pos) throw std::runtime_error("unexpected character in \"" + std::string(s) + "\"");
      token.kind = Token::Symbol;
      token.text = std::string(s.substr(pos, end - pos));
      pos = end;
    }
    tokens.push_back(token);
  }
  // The closing End token lets Parser::peek run without a bounds check: next_ moves only past
  // numbers, symbols and operators, never past End.
  tokens.push_back(Token{});
  return tokens;
}

// expr = term { (+|-) term }; term = factor { (*|/) factor };
// factor = primary [^]; primary = number | symbol | ( expr ) | - primary.
class Parser {
 public:
  // The text is held as a view and the symbols by reference, so both must outlive the parser;
  // evaluate uses it within a single expression.
  Parser(std::string_view text, const std::map<std::string, double>& symbols, const Notation& notation)
      : text_(text), tokens_(tokenize(text, notation)), symbols_(symbols) {}

  Evaluation run() {
    Evaluation result;
    // Two tokens mean a lone number and End. Only then is the literal kept as printed: "5 mm"
    // gives the literal 5 with factor 0.001 and the value 0.005. "-5" has three tokens and sets no
    // literal.
    if (tokens_.size() == 2 && tokens_[0].kind == Token::Number) {
      result.literal = tokens_[0].number;
      result.unitFactor = tokens_[0].unitFactor;
    }
    result.value = expression();
    // expression() stops at the first token it cannot use, so without this test "2 3" would pass
    // as 2.
    if (peek().kind != Token::End) fail("text after the expression");
    result.hasSymbols = hasSymbols_;
    return result;
  }

 private:
  const Token& peek() const { return tokens_[next_]; }
  // Moves on only when the operator matches, which lets the callers try one operator after
  // another.
  bool takeOperator(std::string_view op) {
    if (peek().kind == Token::Operator && peek().text == op) {
      ++next_;
      return true;
    }
    return false;
  }
  [[noreturn]] void fail(const std::string& why) const {
    throw std::runtime_error(why + " in \"" + std::string(text_) + "\"");
  }

  // The loop works from left to right, so "8 - 3 - 2" is 3; recursing on the right side would give
  // 7. Calling term() for each operand makes multiplication and division bind tighter.
  double expression() {
    double value = term();
    for (;;) {
      if (takeOperator("+")) value += term();
      else if (takeOperator("-")) value -= term();
      else return value;
    }
  }
  // Also from left to right: "12 / 3 · 2" is 8. A unit belongs to the number before it, so "6 / 2
  // mm" divides by 0.002 and gives 3000.
  double term() {
    double value = factor();
    for (;;) {
      if (takeOperator("*")) value *= factor();
      else if (takeOperator("/")) value /= factor();
      else return value;
    }
  }
  double factor() {
    const double value = primary();
    return takeOperator("^") ? value * value : value;
  }
  double primary() {
    const Token token = peek();
    if (token.kind == Token::Number) {
      ++next_;
      // The factor is applied here, so all further arithmetic runs in SI units. Symbol values are
      // used as given and must therefore be in SI already.
      return token.number.value * token.unitFactor;
    }
    if (token.kind == Token::Symbol) {
      ++next_;
      const auto found = symbols_.find(token.text);
      if (found == symbols_.end()) fail("unknown symbol " + token.text);
      // Tells the caller of evaluate that the result depends on the symbols passed in and is not
      // made of printed numbers alone.
      hasSymbols_ = true;
      return found->second;
    }
    if (takeOperator("(")) {
      const double value = expression();
      if (!takeOperator(")")) fail("missing )");
      return value;
    }
    if (takeOperator("-")) return -primary();
    fail("a number, symbol or ( expected");
  }

  std::string_view text_;
  std::vector<Token> tokens_;
  const std::map<std::string, double>& symbols_;
  std::size_t next_ = 0;
  bool hasSymbols_ = false;
};

// A code point in UTF-8.
std::string utf8(unsigned long code) {
  std::string out;
  if (code < 0x80) {
    out += char(code);
  } else if (code < 0x800) {
    out += char(0xC0 | (code >> 6));
    out += char(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += char(0xE0 | (code >> 12));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  } else {
    out += char(0xF0 | (code >> 18));
    out += char(0x80 | ((code >> 12) & 0x3F));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  }
  return out;
}

// XML's five named entities and numeric character references, in one pass
// (so that "&amp;lt;" stays "&lt;").
std::string decodeEntities(const std::string& s) {
  static const std::pair<std::string_view, std::string_view> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] != '&') {
      out += s[i++];
      continue;
    }
    const std::string_view rest = std::string_view(s).substr(i);
    bool named = false;
    for (const auto& [entity, plain] : entities) {
      if (rest.starts_with(entity)) {
        out += plain;
        i += entity.size();
        named = true;
        break;
      }
    }
    if (named) continue;
    const std::size_t semicolon = s.find(';', i);
    if (rest.starts_with("&#") && semicolon != std::string::npos) {
      const bool hex = rest.starts_with("&#x") || rest.starts_with("&#X");
      const std::string digits = s.substr(i + (hex ? 3 : 2), semicolon - i - (hex ? 3 : 2));
      char* end = nullptr;
      const unsigned long code = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
      // The number must fill everything up to the semicolon. Otherwise, as with an unknown entity,
      // the "&" is copied as it stands and reading goes on with the next character.
      if (!digits.empty() && *end == '\0') {
        out += utf8(code);
        i = semicolon + 1;
        continue;
      }
    }
    out += s[i++];
  }
  return out;
}

// The position of the '>' that ends the start tag at `at`, past any '>'
// inside a quoted attribute's value.
std::size_t startTagEnd(const std::string& xml, std::size_t at) {
  char quote = 0;
  for (std::size_t i = at; i < xml.size(); ++i) {
    const char c = xml[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i;
    }
  }
  return std::string::npos;
}

// The text of the first element `tag` within [from, limit), entities decoded;
// its start tag may carry attributes, which go to `startTag` when asked for.
std::optional<std::string> element(const std::string& xml, std::string_view tag, std::size_t from,
                                   std::size_t limit, std::string* startTag = nullptr) {
  const std::string open = "<" + std::string(tag);
  const std::string close = "</" + std::string(tag) + ">";
  for (std::size_t start = xml.find(open, from); start != std::string::npos && start < limit;
       start = xml.find(open, start + 1)) {
    // "<string" is not "<stringlist".
    const std::size_t after = start + open.size();
    // A longer name that merely begins with the tag is passed over, and the search goes on behind
    // it.
    if (after >= xml.size() || !(xml[after] == '>' || xml[after] == '/' || isBlank(xml[after]))) continue;
    const std::size_t tagEnd = startTagEnd(xml, start);
    if (tagEnd == std::string::npos || tagEnd >= limit) return std::nullopt;
    // Stored before the test for an empty element, so that readTranslations also sees the type of
    // a translation written as a single tag.
    if (startTag) *startTag = xml.substr(start, tagEnd + 1 - start);
    // An empty element gives an empty string, which callers can tell from nullopt for a missing
    // one.
    if (xml[tagEnd - 1] == '/') return std::string();  // <tag/>
    const std::size_t end = xml.find(close, tagEnd);
    if (end == std::string::npos || end > limit) return std::nullopt;
    return decodeEntities(xml.substr(tagEnd + 1, end - tagEnd - 1));
  }
  return std::nullopt;
}

// Finds values in double quotes only and returns them as written, without decoding entities. A
// missing attribute gives an empty string, the same as an empty value.
std::string attribute(const std::string& tag, std::string_view name) {
  const std::string key = std::string(name) + "=\"";
  const std::size_t start = tag.find(key);
  if (start == std::string::npos) return {};
  const std::size_t end = tag.find('"', start + key.size());
  return tag.substr(start + key.size(), end - start - key.size());
}

}  // namespace

std::string readFile(const std::string& path) {
  // Binary mode keeps the bytes unchanged on every platform; splitLines removes the \r of Windows
  // line ends later.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Accepts a whole cell or phrase: a sign, a number and at most one unit. "−0,18 mm", with a comma
// as decimal mark, gives -0.18, two decimals and "mm". The value is not scaled by the unit, and
// the unit is not checked against the known ones.
std::optional<Printed> readPrinted(std::string_view text, const Notation& notation) {
  text = trim(text);
  int sign = 1;
  if (text.starts_with(Minus)) {
    sign = -1;
    text.remove_prefix(Minus.size());
  } else if (text.starts_with("-") || text.starts_with("+")) {
    sign = text.front() == '-' ? -1 : 1;
    text.remove_prefix(1);
  }
  std::size_t pos = 0;
  std::optional<Printed> number = readUnsigned(text, pos, notation);
  if (!number) return std::nullopt;
  number->value *= sign;
  if (pos == text.size()) return number;
  // Exactly one blank must part the number from its unit, so "5mm" and a unit after two blanks are
  // refused.
  if (text[pos] != ' ' || pos + 1 == text.size() || isBlank(text[pos + 1])) return std::nullopt;
  number->unit = std::string(text.substr(pos + 1));
  if (number->unit.find(' ') != std::string::npos) return std::nullopt;
  return number;
}

bool agrees(const Printed& printed, double computed) {
  const double halfUnit = 0.5 * std::pow(10.0, -printed.decimals);
  return std::isfinite(computed) &&
         std::fabs(computed - printed.value) <= halfUnit * (1 + 1e-9) + 1e-15 * std::fabs(computed);
}

std::string format(double value, int decimals, char decimalMark) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text = buffer;
  for (char& c : text)
    if (c == '.') c = decimalMark;
  return text;
}

// Expects bare digits, since a sign or a decimal mark would be counted as a place. Numbers of up
// to four digits stay whole: "1000" is unchanged, while "10000" gets its separator before index 2,
// where three digits remain.
std::string grouped(std::string_view digits, const Notation& notation) {
  if (notation.digitGroups.empty() || digits.size() < 5) return std::string(digits);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += notation.digitGroups;
    text += digits[i];
  }
  return text;
}

// Rows run from the marker to the first line that does not begin with a bar, and the header is
// kept as the first row. A missing marker gives an empty table, so a caller that expects content
// has to check for that.
Table markedTable(const std::string& text, std::string_view name) {
  const std::vector<std::string> lines = splitLines(text);
  const std::string marker = "<!-- kontrola: " + std::string(name) + " -->";
  Table table;
  std::size_t i = 0;
  while (i < lines.size() && trim(lines[i]) != marker) ++i;
  if (i == lines.size()) return table;
  ++i;
  while (i < lines.size() && trim(lines[i]).empty()) ++i;
  for (; i < lines.size(); ++i) {
    std::string_view line = trim(lines[i]);
    if (!line.starts_with("|")) break;
    line.remove_prefix(1);
    // The outer bars are taken off first; otherwise each row would gain an empty cell at either
    // end. Empty cells inside a row are kept, so the columns stay in place.
    if (line.ends_with("|")) line.remove_suffix(1);
    std::vector<std::string> cells;
    for (std::size_t start = 0;;) {
      const std::size_t bar = line.find('|', start);
      cells.emplace_back(trim(line.substr(start, bar == std::string_view::npos ? bar : bar - start)));
      if (bar == std::string_view::npos) break;
      start = bar + 1;
    }
    // The delimiter row under the header says nothing about the content.
    const bool delimiter = cells[0].starts_with("---") || cells[0].starts_with(":--");
    if (!delimiter) table.push_back(cells);
  }
  return table;
}

// Blocks with the same tag are joined into one list in the order of the text.
std::vector<std::string> fencedLines(const std::string& text, std::string_view tag) {
  std::vector<std::string> result;
  bool inside = false;
  for (const std::string& line : splitLines(text)) {
    const std::string_view trimmed = trim(line);
    if (!inside) {
      if (trimmed.starts_with("```") && trim(trimmed.substr(3)) == tag) inside = true;
    } else if (trimmed == "```") {
      inside = false;
    } else {
      // The line is stored with its indent, by which readQuantities recognises a continuation.
      result.push_back(line);
    }
  }
  return result;
}

std::string section(const std::string& text, std::string_view heading) {
  // The index of the first other character equals the number of # signs. For a "##" heading the
  // level is 2, so a "###" line stays inside and the next "#" or "##" line ends the section.
  const std::size_t level = heading.find_first_not_of('#');
  std::string result;
  bool inside = false;
  for (const std::string& line : splitLines(text)) {
    // Tested before inside is set; in the other order the heading would end its own section at
    // once. The heading must match its line exactly and is part of the result.
    if (inside && line.starts_with("#") && line.find_first_not_of('#') <= level) break;
    if (line == heading) inside = true;
    if (inside) result += line + "\n";
  }
  return result;
}

// Turns "v = s / t = 0,1 m/s" into the symbol "v" and the parts "s / t" and "0,1 m/s". A line
// without an equals sign gives a symbol with no parts.
std::vector<Quantity> readQuantities(const std::vector<std::string>& lines) {
  std::vector<std::string> joined;
  for (const std::string& line : lines) {
    const std::string_view trimmed = trim(line);
    if (trimmed.empty()) continue;
    // An indented line that begins with "=" continues the quantity above it, even across blank
    // lines. Without the indent it starts a quantity of its own.
    if (trimmed.starts_with("=") && !joined.empty() && isBlank(line.front()))
      joined.back() += " " + std::string(trimmed);
    else
      joined.emplace_back(trimmed);
  }
  std::vector<Quantity> quantities;
  for (const std::string& line : joined) {
    Quantity quantity;
    std::size_t start = 0;
    for (;;) {
      const std::size_t equals = line.find('=', start);
      const std::string_view part =
          trim(std::string_view(line).substr(start, equals == std::string::npos ? equals : equals - start));
      if (quantity.symbol.empty() && quantity.parts.empty())
        quantity.symbol = std::string(part);
      else
        quantity.parts.emplace_back(part);
      if (equals == std::string::npos) break;
      start = equals + 1;
    }
    quantities.push_back(quantity);
  }
  return quantities;
}

Evaluation evaluate(std::string_view expression, const std::map<std::string, double>& symbols,
                    const Notation& notation) {
  // Throws std::runtime_error for an unknown symbol, an unexpected character or text left over.
  // The parser is gone when this returns, so its view and reference never outlast the arguments.
  return Parser(expression, symbols, notation).run();
}

std::vector<UiWidget> readUiWidgets(const std::string& xml) {
  std::vector<UiWidget> widgets;
  // The search resumes just behind each start tag, so nested widgets are found as well and the
  // list is flat, in document order.
  for (std::size_t at = xml.find("<widget "); at != std::string::npos; at = xml.find("<widget ", at + 1)) {
    const std::size_t tagEnd = xml.find('>', at);
    const std::string tag = xml.substr(at, tagEnd - at);
    UiWidget widget{attribute(tag, "class"), attribute(tag, "name"), {}};
    // The widget's own properties come before its first child or its end.
    const std::size_t limit = std::min(xml.find("<widget ", tagEnd), xml.find("</widget>", tagEnd));
    for (std::size_t p = xml.find("<property ", tagEnd); p < limit; p = xml.find("<property ", p + 1)) {
      // Bounds the lookups below, so that a property with another kind of value is left out
      // instead of taking the value of the next one.
      const std::size_t propertyEnd = xml.find("</property>", p);
      const std::string name = attribute(xml.substr(p, xml.find('>', p) - p), "name");
      if (auto value = element(xml, "string", p, propertyEnd)) widget.properties[name] = *value;
      else if (auto number = element(xml, "number", p, propertyEnd)) widget.properties[name] = *number;
      else if (auto object = element(xml, "cstring", p, propertyEnd)) widget.properties[name] = *object;
    }
    widgets.push_back(widget);
  }
  return widgets;
}

// Entries without a source, and those marked vanished or obsolete, are left out. Any other type is
// kept, and a missing or empty translation gives an empty text, so callers can find what is
// untranslated.
std::vector<Message> readTranslations(const std::string& xml) {
  std::vector<Message> messages;
  for (std::size_t context = xml.find("<context>"); context != std::string::npos;
       context = xml.find("<context>", context + 1)) {
    const std::size_t contextEnd = xml.find("</context>", context);
    if (contextEnd == std::string::npos) throw std::runtime_error("a <context> without its end");
    const std::string name = element(xml, "name", context, contextEnd).value_or("");
    for (std::size_t at = xml.find("<message", context); at < contextEnd; at = xml.find("<message", at + 1)) {
      const std::size_t messageEnd = xml.find("</message>", at);
      // An end tag beyond the context belongs to a later message; accepting it would mix the texts
      // of two contexts.
      if (messageEnd == std::string::npos || messageEnd > contextEnd)
        throw std::runtime_error("a <message> without its end in context " + name);
      std::string translationTag;
      const auto source = element(xml, "source", at, messageEnd);
      const auto translation = element(xml, "translation", at, messageEnd, &translationTag);
      const std::string type = attribute(translationTag, "type");
      if (!source || type == "vanished" || type == "obsolete") continue;
      messages.push_back(Message{name, *source, translation.value_or("")});
    }
  }
  return messages;
}

}  // namespace kalvor::guide
