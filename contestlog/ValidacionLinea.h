#pragma once
// The check of a contest line before it is stored (VerificaLineaQso): date,
// time, the contest's window, callsign, band, mode, the exchange the contest
// asks for, the province code, points, multiplier and duplicate mark, in
// that order. The first fault shows its one message and names the column
// that takes the focus.

#include "contestlog/AjustesConcurso.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace qso { class Avisador; }

namespace contestlog {

// The boxes of the line as texts; date and time come back normalised.
struct LineaValidable {
    QString fecha, hora, indicativo, banda, modo;
    QString numeralEnviado, qraLocatorEnviado, literalEnviado, puntosEnviados;
    QString numeralRecibido, qraLocatorRecibido, literalRecibido, puntosRecibidos;
    QString multiplicador, duplicado;
};

struct EntornoValidacion {
    QStringList bandas;    // captions of the 14 band options
    QStringList modos;     // captions of the 18 mode options
    // The contest counts provinces (CadaProv or ProvPorBanda of its row).
    bool cuentaProvincias = false;
    // Whether the contest's province list holds the code.
    std::function<bool(const QString &codigo)> provinciaValida;
    // Shows the distance to the received locator once the exchange passed.
    std::function<void(const QString &locatorRecibido)> muestraDistancia;
};

// "" when the line passes; else the column whose box takes the focus.
QString VerificaLineaQso(const AjustesConcurso &a, LineaValidable &l, const EntornoValidacion &e,
                         qso::Avisador &avisos);

// Whether the band is one the contest allows: exactly the caption of a band
// option whose setting is "SI".
bool BandaDelConcurso(const AjustesConcurso &a, const QStringList &bandas, const QString &banda);

// SeparaLiteral: "-" and what follows a code; a literal without "-" stays whole.
void SeparaLiteral(QString &literal, QString &resto);

// VerificaLocatorConcurso, Enter on a locator column of the line: a blank
// locator passes and leaves the coordinates as they were; a valid one gives
// its square's coordinates (seconds of arc); any other is told ("ERROR en
// QRA LOCATOR ") and gives false, the coordinates untouched.
bool VerificaLocatorConcurso(const QString &locator, float &longitud, float &latitud, qso::Avisador &avisos);
// Enter on the line's own locator: as VerificaLocatorConcurso, but a blank
// one is told too ("El QraLocator de la Estacion Base no se puede dejar en
// blanco"): the own locator is the origin of the distances shown.
bool VerificaLocatorEnviado(const QString &locator, float &longitud, float &latitud, qso::Avisador &avisos);

} // namespace contestlog
