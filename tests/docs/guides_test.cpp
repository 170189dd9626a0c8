// The student's and the teacher's guides (docs/), in every language they are
// written in, against the program: every number they print in a marked table
// or in the worked example is recomputed here with the fall model and the
// guides' own formulas, and the controls they name are looked up in the
// forms (Slovak) or in the program's translation of the form's text
// (ui/language/translations/kalvor_<language>.ts). A guide that no longer
// follows the program fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "Clock.h"
#include "FallModel.h"
#include "GuideReader.h"
#include "Numbers.h"
#include "TubeRows.h"
#include "TubeScene.h"

namespace kalvor {
namespace {

using guide::agrees;
using guide::evaluate;
using guide::Evaluation;
using guide::format;
using guide::Notation;
using guide::Printed;
using guide::Quantity;
using guide::readPrinted;
using guide::Table;
using guide::UiWidget;

// KALVOR_SOURCE_DIR has to be a string literal that the build defines. Guides, forms, translations
// and the language list are all opened below this directory, so the tests do not depend on the
// directory they are started in.
const std::string SourceDir = KALVOR_SOURCE_DIR;

// ---------------------------------------------------------------------------
// The guides, one row per language, with the words their checks look for.

// A student's guide (navod*.md).
struct StudentGuide {
  // Besides naming the file to open, this is the key under which docText() and example() keep what
  // they have read, so it must differ from row to row.
  const char* file;            // in docs/
  // It is also the first part of the generated test names, which GoogleTest limits to letters,
  // digits and underscores.
  const char* language;        // "sk", or the language of kalvor_<language>.ts
  // Used both ways: to read the numbers the guide prints and to write the program's values the way
  // the guide would, before texts are compared.
  Notation notation;           // how it writes numbers and units
  // The whole heading line including its "##", since the level decides where the section ends.
  const char* exampleHeading;  // the worked example's section
  // A setting's allowed values in the settings table:
  // rangeBefore + minimum + rangeBetween + maximum, "10 až 100", each number
  // written as the notation writes whole numbers ("100 až 10 000" in Czech).
  const char* rangeBefore;
  // The blanks around the word belong to the text, because the expected cell is put together
  // without adding any: "10" + " až " + "100".
  const char* rangeBetween;
  // Goes into a regular expression as it stands, so it must hold no character with a special
  // meaning there.
  const char* viscosityUnit;   // Pa·s as the guide writes it
  // The worked example's symbols that differ from the Slovak guide's, by the
  // Slovak symbol: each language writes its own textbook's indices.
  std::map<std::string, std::string> ownSymbols = {};
};
// GoogleTest prints a test's parameter with this operator, so a failure names the guide's file
// instead of dumping the struct's bytes.
std::ostream& operator<<(std::ostream& out, const StudentGuide& g) { return out << g.file; }

// The guide's symbol for the quantity the Slovak guide writes `slovak`.
std::string own(const StudentGuide& g, const std::string& slovak) {
  // A symbol without an entry is the same in both guides. For the English guide "ρ_t" becomes
  // "ρ_b", while "d" stays "d".
  const auto found = g.ownSymbols.find(slovak);
  return found == g.ownSymbols.end() ? slovak : found->second;
}

// The notations are constants shared by the tables of guides and by the reader's own test cases.
// Their digitGroups views point at string literals, which live as long as the program.
constexpr Notation Comma{',', Notation::Latin};
// Hungarian: a long number's digits grouped by a narrow no-break space, 10 000.
constexpr Notation CommaGrouped{',', Notation::Latin, "\xE2\x80\xAF"};
constexpr Notation Point{'.', Notation::Latin};
constexpr Notation CommaCyrillic{',', Notation::Cyrillic};
// Czech: five digits and more in groups of three, "10 000".
constexpr Notation CommaSpaceGrouped{',', Notation::Latin, " "};

// The order matters. Row 0 must be the Slovak guide, the reference for the marked tables;
// TeacherGuides points at rows 0 and 4; and the whole sequence is compared with languages.tsv. A
// new language goes where that list has it, and the pointers below must then still meet the right
// rows.
const StudentGuide StudentGuides[] = {
    {"navod.md", "sk", Comma, "## Riešený príklad", "", " až ", "Pa·s"},
    {"navod.hu.md", "hu", CommaGrouped, "## Kidolgozott példa", "", "–", "Pa·s", {{"ρ_k", "ρ_f"}}},
    {"navod.uk.md", "uk", CommaCyrillic, "## Приклад розв’язання", "від ", " до ", "Па·с",
     {{"ρ_t", "ρ_к"}, {"ρ_k", "ρ_р"}}},
    {"navod.cs.md", "cs", CommaSpaceGrouped, "## Řešený příklad", "", " až ", "Pa·s"},
    {"navod.en.md", "en", Point, "## Worked example", "", " to ", "Pa·s", {{"ρ_t", "ρ_b"}, {"ρ_k", "ρ_l"}}},
};

// A teacher's guide (ucitel*.md).
struct TeacherGuide {
  // In docs/, like the student's guide. What follows "ucitel" in the name must equal what follows
  // "navod" in the paired guide's name.
  const char* file;
  // The student's guide of the same language: a student's result is what its
  // worked example's formulas give, and it writes numbers alike.
  const StudentGuide* student;
  // The first cell of each row of the table "model", by the row's case name
  // (ModelCases below).
  std::map<std::string, std::string> modelRows;
};
std::ostream& operator<<(std::ostream& out, const TeacherGuide& g) { return out << g.file; }

// The labels are compared with the table's first cells byte for byte, so the typographic
// apostrophe in "ball’s" counts. The keys are the names in ModelCases, and each guide needs one
// label per case.
const TeacherGuide TeacherGuides[] = {
    {"ucitel.md",
     &StudentGuides[0],
     {{"UpperMark", "guľôčka prejde hornou značkou (čas od Startu)"},
      {"LowerMark", "guľôčka prejde dolnou značkou (čas od Startu)"},
      {"End", "pohyb sa skončí pod trubicou (čas od Startu)"},
      {"TerminalVelocity", "konečná rýchlosť guľôčky"},
      {"TimeConstant", "časová konštanta rozbehu τ"},
      {"PositionLead", "rozdiel polohy oproti skutočnému pádu"},
      {"WallFactor", "oprava na steny k"},
      {"Reynolds", "Reynoldsovo číslo"},
      {"LongestDistance", "najväčšia dráha, ktorej dolnou značkou guľôčka vždy prejde"}}},
    {"ucitel.en.md",
     &StudentGuides[4],
     {{"UpperMark", "the ball passes the upper mark (time from Start)"},
      {"LowerMark", "the ball passes the lower mark (time from Start)"},
      {"End", "the motion ends below the tube (time from Start)"},
      {"TerminalVelocity", "the ball’s terminal velocity"},
      {"TimeConstant", "time constant of the acceleration τ"},
      {"PositionLead", "lead over a true fall"},
      {"WallFactor", "wall correction k"},
      {"Reynolds", "Reynolds number"},
      {"LongestDistance", "longest distance whose lower mark the ball always passes"}}},
};

// The start of a test's name: the guide's language.
std::string languageOf(const StudentGuide& g) { return g.language; }
// A teacher's guide has no language of its own here; it takes the one of the student's guide it is
// paired with.
std::string languageOf(const TeacherGuide& g) { return g.student->language; }

// Reads each guide once and keeps it for the rest of the run. The returned reference stays valid
// when further guides are loaded, because a std::map does not move its elements; callers rely on
// this when they hold iterators into the text.
const std::string& docText(const std::string& file) {
  static std::map<std::string, std::string> texts;
  // The entry is created empty and filled only after a successful read. If readFile() throws, it
  // stays empty and the next call tries again.
  std::string& text = texts[file];
  if (text.empty()) text = guide::readFile(SourceDir + "/docs/" + file);
  return text;
}

// The names of a guide's marked tables, "<!-- kontrola: NAME -->", in order.
std::vector<std::string> tableMarkers(const std::string& file) {
  // A name consists of the lower-case letters a to z, so a marker with a digit, a capital or an
  // accented letter would not be listed.
  static const std::regex marker("<!-- kontrola: ([a-z]+) -->");
  // Must be a reference to the kept text: the regex iterators point into it for the whole loop.
  const std::string& text = docText(file);
  std::vector<std::string> names;
  // A default-constructed sregex_iterator is the end. Group 1 is the bare name, without the
  // comment around it.
  for (auto it = std::sregex_iterator(text.begin(), text.end(), marker); it != std::sregex_iterator(); ++it)
    names.push_back((*it)[1]);
  return names;
}

// ---------------------------------------------------------------------------
// The program's texts: the forms, in Slovak, and their translations.

const std::vector<UiWidget>& formWidgets(const std::string& form) {
  // Parsed forms are kept by file name, so the references handed out by widget() stay valid and a
  // form is not parsed again for each of the many parameterised tests.
  static std::map<std::string, std::vector<UiWidget>> forms;
  auto& widgets = forms[form];
  if (widgets.empty()) widgets = guide::readUiWidgets(guide::readFile(SourceDir + "/ui/windows/" + form));
  return widgets;
}
// Returns the first widget of that name. It throws rather than returning a null pointer, so a
// control renamed in the form fails the test with its name in the message; GoogleTest reports an
// exception that leaves a test body as that test's failure.
const UiWidget& widget(const std::string& form, const std::string& name) {
  for (const UiWidget& widget : formWidgets(form))
    if (widget.name == name) return widget;
  throw std::runtime_error("ui/windows/" + form + " has no widget " + name);
}
// A missing property throws instead of giving an empty text, since an empty text would be found in
// any guide and the check would pass without checking anything.
std::string propertyOf(const UiWidget& widget, const std::string& property) {
  const auto found = widget.properties.find(property);
  if (found == widget.properties.end())
    throw std::runtime_error(widget.name + " has no property " + property);
  return found->second;
}
// std::stoi throws std::invalid_argument when the text does not start with a number, which fails
// the test just like a missing property.
int intProperty(const UiWidget& widget, const std::string& property) {
  return std::stoi(propertyOf(widget, property));
}
// Shorthand for the settings dialog, the form most of the checks below read.
const UiWidget& dialogWidget(const std::string& name) { return widget("SettingsDialog.ui", name); }

// A text of the program as it shows it in `language`: the Slovak source
// itself, or its translation in kalvor_<language>.ts (Qt shows the source
// where the translation is empty).
std::string shown(const std::string& language, const std::string& context, const std::string& source) {
  // Slovak needs no file: the forms hold the Slovak texts themselves.
  if (language == "sk") return source;
  static std::map<std::string, std::vector<guide::Message>> files;
  // Filled at the first text asked for in this language, then reused by the later tests.
  auto& messages = files[language];
  const std::string file = "ui/language/translations/kalvor_" + language + ".ts";
  if (messages.empty()) messages = guide::readTranslations(guide::readFile(SourceDir + "/" + file));
  // Context and source must both match, because the same Slovak word may be translated differently
  // in two windows.
  for (const guide::Message& message : messages)
    if (message.context == context && message.source == source)
      return message.translation.empty() ? source : message.translation;
  // Reached when a text was changed in the form or the code but the translation file still has the
  // old source.
  throw std::runtime_error(file + " has no message \"" + source + "\" in " + context);
}

// A form's text in `language`: its context is the form's class, the file's
// name ("SettingsDialog.ui" → SettingsDialog).
std::string shownProperty(const std::string& language, const std::string& form, const std::string& name,
                          const std::string& property) {
  // The form's Slovak text is the key of the lookup, so it must equal the message's source
  // exactly, the mnemonic's "&" included. For "MainWindow.ui" the context is "MainWindow".
  return shown(language, form.substr(0, form.find('.')), propertyOf(widget(form, name), property));
}

// A field of the settings dialog by its name, as the program gives it in
// `language` (ui/widgets/FieldNames.h): the text of the label whose buddy it
// is, without the blanks around it and the colon at its end.
std::string fieldName(const std::string& language, const std::string& field) {
  // The search goes from the label to the field: a label names its field in the "buddy" property,
  // and the field knows nothing of its label.
  for (const UiWidget& label : formWidgets("SettingsDialog.ui")) {
    const auto buddy = label.properties.find("buddy");
    // Labels without a buddy are plain texts of the dialog and name no field.
    if (buddy == label.properties.end() || buddy->second != field) continue;
    // Looked up by the label's name, not the field's, since the text to translate belongs to the
    // label.
    std::string text = shownProperty(language, "SettingsDialog.ui", label.name, "text");
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.back())) text.pop_back();
    // One colon is taken off, and the blanks are trimmed on both sides of this step: " Dráha [cm]
    // : " first loses its last blank, then the colon, then the blank that stood before it, and
    // last the leading one.
    if (!text.empty() && text.back() == ':') text.pop_back();
    while (!text.empty() && blank(text.back())) text.pop_back();
    while (!text.empty() && blank(text.front())) text.erase(0, 1);
    // The unit in brackets stays, as in "Priemer [mm]"; the settings table of the student's guide
    // shows it too.
    return text;
  }
  throw std::runtime_error("ui/windows/SettingsDialog.ui has no label for " + field);
}

