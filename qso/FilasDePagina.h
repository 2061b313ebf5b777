#pragma once
// A page of a QSO grid drawn row by row. A row that cannot be read (its page
// of the file is damaged) is left out and counted while the others are drawn;
// once the page is drawn the operator is told, once, how many QSOs were left
// out and which file failed. The grids of the log book, the stations window
// and the contest log draw their pages through it.

#include "platform/db/FilasIlegibles.h"

#include <QString>

#include <utility>

namespace ui { class Avisador; }

namespace qso {

class FilasDePagina {
public:
    // Runs `muestraFila` on the row to draw; false (the row counted) when it
    // cannot be read. Any other failure passes on.
    template <class F>
    bool muestra(F &&muestraFila)
    {
        return ilegibles_.lee(std::forward<F>(muestraFila));
    }
    int dejadas() const { return ilegibles_.cuantas(); }
    // Once the page is drawn: the message when some row was left out.
    void avisa(ui::Avisador &avisos) const;

private:
    db::FilasIlegibles ilegibles_;
};

} // namespace qso
