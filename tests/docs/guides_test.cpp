// The student's and the teacher's guides (docs/) against the program: every
// number they print in a marked table or in the worked example is recomputed
// here with the fall model and the guides' own formulas, and the controls they
// name are looked up in the forms. A guide that no longer follows the program
// fails here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Clock.h"
#include "FallModel.h"
#include "GuideReader.h"
#include "Numbers.h"

namespace kalvor {
namespace {

using guide::agrees;
using guide::evaluate;
using guide::Evaluation;
using guide::format;
using guide::Printed;
using guide::Quantity;
using guide::readPrinted;
using guide::Table;
using guide::UiWidget;

const std::string SourceDir = KALVOR_SOURCE_DIR;

const std::string& studentGuide() {
  static const std::string text = guide::readFile(SourceDir + "/docs/navod.md");
  return text;
}
const std::string& teacherGuide() {
  static const std::string text = guide::readFile(SourceDir + "/docs/ucitel.md");
  return text;
}

const UiWidget& widget(const std::string& form, const std::string& name) {
  static std::map<std::string, std::vector<UiWidget>> forms;
  auto& widgets = forms[form];
  if (widgets.empty()) widgets = guide::readUiWidgets(guide::readFile(SourceDir + "/ui/windows/" + form));
  for (const UiWidget& widget : widgets)
    if (widget.name == name) return widget;
  throw std::runtime_error("ui/windows/" + form + " has no widget " + name);
}
std::string propertyOf(const UiWidget& widget, const std::string& property) {
  const auto found = widget.properties.find(property);
  if (found == widget.properties.end())
    throw std::runtime_error(widget.name + " has no property " + property);
  return found->second;
}
int intProperty(const UiWidget& widget, const std::string& property) {
  return std::stoi(propertyOf(widget, property));
}
const UiWidget& dialogWidget(const std::string& name) { return widget("SettingsDialog.ui", name); }

// The settings dialog's values at launch, as SettingsDialog.ui gives them.
struct Settings {
  std::string diameter;
  int distanceCm, tubeCm, ballDensity, liquidDensity, option;
};
Settings defaults() {
  return Settings{propertyOf(dialogWidget("diameterEdit"), "text"),    intProperty(dialogWidget("distanceSpin"), "value"),
                  intProperty(dialogWidget("tubeSpin"), "value"), intProperty(dialogWidget("ballDensitySpin"), "value"),
                  intProperty(dialogWidget("liquidDensitySpin"), "value"), intProperty(dialogWidget("liquidSpin"), "value")};
}

// A Start with these settings; the list line as a Slovak system writes it.
std::string start(FallState& state, RandomUnit& random, const Settings& s) {
  const RunReport report = setUpRun(state, random, s.diameter, s.tubeCm, s.ballDensity,
                                    s.liquidDensity, s.option, ",");
  if (!report.accepted)
    throw std::runtime_error("refused setting " + std::to_string(static_cast<int>(report.refused.field)));
  return report.text;
}

// The first millisecond after Start at which the ball's top edge has reached
// row `y`. The ball only sinks, so its row grows with time.
std::int32_t reachMs(const FallState& state, double y) {
  std::int32_t low = 0, high = MsPerDay - 1;
  FallState probe = state;
  fallAt(probe, high);
  if (!(probe.ballY >= y)) throw std::runtime_error("the ball never reaches row " + std::to_string(y));
  while (low < high) {
    const std::int32_t middle = low + (high - low) / 2;
    probe = state;
    fallAt(probe, middle);
    if (probe.ballY >= y) high = middle;
    else low = middle + 1;
  }
  return low;
}

// The stopwatch's interval for presses exactly as the ball's top edge reaches
// the upper and the lower mark.
std::int32_t measuredMs(const FallState& state, int distanceCm) {
  return reachMs(state, lowerMarkY(distanceCm)) - reachMs(state, UpperMarkY);
}

// The stopwatch's display with the guides' decimal comma.
std::string stopwatchText(std::int32_t ms) {
  std::string text = fixed2(ms);
  for (char& c : text)
    if (c == '.') c = ',';
  return text;
}

Printed cell(const std::string& text) {
  const std::optional<Printed> printed = readPrinted(text);
  if (!printed) throw std::runtime_error("not a number: \"" + text + "\"");
  return *printed;
}

// ---------------------------------------------------------------------------
// The worked example of the student's guide: the fenced blocks "kalvor-priklad".

const std::vector<Quantity>& example() {
  static const std::vector<Quantity> quantities =
      guide::readQuantities(guide::fencedLines(studentGuide(), "kalvor-priklad"));
  return quantities;
}

// A quantity's stated value (the last part), in SI units with its precision.
Printed statedSi(const Quantity& quantity) {
  const Evaluation stated = evaluate(quantity.parts.back(), {});
  if (!stated.literal)
    throw std::runtime_error(quantity.symbol + ": the last part is not one number: " + quantity.parts.back());
  Printed si = *stated.literal;
  si.value *= stated.unitFactor;
  si.decimals += static_cast<int>(std::lround(-std::log10(stated.unitFactor)));
  return si;
}

// The stated values of the quantities before `symbol`, or of all of them.
std::map<std::string, double> statedBefore(const std::string& symbol = {}) {
  std::map<std::string, double> values;
  for (const Quantity& quantity : example()) {
    if (quantity.symbol == symbol) break;
    values[quantity.symbol] = statedSi(quantity).value;
  }
  return values;
}
double stated(const std::string& symbol) {
  const auto values = statedBefore();
  const auto found = values.find(symbol);
  if (found == values.end()) throw std::runtime_error("the worked example has no " + symbol);
  return found->second;
}

// What a student gets from these inputs (SI units) by the student's guide:
// the worked example's formulas, evaluated in its order without rounding.
std::map<std::string, double> studentResults(std::map<std::string, double> values) {
  for (const Quantity& quantity : example()) {
    if (values.count(quantity.symbol)) continue;
    const Evaluation formula = evaluate(quantity.parts.front(), values);
    if (formula.hasSymbols) values[quantity.symbol] = formula.value;
  }
  return values;
}

// A student's viscosity from a list line, a stopwatch time and the settings.
double studentViscosity(const std::string& listLine, double seconds, const Settings& s) {
  const Printed diameter = cell(listLine);
  if (diameter.unit != "mm") throw std::runtime_error("list line without mm: " + listLine);
  return studentResults({{"d", diameter.value / 1000},
                         {"t", seconds},
                         {"s", s.distanceCm / 100.0},
                         {"D", s.tubeCm / 100.0},
                         {"ρ_t", double(s.ballDensity)},
                         {"ρ_k", double(s.liquidDensity)},
                         {"g", stated("g")}})
      .at("η");
}

// A setting of the worked example must be one the dialog takes.
void expectInDialogRange(const std::string& symbol, const std::string& spinEdit, double unitInSi) {
  const UiWidget& box = dialogWidget(spinEdit);
  const double value = stated(symbol) / unitInSi;
  EXPECT_NEAR(value, std::round(value), 1e-9) << symbol << " is no whole number in the dialog's unit";
  EXPECT_GE(value, intProperty(box, "minimum")) << symbol;
  EXPECT_LE(value, intProperty(box, "maximum")) << symbol;
}

struct ExampleCase {
  const char* name;    // for the test's name
  const char* symbol;  // as the guide writes it
  bool derived;        // computed by a formula rather than set or measured
  void (*check)();     // what else the program says about it
};
std::ostream& operator<<(std::ostream& out, const ExampleCase& c) { return out << c.symbol; }

const ExampleCase ExampleCases[] = {
    {"NominalDiameter", "d₀", false,
     [] {
       // A diameter the dialog accepts for the example's tube.
       FallState state;
       RandomUnit random;
       const std::string text = std::to_string(stated("d₀") * 1000);
       EXPECT_TRUE(setUpRun(state, random, text, int(std::lround(stated("D") * 100)), 2500, 1000, 1, ".").accepted);
     }},
    {"ListDiameter", "d", false,
     [] {
       // The actual diameter lies within 80 % to 120 % of the nominal one.
       EXPECT_GE(stated("d"), 0.8 * stated("d₀"));
       EXPECT_LT(stated("d"), 1.2 * stated("d₀"));
     }},
    {"Distance", "s", false, [] { expectInDialogRange("s", "distanceSpin", 0.01); }},
    {"Tube", "D", false, [] { expectInDialogRange("D", "tubeSpin", 0.01); }},
    {"BallDensity", "ρ_t", false, [] { expectInDialogRange("ρ_t", "ballDensitySpin", 1); }},
    {"LiquidDensity", "ρ_k", false, [] { expectInDialogRange("ρ_k", "liquidDensitySpin", 1); }},
    {"Time", "t", false,
     [] {
       // The model, given the example's liquid, makes the ball take the time
       // the example says, between marks the example's distance apart.
       FallState state;
       state.radius = stated("d") / 2;
       state.ballDensity = stated("ρ_t");
       state.liquidDensity = stated("ρ_k");
       state.viscosity = (WallCoefficient * state.radius / stated("D") + 1) * stated("η");
       const int distanceCm = int(std::lround(stated("s") * 100));
       EXPECT_EQ(format(stated("t"), 2), stopwatchText(measuredMs(state, distanceCm)));
     }},
    {"Gravity", "g", false,
     [] {
       for (const Quantity& q : example()) {
         if (q.symbol == "g") {
           EXPECT_TRUE(agrees(statedSi(q), Gravity)) << "the model's g is " << Gravity;
         }
       }
     }},
    {"BallRadius", "r", true, [] {}},
    {"TubeRadius", "R", true, [] {}},
    {"Velocity", "v", true, [] {}},
    {"StokesViscosity", "η_m", true, [] {}},
    {"WallFactor", "k", true,
     [] {
       // The factor is the one the program applies: 4.8 r / D + 1.
       for (const Quantity& q : example()) {
         if (q.symbol == "k") {
           EXPECT_TRUE(agrees(statedSi(q), WallCoefficient * stated("r") / stated("D") + 1));
         }
       }
     }},
    {"Viscosity", "η", true,
     [] {
       // The example gives away none of the program's liquids.
       for (const double listed : ViscosityTable) EXPECT_GT(std::fabs(stated("η") - listed), 0.05) << listed;
     }},
};

class WorkedExample : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(WorkedExample, AgreesWithTheModel) {
  const ExampleCase& c = GetParam();
  const Quantity* quantity = nullptr;
  for (const Quantity& q : example()) {
    if (q.symbol != c.symbol) continue;
    ASSERT_EQ(quantity, nullptr) << c.symbol << " is given twice";
    quantity = &q;
  }
  ASSERT_NE(quantity, nullptr) << "the worked example lacks " << c.symbol;
  ASSERT_FALSE(quantity->parts.empty());
  const Printed stated = statedSi(*quantity);
  const std::map<std::string, double> earlier = statedBefore(c.symbol);