// A button's caption as a guide quotes it: without the mnemonic's marker.
std::string caption(std::string text) {
  // Takes the text by value so that the copy can be edited. Every "&" goes, so "Se&ttings" becomes
  // "Settings".
  std::erase(text, '&');
  return text;
}

// ---------------------------------------------------------------------------
// The program's runs.

// The settings dialog's values at launch, as SettingsDialog.ui gives them.
struct Settings {
  // Kept as the text of the edit field, with a point as decimal mark, because the program's own
  // settings take the diameter as typed.
  std::string diameter;
  // Lengths are whole centimetres, as in the dialog, and become metres only in studentViscosity().
  // The option counts the liquids from 1, so its viscosity is ViscosityTable[option - 1].
  int distanceCm, tubeCm, ballDensity, liquidDensity, option;
};
// Read from the form on each call, so a default changed in the dialog reaches every recomputed
// table without an edit here.
Settings defaults() {
  // The values are given by position, so their order must follow the members' order. Five of the
  // six are ints, and the compiler would accept two of them swapped.
  return Settings{propertyOf(dialogWidget("diameterEdit"), "text"),    intProperty(dialogWidget("distanceSpin"), "value"),
                  intProperty(dialogWidget("tubeSpin"), "value"), intProperty(dialogWidget("ballDensitySpin"), "value"),
                  intProperty(dialogWidget("liquidDensitySpin"), "value"), intProperty(dialogWidget("liquidSpin"), "value")};
}

// A Start with these settings; the list line as a system with the guide's
// decimal mark writes it.
std::string start(FallState& state, RandomUnit& random, const Settings& s, char decimalMark) {
  // The qualified name is needed because the Settings struct above hides the program's own inside
  // this unnamed namespace. Designated initialisers must keep the order in which kalvor::Settings
  // declares its members.
  const kalvor::Settings settings{.ballDiameter = s.diameter, .markDistance = s.distanceCm, .tubeDiameter = s.tubeCm,
                                  .ballDensity = s.ballDensity, .liquidDensity = s.liquidDensity, .liquid = s.option};
  // Both `state` and `random` belong to the caller and are changed here. A second call with the
  // same two continues the random sequence, as pressing Start again does; fresh ones stand for a
  // program just launched.
  const RunReport report = setUpRun(state, random, settings, std::string(1, decimalMark));
  // A refused setting sets up no run to measure, so it must not get past this point.
  if (!report.accepted)
    throw std::runtime_error("refused setting " + std::to_string(static_cast<int>(report.refused.field)));
  // The line the program adds to its list. studentViscosity() reads the ball's diameter from it,
  // as a student would.
  return report.text;
}

// The fall as the window draws it (tests/TubeRows.h).
const TubeScene Drawn = tubeAsDrawn();

// The first millisecond after Start at which the ball's top edge has reached
// row `y`. The ball only sinks, so its row grows with time.
std::int32_t reachMs(const FallState& state, double y) {
  // Binary search over the milliseconds of a day. The answer lies between low and high, both
  // included, at every step.
  std::int32_t low = 0, high = MsPerDay - 1;
  // fallAt() changes the state it is given, so the search works on a copy and the caller's run
  // stays as Start left it.
  FallState probe = state;
  // The last millisecond is tried first. If the ball has not reached the row by then, no time in
  // the range will do, and the loop would return its upper end as if it were an answer.
  fallAt(probe, high);
  // Written as a negated >= so that a row that is not a number is refused as well.
  if (!(Drawn.ballY(probe) >= y)) throw std::runtime_error("the ball never reaches row " + std::to_string(y));
  while (low < high) {
    // Rounds down, so `middle` is below `high` and the range shrinks at each step: with low 4 and
    // high 5 it is 4, and either branch ends the loop.
    const std::int32_t middle = low + (high - low) / 2;
    // Each try starts again from the state at Start, so its result does not depend on the times
    // tried before it.
    probe = state;
    fallAt(probe, middle);
    // When the row is reached, `middle` may itself be the first such millisecond and stays in the
    // range; when it is not, `middle` is ruled out and the search goes on one after it.
    if (Drawn.ballY(probe) >= y) high = middle;
    else low = middle + 1;
  }
  // Here low equals high, the one millisecond left.
  return low;
}

// The stopwatch's interval for presses exactly as the ball's top edge reaches
// the upper and the lower mark.
std::int32_t measuredMs(const FallState& state, int distanceCm) {
  // Both times are counted from Start and rounded up to a whole millisecond, so the difference is
  // within one millisecond of the exact interval, finer than the two decimals the stopwatch shows.
  return reachMs(state, lowerMarkRow(distanceCm)) - reachMs(state, UpperMarkRow);
}

// The stopwatch's display with a guide's decimal mark.
std::string stopwatchText(std::int32_t ms, char decimalMark = ',') {
  // fixed2() is the program's own formatting, so the rounding to two decimals is the display's and
  // not a second one made up for the tests.
  std::string text = fixed2(ms);
  for (char& c : text)
    if (c == '.') c = decimalMark;
  return text;
}

// Reads a table cell that has to be a number. It throws with the cell's text, so that no check
// goes on with a value of zero in place of an unreadable cell.
Printed cell(const std::string& text, const Notation& notation = Comma) {
  const std::optional<Printed> printed = readPrinted(text, notation);
  if (!printed) throw std::runtime_error("not a number: \"" + text + "\"");
  return *printed;
}

// ---------------------------------------------------------------------------
// The worked example of the student's guide: the fenced blocks "kalvor-priklad".

const std::vector<Quantity>& example(const StudentGuide& g) {
  // Kept per guide, like the texts and the forms. The quantities stay in the guide's order, which
  // the evaluation below depends on: a formula may use what stands before it.
  static std::map<std::string, std::vector<Quantity>> examples;
  auto& quantities = examples[g.file];
  // All fenced blocks with this tag are joined into one list, so the example may be split by prose
  // without breaking the chain of quantities.
  if (quantities.empty()) quantities = guide::readQuantities(guide::fencedLines(docText(g.file), "kalvor-priklad"));
  return quantities;
}

// A quantity's stated value (the last part), in SI units with its precision.
Printed statedSi(const StudentGuide& g, const Quantity& quantity) {
  // No symbols are passed in, so a last part that still contains one throws: the stated value must
  // be a number.
  const Evaluation stated = evaluate(quantity.parts.back(), {}, g.notation);
  // A calculation such as "0,5 m / 2" has a value but no printed precision, so it cannot be the
  // stated value either.
  if (!stated.literal)
    throw std::runtime_error(quantity.symbol + ": the last part is not one number: " + quantity.parts.back());
  // Value and decimals are converted below; the unit's text stays as the guide printed it.
  Printed si = *stated.literal;
  si.value *= stated.unitFactor;
  // The decimals move with the unit, so that the precision stays the printed one: 4,62 mm has 2
  // decimals and a factor of 0.001, which gives 0.00462 m with 2 + 3 = 5. For 30 cm it is 0 + 2 =
  // 2. lround() removes the tiny error log10() may leave.
  si.decimals += static_cast<int>(std::lround(-std::log10(stated.unitFactor)));
  return si;
}

// The stated values of the quantities before `symbol`, or of all of them.
std::map<std::string, double> statedBefore(const StudentGuide& g, const std::string& symbol = {}) {
  // The map holds the rounded values the guide states, not recomputed ones, because a reader
  // following the example calculates with the printed numbers.
  std::map<std::string, double> values;
  for (const Quantity& quantity : example(g)) {
    // Stops before the quantity itself, so its formula can use neither its own value nor a later
    // one. The default empty symbol matches no quantity, and the loop then runs to the end.
    if (quantity.symbol == symbol) break;
    values[quantity.symbol] = statedSi(g, quantity).value;
  }
  return values;
}
// The stated value of the quantity the Slovak guide writes `slovak`.
double stated(const StudentGuide& g, const std::string& slovak) {
  // The checks name quantities by the Slovak symbols; the translation into the guide's own happens
  // here, once for all of them.
  const std::string symbol = own(g, slovak);
  const auto values = statedBefore(g);
  const auto found = values.find(symbol);
  // Naming the guide matters here, since the same check runs for every language.
  if (found == values.end()) throw std::runtime_error(std::string(g.file) + ": the worked example has no " + symbol);
  return found->second;
}

