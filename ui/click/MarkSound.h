#pragma once
// A short click when the drawn ball reaches a mark, for a student who times
// the fall by ear. Heard only where it is wanted: on Linux and Windows while
// a screen reader runs, in a web browser while the page's switch "sound at
// the marks" is on. The upper mark's click is higher than the lower one's
// (logic/Click.h). Each platform plays it with its own sound output, in a
// file of its own beside MarkSound.cpp, which holds what they share.
// Without a sound output (or without a way to ask about a screen reader) it
// is silently not heard: never an error box.

#include <QObject>

#include <memory>

#include "Mark.h"

class MarkSound : public QObject {
  Q_OBJECT
public:
  explicit MarkSound(QObject* parent = nullptr);
  ~MarkSound() override;
  // Whether the click is heard now (a screen reader runs / the page's switch is on).
  static bool wanted();
  // Plays the mark's click if wanted.
  void play(kalvor::Mark mark);
  // Makes the sound output ready, if the click is wanted, inside the student's
  // press that starts a run: a browser lets a page start its sound only in a
  // gesture of the user's (Safari, on iPads and iPhones, keeps it silent
  // otherwise). The desktop's outputs need nothing.
  void prepare();

signals:
  // The mark's click was played: it was wanted, and handed to the sound
  // output (which may still be silent, with no sound device).
  void played(kalvor::Mark mark);

private:
  // Opens the sound output as soon as a screen reader is said to run, before
  // the first mark.
  void openWhenScreenReaderRuns();

  // Each platform's, in its own file: its sound output (Player), whether the
  // student switched the click on where no screen reader can be asked about
  // (the page's switch; never on the desktops), making the output ready and
  // playing a click on it.
  struct Player;
  static bool switchedOn();
  void openOutput();
  void playOnPlatform(kalvor::Mark mark);
  std::unique_ptr<Player> player_;
};
