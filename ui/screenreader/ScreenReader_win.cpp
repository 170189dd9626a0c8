// The screen reader on Windows: it runs while the system's screen reader
// flag is set (Narrator, NVDA and JAWS set it), read at each question. The
// moments of a run are shown to it as notifications, as on every desktop
// (ScreenReader_desktop.cpp).

#include "ScreenReader.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

struct ScreenReader::Platform {};

ScreenReader::ScreenReader(QObject* parent) : QObject(parent) {}

ScreenReader::~ScreenReader() = default;

bool ScreenReader::isRunning() const {
  BOOL running = FALSE;
  return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &running, 0) && running;
}

void ScreenReader::refresh() {}
