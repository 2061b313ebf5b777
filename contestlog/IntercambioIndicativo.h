#pragma once
// What Enter on a contest line's callsign fills by the contest's name and
// settings (the exchange defaults, only for a new QSO), where the focus goes
// next, and the two rules applied whenever the callsign box is left.

#include "contestlog/AjustesConcurso.h"
#include "contestlog/LineaNueva.h"

#include <QString>

#include <functional>
#include <vector>

namespace contestlog {

// The station as the look-up left it.
struct EstacionIndicativo {
    bool nuevo = false;        // the callsign differs from the one looked up last
    QString prefijo;           // country panel: resolved country prefix
    QString continente, waz, itu;
    QString provinciaFicha;    // station card: province, locator, municipality code
    QString locatorFicha;
    QString municipioFicha;
};

// A Spanish station: its country prefix is "EA", "EA6", "EA8" or "EA9".
bool EsEstacionEspanola(const QString &prefijo);

// The exchange defaults of a new QSO (rules by contest name, then the CQ
// zone of contests counting zones); `cadaCq` is the contest row's CadaCq.
std::vector<EscrituraLinea> DefectosIndicativo(const AjustesConcurso &a, const EstacionIndicativo &e, bool cadaCq);

// The line's column that takes the focus after Enter (locators already checked).
QString FocoTrasIndicativo(const AjustesConcurso &a, bool modificar, const QString &prefijo, bool cadaCq);

// Rules applied when the callsign box is left: "CQ-160-*" and "VOLTA-RTTY".
std::vector<EscrituraLinea> SalidaIndicativo(const AjustesConcurso &a, const QString &prefijo, const QString &waz);

// Keeps what stands before the first "-" and the first blank, with at least
// two digits ("5" gives "05"); a non-numeric or empty text stays as it is.
QString AjustaZonaDosDigitos(QString zona);

} // namespace contestlog

namespace contestlog {

// The column Enter leads to from `columna` (the Enter order of the line);
// a new entry visits only the columns the contest asks for, a modification
// walks them all in a closed cycle.
QString SiguienteColumna(const AjustesConcurso &a, const QString &columna, bool modificar);

// The zone typed in a zone contest, joined behind the RST received: an RST
// of more than four characters keeps its first three, one of four its first
// two (both already carried a zone), a shorter one stays whole.
QString UneZona(const QString &rsRecibido, const QString &zona);

// The zone joined to the RST received on one line. A join made on this line
// is replaced, never joined again ("599" and 14 give "59914", an empty RST
// and 14 give "14", whether the zone is confirmed once or also left).
class ZonaDeLinea {
public:
    // The RST received with the two-digit zone `zona` behind it.
    QString une(const QString &rsRecibido, const QString &zona);
    // A new or modified line: nothing joined yet.
    void olvida() { unida_.clear(); }

private:
    QString unida_, sinZona_;
};

// What Enter on a received or points column recomputes in a new QSO.
struct PuntuacionTrasEnter {
    bool multiplicador = false, puntos = false;
};
// `zonaCuenta`: the contest row's CadaCq or CqPorBanda (read only for the
// zone and RST columns).
PuntuacionTrasEnter PuntuaTrasEnter(const QString &columna, const std::function<bool()> &zonaCuenta);

// "DME (MUNICIPIOS ESPAÑOLES)": a Spanish station's letters received are its
// municipality code, written into the record and the station card.
bool LiteralEsMunicipio(const AjustesConcurso &a, const QString &prefijo);

} // namespace contestlog