// What a student gets from these inputs (SI units) by the student's guide:
// the worked example's formulas, evaluated in its order without rounding.
std::map<std::string, double> studentResults(const StudentGuide& g, std::map<std::string, double> values) {
  // `values` is a copy that starts with the inputs and grows with each result, so later formulas
  // find the earlier ones.
  for (const Quantity& quantity : example(g)) {
    // An input given by the caller takes precedence over the example's own value or formula for
    // that symbol.
    if (values.count(quantity.symbol)) continue;
    // The first part is the formula in symbols; the parts after it hold the example's own numbers
    // and would give the example's result whatever the inputs are.
    const Evaluation formula = evaluate(quantity.parts.front(), values, g.notation);
    // A quantity given as plain numbers is left out. If a formula needs it and the caller has not
    // supplied it, evaluate() throws on the unknown symbol, so no number of the example slips
    // unnoticed into another run's result.
    if (formula.hasSymbols) values[quantity.symbol] = formula.value;
  }
  return values;
}

// A student's viscosity from a list line, a stopwatch time and the settings.
double studentViscosity(const StudentGuide& g, const std::string& listLine, double seconds, const Settings& s) {
  // The list line is nothing but the diameter with its unit, e.g. "3,62 mm", written with the
  // guide's decimal mark.
  const Printed diameter = cell(listLine, g.notation);
  // The division by 1000 below holds for millimetres alone.
  if (diameter.unit != "mm") throw std::runtime_error("list line without mm: " + listLine);
  // Everything goes in as SI: 3.62 mm as 0.00362 m, 40 cm as 0.4 m (100.0 keeps the division from
  // being one of integers), densities unchanged in kg/m³. The gravity is the one the guide states,
  // because the student calculates with that and not with the model's constant. at() throws if the
  // formulas do not lead to η.
  return studentResults(g, {{own(g, "d"), diameter.value / 1000},
                            {own(g, "t"), seconds},
                            {own(g, "s"), s.distanceCm / 100.0},
                            {own(g, "D"), s.tubeCm / 100.0},
                            {own(g, "ρ_t"), double(s.ballDensity)},
                            {own(g, "ρ_k"), double(s.liquidDensity)},
                            {own(g, "g"), stated(g, "g")}})
      .at(own(g, "η"));
}

// A setting of the worked example must be one the dialog takes.
void expectInDialogRange(const StudentGuide& g, const std::string& symbol, const std::string& spinEdit,
                         double unitInSi) {
  // The limits come from the form, so narrowing a range in the dialog makes an example outside it
  // fail.
  const UiWidget& box = dialogWidget(spinEdit);
  // Back from SI to the dialog's unit: 0.3 m with a unit of 0.01 gives 30.
  const double value = stated(g, symbol) / unitInSi;
  // The spin boxes take whole numbers. The tolerance is for the division, since neither 0.3 nor
  // 0.01 is exact in binary.
  EXPECT_NEAR(value, std::round(value), 1e-9) << symbol << " is no whole number in the dialog's unit";
  EXPECT_GE(value, intProperty(box, "minimum")) << symbol;
  EXPECT_LE(value, intProperty(box, "maximum")) << symbol;
}

// One row per quantity of the worked example. The row is combined with every student's guide, so a
// check must hold in each language and reach the values through stated() or own().
struct ExampleCase {
  // Ends up in the generated test name, so the symbol itself, which may contain Greek letters,
  // cannot be used for it.
  const char* name;    // for the test's name
  const char* symbol;  // as the Slovak guide writes it
  // Compared with what the guide does: a derived quantity must show a formula in symbols, and a
  // set or measured one must not.
  bool derived;        // computed by a formula rather than set or measured
  // A plain function pointer, so the lambdas below can capture nothing and get all they need from
  // the guide.
  void (*check)(const StudentGuide&);  // what else the program says about it
};
std::ostream& operator<<(std::ostream& out, const ExampleCase& c) { return out << c.symbol; }

// The set must match the quantities of the example exactly;
// WorkedExampleHoldsExactlyTheKnownQuantities fails for one too many and for one missing. Rows
// with an empty check are covered by the comparison of their formula with the stated value.
const ExampleCase ExampleCases[] = {
    {"NominalDiameter", "d₀", false,
     [](const StudentGuide& g) {
       // A diameter the dialog accepts for the example's tube.
       FallState state;
       // Start needs a source of random numbers, but here it matters solely whether the diameter
       // is accepted, not which ball comes out.
       RandomUnit random;
       // From metres to the millimetres the dialog takes, written as "4.500000" for 0.0045 m. The
       // remaining settings of this Start are fixed values, as the check is about diameter and
       // tube.
       const std::string text = std::to_string(stated(g, "d₀") * 1000);
       EXPECT_TRUE(
           setUpRun(state, random,
                    kalvor::Settings{.ballDiameter = text, .tubeDiameter = int(std::lround(stated(g, "D") * 100)),
                                     .ballDensity = 2500, .liquidDensity = 1000, .liquid = 1},
                    ".").accepted);
     }},
    {"ListDiameter", "d", false,
     [](const StudentGuide& g) {
       // The actual diameter lies within 80 % to 120 % of the nominal one.
       EXPECT_GE(stated(g, "d"), 0.8 * stated(g, "d₀"));
       // The upper end is not included: for a nominal 4 mm the ball measures from 3.2 mm up to
       // just under 4.8 mm.
       EXPECT_LT(stated(g, "d"), 1.2 * stated(g, "d₀"));
     }},
    {"Distance", "s", false, [](const StudentGuide& g) { expectInDialogRange(g, "s", "distanceSpin", 0.01); }},
    {"Tube", "D", false, [](const StudentGuide& g) { expectInDialogRange(g, "D", "tubeSpin", 0.01); }},
    {"BallDensity", "ρ_t", false, [](const StudentGuide& g) { expectInDialogRange(g, "ρ_t", "ballDensitySpin", 1); }},
    {"LiquidDensity", "ρ_k", false,
     [](const StudentGuide& g) { expectInDialogRange(g, "ρ_k", "liquidDensitySpin", 1); }},
    {"Time", "t", false,
     [](const StudentGuide& g) {
       // The model, given the example's liquid, makes the ball take the time
       // the example says, between marks the example's distance apart.
       FallState state;
       // The state is filled by hand instead of by Start, because the example's liquid is none of
       // the program's and its diameter is not one drawn at random.
       state.radius = stated(g, "d") / 2;
       state.ballDensity = stated(g, "ρ_t");
       state.liquidDensity = stated(g, "ρ_k");
       // The model's state holds the viscosity with the wall correction already in it, whereas the
       // example's η is the liquid's own, so η is multiplied by the factor 1 + WallCoefficient · r
       // / D here.
       state.viscosity = (WallCoefficient * state.radius / stated(g, "D") + 1) * stated(g, "η");
       // Rounded, not cut off: 0.3 · 100 may come out a hair below or above 30 in floating point,
       // and a plain conversion could lose a whole centimetre.
       const int distanceCm = int(std::lround(stated(g, "s") * 100));
       // Both sides are written with the default comma, so the guide's decimal mark plays no part.
       // As texts with two decimals they must be the same to the last digit, with no tolerance.
       EXPECT_EQ(format(stated(g, "t"), 2), stopwatchText(measuredMs(state, distanceCm)));
     }},
    {"Gravity", "g", false,
     [](const StudentGuide& g) {
       // Goes through the quantities itself because the comparison needs the printed precision,
       // which stated() drops.
       for (const Quantity& q : example(g)) {
         if (q.symbol == own(g, "g")) {
           // A rounded constant is accepted: a guide that prints 9,81 agrees with any value that
           // rounds to it.
           EXPECT_TRUE(agrees(statedSi(g, q), Gravity)) << "the model's g is " << Gravity;
         }
       }
     }},
    {"BallRadius", "r", true, [](const StudentGuide&) {}},
    {"TubeRadius", "R", true, [](const StudentGuide&) {}},
    {"Velocity", "v", true, [](const StudentGuide&) {}},
    {"StokesViscosity", "η_m", true, [](const StudentGuide&) {}},
    {"WallFactor", "k", true,
     [](const StudentGuide& g) {
       // The factor is the one the program applies: 4.8 r / D + 1.
       for (const Quantity& q : example(g)) {
         if (q.symbol == own(g, "k")) {
           // Radius and tube are the example's rounded values, and the result has to match at the
           // precision in which the guide prints its factor.
           EXPECT_TRUE(agrees(statedSi(g, q), WallCoefficient * stated(g, "r") / stated(g, "D") + 1));
         }
       }
     }},
    {"Viscosity", "η", true,
     [](const StudentGuide& g) {
       // The example gives away none of the program's liquids.
       for (const double listed : ViscosityTable) EXPECT_GT(std::fabs(stated(g, "η") - listed), 0.05) << listed;
     }},
};

// One test per guide and quantity, so a failure points at a single line of a single guide.
class WorkedExample : public ::testing::TestWithParam<std::tuple<StudentGuide, ExampleCase>> {};