  std::optional<double> formula;
  for (std::size_t i = 0; i + 1 < quantity->parts.size(); ++i) {
    const std::string& part = quantity->parts[i];
    const Evaluation e = evaluate(part, earlier);
    if (e.literal) {
      // A unit conversion: both numbers stand for the same value at the
      // coarser of the two precisions.
      Printed si = *e.literal;
      si.value *= e.unitFactor;
      si.decimals += static_cast<int>(std::lround(-std::log10(e.unitFactor)));
      const Printed& coarser = si.decimals < stated.decimals ? si : stated;
      const Printed& finer = si.decimals < stated.decimals ? stated : si;
      EXPECT_TRUE(agrees(coarser, finer.value)) << c.symbol << ": " << part << " against " << quantity->parts.back();
      continue;
    }
    // A formula or the numbers put into it, evaluated from the values stated
    // before: it must round to the stated value.
    EXPECT_TRUE(agrees(stated, e.value))
        << c.symbol << ": " << part << " gives " << format(e.value, stated.decimals) << ", not "
        << quantity->parts.back();
    if (e.hasSymbols) {
      formula = e.value;
    } else {
      ASSERT_TRUE(formula) << c.symbol << ": numbers put in before the formula: " << part;
      // The numbers are the stated values of the formula's symbols.
      EXPECT_NEAR(e.value, *formula, 1e-12 * std::fabs(*formula)) << c.symbol << ": " << part;
    }
  }
  EXPECT_EQ(formula.has_value(), c.derived) << c.symbol << (c.derived ? " needs" : " has no business with")
                                            << " a formula";
  c.check();
}

INSTANTIATE_TEST_SUITE_P(Guides, WorkedExample, ::testing::ValuesIn(ExampleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WorkedExampleBlock, HoldsExactlyTheKnownQuantities) {
  std::set<std::string> known;
  for (const ExampleCase& c : ExampleCases) known.insert(c.symbol);
  std::set<std::string> seen;
  for (const Quantity& q : example()) {
    EXPECT_TRUE(known.count(q.symbol)) << "a quantity this test does not check: " << q.symbol;
    seen.insert(q.symbol);
  }
  EXPECT_EQ(seen, known);
}

TEST(WorkedExampleBlock, ProseAroundItHasNoNumbers) {
  // Every number of the example is in its checked blocks.
  std::string section = guide::section(studentGuide(), "## Riešený príklad");
  ASSERT_FALSE(section.empty());
  std::string prose;
  bool inBlock = false;
  for (std::size_t start = 0; start < section.size();) {
    const std::size_t end = section.find('\n', start);
    const std::string line = section.substr(start, end - start);
    start = end + 1;
    if (line.starts_with("```")) inBlock = !inBlock;
    else if (!inBlock) prose += line + "\n";
  }
  EXPECT_FALSE(std::regex_search(prose, std::regex("[0-9]"))) << prose;
}

TEST(StudentGuide, RevealsNoLiquidsViscosity) {
  const std::regex viscosity(R"(([0-9]+(,[0-9]+)?) Pa·s)");
  const std::string& text = studentGuide();
  int found = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), viscosity); it != std::sregex_iterator(); ++it) {
    ++found;
    const double value = cell((*it)[1]).value;
    for (const double listed : ViscosityTable) EXPECT_GT(std::fabs(value - listed), 0.05) << (*it)[0];
  }
  EXPECT_GT(found, 0) << "no viscosity found at all: the pattern no longer matches the guide";
}

