// What every platform shares of the click at the marks.

#include "MarkSound.h"

#include "ScreenReader.h"

void MarkSound::play(kalvor::Mark mark) {
  const bool heard = wanted();
  // For the next mark: the system is asked again whether a screen reader
  // runs, in case a change went unannounced.
  if (ScreenReader* reader = ScreenReader::instance()) reader->refresh();
  if (!heard) return;
  playOnPlatform(mark);
  emit played(mark);
}

bool MarkSound::wanted() {
  if (switchedOn()) return true;
  const ScreenReader* reader = ScreenReader::instance();
  return reader && reader->isRunning();
}

void MarkSound::prepare() {
  if (wanted()) openOutput();
}

void MarkSound::openWhenScreenReaderRuns() {
  ScreenReader* reader = ScreenReader::instance();
  if (!reader) return;
  connect(reader, &ScreenReader::runningChanged, this, [this](bool running) {
    if (running) openOutput();
  });
  if (reader->isRunning()) openOutput();
}