// Takes a line such as "v = s / t = 0,30 m / 12 s = 0,025 m/s" and holds every part before the
// last against the last, the stated value. A part is treated as a conversion, a formula or numbers
// put into that formula, depending on what evaluate() finds in it.
TEST_P(WorkedExample, AgreesWithTheModel) {
  const auto& [g, c] = GetParam();
  const Quantity* quantity = nullptr;
  const std::string symbol = own(g, c.symbol);
  for (const Quantity& q : example(g)) {
    if (q.symbol != symbol) continue;
    // With two entries for one symbol, later formulas would use the second while a reader may look
    // at the first.
    ASSERT_EQ(quantity, nullptr) << c.symbol << " is given twice";
    quantity = &q;
  }
  ASSERT_NE(quantity, nullptr) << "the worked example lacks " << c.symbol;
  ASSERT_FALSE(quantity->parts.empty());
  const Printed stated = statedSi(g, *quantity);
  // Limits the formula to what the reader has already seen; a symbol stated further down makes
  // evaluate() throw.
  const std::map<std::string, double> earlier = statedBefore(g, symbol);

  // Stays empty until a part in symbols has been evaluated. Its state at the end also tells
  // whether the quantity was derived.
  std::optional<double> formula;
  // The last part is left out, being the value compared with. A quantity that has just one part,
  // such as a measured time, skips the loop.
  for (std::size_t i = 0; i + 1 < quantity->parts.size(); ++i) {
    const std::string& part = quantity->parts[i];
    const Evaluation e = evaluate(part, earlier, g.notation);
    if (e.literal) {
      // A unit conversion: both numbers stand for the same value at the
      // coarser of the two precisions.
      Printed si = *e.literal;
      si.value *= e.unitFactor;
      // The same shift of decimals as in statedSi(), so that both precisions count digits of the
      // SI unit.
      si.decimals += static_cast<int>(std::lround(-std::log10(e.unitFactor)));
      // For "30 cm = 0,3 m" the left side has 2 decimals in metres and the right side 1, so 0.30
      // is rounded to one decimal and compared with 0.3. Comparing the other way round would ask
      // the coarser number for digits it does not show.
      const Printed& coarser = si.decimals < stated.decimals ? si : stated;
      const Printed& finer = si.decimals < stated.decimals ? stated : si;
      EXPECT_TRUE(agrees(coarser, finer.value)) << c.symbol << ": " << part << " against " << quantity->parts.back();
      // A single number is no formula, and must not reach the checks below that set or need
      // `formula`.
      continue;
    }
    // A formula or the numbers put into it, evaluated from the values stated
    // before: it must round to the stated value.
    EXPECT_TRUE(agrees(stated, e.value))
        << c.symbol << ": " << part << " gives " << format(e.value, stated.decimals, g.notation.decimalMark)
        << ", not " << quantity->parts.back();
    if (e.hasSymbols) {
      // Kept unrounded: the numbers put in are compared with this value and not with the stated
      // one, which would hide a small slip in them.
      formula = e.value;
    } else {
      // An ASSERT, because the next line dereferences `formula`.
      ASSERT_TRUE(formula) << c.symbol << ": numbers put in before the formula: " << part;
      // The numbers are the stated values of the formula's symbols.
      EXPECT_NEAR(e.value, *formula, 1e-12 * std::fabs(*formula)) << c.symbol << ": " << part;
    }
  }
  // Works in both directions: a derived quantity that has lost its formula fails, and so does an
  // input that has gained one.
  EXPECT_EQ(formula.has_value(), c.derived) << c.symbol << (c.derived ? " needs" : " has no business with")
                                            << " a formula";
  // Runs after the line itself has been checked. Since stated() evaluates every quantity of the
  // example, an unreadable line elsewhere can make it throw as well.
  c.check(g);
}

INSTANTIATE_TEST_SUITE_P(Guides, WorkedExample,
                         ::testing::Combine(::testing::ValuesIn(StudentGuides), ::testing::ValuesIn(ExampleCases)),
                         [](const auto& info) {
                           // Gives names such as "sk_ListDiameter". GoogleTest requires them to be
                           // unique within the instantiation, which language plus case name
                           // ensures.
                           return languageOf(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

// Every test over the student's guides alone.
class StudentGuideTest : public ::testing::TestWithParam<StudentGuide> {};

TEST_P(StudentGuideTest, WorkedExampleHoldsExactlyTheKnownQuantities) {
  std::set<std::string> known;
  // Translated by own(), so each guide is held to the symbols of its own language.
  for (const ExampleCase& c : ExampleCases) known.insert(own(GetParam(), c.symbol));
  std::set<std::string> seen;
  for (const Quantity& q : example(GetParam())) {
    // The comparison of the sets below would fail too; this line names the unknown quantity
    // directly.
    EXPECT_TRUE(known.count(q.symbol)) << "a quantity this test does not check: " << q.symbol;
    seen.insert(q.symbol);
  }
  EXPECT_EQ(seen, known);
}

TEST_P(StudentGuideTest, ProseAroundTheWorkedExampleHasNoNumbers) {
  // Every number of the example is in its checked blocks.
  std::string section = guide::section(docText(GetParam().file), GetParam().exampleHeading);
  ASSERT_FALSE(section.empty()) << "no section " << GetParam().exampleHeading;
  std::string prose;
  bool inBlock = false;
  for (std::size_t start = 0; start < section.size();) {
    const std::size_t end = section.find('\n', start);
    const std::string line = section.substr(start, end - start);
    start = end + 1;
    // A fence line toggles the state and is itself left out of the prose, so digits in its info
    // string would not count.
    if (line.starts_with("```")) inBlock = !inBlock;
    else if (!inBlock) prose += line + "\n";
  }
  // The pattern means the ASCII digits; a subscript in the prose, as in d₀, is a different
  // character and is allowed.
  EXPECT_FALSE(std::regex_search(prose, std::regex("[0-9]"))) << prose;
}

TEST_P(StudentGuideTest, RevealsNoLiquidsViscosity) {
  const StudentGuide& g = GetParam();
  // An unescaped point would stand for any character in the pattern.
  const std::string mark = g.notation.decimalMark == '.' ? "\\." : std::string(1, g.notation.decimalMark);
  // Group 1 is the number without its unit, and the decimals are optional, so whole numbers are
  // found as well.
  const std::regex viscosity("([0-9]+(" + mark + "[0-9]+)?) " + g.viscosityUnit);
  const std::string& text = docText(g.file);
  // Counted because a pattern that matches nothing would let the test pass without having looked
  // at a single number.
  int found = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), viscosity); it != std::sregex_iterator(); ++it) {
    ++found;
    const double value = cell((*it)[1], g.notation).value;
    // Near misses count too, since a rounded value would give the liquid away just as well: if
    // 0.50 were listed, 0.52 would fail and 0.56 would pass.
    for (const double listed : ViscosityTable) EXPECT_GT(std::fabs(value - listed), 0.05) << (*it)[0];
  }
  EXPECT_GT(found, 0) << "no viscosity found at all: the pattern no longer matches the guide";
}

TEST_P(StudentGuideTest, HasEveryMarkedTableOfTheSlovakGuide) {
  // A translation keeps the Slovak guide's marked tables, which the checks
  // here find by their markers.
  const std::vector<std::string> slovak = tableMarkers(StudentGuides[0].file);
  // Two empty lists would be equal, so the comparison below says something only once the markers
  // have been found.
  EXPECT_FALSE(slovak.empty());
  // Names, order and number must all be the same. For the Slovak guide itself this holds
  // trivially.
  EXPECT_EQ(tableMarkers(GetParam().file), slovak);
}

// Applies to every TEST_P of this fixture, including those defined further down: GoogleTest joins
// tests and instantiations when it sets up the run, not in the order of the source.
INSTANTIATE_TEST_SUITE_P(Guides, StudentGuideTest, ::testing::ValuesIn(StudentGuides),
                         [](const auto& info) { return languageOf(info.param); });

// The program's languages and their guides, "<code> <guide>" each, in the
// order of their list, ui/language/languages.tsv.
std::vector<std::string> listedGuides() {
  std::vector<std::string> rows;
  std::istringstream list(guide::readFile(SourceDir + "/ui/language/languages.tsv"));
  // Empty until the first line that is neither blank nor a comment has been read; that line holds
  // the column names.
  std::vector<std::string> columns;
  for (std::string line; std::getline(list, line);) {
    // Comment and blank lines may stand anywhere, even above the header.
    if (line.empty() || line.starts_with('#')) continue;
    std::vector<std::string> fields;
    std::istringstream row(line);
    // An empty field between two tabs is kept and holds its column's place; nothing is added for
    // one after the last tab.
    for (std::string field; std::getline(row, field, '\t');) fields.push_back(field);
    if (columns.empty()) {
      columns = fields;
      continue;
    }
    // Columns are found by name, so the list may reorder them or gain new ones without a change
    // here. A name the header lacks gives the index one past the last column, where at() throws
    // for a row as long as the header.
    const auto at = [&](const char* column) {
      return fields.at(std::size_t(std::find(columns.begin(), columns.end(), column) - columns.begin()));
    };
    // One text for the pair, e.g. "sk navod.md", so that a wrong guide and a wrong order both show
    // up in a single comparison of lists.
    rows.push_back(at("code") + " " + at("guide"));
  }
  return rows;
}

TEST(StudentGuides, OneForEveryLanguageOfTheProgram) {
  // The table above has a row for each language of the program, in the
  // list's order (Slovak, the program's own language, first), each with
  // the guide the list names; and each translation of the program is of a
  // language of the list.
  std::vector<std::string> table;
  for (const StudentGuide& g : StudentGuides) table.push_back(std::string(g.language) + " " + g.file);
  const std::vector<std::string> listed = listedGuides();
  // Compared as sequences: a language missing, added or moved on either side fails.
  EXPECT_EQ(table, listed);
  // Other tests take row 0 as the Slovak reference, so its place is checked on its own.
  // EXPECT_STREQ compares the characters, not the pointers.
  EXPECT_STREQ(StudentGuides[0].language, "sk");
  std::set<std::string> languages;
  for (const StudentGuide& g : StudentGuides) languages.insert(g.language);
  // The order in which the directory gives its entries does not matter, because each is checked by
  // itself.
  for (const auto& entry : std::filesystem::directory_iterator(SourceDir + "/ui/language/translations")) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("kalvor_") || !name.ends_with(".ts")) continue;
    // 7 is the length of "kalvor_" and 10 that of "kalvor_" and ".ts" together: "kalvor_hu.ts" has
    // 12 characters, so 2 are taken from position 7, "hu". The test above ensures at least 10
    // characters, so the subtraction cannot wrap.
    const std::string language = name.substr(7, name.size() - 10);
    EXPECT_TRUE(languages.count(language)) << name << " is of no language of languages.tsv";
  }
}

// ---------------------------------------------------------------------------
// The controls the student's guide names, as each language shows them.

class SettingsRow : public ::testing::TestWithParam<std::tuple<StudentGuide, const char*>> {};

