#pragma once
// Reads what the guides in docs/ print, so that the tests can recompute it:
// numbers with the decimal comma or point of the guide's language, the pipe
// tables that a comment "<!-- kontrola: NAME -->" marks, the worked example's
// fenced blocks, the widgets of a Qt Designer form and the messages of a Qt
// Linguist file.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvor::guide {

// The whole file as bytes; throws std::runtime_error when it cannot be read.
std::string readFile(const std::string& path);

// How a guide writes numbers and units: the decimal mark of its language
// (the comma in Slovak, Hungarian, Ukrainian and Czech, the point in
// English), the units' symbols in Latin letters (mm, m/s, Pa·s) or, as
// Ukrainian school books write them, in Cyrillic ones (мм, м/с, Па·с), and
// the space that groups a long number's digits by three (Hungarian writes
// 10 000 with a narrow no-break space, Czech with a blank; empty where a
// guide writes 10000).
struct Notation {
  enum Script { Latin, Cyrillic };
  char decimalMark = ',';
  Script units = Latin;
  std::string_view digitGroups = {};
};

// A number as a guide prints it, e.g. "0,18", "−0,4 s", "2,8 mm", "2700".
struct Printed {
  double value = 0;   // in the printed unit
  int decimals = 0;   // digits after the decimal mark
  std::string unit;   // what follows the number after one blank, or empty
};
// Accepts an optional sign (+, - or U+2212), digits (in groups of three
// after the first one to three where the notation groups them), an optional
// decimal mark with digits, and an optional unit after one blank. Anything
// else is refused.
std::optional<Printed> readPrinted(std::string_view text, const Notation& notation = {});

// Whether `computed` rounds to the printed number at its printed precision.
bool agrees(const Printed& printed, double computed);

// `value` with `decimals` digits after the decimal mark, for messages and for
// comparing with what a guide prints.
std::string format(double value, int decimals, char decimalMark = ',');

// A whole number's digits as the notation writes them: grouped by three from
// the right when the number has five digits or more (3000, but 10 000), and
// as they are where the notation does not group them.
std::string grouped(std::string_view digits, const Notation& notation);

// The cells of the pipe table that follows the marker comment
// "<!-- kontrola: NAME -->": the header row first, then the data rows (the
// delimiter row left out). Empty when there is no such marker.
using Table = std::vector<std::vector<std::string>>;
Table markedTable(const std::string& text, std::string_view name);

// The lines of every fenced block whose info string is `tag`, in order.
std::vector<std::string> fencedLines(const std::string& text, std::string_view tag);

// The text from the heading line `heading` up to the next heading of the same
// or a higher level; empty when there is no such heading.
std::string section(const std::string& text, std::string_view heading);

// One line of the worked example, "symbol = part = part ...": a line that
// starts with blanks and "=" continues the one before it.
struct Quantity {
  std::string symbol;
  std::vector<std::string> parts;  // at least one; the last is the stated value
};
std::vector<Quantity> readQuantities(const std::vector<std::string>& lines);

// An expression of the worked example evaluated in SI units: numbers with the
// notation's decimal mark, each optionally followed by a unit (mm, cm, m, s,
// ms, m/s, m/s², kg/m³, Pa·s, in the notation's letters), symbols looked up in
// `symbols`, + − · / ( ) and ². Throws std::runtime_error on anything else or
// an unknown symbol.
struct Evaluation {
  double value = 0;
  bool hasSymbols = false;            // a formula rather than numbers
  std::optional<Printed> literal;     // set when it is one number (and unit)
  double unitFactor = 1;              // the literal's unit in SI
};
Evaluation evaluate(std::string_view expression, const std::map<std::string, double>& symbols,
                    const Notation& notation = {});

// The widgets of a .ui file: class, name and the text of each property's
// <string> or <number> (with or without attributes such as extracomment or
// notr), entities decoded.
struct UiWidget {
  std::string className;
  std::string name;
  std::map<std::string, std::string> properties;
};
std::vector<UiWidget> readUiWidgets(const std::string& xml);

// The messages of a Qt Linguist file (.ts): each one's context, its source
// (the Slovak text) and its translation, entities decoded. Messages the
// program no longer has (vanished or obsolete) are left out.
struct Message {
  std::string context;
  std::string source;
  std::string translation;  // empty when not yet translated
};
std::vector<Message> readTranslations(const std::string& xml);

}  // namespace kalvor::guide