// ---------------------------------------------------------------------------
// The controls the student's guide names.

class SettingsRow : public ::testing::TestWithParam<const char*> {};

TEST_P(SettingsRow, MatchesTheDialog) {
  const UiWidget& box = dialogWidget(GetParam());
  const Table table = guide::markedTable(studentGuide(), "nastavenia");
  ASSERT_FALSE(table.empty()) << "no table nastavenia";
  const std::string caption = propertyOf(box, "accessibleName");
  const std::vector<std::string>* row = nullptr;
  for (std::size_t i = 1; i < table.size(); ++i)
    if (table[i][0] == caption) row = &table[i];
  ASSERT_NE(row, nullptr) << "no row for " << caption;
  ASSERT_EQ(row->size(), 5u);
  if (box.className == "SpinBox") {
    EXPECT_EQ((*row)[2], propertyOf(box, "minimum") + " až " + propertyOf(box, "maximum"));
    EXPECT_EQ((*row)[3], propertyOf(box, "singleStep"));
    EXPECT_EQ((*row)[4], propertyOf(box, "value"));
  } else {
    EXPECT_EQ((*row)[4], propertyOf(box, "text"));
  }
}

const char* const DialogInputs[] = {"diameterEdit", "distanceSpin", "tubeSpin", "ballDensitySpin", "liquidDensitySpin", "liquidSpin"};
INSTANTIATE_TEST_SUITE_P(Guides, SettingsRow, ::testing::ValuesIn(DialogInputs));