// Finds the input's row by the label the dialog shows in the guide's language, then compares
// range, step and default with the form's properties. A changed limit in the form therefore fails
// once in every language.
TEST_P(SettingsRow, MatchesTheDialog) {
  const auto& [g, input] = GetParam();
  const UiWidget& box = dialogWidget(input);
  const Table table = guide::markedTable(docText(g.file), "nastavenia");
  ASSERT_FALSE(table.empty()) << "no table nastavenia";
  const std::string caption = fieldName(g.language, input);
  const std::vector<std::string>* row = nullptr;
  // Starts at 1 to pass over the header. `row` points into `table`, which therefore has to stay
  // alive for the rest of the test.
  for (std::size_t i = 1; i < table.size(); ++i)
    if (table[i][0] == caption) row = &table[i];
  ASSERT_NE(row, nullptr) << "no row for " << caption;
  // An ASSERT, since the cells are reached by index below: 0 is the label, 2 the range, 3 the step
  // and 4 the default. Cell 1 is not checked.
  ASSERT_EQ(row->size(), 5u);
  if (box.className == "SpinBox") {
    // Limits are written as the guide groups them: a maximum of 10000 is expected as "10 000" in
    // Czech and as "10000" in Slovak.
    const auto number = [&](const char* property) { return guide::grouped(propertyOf(box, property), g.notation); };
    EXPECT_EQ((*row)[2], g.rangeBefore + number("minimum") + g.rangeBetween + number("maximum"));
    EXPECT_EQ((*row)[3], number("singleStep"));
    EXPECT_EQ((*row)[4], number("value"));
  } else {
    // Typed with a point in every language.
    EXPECT_EQ((*row)[4], propertyOf(box, "text"));
  }
}

// These are object names in SettingsDialog.ui. The list drives both the test per row and the count
// of rows, so a new input of the dialog has to be added here to be checked.
const char* const DialogInputs[] = {"diameterEdit", "distanceSpin", "tubeSpin", "ballDensitySpin", "liquidDensitySpin", "liquidSpin"};
INSTANTIATE_TEST_SUITE_P(Guides, SettingsRow,
                         ::testing::Combine(::testing::ValuesIn(StudentGuides), ::testing::ValuesIn(DialogInputs)),
                         [](const auto& info) {
                           return languageOf(std::get<0>(info.param)) + "_" + std::get<1>(info.param);
                         });

// One more for the header. Together with SettingsRow, which finds a row for each input, this rules
// out rows that describe something else.
TEST_P(StudentGuideTest, SettingsTableHasOneRowPerInput) {
  EXPECT_EQ(guide::markedTable(docText(GetParam().file), "nastavenia").size(), std::size(DialogInputs) + 1);
}

class ButtonRow : public ::testing::TestWithParam<std::tuple<StudentGuide, const char*>> {};

TEST_P(ButtonRow, NamesTheButtonByItsCaption) {
  const auto& [g, button] = GetParam();
  // The guide prints the caption as seen on the button, so the marker has to go after the
  // translation is looked up: the "&" is part of the message's source.
  const std::string shownCaption = caption(shownProperty(g.language, "MainWindow.ui", button, "text"));
  const Table table = guide::markedTable(docText(g.file), "tlacidla");
  bool found = false;
  // A missing table has size 0; the loop then does nothing and the test fails below.
  for (std::size_t i = 1; i < table.size(); ++i) found = found || table[i][0] == shownCaption;
  EXPECT_TRUE(found) << "no row for the button " << shownCaption;
}

// Object names in MainWindow.ui, also used as the second part of the test names.
const char* const MainButtons[] = {"startButton", "stopwatchButton", "settingsButton"};
INSTANTIATE_TEST_SUITE_P(Guides, ButtonRow,
                         ::testing::Combine(::testing::ValuesIn(StudentGuides), ::testing::ValuesIn(MainButtons)),
                         [](const auto& info) {
                           return languageOf(std::get<0>(info.param)) + "_" + std::get<1>(info.param);
                         });

// The counterpart of ButtonRow: each button has its row, and with this count there is no room for
// a further one.
TEST_P(StudentGuideTest, ButtonTableHasOneRowPerButton) {
  EXPECT_EQ(guide::markedTable(docText(GetParam().file), "tlacidla").size(), std::size(MainButtons) + 1);
}

// What else a student's guide quotes from the program, word for word.
struct QuoteCase {
  const char* name;
  // Gives the text expected in the guide for a language. Cases that ignore the argument stand for
  // texts the program shows alike in every language.
  std::string (*text)(const std::string& language);
};
std::ostream& operator<<(std::ostream& out, const QuoteCase& c) { return out << c.name; }

// The texts come from the forms and translations at run time wherever possible, so rewording a
// control fails the guides that still quote the old words.
const QuoteCase QuoteCases[] = {
    {"DialogTitle",
     [](const std::string& l) { return shownProperty(l, "SettingsDialog.ui", "SettingsDialog", "windowTitle"); }},
    {"OkButton", [](const std::string& l) { return shownProperty(l, "SettingsDialog.ui", "okButton", "text"); }},
    {"ListName",
     [](const std::string& l) { return shownProperty(l, "MainWindow.ui", "measurementList", "accessibleName"); }},
    {"ListFirstLine",
     [](const std::string&) { return propertyOf(widget("MainWindow.ui", "measurementList"), "plainText"); }},
    {"Version", [](const std::string&) { return propertyOf(widget("MainWindow.ui", "programLabel"), "text"); }},
    {"LanguageBox",
     [](const std::string& l) { return shownProperty(l, "MainWindow.ui", "languageBox", "accessibleName"); }},
    {"LanguageNames",
     [](const std::string&) { return std::string("Slovenčina, Magyar, Українська, Čeština"); }},
    {"SettingsButtonHeard",
     [](const std::string& l) {
       // A screen reader says the caption and then the kind of control, so the expected text joins
       // the two with a comma, each from its own translation context.
       return caption(shownProperty(l, "MainWindow.ui", "settingsButton", "text")) + ", " +
              shown(l, "ScreenReaderRoles", "tlačidlo");
     }},
    {"StopwatchHeard",
     [](const std::string& l) {
       // The message is a template; its "%1" is where the program puts the reading.
       std::string said = shown(l, "MainWindow", "Stopky: %1");
       const std::string unit = shownProperty(l, "MainWindow.ui", "unitLabel", "accessibleDescription");
       // Replaces the two characters of "%1" by a sample reading with a point, the same in each
       // language. If a translation lacks the placeholder, find() gives npos and replace() throws
       // std::out_of_range, which fails the test.
       said.replace(said.find("%1"), 2, "12.34 " + unit);
       return said;
     }},
};

class GuideQuote : public ::testing::TestWithParam<std::tuple<StudentGuide, QuoteCase>> {};

TEST_P(GuideQuote, IsWhatTheProgramShows) {
  const auto& [g, c] = GetParam();
  // Lines joined, as Markdown does.
  const std::string text = std::regex_replace(docText(g.file), std::regex("\\s+"), " ");
  // Blanks are joined in the guide's text alone, so a quotation may wrap over two lines there, but
  // the program's text is searched for as it is.
  const std::string quoted = c.text(g.language);
  EXPECT_NE(text.find(quoted), std::string::npos) << g.file << " does not quote \"" << quoted << "\"";
}

