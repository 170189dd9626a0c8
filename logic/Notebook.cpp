/*
 * Keeps a row for each accepted run, turns the typed viscosities into a mean with an interval,
 * judges that against the listed value, and saves and restores the whole as tab-separated text.
 * started() appends a row and pressed() fills the last one, so a press belongs to the latest
 * accepted Start. Results are not stored: use() decides afresh whether a row counts, and
 * summary(), resultText() and check() build on it, so an edit shows at the next call. timing()
 * rebuilds the fall from its row through run() and searches it for the moments the marks were
 * reached. save() and load() must agree on the order and number of fields.
 */
#include "Notebook.h"

#include <cmath>
#include <cstring>

#include "Numbers.h"
#include "Stopwatch.h"

namespace kalvor {

namespace {

// The first line of every saved notebook: the format's name and version.
constexpr std::string_view VersionLine = "kalvor-notebook\t1";
// savedRow() demands exactly this count, so a field added to save() must raise it, or load()
// refuses the notebook.
constexpr std::size_t RowFields = 15;  // "row" and its 14 values

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The result is a view into the same characters, so the text behind `s` must outlive it. A text of
// blanks alone gives an empty view.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The listed viscosity of a liquid in range.
long double listedViscosity(std::int32_t liquid) {
  // Liquid 1 sits at index 0. Nothing here tests the range, so a number outside 1 to LiquidCount
  // must be kept out before the call, as run() does with liquidInRange().
  return ViscosityTable[static_cast<std::size_t>(liquid - 1)];
}

bool liquidInRange(std::int32_t liquid) { return liquid >= 1 && liquid <= LiquidCount; }

// --- The saved text ------------------------------------------------------------

// The length of the valid UTF-8 sequence at s[i] (no overlong forms, no
// surrogates, nothing beyond U+10FFFF), or 0.
std::size_t utf8Length(std::string_view s, std::size_t i) {
  // Plain char may be signed, and a byte from 0x80 up would then be negative and fail the range
  // tests below.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i);
  if (b < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range
  // 0xC0 and 0xC1 could start only overlong forms of ASCII, so they fall through to 0 with the
  // stray continuation bytes and those above 0xF4.
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    // After 0xE0 a second byte below 0xA0 would spell a character that fits in two bytes; after
    // 0xED one above 0x9F would spell a surrogate.
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    // The same narrowing for four bytes: below 0x90 the character would fit in three, and after
    // 0xF4 anything above 0x8F lies beyond U+10FFFF.
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Has to come before the reads of the following bytes. A sequence cut off by the end, such as a
  // final E2 82, counts as invalid.
  if (i + length > s.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  return length;
}

constexpr char HexDigits[] = "0123456789abcdef";

// Two digits whatever the value, high half first: 0x1B becomes \x1b. unescaped() relies on this
// fixed width to step over four characters.
void putHexByte(std::string& out, unsigned char b) {
  out += "\\x";
  out += HexDigits[b >> 4];
  out += HexDigits[b & 0xF];
}

// Any bytes as a field: the backslash, the control characters and bytes
// that are not UTF-8 escaped, so that the field holds no tab nor line end
// and the file is UTF-8 whatever the student typed.
std::string escaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // Without this a typed backslash followed by a "t" would come back from unescaped() as a tab.
    if (b == '\\') {
      out += "\\\\";
    } else if (b == '\t') {
      out += "\\t";
    } else if (b == '\n') {
      out += "\\n";
    } else if (b == '\r') {
      out += "\\r";
    } else if (b < 0x20 || b == 0x7F) {
      putHexByte(out, b);
    } else if (const std::size_t length = utf8Length(text, i); length == 0) {
      // Only the one bad byte is escaped and the scan goes on at the next, so good text after it
      // stays readable: FF 41 becomes \xffA.
      putHexByte(out, b);
    } else {
      out.append(text.substr(i, length));
      i += length;
      continue;
    }
    ++i;
  }
  return out;
}

std::optional<int> hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// A field back to its text: UTF-8 with no control characters, and only the
// escapes that escaped() writes.
std::optional<std::string> unescaped(std::string_view field) {
  std::string out;
  for (std::size_t i = 0; i < field.size();) {
    const auto b = static_cast<unsigned char>(field[i]);
    // escaped() turns these bytes into escapes, so a raw one shows that the field was not written
    // by save().
    if (b < 0x20 || b == 0x7F) return std::nullopt;
    if (b != '\\') {
      const std::size_t length = utf8Length(field, i);
      if (length == 0) return std::nullopt;
      out.append(field.substr(i, length));
      i += length;
      continue;
    }
    if (i + 1 >= field.size()) return std::nullopt;
    const char e = field[i + 1];
    if (e == '\\') out += '\\';
    else if (e == 't') out += '\t';
    else if (e == 'n') out += '\n';
    else if (e == 'r') out += '\r';
    else if (e == 'x') {
      // i + 3 is the place of the second digit: in the four characters \x41 it is 3, the last
      // valid index.
      if (i + 3 >= field.size()) return std::nullopt;
      const std::optional<int> high = hexValue(field[i + 2]), low = hexValue(field[i + 3]);
      if (!high || !low) return std::nullopt;
      // The byte is not tested as UTF-8, because an escaped FF has to come back as FF. Text
      // restored here may therefore be invalid UTF-8, just as it was typed.
      out += static_cast<char>(*high * 16 + *low);
      i += 4;
      continue;
    } else {
      return std::nullopt;
    }
    i += 2;
  }
  return out;
}

// An integer as saved: an optional minus and digits, within int32.
std::optional<std::int32_t> savedInteger(std::string_view s) {
  // As the spin boxes read, but as written: no blank and no plus before it.
  if (s.empty() || !(s.front() == '-' || (s.front() >= '0' && s.front() <= '9'))) return std::nullopt;
  return readInteger(s);
}

// A time of day in ms, or "-" for none.
std::optional<std::optional<std::int32_t>> savedTime(std::string_view s) {
  // The outer optional tells whether the field is valid, the inner one whether it holds a time.
  // "-" is valid with no time; "-5" is not valid at all.
  if (s == "-") return std::optional<std::int32_t>{};
  const std::optional<std::int32_t> ms = savedInteger(s);
  // savedRow() reads the interval through here too, so a negative interval is refused on loading.
  if (!ms || *ms < 0 || *ms >= MsPerDay) return std::nullopt;
  return ms;
}

// A double by its 64 bits, 16 hexadecimal digits: exact on every platform.
// (Copied, not std::bit_cast: the page's C++ library has none.)
std::string doubleBits(double value) {
  std::uint64_t bits = 0;
  static_assert(sizeof bits == sizeof value);
  std::memcpy(&bits, &value, sizeof bits);
  std::string out(16, '0');
  // Shifts take the highest four bits first, so 1.0 is written as 3ff0000000000000.
  for (int i = 0; i < 16; ++i) out[static_cast<std::size_t>(i)] = HexDigits[(bits >> (60 - 4 * i)) & 0xF];
  return out;
}

std::optional<double> savedDouble(std::string_view s) {
  // Exactly 16 digits fill the 64 bits, so the shift below pushes no digit out. Any bit pattern
  // passes, infinities and NaN included; savedRow() turns those away.
  if (s.size() != 16) return std::nullopt;
  std::uint64_t bits = 0;
  for (const char c : s) {
    const std::optional<int> digit = hexValue(c);
    if (!digit) return std::nullopt;
    bits = bits << 4 | static_cast<std::uint64_t>(*digit);
  }
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Empty parts are kept, so an empty field still holds its place: "a", tab, tab, "b" gives three
// parts, and an empty line gives one. The parts are views into `line`.
std::vector<std::string_view> split(std::string_view line, char separator) {
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = line.find(separator, from);
    if (at == std::string_view::npos) {
      parts.push_back(line.substr(from));
      return parts;
    }
    parts.push_back(line.substr(from, at - from));
    from = at + 1;
  }
}

std::string timeField(const std::optional<std::int32_t>& ms) { return ms ? std::to_string(*ms) : "-"; }

// A saved line with its name and one text: "student\t...".
std::optional<std::string> namedText(std::string_view line, std::string_view name) {
  const std::vector<std::string_view> parts = split(line, '\t');
  // A typed tab is saved as an escape, so two parts are exact. An empty name still leaves its tab,
  // and loads as an empty text.
  if (parts.size() != 2 || parts[0] != name) return std::nullopt;
  return unescaped(parts[1]);
}

std::optional<NotebookRow> savedRow(std::string_view line, std::int32_t number) {
  const std::vector<std::string_view> f = split(line, '\t');
  // The count is tested first because the fields below are read by index up to f[14].
  if (f.size() != RowFields || f[0] != "row") return std::nullopt;
  NotebookRow row;
  const std::optional<std::int32_t> savedNumber = savedInteger(f[1]), start = savedInteger(f[2]);
  const std::optional<std::string> nominal = unescaped(f[3]);
  const std::optional<std::int32_t> distance = savedInteger(f[4]), tube = savedInteger(f[5]),
                                    ballDensity = savedInteger(f[6]), liquidDensity = savedInteger(f[7]),
                                    liquid = savedInteger(f[8]);
  const std::optional<std::string> diameterText = unescaped(f[9]);
  const std::optional<double> diameter = savedDouble(f[10]);
  const std::optional<std::optional<std::int32_t>> first = savedTime(f[11]), interval = savedTime(f[12]);
  const std::optional<std::string> typed = unescaped(f[13]);
  // The saved number must be the row's place in the file, so rows missing, repeated or out of
  // order are refused. An interval without a first press is refused too, as pressed() cannot
  // produce one.
  if (!savedNumber || *savedNumber != number || !start || *start < 0 || *start >= MsPerDay || !nominal ||
      !distance || !tube || *tube <= 0 || !ballDensity || *ballDensity <= 0 || !liquidDensity ||
      !liquid || !liquidInRange(*liquid) || !diameterText || !diameter || !std::isfinite(*diameter) ||
      !(*diameter > 0) || !first || !interval || (*interval && !*first) || !typed ||
      (f[14] != "0" && f[14] != "1"))
    return std::nullopt;
  row.number = number;
  row.startMs = *start;
  row.settings = Settings{.ballDiameter = *nominal, .markDistance = *distance, .tubeDiameter = *tube,
                          .ballDensity = *ballDensity, .liquidDensity = *liquidDensity, .liquid = *liquid};
  row.diameterText = *diameterText;
  row.diameter = *diameter;
  row.firstPressMs = *first;
  row.intervalMs = *interval;
  // The interval's text is not saved but made again from its milliseconds.
  if (row.intervalMs) row.intervalText = fixed2(*row.intervalMs);
  row.typedViscosity = *typed;
  row.leftOut = f[14] == "1";
  return row;
}

}  // namespace

ReadViscosity readTypedViscosity(std::string_view text) {
  const std::string_view s = trimmed(text);
  if (s.empty()) return {TypedValue::Empty, 0};
  // With both signs, as in "1,234.5", one would have to be a thousands separator; the text is
  // refused rather than interpreted.
  if (s.find(',') != std::string_view::npos && s.find('.') != std::string_view::npos)
    return {TypedValue::NotANumber, 0};
  std::string withPoint(s);
  // Every comma is replaced, not just the first, so "1,2,3" reaches readDecimal as "1.2.3" and is
  // left for it to judge.
  for (char& c : withPoint)
    if (c == ',') c = '.';
  const std::optional<double> value = readDecimal(withPoint);
  if (!value) return {TypedValue::NotANumber, 0};
  // The negated comparison also turns away a NaN, which a test for <= 0 would let through.
  if (!(*value > 0)) return {TypedValue::NotPositive, 0};
  return {TypedValue::Number, *value};
}

// Works by trial: the fall is evaluated at chosen moments and the scene asked where it draws the
// ball. Halving needs about 27 trials to search a whole day of milliseconds.
std::optional<std::int32_t> reachedAtMs(const FallState& run, const TubeScene& scene, std::int64_t row) {
  // Evaluates a copy, because fallAt() writes its results into the state it is given.
  const auto placeAt = [&](std::int32_t ms) {
    FallState probe = run;
    fallAt(probe, ms);
    return scene.place(probe);
  };
  if (placeAt(0).top >= row) return 0;
  // A sinking ball's drawn row only grows, so both searches halve a range:
  // first for the ms at which the run ends, then for the mark.
  std::int32_t end = MsPerDay - 1;
  // If the run has not ended by the day's last millisecond, `end` stays there; otherwise it
  // becomes the first millisecond at which the run has ended.
  if (placeAt(end).ended) {
    std::int32_t low = 0;
    while (low < end) {
      // Rounding down keeps `middle` below `end`, so each turn shrinks the range: 4 and 5 give 4,
      // and either `end` becomes 4 or `low` becomes 5.
      const std::int32_t middle = low + (end - low) / 2;
      if (placeAt(middle).ended) end = middle;
      else low = middle + 1;
    }
  }
  // Guarantees that the mark is reached at `high` before the last search, which would otherwise
  // return `end` as if it were a hit.
  if (placeAt(end).top < row) return std::nullopt;
  std::int32_t low = 0, high = end;
  while (low < high) {
    const std::int32_t middle = low + (high - low) / 2;
    if (placeAt(middle).top >= row) high = middle;
    else low = middle + 1;
  }
  return low;
}

void Notebook::started(const Settings& settings, ClockTime now, const RunReport& report,
                       const FallState& run) {
  if (!report.accepted) return;
  NotebookRow row;
  // Rows are only appended or cleared together, so the numbers run 1, 2, ... without gaps, which
  // load() demands.
  row.number = static_cast<std::int32_t>(rows_.size()) + 1;
  row.startMs = timeOfDayMs(now);
  row.settings = settings;
  row.diameterText = report.text;
  // Doubling here and halving in run() are exact in binary floating point, so the run's radius
  // comes back unchanged.
  row.diameter = run.radius * 2;
  rows_.push_back(std::move(row));
}

void Notebook::pressed(ClockTime now) {
  if (rows_.empty()) return;
  NotebookRow& row = rows_.back();
  if (row.intervalMs) return;  // the stopwatch ignores the presses after the second
  // The row's presses go through a stopwatch of its own, so they count
  // exactly as the one on the screen.
  Stopwatch watch;
  // Puts the fresh stopwatch into its state after one press, so that the press below counts as the
  // second.
  if (row.firstPressMs) {
    watch.pressCount = 1;
    watch.firstPressMs = *row.firstPressMs;
  }
  const std::optional<std::string> text = stopwatchPress(watch, now);
  if (!row.firstPressMs) {
    row.firstPressMs = watch.firstPressMs;
    return;
  }
  row.intervalMs = watch.intervalMs;
  row.intervalText = text.value_or(fixed2(watch.intervalMs));
}

// Any text is stored as typed, even one that is no number; use() judges it when the row is read.
bool Notebook::setTypedViscosity(std::size_t index, std::string text) {
  if (index >= rows_.size()) return false;
  rows_[index].typedViscosity = std::move(text);
  return true;
}

bool Notebook::setLeftOut(std::size_t index, bool leftOut) {
  if (index >= rows_.size()) return false;
  rows_[index].leftOut = leftOut;
  return true;
}

// The order of the tests decides which reason is given: a row switched off reports LeftOut even if
// its text is unreadable. A row without an interval can still count, since the typed value is what
// matters.
RowUse Notebook::use(std::size_t index) const {
  if (index >= rows_.size()) return RowUse::LeftOut;
  const NotebookRow& row = rows_[index];
  if (row.leftOut) return RowUse::LeftOut;
  switch (readTypedViscosity(row.typedViscosity).kind) {
    case TypedValue::Empty: return RowUse::NoValue;
    case TypedValue::NotANumber: return RowUse::NotANumber;
    case TypedValue::NotPositive: return RowUse::NotPositive;
    case TypedValue::Number: break;
  }
  if (row.intervalMs && *row.intervalMs < 0) return RowUse::NegativeInterval;
  return RowUse::Used;
}

SampleSummary Notebook::summary() const {
  std::vector<double> values;
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (use(i) == RowUse::Used) values.push_back(readTypedViscosity(rows_[i].typedViscosity).value);
  return summarize(values);
}

std::optional<std::string> Notebook::resultText(std::string_view decimalSeparator) const {
  const SampleSummary s = summary();
  if (s.n < 2) return std::nullopt;
  const std::optional<RoundedResult> r = roundResult(s.mean, s.halfWidth);
  if (!r) return std::nullopt;
  // A half width of zero is written as a bare 0, without decimals.
  const std::string halfWidth = r->halfWidth == 0 ? "0" : formatUnits(r->halfWidth, r->decimals, decimalSeparator);
  // "η = ... ± ... Pa·s (n = ...)", in UTF-8.
  return "\xCE\xB7 = " + formatUnits(r->mean, r->decimals, decimalSeparator) + " \xC2\xB1 " + halfWidth +
         " Pa\xC2\xB7s (n = " + std::to_string(s.n) + ")";
}

Check Notebook::check() const {
  Check check;
  std::vector<std::size_t> used;
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (use(i) == RowUse::Used) used.push_back(i);
  // Leaves the verdict at NoValues, and protects the front() below and the division by the number
  // of used rows.
  if (used.empty()) return check;
  const Settings& first = rows_[used.front()].settings;
  long double wallFactors = 0;
  for (const std::size_t i : used) {
    const Settings& s = rows_[i].settings;
    // Tube and ball diameters may differ between rows, as each brings its own wall factor. A mixed
    // set returns with the other fields still at their defaults.
    if (s.liquid != first.liquid || s.ballDensity != first.ballDensity || s.liquidDensity != first.liquidDensity) {
      check.verdict = Verdict::Mixed;
      return check;
    }
    // For a radius of 0.001 m in a 4 cm tube this adds 4.8 * 0.001 / 0.04 + 1 = 1.12.
    wallFactors += wallFactor(rows_[i].diameter / 2, s.tubeDiameter);
  }
  check.liquid = first.liquid;
  const long double listed = listedViscosity(first.liquid);
  const SampleSummary s = summary();
  const long double mean = s.mean;
  const long double k = wallFactors / static_cast<long double>(used.size());
  check.meanWallFactor = static_cast<double>(k);
  check.offPercent = static_cast<double>((mean - listed) / listed * 100);
  const long double uncorrected = listed * k;  // what the mean is without the wall correction
  // With 0.200 listed and a mean factor of 1.12 the uncorrected value is 0.224. A mean of 0.221 is
  // 0.003 from it and 0.021 from the listed one, and about 1.3 % off the product, so both tests
  // hold.
  const bool nearerUncorrected = std::fabs(mean - uncorrected) < std::fabs(mean - listed);
  const bool withinTolerance = std::fabs(mean / uncorrected - 1) <= static_cast<long double>(WallHintTolerance);
  // A single value has no interval to test, so the hint rests on nearness and tolerance alone.
  if (s.n == 1) {
    check.verdict = Verdict::SingleRun;
    check.wallCorrectionLeftOut = nearerUncorrected && withinTolerance;
    return check;
  }
  // The interval as written: all three at the finer of its place and the
  // listed values' hundredths, in whole units.
  long double low = mean - s.halfWidth, high = mean + s.halfWidth, truth = listed;
  // For 0.183 ± 0.006 at three decimals the bounds are 177 and 189, and a listed 0.18 becomes 18 *
  // 10 = 180, inside. Whole units keep a value exactly on a bound from being lost to binary
  // fractions. Without a rounded result the unrounded numbers set above are compared.
  if (const std::optional<RoundedResult> r = roundResult(s.mean, s.halfWidth)) {
    const std::int32_t place = r->decimals > 2 ? r->decimals : 2;
    long double toPlace = 1;
    for (std::int32_t i = r->decimals; i < place; ++i) toPlace *= 10;
    long double hundredthsToPlace = 1;
    for (std::int32_t i = 2; i < place; ++i) hundredthsToPlace *= 10;
    low = static_cast<long double>(r->mean - r->halfWidth) * toPlace;
    high = static_cast<long double>(r->mean + r->halfWidth) * toPlace;
    truth = roundHalfEven(listed * 100) * hundredthsToPlace;
  }
  check.verdict = low <= truth && truth <= high ? Verdict::Inside : Verdict::Outside;
  // Uses the unrounded interval, unlike the verdict. A wide interval can take in the uncorrected
  // value even when it lies beyond the tolerance.
  const bool inInterval = mean - s.halfWidth <= uncorrected && uncorrected <= mean + s.halfWidth;
  check.wallCorrectionLeftOut =
      check.verdict == Verdict::Outside && nearerUncorrected && (inInterval || withinTolerance);
  return check;
}

FallState Notebook::run(std::size_t index) const {
  FallState state;
  // The liquid is tested before the table is read; a row that fails gives the all-zero state.
  if (index >= rows_.size() || !liquidInRange(rows_[index].settings.liquid)) return state;
  const NotebookRow& row = rows_[index];
  state.radius = row.diameter / 2;
  state.ballDensity = row.settings.ballDensity;
  state.liquidDensity = row.settings.liquidDensity;
  // The product is formed as long double and rounded to double once. Time, velocity and depth stay
  // 0 until fallAt() fills them.
  state.viscosity = static_cast<double>(wallFactor(state.radius, row.settings.tubeDiameter) *
                                        listedViscosity(row.settings.liquid));
  return state;
}

RowTiming Notebook::timing(std::size_t index, const TubeScene& scene) const {
  RowTiming timing;
  if (index >= rows_.size()) return timing;
  const NotebookRow& row = rows_[index];
  const FallState fall = run(index);
  timing.upperMs = reachedAtMs(fall, scene, scene.upperMarkY);
  timing.lowerMs = reachedAtMs(fall, scene, scene.lowerMarkY(row.settings.markDistance));
  if (timing.upperMs && timing.lowerMs) timing.trueIntervalMs = *timing.lowerMs - *timing.upperMs;
  // A press's ms after Start, across midnight too.
  const auto afterStart = [&](std::int32_t pressMs) { return wrapDayMs(std::int64_t{pressMs} - row.startMs); };
  // With Start at 86 399 000 and a press at 1 500, the difference of -86 397 500 wraps to 2 500
  // ms. If the ball reached the mark at 2 400, the offset is 100, a late press.
  if (row.firstPressMs && timing.upperMs)
    timing.firstPressOffsetMs = afterStart(*row.firstPressMs) - *timing.upperMs;
  if (row.firstPressMs && row.intervalMs && timing.lowerMs) {
    // The second press's time of day is not stored; the first press plus the interval gives it
    // back, wrapped because it may fall after midnight.
    const std::int32_t second = wrapDayMs(std::int64_t{*row.firstPressMs} + *row.intervalMs);
    timing.secondPressOffsetMs = afterStart(second) - *timing.lowerMs;
  }
  return timing;
}

std::string Notebook::save() const {
  std::string text(VersionLine);
  text += '\n';
  text += "student\t" + escaped(student_) + '\n';
  text += "class\t" + escaped(className_) + '\n';
  for (const NotebookRow& row : rows_) {
    const Settings& s = row.settings;
    // savedRow() reads these fields by position, so their order must not change on one side alone.
    text += "row\t" + std::to_string(row.number) + '\t' + std::to_string(row.startMs) + '\t' +
            escaped(s.ballDiameter) + '\t' + std::to_string(s.markDistance) + '\t' +
            std::to_string(s.tubeDiameter) + '\t' + std::to_string(s.ballDensity) + '\t' +
            std::to_string(s.liquidDensity) + '\t' + std::to_string(s.liquid) + '\t' +
            escaped(row.diameterText) + '\t' + doubleBits(row.diameter) + '\t' + timeField(row.firstPressMs) +
            '\t' + timeField(row.intervalMs) + '\t' + escaped(row.typedViscosity) + '\t' +
            (row.leftOut ? "1" : "0") + '\n';
  }
  return text;
}

std::optional<Notebook> Notebook::load(std::string_view text) {
  // The lines, each without its line end (\n, or \r\n as an editor may
  // leave it); the last one may lack it.
  std::vector<std::string_view> lines = split(text, '\n');
  // A final line end leaves one empty part, dropped here. Just one is removed: a further blank
  // line is taken for a row and refused.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  for (std::string_view& line : lines)
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // Three lines are enough: a notebook without rows is valid.
  if (lines.size() < 3 || lines[0] != VersionLine) return std::nullopt;
  // Filled on the side and returned only when complete, so a refused text leaves the caller's
  // notebook as it was.
  Notebook notebook;
  std::optional<std::string> student = namedText(lines[1], "student");
  std::optional<std::string> className = namedText(lines[2], "class");
  if (!student || !className) return std::nullopt;
  notebook.student_ = std::move(*student);
  notebook.className_ = std::move(*className);
  for (std::size_t i = 3; i < lines.size(); ++i) {
    // The first row is line index 3 and must carry number 1.
    std::optional<NotebookRow> row = savedRow(lines[i], static_cast<std::int32_t>(i - 2));
    // One bad row refuses the whole text, so a notebook is not loaded with runs silently dropped.
    if (!row) return std::nullopt;
    notebook.rows_.push_back(std::move(*row));
  }
  return notebook;
}

}  // namespace kalvor
