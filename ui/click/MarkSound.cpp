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
