#pragma once
// Opening a contest's log from the editor, without widgets: what the
// definition on screen must hold first, the hand-over the log window reads in
// its load, the slot it takes among the eight, and where each open log stands.

#include "contestdefs/EditorConcurso.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

namespace shell { struct ConcursosAbiertos; }

namespace contestdefs {

// A box the log cannot open without, with the message that asks for it.
struct FaltaApertura {
    QString texto;
    int caja = 0;
};
// The letters to send (when they are fixed and sent) and the contest's locator.
std::optional<FaltaApertura> faltaParaAbrir(const EditorConcurso &ed);

// The definition's texts as the log copies them (CamposConcurso).
void entregaCampos(shell::ConcursosAbiertos &h, const EditorConcurso &ed);
// The options the log reads at its opening (the Apertura values).
void entregaOpciones(shell::ConcursosAbiertos &h, const EditorConcurso &ed);
// Takes the first free slot for the contest and gives it, or -1 when the
// eight are in use (nothing changes then).
int ocupaRanura(shell::ConcursosAbiertos &h, qint64 numero, const QString &nombre);
// The tag of the log window of a slot: "FLogConcurso", "FLogConcurso1" ... "FLogConcurso7".
QString etiquetaRanura(int ranura);

// Where the n-th open log (from 0) goes: 1000 twips per place from the left,
// at the top; on a screen, never past its right edge with the frame `marco`.
QPoint posicionRegistro(int n, double pxPorTwip, const std::optional<QRect> &zona, QSize marco);

} // namespace contestdefs