TEST(SettingsTable, HasOneRowPerInput) {
  EXPECT_EQ(guide::markedTable(studentGuide(), "nastavenia").size(), std::size(DialogInputs) + 1);
}

class ButtonRow : public ::testing::TestWithParam<const char*> {};

TEST_P(ButtonRow, NamesTheButtonByItsCaption) {
  std::string caption = propertyOf(widget("MainWindow.ui", GetParam()), "text");
  std::erase(caption, '&');  // the mnemonic's marker is not shown
  const Table table = guide::markedTable(studentGuide(), "tlacidla");
  bool found = false;
  for (std::size_t i = 1; i < table.size(); ++i) found = found || table[i][0] == caption;
  EXPECT_TRUE(found) << "no row for the button " << caption;
}

const char* const MainButtons[] = {"startButton", "stopwatchButton", "settingsButton"};
INSTANTIATE_TEST_SUITE_P(Guides, ButtonRow, ::testing::ValuesIn(MainButtons));

TEST(ButtonTable, HasOneRowPerButton) {
  EXPECT_EQ(guide::markedTable(studentGuide(), "tlacidla").size(), std::size(MainButtons) + 1);
}

// ---------------------------------------------------------------------------
// The teacher's guide.

// The reaction time the teacher's guide takes for one press of the stopwatch.
constexpr double ReactionSeconds = 0.2;