INSTANTIATE_TEST_SUITE_P(Guides, GuideQuote,
                         ::testing::Combine(::testing::ValuesIn(StudentGuides), ::testing::ValuesIn(QuoteCases)),
                         [](const auto& info) {
                           return languageOf(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

// ---------------------------------------------------------------------------
// The teacher's guide.

// The reaction time the teacher's guide takes for one press of the stopwatch.
constexpr double ReactionSeconds = 0.2;

// Throws when the table is missing, so callers may index row 0. markedTable() by itself would
// return an empty table.
Table teacherTable(const TeacherGuide& g, const char* name) {
  const Table table = guide::markedTable(docText(g.file), name);
  if (table.empty()) throw std::runtime_error(std::string("no table ") + name + " in " + g.file);
  return table;
}

class TeacherGuideTest : public ::testing::TestWithParam<TeacherGuide> {};

// Builds the whole bracketed sentence from the form and searches for it as one text, so label,
// value, unit and order are all checked together.
TEST_P(TeacherGuideTest, NamesTheDefaultsTheTablesAssume) {
  // "(Priemer 3.5 mm, Dráha 40 cm, ...)": each field by its label without
  // the unit's brackets, its value at launch, then the unit.
  const TeacherGuide& g = GetParam();
  const std::string language = g.student->language;
  const std::string text = std::regex_replace(docText(g.file), std::regex("\\s+"), " ");
  const Settings s = defaults();
  // The order is the one in which the guide lists them. The liquid is left out because it is the
  // quantity the tables vary.
  const std::pair<const char*, std::string> fields[] = {{"diameterEdit", s.diameter},
                                                        {"distanceSpin", std::to_string(s.distanceCm)},
                                                        {"tubeSpin", std::to_string(s.tubeCm)},
                                                        {"ballDensitySpin", std::to_string(s.ballDensity)},
                                                        {"liquidDensitySpin", std::to_string(s.liquidDensity)}};
  // From here on the name stands for the text and hides the function defaults(), whose result has
  // already been taken into `s`.
  std::string defaults = "(";
  for (const auto& [input, value] : fields) {
    const std::string label = fieldName(language, input);
    // The match results point into `label`, which is why `label` is a variable of the loop that
    // outlives `parts`.
    const std::smatch parts = [&] {
      std::smatch m;
      if (!std::regex_match(label, m, std::regex(R"((.+) \[(.+)\])")))
        throw std::runtime_error("a label without its unit: " + label);
      return m;
    }();
    // The opening bracket is one character, so a size above 1 means that a field is already there
    // and a comma is due.
    if (defaults.size() > 1) defaults += ", ";
    // With the label "Dráha [cm]" and the value 40 this adds "Dráha 40 cm".
    defaults += parts[1].str() + " " + value + " " + parts[2].str();
  }
  defaults += ")";
  EXPECT_NE(text.find(defaults), std::string::npos) << defaults;
}

// Guides set the field's name in bold, so the asterisks are part of the search; the word in
// running text would not be enough.
TEST_P(TeacherGuideTest, NamesTheLiquidsFieldAsTheDialogShowsIt) {
  const TeacherGuide& g = GetParam();
  const std::string field = fieldName(g.student->language, "liquidSpin");
  EXPECT_NE(docText(g.file).find("**" + field + "**"), std::string::npos) << field;
}

TEST_P(TeacherGuideTest, PairsWithTheStudentsGuideOfItsLanguage) {
  // ucitel.md with navod.md, ucitel.en.md with navod.en.md.
  const std::string teacher = GetParam().file;
  const std::string student = GetParam().student->file;
  // Compares what follows the two stems: ".en.md" with ".en.md", or ".md" with ".md". It fails
  // when the index in TeacherGuides has come to point at another language's guide.
  EXPECT_EQ(teacher.substr(std::string("ucitel").size()), student.substr(std::string("navod").size()));
}

class LiquidRow : public ::testing::TestWithParam<std::tuple<TeacherGuide, int>> {};

// Repeats the whole measurement for one liquid: Start, the interval on the stopwatch, the
// student's formulas and the share of a reaction time. Each step uses the rounded text of the step
// before, as a class would.
TEST_P(LiquidRow, AgreesWithTheModel) {
  const auto& [g, option] = GetParam();
  const Notation& notation = g.student->notation;
  const Table table = teacherTable(g, "kvapaliny");
  // Row 0 is the header, so the liquid with option n stands in row n.
  ASSERT_LT(std::size_t(option), table.size());
  const std::vector<std::string>& row = table[option];
  ASSERT_EQ(row.size(), 5u);
  EXPECT_EQ(row[0], std::to_string(option));

  // The listed viscosity is the program's, to the last bit.
  EXPECT_EQ(cell(row[1], notation).value, ViscosityTable[option - 1]) << row[1];
  // Checked apart from the value, because 0,5 and 0,50 are equal as numbers.
  EXPECT_EQ(cell(row[1], notation).decimals, 2);

  Settings settings = defaults();
  settings.option = option;
  // Fresh objects for each row, so every liquid is measured with the first ball after a launch,
  // and rows do not depend on the order of the tests.
  FallState state;
  RandomUnit random;
  const std::string listLine = start(state, random, settings, notation.decimalMark);
  const std::string time = stopwatchText(measuredMs(state, settings.distanceCm), notation.decimalMark);
  // Compared as text: the guide must print exactly what the display shows.
  EXPECT_EQ(row[2], time);

  // The displayed time is read back, so the student's result carries the display's rounding and
  // not the model's exact milliseconds.
  const double seconds = cell(time, notation).value;
  const double viscosity = studentViscosity(*g.student, listLine, seconds, settings);
  EXPECT_TRUE(agrees(cell(row[3], notation), viscosity))
      << row[3] << " against " << format(viscosity, 4, notation.decimalMark);
  // One reaction time as a share of the measured time; for 10 s it would be 0.2 / 10 · 100 = 2 %.
  const double percent = ReactionSeconds / seconds * 100;
  EXPECT_TRUE(agrees(cell(row[4], notation), percent))
      << row[4] << " against " << format(percent, 3, notation.decimalMark);
}

INSTANTIATE_TEST_SUITE_P(Guides, LiquidRow,
                         ::testing::Combine(::testing::ValuesIn(TeacherGuides),
                                            ::testing::Range(1, LiquidCount + 1)),
                         [](const auto& info) {
                           return languageOf(std::get<0>(info.param)) + "_" + std::to_string(std::get<1>(info.param));
                         });

TEST_P(TeacherGuideTest, LiquidTableHasEveryLiquidOnce) {
  EXPECT_EQ(teacherTable(GetParam(), "kvapaliny").size(), std::size_t(LiquidCount) + 1);
}

class ReactionRow : public ::testing::TestWithParam<std::tuple<TeacherGuide, int>> {};

// Shifts the measured time by a number of reaction times and follows the error through to the
// viscosity. The middle row, with no shift, gives the error that rounding and the method itself
// leave.
TEST_P(ReactionRow, AgreesWithTheModel) {
  const auto& [g, presses] = GetParam();  // reaction times by which the interval is off
  const Notation& notation = g.student->notation;
  const Table table = teacherTable(g, "presnost");
  // The header and five rows, for -2 to 2 reaction times; the index in the next line depends on
  // this number.
  ASSERT_EQ(table.size(), 6u);
  // -2 leads to row 1, 0 to row 3 and 2 to row 5.
  const std::vector<std::string>& row = table[presses + 3];
  ASSERT_EQ(row.size(), 4u);
  const double offset = presses * ReactionSeconds;
  EXPECT_TRUE(agrees(cell(row[0], notation), offset)) << row[0];
  // The sign and the size are checked above; without this, a bare number or one in another unit
  // would pass.
  EXPECT_EQ(cell(row[0], notation).unit, "s");

  const Settings settings = defaults();
  FallState state;
  RandomUnit random;
  const std::string listLine = start(state, random, settings, notation.decimalMark);
  // The offset is added to the displayed time, so the row without a shift equals the reading
  // itself.
  const double seconds =
      cell(stopwatchText(measuredMs(state, settings.distanceCm), notation.decimalMark), notation).value + offset;
  EXPECT_TRUE(agrees(cell(row[1], notation), seconds)) << row[1];

  const double viscosity = studentViscosity(*g.student, listLine, seconds, settings);
  EXPECT_TRUE(agrees(cell(row[2], notation), viscosity))
      << row[2] << " against " << format(viscosity, 4, notation.decimalMark);
  const double listed = ViscosityTable[settings.option - 1];
  // The column's heading names the true viscosity the errors refer to, so it has to follow the
  // default liquid of the dialog.
  EXPECT_NE(table[0][3].find(format(listed, 2, notation.decimalMark) + " " + g.student->viscosityUnit),
            std::string::npos)
      << table[0][3];
  // Keeps its sign, since a time taken too short and one taken too long err in opposite
  // directions: 0.19 against a listed 0.20 is -5 %.
  const double percent = (viscosity - listed) / listed * 100;
  EXPECT_TRUE(agrees(cell(row[3], notation), percent))
      << row[3] << " against " << format(percent, 2, notation.decimalMark);
}

INSTANTIATE_TEST_SUITE_P(Guides, ReactionRow,
                         ::testing::Combine(::testing::ValuesIn(TeacherGuides), ::testing::Range(-2, 3)),
                         [](const auto& info) {
                           // A minus sign is not allowed in a test's name, so the sign is spelled
                           // out: "sk_minus2", "sk_plus0".
                           const int presses = std::get<1>(info.param);
                           return languageOf(std::get<0>(info.param)) + (presses < 0 ? "_minus" : "_plus") +
                                  std::to_string(std::abs(presses));
                         });

class DiameterRow : public ::testing::TestWithParam<std::tuple<TeacherGuide, int>> {};

// Checks that the table gives the program's sequence of balls after a launch, which works because
// a new RandomUnit starts the same sequence each time.
TEST_P(DiameterRow, IsTheSequenceAfterLaunch) {
  const auto& [g, run] = GetParam();
  const Notation& notation = g.student->notation;
  const Table table = teacherTable(g, "priemery");
  ASSERT_LT(std::size_t(run), table.size());
  const std::vector<std::string>& row = table[run];
  ASSERT_EQ(row.size(), 4u);
  EXPECT_EQ(row[0], std::to_string(run));

  // The program as just launched, Start pressed `run` times.
  const Settings settings = defaults();
  // One state and one random source for all presses: creating them inside the loop would give the
  // first ball again and again.
  FallState state;
  RandomUnit random;
  std::string listLine;
  // Run n costs n starts, and what is left afterwards is the line and the state of the last one.
  for (int i = 0; i < run; ++i) listLine = start(state, random, settings, notation.decimalMark);
  EXPECT_EQ(row[1], listLine);

  // The program's own reading of the typed diameter, so the text is not interpreted a second way
  // here.
  const double nominalMm = *readDecimal(settings.diameter);
  // The radius is in metres, so 2000 makes it a diameter in millimetres: 0.00181 m gives 3.62 mm,
  // which over a nominal 3.5 mm is about 1.034.
  EXPECT_TRUE(agrees(cell(row[2], notation), state.radius * 2000 / nominalMm)) << row[2];
  EXPECT_EQ(row[3], stopwatchText(measuredMs(state, settings.distanceCm), notation.decimalMark));
}

INSTANTIATE_TEST_SUITE_P(Guides, DiameterRow,
                         ::testing::Combine(::testing::ValuesIn(TeacherGuides), ::testing::Range(1, 11)),
                         [](const auto& info) {
                           return languageOf(std::get<0>(info.param)) + "_" + std::to_string(std::get<1>(info.param));
                         });

// Ten runs and the header, matching the Range(1, 11) above.
TEST_P(TeacherGuideTest, DiameterTableListsTenRuns) { EXPECT_EQ(teacherTable(GetParam(), "priemery").size(), 11u); }

// The first run after launch with the dialog's defaults.
struct FirstRun {
  FallState state;
  // Initialised before the constructor's body runs, which needs the settings for its Start.
  Settings settings = defaults();
  // The decimal mark affects the returned list line alone, and that is dropped here, so one
  // FirstRun serves the guides of all languages.
  FirstRun() {
    RandomUnit random;
    start(state, random, settings, ',');
  }
  // The liquid's own viscosity. state.viscosity is larger, as it includes the wall correction; the
  // quotient of the two is the case "WallFactor".
  double listed() const { return ViscosityTable[settings.option - 1]; }
  double terminalVelocity() const {
    // The speed at the last millisecond of the day is taken as the final one, the start-up having
    // long died away by then. Works on a copy, as the run is shared by the other functions of this
    // struct.
    FallState probe = state;
    fallAt(probe, MsPerDay - 1);
    return probe.velocity;
  }
  double timeConstant() const {
    // The ball's mass over the Stokes drag per unit of speed: (4/3 · π r³ ρ) / (6 π η r) = 2 r² ρ
    // / (9 η). With r = 0.002 m, ρ = 2700 kg/m³ and η = 0.5 Pa·s it is 0.0216 / 4.5 = 0.0048 s.
    // The viscosity is the corrected one, which is what the ball falls in.
    return 2 * state.radius * state.radius * state.ballDensity / (9 * state.viscosity);
  }
};

struct ModelCase {
  const char* name;  // also the key of the row's label in TeacherGuide::modelRows
  // The unit the cell must carry; empty for a ratio, where any unit printed is an error.
  const char* unit;
  // Gives the value already in the printed unit, so a case in ms or mm multiplies by 1000 itself.
  double (*compute)(const FirstRun&);
};
std::ostream& operator<<(std::ostream& out, const ModelCase& c) { return out << c.name; }

// Adding a case means adding its label to modelRows of every teacher's guide and a row to every
// table "model"; the count test below fails otherwise.
const ModelCase ModelCases[] = {
    {"UpperMark", "s", [](const FirstRun& r) { return reachMs(r.state, UpperMarkRow) / 1000.0; }},
    {"LowerMark", "s",
     [](const FirstRun& r) {
       return reachMs(r.state, lowerMarkRow(r.settings.distanceCm)) / 1000.0;
     }},
    {"End", "s",
     [](const FirstRun& r) {
       FallState probe = r.state;
       std::int32_t ms = 0;
       // Steps through the fall one millisecond at a time. The body raises `ms` and the loop's
       // last expression moves the ball there, so `probe` stands at `ms` whenever the condition is
       // tested.
       for (fallAt(probe, ms); !Drawn.place(probe).ended; fallAt(probe, ms)) ++ms;
       return ms / 1000.0;
     }},
    {"TerminalVelocity", "m/s", [](const FirstRun& r) { return r.terminalVelocity(); }},
    {"TimeConstant", "ms", [](const FirstRun& r) { return r.timeConstant() * 1000; }},
    {"PositionLead", "mm", [](const FirstRun& r) { return r.terminalVelocity() * r.timeConstant() * 1000; }},
    {"WallFactor", "", [](const FirstRun& r) { return r.state.viscosity / r.listed(); }},
    {"Reynolds", "",
     [](const FirstRun& r) {
       // Density times speed times diameter over viscosity, with the liquid's listed viscosity:
       // 1200 · 0.02 · 0.004 / 0.5 = 0.192.
       return r.state.liquidDensity * r.terminalVelocity() * 2 * r.state.radius / r.listed();
     }},
    {"LongestDistance", "cm",
     [](const FirstRun&) {
       // The ball stops once its top edge is past the end line.
       int cm = 0;
       while (lowerMarkRow(cm + 1) <= EndRow) ++cm;
       // The loop tests the next centimetre before counting it, so this is the last distance whose
       // mark still fits; a mark exactly on the end row counts as reached.
       return double(cm);
     }},
};

class ModelRow : public ::testing::TestWithParam<std::tuple<TeacherGuide, ModelCase>> {};

TEST_P(ModelRow, AgreesWithTheModel) {
  const auto& [g, c] = GetParam();
  const auto label = g.modelRows.find(c.name);
  // Fails with the name of the case instead of dereferencing the map's end when a guide has no
  // label for it.
  ASSERT_NE(label, g.modelRows.end()) << g.file << " has no label for " << c.name << " in this test";
  const Table table = teacherTable(g, "model");
  const std::vector<std::string>* row = nullptr;
  for (std::size_t i = 1; i < table.size(); ++i)
    if (table[i][0] == label->second) row = &table[i];
  ASSERT_NE(row, nullptr) << "no row " << label->second;
  const Printed printed = cell((*row)[1], g.student->notation);
  EXPECT_EQ(printed.unit, c.unit);
  // Each test sets up its own first run, so no case sees a state another one has moved on.
  const double value = c.compute(FirstRun());
  EXPECT_TRUE(agrees(printed, value))
      << (*row)[1] << " against " << format(value, printed.decimals + 2, g.student->notation.decimalMark);
}

INSTANTIATE_TEST_SUITE_P(Guides, ModelRow,
                         ::testing::Combine(::testing::ValuesIn(TeacherGuides), ::testing::ValuesIn(ModelCases)),
                         [](const auto& info) {
                           return languageOf(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

// Counts on both sides: the table may hold no unchecked row, and modelRows no label that belongs
// to no case.
TEST_P(TeacherGuideTest, ModelTableHasNoRowThisTestDoesNotCheck) {
  EXPECT_EQ(teacherTable(GetParam(), "model").size(), std::size(ModelCases) + 1);
  EXPECT_EQ(GetParam().modelRows.size(), std::size(ModelCases));
}

TEST_P(TeacherGuideTest, HasEveryMarkedTableOfTheSlovakGuide) {
  const std::vector<std::string> slovak = tableMarkers(TeacherGuides[0].file);
  EXPECT_FALSE(slovak.empty());
  // The counterpart of the student's test of this name; the checks above find their tables by
  // these markers.
  EXPECT_EQ(tableMarkers(GetParam().file), slovak);
}

INSTANTIATE_TEST_SUITE_P(Guides, TeacherGuideTest, ::testing::ValuesIn(TeacherGuides),
                         [](const auto& info) { return languageOf(info.param); });

// ---------------------------------------------------------------------------
// The reader itself, on cases whose answers are known.

struct PrintedCase {
  const char* text;
  // Whether the text must be accepted. In the refused cases the fields after it are placeholders
  // and are not compared.
  bool valid;
  double value;
  int decimals;
  const char* unit;
  Notation notation = Comma;
};
std::ostream& operator<<(std::ostream& out, const PrintedCase& c) { return out << c.text; }

class ReadPrintedTest : public ::testing::TestWithParam<PrintedCase> {};

TEST_P(ReadPrintedTest, ReadsTheGuidesNumbers) {
  const PrintedCase& c = GetParam();
  const std::optional<Printed> printed = readPrinted(c.text, c.notation);
  // Checked in both directions, so wrongly accepting a text fails as well as wrongly refusing one.
  ASSERT_EQ(printed.has_value(), c.valid);
  if (!printed) return;
  EXPECT_DOUBLE_EQ(printed->value, c.value);
  EXPECT_EQ(printed->decimals, c.decimals);
  EXPECT_EQ(printed->unit, c.unit);
}

// The literals are split after a hex escape because the escape would take in the digits that
// follow it: "\x92" and "0" written together would be read as one number. The refused grouped
// cases have a last group of two digits, one of four, a first group of four, and groups in a
// notation that has none.
INSTANTIATE_TEST_SUITE_P(Guides, ReadPrintedTest,
                         ::testing::Values(PrintedCase{"0,18", true, 0.18, 2, ""},
                                           PrintedCase{"14,20", true, 14.2, 2, ""},
                                           PrintedCase{"2700", true, 2700, 0, ""},
                                           PrintedCase{"2,8 mm", true, 2.8, 1, "mm"},
                                           PrintedCase{"\xE2\x88\x92" "0,4 s", true, -0.4, 1, "s"},
                                           PrintedCase{"+0,2 s", true, 0.2, 1, "s"},
                                           PrintedCase{"-2,8", true, -2.8, 1, ""},
                                           PrintedCase{"0,02816 m/s", true, 0.02816, 5, "m/s"},
                                           PrintedCase{"2.8", false, 0, 0, ""},
                                           PrintedCase{"2,8mm", false, 0, 0, ""},
                                           PrintedCase{"2,8 mm x", false, 0, 0, ""},
                                           PrintedCase{"mm", false, 0, 0, ""},
                                           PrintedCase{"", false, 0, 0, ""},
                                           // English: a decimal point, and a comma is no number.
                                           PrintedCase{"0.18", true, 0.18, 2, "", Point},
                                           PrintedCase{"\xE2\x88\x92" "0.4 s", true, -0.4, 1, "s", Point},
                                           PrintedCase{"0.02816 m/s", true, 0.02816, 5, "m/s", Point},
                                           PrintedCase{"0,18", false, 0, 0, "", Point},
                                           // Ukrainian: a comma and units in Cyrillic.
                                           PrintedCase{"2,8 мм", true, 2.8, 1, "мм", CommaCyrillic},
                                           // Hungarian: digits grouped by three, or not at all.
                                           PrintedCase{"10\xE2\x80\xAF" "000", true, 10000, 0, "", CommaGrouped},
                                           PrintedCase{"1\xE2\x80\xAF" "234\xE2\x80\xAF" "567,5 kg/m³", true,
                                                       1234567.5, 1, "kg/m³", CommaGrouped},
                                           PrintedCase{"2700", true, 2700, 0, "", CommaGrouped},
                                           PrintedCase{"0,02209 m/s", true, 0.02209, 5, "m/s", CommaGrouped},
                                           PrintedCase{"10\xE2\x80\xAF" "00", false, 0, 0, "", CommaGrouped},
                                           PrintedCase{"10\xE2\x80\xAF" "0000", false, 0, 0, "", CommaGrouped},
                                           PrintedCase{"1000\xE2\x80\xAF" "000", false, 0, 0, "", CommaGrouped},
                                           PrintedCase{"10\xE2\x80\xAF" "000", false, 0, 0, ""}));

struct GroupedCase {
  const char* digits;
  const char* written;
  // Grouping is what is tested, so the default is a notation that groups, unlike the other case
  // structs.
  Notation notation = CommaGrouped;
};
std::ostream& operator<<(std::ostream& out, const GroupedCase& c) { return out << c.digits; }

class GroupedTest : public ::testing::TestWithParam<GroupedCase> {};

TEST_P(GroupedTest, FromFiveDigitsOn) {
  EXPECT_EQ(guide::grouped(GetParam().digits, GetParam().notation), GetParam().written);
}

// 3000 and 10000 mark the border: four digits stay together, five are split. 1234567 shows that
// the groups are counted from the right, leaving a first group of one digit.
INSTANTIATE_TEST_SUITE_P(Guides, GroupedTest,
                         ::testing::Values(GroupedCase{"18", "18"}, GroupedCase{"3000", "3000"},
                                           GroupedCase{"10000", "10\xE2\x80\xAF" "000"},
                                           GroupedCase{"123456", "123\xE2\x80\xAF" "456"},
                                           GroupedCase{"1234567", "1\xE2\x80\xAF" "234\xE2\x80\xAF" "567"},
                                           // Czech: a blank between the groups.
                                           GroupedCase{"3000", "3000", CommaSpaceGrouped},
                                           GroupedCase{"10000", "10 000", CommaSpaceGrouped},
                                           GroupedCase{"1234567", "1 234 567", CommaSpaceGrouped},
                                           // A notation without groups keeps the digits together.
                                           GroupedCase{"10000", "10000", Comma}, GroupedCase{"10000", "10000", Point}));

struct AgreesCase {
  const char* printed;
  // The unrounded value, in the same unit as the printed text; agrees() does not convert.
  double computed;
  bool agrees;
};
std::ostream& operator<<(std::ostream& out, const AgreesCase& c) {
  return out << c.printed << " / " << c.computed;
}

class AgreesTest : public ::testing::TestWithParam<AgreesCase> {};

// `printed` goes through cell(), so the number of digits in the text sets the tolerance, as it
// does for the guides.
TEST_P(AgreesTest, HalfAUnitOfTheLastDigit) {
  EXPECT_EQ(agrees(cell(GetParam().printed), GetParam().computed), GetParam().agrees);
}

INSTANTIATE_TEST_SUITE_P(Guides, AgreesTest,
                         ::testing::Values(AgreesCase{"0,180", 0.18049, true}, AgreesCase{"0,180", 0.1806, false},
                                           AgreesCase{"0,180", 0.17951, true}, AgreesCase{"0,180", 0.1794, false},
                                           AgreesCase{"14,2", 14.24, true}, AgreesCase{"14,2", 14.26, false},
                                           AgreesCase{"71 cm", 71.4, true}, AgreesCase{"71 cm", 72, false},
                                           AgreesCase{"1,4", NAN, false}));

struct EvaluateCase {
  const char* expression;
  double value;
  // Tells a formula from numbers put in; WorkedExample relies on the difference to choose its
  // comparison.
  bool hasSymbols;
  // True for one number with or without a unit, and false as soon as there is an operator.
  bool literal;
  Notation notation = Comma;
};
std::ostream& operator<<(std::ostream& out, const EvaluateCase& c) { return out << c.expression; }

class EvaluateTest : public ::testing::TestWithParam<EvaluateCase> {};

TEST_P(EvaluateTest, InSiUnits) {
  const EvaluateCase& c = GetParam();
  // Chosen for results that are easy to work out: s / t = 0.3 / 12 = 0.025, and 1 + 2.4 · r / R =
  // 1 + 2.4 · 0.04 = 1.096.
  const std::map<std::string, double> symbols = {{"r", 0.002}, {"R", 0.05}, {"s", 0.3}, {"t", 12}, {"ρ_t", 2500}};
  const Evaluation e = evaluate(c.expression, symbols, c.notation);
  // A tolerance relative to the expected value, since the results range from thousandths to
  // thousands.
  EXPECT_NEAR(e.value, c.value, 1e-12 * std::fabs(c.value));
  EXPECT_EQ(e.hasSymbols, c.hasSymbols);
  EXPECT_EQ(e.literal.has_value(), c.literal);
}

// The cases fix the order of operations: 2 · (0,5 m)² / 4 squares first, giving 2 · 0.25 / 4 =
// 0.125, and the bracket in (2700 − 1180) · 9.81 = 14911.2 is worked out before the product.
INSTANTIATE_TEST_SUITE_P(
    Guides, EvaluateTest,
    ::testing::Values(EvaluateCase{"30 cm", 0.3, false, true}, EvaluateCase{"4,62 mm", 0.00462, false, true},
                      EvaluateCase{"13,58 s", 13.58, false, true}, EvaluateCase{"1,111", 1.111, false, true},
                      EvaluateCase{"s / t", 0.025, true, false},
                      EvaluateCase{"0,30 m / 12 s", 0.025, false, false},
                      EvaluateCase{"1 + 2,4 · r / R", 1.096, true, false},
                      EvaluateCase{"2 · (0,5 m)² / 4", 0.125, false, false},
                      EvaluateCase{"2 · r² · ρ_t", 0.02, true, false},
                      EvaluateCase{"(2700 kg/m³ \xE2\x88\x92 1180 kg/m³) · 9,81 m/s²", 14911.2, false, false},
                      EvaluateCase{"0,8004 Pa·s / 1,111", 0.8004 / 1.111, false, false},
                      EvaluateCase{"2 \xC3\x97 3 - 1", 5, false, false},
                      // English.
                      EvaluateCase{"4.62 mm", 0.00462, false, true, Point},
                      EvaluateCase{"1 + 2.4 · r / R", 1.096, true, false, Point},
                      EvaluateCase{"0.8004 Pa·s / 1.111", 0.8004 / 1.111, false, false, Point},
                      // Ukrainian.
                      EvaluateCase{"30 см", 0.3, false, true, CommaCyrillic},
                      EvaluateCase{"4,62 мм", 0.00462, false, true, CommaCyrillic},
                      EvaluateCase{"0,30 м / 12 с", 0.025, false, false, CommaCyrillic},
                      EvaluateCase{"2 · (0,5 м)² / 4", 0.125, false, false, CommaCyrillic},
                      EvaluateCase{"(2700 кг/м³ \xE2\x88\x92 1180 кг/м³) · 9,81 м/с²", 14911.2, false, false,
                                   CommaCyrillic},
                      EvaluateCase{"0,8004 Па·с / 1,111", 0.8004 / 1.111, false, false, CommaCyrillic}));

struct RefusalCase {
  const char* expression;
  Notation notation = Comma;
};
std::ostream& operator<<(std::ostream& out, const RefusalCase& c) { return out << c.expression; }

class EvaluateRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(EvaluateRefusal, Throws) {
  // "r" is known here, so "2 r" has to be refused for the missing operator, while "x / 2" is
  // refused for the unknown symbol.
  EXPECT_THROW(evaluate(GetParam().expression, {{"r", 1}}, GetParam().notation), std::runtime_error);
}

// The last four are valid in one notation and must be refused in the other; otherwise a guide
// could mix decimal marks or alphabets unnoticed. "30 см" and "30 cm" differ in their letters
// although they look much alike.
INSTANTIATE_TEST_SUITE_P(Guides, EvaluateRefusal,
                         ::testing::Values(RefusalCase{"2 ·"}, RefusalCase{"(1 + 2"}, RefusalCase{"1 + 2)"},
                                           RefusalCase{"x / 2"}, RefusalCase{"3 furlongs"}, RefusalCase{"2 r"},
                                           RefusalCase{""}, RefusalCase{"2 ; 3"},
                                           // A decimal mark or a unit of another notation.
                                           RefusalCase{"4,62 mm", Point}, RefusalCase{"4.62 mm", Comma},
                                           RefusalCase{"30 cm", CommaCyrillic}, RefusalCase{"30 см", Comma}));

TEST(MarkedTableTest, ReadsHeaderAndRowsWithoutTheDelimiter) {
  // Covers a blank line between marker and table, a row whose first cell is empty, and a following
  // line that contains a pipe but does not begin with one and so ends the table.
  const std::string text =
      "before\n<!-- kontrola: t -->\n\n| a | b |\n|---|---|\n| 1 | 2,5 s |\n|  | x |\nafter | no\n";
  const Table table = guide::markedTable(text, "t");
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0], (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(table[1], (std::vector<std::string>{"1", "2,5 s"}));
  // The empty cell must be kept, or the cells after it would move one column to the left.
  EXPECT_EQ(table[2], (std::vector<std::string>{"", "x"}));
  EXPECT_TRUE(guide::markedTable(text, "u").empty());
}

TEST(QuantitiesTest, JoinsContinuationLines) {
  // The blank line separates nothing that matters, and the line starting with blanks and "="
  // belongs to "b".
  const auto quantities = guide::readQuantities({"a = 1 mm = 0,001 m", "", "b = a · 2", "    = 0,002 m"});
  ASSERT_EQ(quantities.size(), 2u);
  EXPECT_EQ(quantities[0].symbol, "a");
  EXPECT_EQ(quantities[0].parts, (std::vector<std::string>{"1 mm", "0,001 m"}));
  EXPECT_EQ(quantities[1].symbol, "b");
  EXPECT_EQ(quantities[1].parts, (std::vector<std::string>{"a · 2", "0,002 m"}));
}

TEST(UiWidgetsTest, ReadsOwnPropertiesOnly) {
  // A widget inside another one, as every form has them: the inner one's properties come before
  // the outer one is closed.
  const std::string xml =
      R"(<ui><widget class="QDialog" name="Outer"><property name="windowTitle"><string>A &amp; B</string></property>)"
      R"(<widget class="SpinBox" name="Box"><property name="minimum"><number>10</number></property></widget>)"
      R"(</widget></ui>)";
  const auto widgets = guide::readUiWidgets(xml);
  ASSERT_EQ(widgets.size(), 2u);
  EXPECT_EQ(widgets[0].properties.at("windowTitle"), "A & B");
  // The minimum belongs to the box. Credited to the outer widget, it would let a check pass on the
  // wrong control.
  EXPECT_EQ(widgets[0].properties.count("minimum"), 0u);
  EXPECT_EQ(widgets[1].className, "SpinBox");
  EXPECT_EQ(widgets[1].properties.at("minimum"), "10");
}

TEST(UiWidgetsTest, ReadsStringsWithAttributes) {
  // What lupdate reads besides the text: a comment for translators (which
  // may hold '>'), or that the text is not to be translated.
  const std::string xml =
      R"(<ui><widget class="QPushButton" name="Button">)"
      R"(<property name="text">)"
      R"(<string extracomment="A button &quot;75&quot; px > 70 px">&amp;Start</string></property>)"
      R"(<property name="toolTip"><string notr="true">3.5</string></property>)"
      R"(<property name="whatsThis"><stringlist><string>no</string></stringlist></property>)"
      R"(</widget></ui>)";
  // The attribute contains a bare ">" and quoted entities, so a reader that ended the tag at the
  // first ">" would take part of the comment for the text.
  const auto widgets = guide::readUiWidgets(xml);
  ASSERT_EQ(widgets.size(), 1u);
  // The "&" of the mnemonic survives decoding, as shown() needs it to match the message's source.
  EXPECT_EQ(widgets[0].properties.at("text"), "&Start");
  EXPECT_EQ(widgets[0].properties.at("toolTip"), "3.5");
}

TEST(TranslationsTest, ReadsEachContextsMessages) {
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"en\">\n"
      "<context>\n    <name>MainWindow</name>\n"
      "    <message>\n        <source>&amp;Nastavenia</source>\n"
      "        <extracomment>A button &apos;75&apos; pixels wide.</extracomment>\n"
      "        <translation>Se&amp;ttings</translation>\n    </message>\n"
      "    <message>\n        <source>Stopky</source>\n"
      "        <translation type=\"unfinished\"></translation>\n    </message>\n"
      "    <message>\n        <source>Staré</source>\n"
      "        <translation type=\"vanished\">Old</translation>\n    </message>\n"
      "</context>\n<context>\n    <name>SettingsDialog</name>\n"
      "    <message>\n        <source>Guľôčka</source>\n"
      "        <translation>&#x41A;&#1091;&#x43B;&#x44C;&#x43A;&#x430;</translation>\n    </message>\n"
      "</context>\n</TS>\n";
  // The sample holds four messages in two contexts: one finished, one without a translation, one
  // vanished and one written in numeric entities.
  const auto messages = guide::readTranslations(xml);
  // Three of the four: the vanished one must be gone, or a text the program no longer has could
  // still be found by shown().
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].context, "MainWindow");
  EXPECT_EQ(messages[0].source, "&Nastavenia");
  EXPECT_EQ(messages[0].translation, "Se&ttings");
  EXPECT_EQ(messages[1].source, "Stopky");
  // An unfinished message is kept with an empty translation, which is what makes shown() fall back
  // to the Slovak source.
  EXPECT_EQ(messages[1].translation, "");
  // The context changes with the second block, so it must not stick at the first name read.
  EXPECT_EQ(messages[2].context, "SettingsDialog");
  // The source mixes hexadecimal and decimal entities, e.g. &#x41A; and &#1091;, and both must
  // come out as UTF-8.
  EXPECT_EQ(messages[2].translation, "Кулька");
}

}  // namespace
}  // namespace kalvor
