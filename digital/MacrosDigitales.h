#pragma once
// The memories of the soundcard modes written out for the air: the value of
// each "$" variable as the calling window gives it, the expansion of a
// memory text (letters kept as typed), the reply memory, which memory each
// panel button sends, and the designator of the own station's situation.
// No widgets: the windows gather the values (MacrosVentana.h).

#include <QDateTime>
#include <QString>

namespace digital {

// What the variables read, gathered by the calling window.
struct ValoresMacro {
    QString miQra;        // own call with the situation's designator
    QString suQra;        // the other station's call
    QString miRst;        // the report sent to it
    QString miNum;        // the serial sent (contest window)
    QString miControl;    // the letters sent (contest window)
    QString concurso;     // the contest's name (contest window)
    QString miLocator;
    QString suNombre;     // OperadorDig
    QString numQso;
    // The own station.
    QString operador, poblacion, provincia, tx, rx, antenas;
    QDateTime utc;        // the clock, read once per expansion
    bool numeroAbreviado = false;
    bool ventanaConcurso = false;
};

// The plain value of variable `indice` of keying::VariablesMacro().
QString ValorVariableDigital(int indice, const ValoresMacro &v);

// The memory trimmed, each variable written out: other characters go as they
// are, a "$" that names no variable is dropped.
QString ExpandeMacroDigital(const QString &memoria, const ValoresMacro &v);

// The reply memory: the contest's settings 35 (serial), 37 (letters) and 36
// (locator) add their variables in a contest window only.
QString MacroRespuestaDigital(bool ventanaConcurso, bool numeral = false, bool literal = false,
                              bool locator = false);

// The memory a panel button sends (28 .. 34, 41 .. 45), -1 for any other.
int MemoriaBoton(int indice, bool ventanaConcurso);
// The memory a window's repeat sends, and the one that gets the reply text.
inline int MemoriaLlamada(bool ventanaConcurso) { return ventanaConcurso ? 0 : 1; }
inline int MemoriaRespuesta(bool ventanaConcurso) { return ventanaConcurso ? 6 : 12; }

// The designator "$MIQRA" adds for the situation option whose caption is
// `rotulo` ("FIJA", "Móvil", "Móvil A.", "Móvil M.", "Portable en"; empty:
// none set): the same designators the QSO record stores. `textBase` is the
// portable box: "/P" stays "/P", anything else follows a "/".
QString DesignadorSituacion(const QString &rotulo, const QString &textBase);

} // namespace digital