Table teacherTable(const char* name) {
  const Table table = guide::markedTable(teacherGuide(), name);
  if (table.empty()) throw std::runtime_error(std::string("no table ") + name + " in ucitel.md");
  return table;
}

TEST(TeacherGuide, NamesTheDefaultsTheTablesAssume) {
  std::string text = std::regex_replace(teacherGuide(), std::regex("\\s+"), " ");
  const Settings s = defaults();
  const std::string defaults = "(Priemer " + s.diameter + " mm, Dráha " + std::to_string(s.distanceCm) +
                               " cm, Priemer trubice " + std::to_string(s.tubeCm) + " cm, Hustota telesa " +
                               std::to_string(s.ballDensity) + " kg/m3, Hustota kvapaliny " +
                               std::to_string(s.liquidDensity) + " kg/m3)";
  EXPECT_NE(text.find(defaults), std::string::npos) << defaults;
}

class LiquidRow : public ::testing::TestWithParam<int> {};

TEST_P(LiquidRow, AgreesWithTheModel) {
  const int option = GetParam();
  const Table table = teacherTable("kvapaliny");
  ASSERT_LT(std::size_t(option), table.size());
  const std::vector<std::string>& row = table[option];
  ASSERT_EQ(row.size(), 5u);
  EXPECT_EQ(row[0], std::to_string(option));

  // The listed viscosity is the program's, to the last bit.
  EXPECT_EQ(cell(row[1]).value, ViscosityTable[option - 1]) << row[1];
  EXPECT_EQ(cell(row[1]).decimals, 2);

  Settings settings = defaults();
  settings.option = option;
  FallState state;
  RandomUnit random;
  const std::string listLine = start(state, random, settings);
  const std::string time = stopwatchText(measuredMs(state, settings.distanceCm));
  EXPECT_EQ(row[2], time);

  const double seconds = cell(time).value;
  const double viscosity = studentViscosity(listLine, seconds, settings);
  EXPECT_TRUE(agrees(cell(row[3]), viscosity)) << row[3] << " against " << format(viscosity, 4);
  const double percent = ReactionSeconds / seconds * 100;
  EXPECT_TRUE(agrees(cell(row[4]), percent)) << row[4] << " against " << format(percent, 3);
}

