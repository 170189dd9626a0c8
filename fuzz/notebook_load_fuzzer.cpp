// Feeds arbitrary bytes to the lab notebook's reader of its saved text,
// Notebook::load, and as a text the student typed, and checks what it
// promises:
// - any bytes are refused or read, without a crash or a sanitizer's report;
// - a notebook it reads, saved again, is read back the same, and saving
//   that gives the same text;
// - the bytes typed as a row's viscosity, as the student's name and as
//   the class come back unchanged through save() and load().

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "FallModel.h"
#include "Notebook.h"

namespace {

using kalvor::fuzz::require;

// A notebook of one row of the dialog's defaults, with `text` typed everywhere.
kalvor::Notebook typedEverywhere(std::string_view text) {
  const kalvor::Settings settings{.ballDiameter = std::string(text), .markDistance = 40, .tubeDiameter = 15,
                                  .ballDensity = 2500, .liquidDensity = 1260, .liquid = 1};
  kalvor::Notebook notebook;
  kalvor::FallState run;
  run.radius = 1.4e-3;
  notebook.started(settings, 0.5, kalvor::RunReport{.accepted = true, .text = std::string(text)}, run);
  notebook.pressed(0.5);
  notebook.setTypedViscosity(0, std::string(text));
  notebook.setStudent(std::string(text));
  notebook.setClassName(std::string(text));
  return notebook;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  if (const std::optional<kalvor::Notebook> loaded = kalvor::Notebook::load(text)) {
    const std::string saved = loaded->save();
    const std::optional<kalvor::Notebook> again = kalvor::Notebook::load(saved);
    require(again.has_value(), text, "a notebook read and saved again is refused", saved);
    require(*again == *loaded, text, "a notebook read and saved again reads back otherwise", saved);
    require(again->save() == saved, text, "saving a notebook read back gives another text", saved);
  }

  const kalvor::Notebook typed = typedEverywhere(text);
  const std::string saved = typed.save();
  const std::optional<kalvor::Notebook> back = kalvor::Notebook::load(saved);
  require(back.has_value(), text, "a notebook with this text typed is refused", saved);
  require(*back == typed, text, "the typed text comes back otherwise", saved);
  return 0;
}
