#pragma once
// The log book's compact pitch. The window carries more rows than the other
// logging windows (the whole record, the station card, the QSO list), and
// with the modem connected it grows by the digital panel: its boxes,
// buttons, option rows and lists keep only the height their font needs, so
// that the enlarged window still leaves a channel window's height free
// below it on a screen of 768 lines.

class QWidget;

namespace logbook {

// Sets the compact heights on every control `ventana` holds now; the
// controls' fonts decide them, so a box always shows its text whole.
void CompactaLibro(QWidget &ventana);

} // namespace logbook
