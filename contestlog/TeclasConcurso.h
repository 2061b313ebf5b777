#pragma once
// The contest log's key map, seen before the focused control: a key while
// something is sent only stops it; the keyer panel's keys; Alt-F1 (voice
// call), Alt-O and Alt-F (cluster frame), Alt-F9 (spot sender); the
// function keys of the command buttons; then the line and page keys of the
// QSO lines or the arrows of the record card.

class QKeyEvent;

namespace contestlog {

class FLogConcurso;

class TeclasConcurso {
public:
    explicit TeclasConcurso(FLogConcurso &v) : v_(v) {}

    // True when the key is consumed.
    bool teclaVentana(QKeyEvent *e);

private:
    FLogConcurso &v_;
};

} // namespace contestlog
