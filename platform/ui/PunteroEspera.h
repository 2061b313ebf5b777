#pragma once
// The busy pointer for the length of a piece of work: shown when the guard
// is made and taken back when it goes, on every way out (a return, a
// refusal, an exception). A message the work answers with is shown after
// the guard's scope, with the pointer the operator had.

#include <QApplication>
#include <QCursor>

namespace ui {

class PunteroEspera {
public:
    PunteroEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~PunteroEspera() { QApplication::restoreOverrideCursor(); }
    PunteroEspera(const PunteroEspera &) = delete;
    PunteroEspera &operator=(const PunteroEspera &) = delete;
};

} // namespace ui