INSTANTIATE_TEST_SUITE_P(Guides, LiquidRow, ::testing::Range(1, LiquidOptionCount + 1));

TEST(LiquidTable, HasEveryLiquidOnce) {
  EXPECT_EQ(teacherTable("kvapaliny").size(), std::size_t(LiquidOptionCount) + 1);
}

class ReactionRow : public ::testing::TestWithParam<int> {};

TEST_P(ReactionRow, AgreesWithTheModel) {
  const int presses = GetParam();  // reaction times by which the interval is off
  const Table table = teacherTable("presnost");
  ASSERT_EQ(table.size(), 6u);
  const std::vector<std::string>& row = table[presses + 3];
  ASSERT_EQ(row.size(), 4u);
  const double offset = presses * ReactionSeconds;
  EXPECT_TRUE(agrees(cell(row[0]), offset)) << row[0];
  EXPECT_EQ(cell(row[0]).unit, "s");

  const Settings settings = defaults();
  FallState state;
  RandomUnit random;
  const std::string listLine = start(state, random, settings);
  const double seconds = cell(stopwatchText(measuredMs(state, settings.distanceCm))).value + offset;
  EXPECT_TRUE(agrees(cell(row[1]), seconds)) << row[1];

  const double viscosity = studentViscosity(listLine, seconds, settings);
  EXPECT_TRUE(agrees(cell(row[2]), viscosity)) << row[2] << " against " << format(viscosity, 4);
  const double listed = ViscosityTable[settings.option - 1];
  EXPECT_NE(table[0][3].find(format(listed, 2) + " Pa·s"), std::string::npos) << table[0][3];
  const double percent = (viscosity - listed) / listed * 100;
  EXPECT_TRUE(agrees(cell(row[3]), percent)) << row[3] << " against " << format(percent, 2);
}

INSTANTIATE_TEST_SUITE_P(Guides, ReactionRow, ::testing::Range(-2, 3));

class DiameterRow : public ::testing::TestWithParam<int> {};

TEST_P(DiameterRow, IsTheSequenceAfterLaunch) {
  const int run = GetParam();
  const Table table = teacherTable("priemery");
  ASSERT_LT(std::size_t(run), table.size());
  const std::vector<std::string>& row = table[run];
  ASSERT_EQ(row.size(), 4u);
  EXPECT_EQ(row[0], std::to_string(run));

  // The program as just launched, Start pressed `run` times.
  const Settings settings = defaults();
  FallState state;
  RandomUnit random;
  std::string listLine;
  for (int i = 0; i < run; ++i) listLine = start(state, random, settings);
  EXPECT_EQ(row[1], listLine);

  const double nominalMm = *readDecimal(settings.diameter);
  EXPECT_TRUE(agrees(cell(row[2]), state.radius * 2000 / nominalMm)) << row[2];
  EXPECT_EQ(row[3], stopwatchText(measuredMs(state, settings.distanceCm)));
}

INSTANTIATE_TEST_SUITE_P(Guides, DiameterRow, ::testing::Range(1, 11));

TEST(DiameterTable, ListsTenRuns) { EXPECT_EQ(teacherTable("priemery").size(), 11u); }

// The first run after launch with the dialog's defaults.
struct FirstRun {
  FallState state;
  Settings settings = defaults();
  FirstRun() {
    RandomUnit random;
    start(state, random, settings);
  }
  double listed() const { return ViscosityTable[settings.option - 1]; }
  double terminalVelocity() const {
    FallState probe = state;
    fallAt(probe, MsPerDay - 1);
    return probe.velocity;
  }
  double timeConstant() const {
    return 2 * state.radius * state.radius * state.ballDensity / (9 * state.viscosity);
  }
};

