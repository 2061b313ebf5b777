#pragma once
// The contest listing work tables of the log database: `Listados` (one row
// per QSO in pages of 40 lines, blank rows filling the last page) and
// `Resumen` (one summary row per band). Every contest output reads them: the
// printed log and summary, the Cabrillo, EDI and ADIF files. The tables are
// shared by all contest windows of a book: only one listing may build them at
// a time (GuardaListado).

#include "contestdefs/Concurso.h"

#include "platform/db/FilasIlegibles.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace db { class Database; }

namespace contestout {

constexpr int kLineasPagina = 40;

enum class OrdenListado { Qso, Numeral, Letras };

struct OpcionesListado {
    OrdenListado orden = OrdenListado::Qso;
    bool modoKm = false;   // ModoDistancia "KM": distances instead of points above 28 MHz
};

// What the window keeps between the calls of one listing.
struct EstadoListado {
    int totalPaginas = 0;     // TotalPaginas: pages numbered so far
    QString familiaInforme;   // "MAF", "MAF1" or "HF" of the last list built
    // The QSOs of the book that could not be read (a damaged page): left out
    // of every list, each counted once for the whole listing.
    db::FilasIlegibles ilegibles;
    // The contest's QSOs of the book in the listing's order, read once for
    // every list of one listing (each band's and the whole log's), and what
    // they were read for.
    std::shared_ptr<const std::vector<QVariantList>> qsosConcurso;
    QString lecturaQsos;
    // The notice for the operator; empty when every QSO was read.
    QString avisoIlegibles() const;
};

// Caption of the progress frame and percentage of rows done.
using ProgresoListado = std::function<void(const QString &rotulo, int porcentaje)>;

// "Delete From Listados", "Delete From Resumen".
void VaciaListados(db::Database &libro);
void VaciaResumen(db::Database &libro);

// The designator of the own operating call from contest settings 51 and 52:
// empty when not portable, "/P" with no prefix given, else the prefix made
// into a designator ("P" gives "/P", "EA4" gives "/EA4", "/3" stays).
QString DesignadorPropio(const contestdefs::Concurso &c);

// `ProcesaLogBanda`: the contest's QSOs of `banda` (all bands when
// `porBanda` is false) appended to Listados, pages numbered on from
// `estado.totalPaginas`, and with `conResumen` one Resumen row. One call's
// rows go in one transaction. `estacionBase` is the own operating call
// (ComponeIndicativoPropio of the own call and DesignadorPropio). Gives
// false, changing nothing, when the selection is empty. Throws db::Error.
// `conFilas` false appends no Listados rows (the band's Resumen row alone,
// for a list that is emptied right after).
bool ProcesaLogBanda(db::Database &libro, const contestdefs::Concurso &c, const QString &estacionBase,
                     const QString &banda, bool porBanda, bool conResumen, const OpcionesListado &opciones,
                     EstadoListado &estado, const ProgresoListado &progreso = {}, bool conFilas = true);

// Writes `total` into TotalPaginas of every Listados row.
void FijaTotalPaginas(db::Database &libro, int total);

// A band caption read as MHz ("3.5" is 3.5); 0 when it is no number.
double MegaherciosBanda(const QString &banda);

// Held while one window builds the work tables; a second holder finds it
// taken (ocupada() true) and must not touch the tables.
class GuardaListado {
public:
    GuardaListado();
    ~GuardaListado();
    GuardaListado(const GuardaListado &) = delete;
    GuardaListado &operator=(const GuardaListado &) = delete;
    bool ocupada() const { return !propia_; }

private:
    bool propia_ = false;
};

} // namespace contestout
