#pragma once
// Cabrillo 2.0 and 3.0 logs: the contest's settings row (ResumenCabrillo of
// the contests database), the QSO: line templates of the named contests and
// of the operator's columns, and the writer that turns the Listados rows into
// the file's bytes (Windows-1252, CR LF).

#include "contestout/FilasListado.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace db { class Database; }

namespace contestout {

constexpr int kAnchoLineaCabrillo = 200;

// One row of ResumenCabrillo. A column left empty holds no value.
struct RegistroCabrillo {
    QString concurso, categoria, overlay, banda, potencia, modo;
    QString asistido, estacion, tx, time;
    std::array<QString, 3> offTimeInicio, offTimeFinal;
    bool rstEnv = false, numeralEnv = false, letrasEnv = false, locatorEnv = false;
    bool rstRec = false, numeralRec = false, letrasRec = false, locatorRec = false;
    std::optional<int> miIndicativo, miRst, miNumero, misLetras, miLocator;
    std::optional<int> suIndicativo, suRst, suNumero, susLetras, suLocator;
};

// The contest's row; nullopt when it has none. Throws db::Error.
std::optional<RegistroCabrillo> LeeResumenCabrillo(db::Database &concursos, qint64 numeroOrden);
// Adds the row or rewrites every field but NumeroOrden, in one transaction.
void GuardaResumenCabrillo(db::Database &concursos, qint64 numeroOrden, const RegistroCabrillo &r);

// The settings word "No Aplicable" in any letter case.
bool Aplicable(const QString &valor);
// Cabrillo 3.0 for the type "CABRILLO 3.0", 2.0 for any other.
bool EsCabrillo30(const QString &tipo);
// Whether the QSO: lines of Cabrillo type `tipo` are laid out from the
// operator's columns ("OTRO", "BARTG-SPRINT", "CABRILLO 3.0" ...) rather than
// by a named contest's fixed layout; `nombreConcurso` is contest setting 1.
bool LineaConColumnasDelOperador(const QString &tipo, const QString &nombreConcurso);

// ---- the QSO: line: 200 characters, columns from 1
// The values of one line, each at the column its layout gives it. A value
// never runs into the next one: where a value reaches the next one's column,
// the next starts one blank after it; the values after those start at their
// own columns again. A value's leading blanks (a right-aligned number) only
// count where they fall on blanks; line breaks and other control characters
// in a value read as one blank. A column outside 1 .. 200 or an empty value
// places nothing.
class LineaCabrillo {
public:
    void coloca(int columna, const QString &valor);
    // The line, 200 characters: what would pass column 200 is cut.
    QString texto() const;

private:
    struct Valor {
        int columna;
        QString texto;
    };
    std::vector<Valor> valores_;
};
// A serial with at least three digits ("0007" gives "007"); a text that is no
// number stays as it is.
QString Formato000(const QString &numeral);
QString Formato0000(const QString &numeral);
QString FormatoAlineado000(const QString &numeral);   // "###000": "000" right-aligned in six
// The mode code of column 12: CW, PH, FM and RY, then in a 3.0 log DG for
// every other mode, in a 2.0 log "PS" for PSK31 and any other mode's first
// two letters. The frequency of columns 6 to 10 (from 1296 MHz up the band's
// designator: "1.2G" ... "241G", "LIGHT").
QString ModoCabrillo(const QString &modo, bool cabrillo30);
QString FrecuenciaCabrillo(const QString &banda);

void LineaCabrilloNaqp(LineaCabrillo &linea, const FilaListado &f);
void LineaCabrilloNeqp(LineaCabrillo &linea, const FilaListado &f);
void LineaCabrilloCqWw(LineaCabrillo &linea, const FilaListado &f, const QString &modo);
void LineaCabrilloCqWpx(LineaCabrillo &linea, const FilaListado &f);
void LineaCabrilloTara(LineaCabrillo &linea, const FilaListado &f);
void LineaCabrilloBartg(LineaCabrillo &linea, const FilaListado &f);
// The operator's columns. `nombreFichero` is the contest's name for the
// file; `nombreConcurso` contest setting 1.
void FormateaControlesCabrillo(LineaCabrillo &linea, const QString &propio, const RegistroCabrillo &r,
                               const QString &dxcc, const QString &nombreFichero,
                               const QString &nombreConcurso, const FilaListado &f);
void FormateaControlesCabrilloIota(LineaCabrillo &linea, const QString &propio, const RegistroCabrillo &r,
                                   const FilaListado &f);

// ---- the file
struct EstacionSalida {
    QString indicativo, operador, direccion, codigoPostal, poblacion, provincia;
};

// BandaListado of a file that holds every band.
inline const QString kTodasLasBandas = QStringLiteral("1");

struct DatosCabrillo {
    QString nombreConcurso;   // contest setting 1 (NombreConcurso)
    QString bandaListado;     // band of the file, "1" for all bands
    QString soapbox;          // contest setting 60
    EstacionSalida estacion;
    qint64 puntos = 0;        // Puntos summed over Resumen
    qint64 multi = 0;         // Multi summed over Resumen
    qint64 totalPuntos = 0;   // the contest's score total (the window's total points)
    bool zonaEnReporte = false;   // a CQ-zone contest: each report carries the zone joined
};

// The contest's name as the file shows it: cut before its first "(", trimmed.
QString NombreConcursoFichero(const QString &nombre);
// CLAIMED-SCORE: the contest's total for a file of the whole log and for the
// contests that claim it; a band's file its points times its multipliers
// (CNFM: times 2 on 432, 5 on 1296).
qint64 PuntuacionDeclarada(const DatosCabrillo &d);
// The whole file; `filas` in Listados order.
QByteArray TextoCabrillo(const DatosCabrillo &d, const std::optional<RegistroCabrillo> &r,
                         const std::vector<FilaListado> &filas);

} // namespace contestout