struct ModelCase {
  const char* name;
  const char* label;  // the row's first cell
  const char* unit;
  double (*compute)(const FirstRun&);
};
std::ostream& operator<<(std::ostream& out, const ModelCase& c) { return out << c.name; }

const ModelCase ModelCases[] = {
    {"UpperMark", "guľôčka prejde hornou značkou (čas od Startu)", "s",
     [](const FirstRun& r) { return reachMs(r.state, UpperMarkY) / 1000.0; }},
    {"LowerMark", "guľôčka prejde dolnou značkou (čas od Startu)", "s",
     [](const FirstRun& r) {
       return reachMs(r.state, lowerMarkY(r.settings.distanceCm)) / 1000.0;
     }},
    {"End", "pohyb sa skončí pod trubicou (čas od Startu)", "s",
     [](const FirstRun& r) {
       FallState probe = r.state;
       std::int32_t ms = 0;
       while (!fallAt(probe, ms).ended) ++ms;
       return ms / 1000.0;
     }},
    {"TerminalVelocity", "konečná rýchlosť guľôčky", "m/s",
     [](const FirstRun& r) { return r.terminalVelocity(); }},
    {"TimeConstant", "časová konštanta rozbehu τ", "ms",
     [](const FirstRun& r) { return r.timeConstant() * 1000; }},
    {"PositionLead", "rozdiel polohy oproti skutočnému pádu", "mm",
     [](const FirstRun& r) { return r.terminalVelocity() * r.timeConstant() * 1000; }},
    {"WallFactor", "oprava na steny k", "",
     [](const FirstRun& r) { return r.state.viscosity / r.listed(); }},
    {"Reynolds", "Reynoldsovo číslo", "",
     [](const FirstRun& r) {
       return r.state.liquidDensity * r.terminalVelocity() * 2 * r.state.radius / r.listed();
     }},
    {"LongestDistance", "najväčšia dráha, ktorej dolnou značkou guľôčka vždy prejde", "cm",
     [](const FirstRun&) {
       // The ball stops once its top edge is past the end line.
       int cm = 0;
       while (lowerMarkY(cm + 1) <= EndLine) ++cm;
       return double(cm);
     }},
};

class ModelRow : public ::testing::TestWithParam<ModelCase> {};

TEST_P(ModelRow, AgreesWithTheModel) {
  const ModelCase& c = GetParam();
  const Table table = teacherTable("model");
  const std::vector<std::string>* row = nullptr;
  for (std::size_t i = 1; i < table.size(); ++i)
    if (table[i][0] == c.label) row = &table[i];
  ASSERT_NE(row, nullptr) << "no row " << c.label;
  const Printed printed = cell((*row)[1]);
  EXPECT_EQ(printed.unit, c.unit);
  const double value = c.compute(FirstRun());
  EXPECT_TRUE(agrees(printed, value)) << (*row)[1] << " against " << format(value, printed.decimals + 2);
}

INSTANTIATE_TEST_SUITE_P(Guides, ModelRow, ::testing::ValuesIn(ModelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ModelTable, HasNoRowThisTestDoesNotCheck) {
  EXPECT_EQ(teacherTable("model").size(), std::size(ModelCases) + 1);
}

// ---------------------------------------------------------------------------
// The reader itself, on cases whose answers are known.

struct PrintedCase {
  const char* text;
  bool valid;
  double value;
  int decimals;
  const char* unit;
};
std::ostream& operator<<(std::ostream& out, const PrintedCase& c) { return out << c.text; }

class ReadPrintedTest : public ::testing::TestWithParam<PrintedCase> {};

TEST_P(ReadPrintedTest, ReadsSlovakNumbers) {
  const PrintedCase& c = GetParam();
  const std::optional<Printed> printed = readPrinted(c.text);
  ASSERT_EQ(printed.has_value(), c.valid);
  if (!printed) return;
  EXPECT_DOUBLE_EQ(printed->value, c.value);
  EXPECT_EQ(printed->decimals, c.decimals);
  EXPECT_EQ(printed->unit, c.unit);
}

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
                                           PrintedCase{"", false, 0, 0, ""}));

struct AgreesCase {
  const char* printed;
  double computed;
  bool agrees;
};
std::ostream& operator<<(std::ostream& out, const AgreesCase& c) {
  return out << c.printed << " / " << c.computed;
}

class AgreesTest : public ::testing::TestWithParam<AgreesCase> {};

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
  bool hasSymbols;
  bool literal;
};
std::ostream& operator<<(std::ostream& out, const EvaluateCase& c) { return out << c.expression; }

class EvaluateTest : public ::testing::TestWithParam<EvaluateCase> {};

TEST_P(EvaluateTest, InSiUnits) {
  const EvaluateCase& c = GetParam();
  const std::map<std::string, double> symbols = {{"r", 0.002}, {"R", 0.05}, {"s", 0.3}, {"t", 12}, {"ρ_t", 2500}};
  const Evaluation e = evaluate(c.expression, symbols);
  EXPECT_NEAR(e.value, c.value, 1e-12 * std::fabs(c.value));
  EXPECT_EQ(e.hasSymbols, c.hasSymbols);
  EXPECT_EQ(e.literal.has_value(), c.literal);
}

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
                      EvaluateCase{"2 \xC3\x97 3 - 1", 5, false, false}));

class EvaluateRefusal : public ::testing::TestWithParam<const char*> {};

TEST_P(EvaluateRefusal, Throws) { EXPECT_THROW(evaluate(GetParam(), {{"r", 1}}), std::runtime_error); }

INSTANTIATE_TEST_SUITE_P(Guides, EvaluateRefusal,
                         ::testing::Values("2 ·", "(1 + 2", "1 + 2)", "x / 2", "3 furlongs", "2 r", "", "2 ; 3"));

TEST(MarkedTableTest, ReadsHeaderAndRowsWithoutTheDelimiter) {
  const std::string text =
      "before\n<!-- kontrola: t -->\n\n| a | b |\n|---|---|\n| 1 | 2,5 s |\n|  | x |\nafter | no\n";
  const Table table = guide::markedTable(text, "t");
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0], (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(table[1], (std::vector<std::string>{"1", "2,5 s"}));
  EXPECT_EQ(table[2], (std::vector<std::string>{"", "x"}));
  EXPECT_TRUE(guide::markedTable(text, "u").empty());
}

TEST(QuantitiesTest, JoinsContinuationLines) {
  const auto quantities = guide::readQuantities({"a = 1 mm = 0,001 m", "", "b = a · 2", "    = 0,002 m"});
  ASSERT_EQ(quantities.size(), 2u);
  EXPECT_EQ(quantities[0].symbol, "a");
  EXPECT_EQ(quantities[0].parts, (std::vector<std::string>{"1 mm", "0,001 m"}));
  EXPECT_EQ(quantities[1].symbol, "b");
  EXPECT_EQ(quantities[1].parts, (std::vector<std::string>{"a · 2", "0,002 m"}));
}

TEST(UiWidgetsTest, ReadsOwnPropertiesOnly) {
  const std::string xml =
      R"(<ui><widget class="QDialog" name="Outer"><property name="windowTitle"><string>A &amp; B</string></property>)"
      R"(<widget class="SpinBox" name="Box"><property name="minimum"><number>10</number></property></widget>)"
      R"(</widget></ui>)";
  const auto widgets = guide::readUiWidgets(xml);
  ASSERT_EQ(widgets.size(), 2u);
  EXPECT_EQ(widgets[0].properties.at("windowTitle"), "A & B");
  EXPECT_EQ(widgets[0].properties.count("minimum"), 0u);
  EXPECT_EQ(widgets[1].className, "SpinBox");
  EXPECT_EQ(widgets[1].properties.at("minimum"), "10");
}

}  // namespace
}  // namespace kalvor
