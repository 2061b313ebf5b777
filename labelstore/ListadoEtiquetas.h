#pragma once
// The print run of the label dialog for the ten predefined sheets: the queue
// becomes a listing table, one record per label position with blank records
// where nothing may be printed, and the listing is laid out by the report
// template of the format and label kind.

#include "platform/report/MotorInforme.h"

#include <QString>

#include <optional>

namespace db {
class Database;
class FilasIlegibles;
}

namespace etiquetas {

enum class ModoEtiquetas { Qsl, Direcciones };

struct PeticionListado {
    ModoEtiquetas modo = ModoEtiquetas::Qsl;
    bool variosQso = false;             // QSL: up to five QSOs of one call per label
    int formato = 1;                    // 1 to 10
    int filaInicial = 1;
    int colInicial = 1;
    QString primeraFila = QStringLiteral("SI");
    QString ultimaFila = QStringLiteral("SI");
    QString nota;                       // printed on every QSL label
    QString ordenQsos = QStringLiteral("DatoFecha");   // second sort column of the QSL queue
};

// A refusal, for the dialog's message box; the focus goes back to the box.
struct AvisoListado {
    enum class Caja { FilaInicial, ColInicial };
    QString texto;
    QString titulo;
    Caja caja = Caja::FilaInicial;
};

// The two checks every run makes first, the user format's included: the
// first and last-row options against the start row on a sheet of `filas`
// rows ("ERROR EN FILA DE IMPRESIÓN"; the focus goes back to the start row).
std::optional<AvisoListado> compruebaFilasHoja(const QString &primeraFila, const QString &ultimaFila, int filaInicial,
                                               int filas);

// The checks made before anything is emptied: those of compruebaFilasHoja,
// and a start typed under another format that lies beyond this one.
std::optional<AvisoListado> compruebaInicio(const PeticionListado &p);

// "EtiqQsl7.rpt", "EQslV0.rpt", "EtiqDir3.rpt" ...: the digit is the format, 0 for 10.
QString plantillaListado(const PeticionListado &p);

// The queue's sort columns that a run accepts after DatoQso.
bool esOrdenQsos(const QString &campo);

// Empties the listing table of the mode and fills it from the queue, in one
// transaction. The queue is only read; a queued row that cannot be read (a
// damaged page) is left out and counted in `ilegibles` when given. Gives the
// number of records written. Throws db::Error.
int llenaListado(db::Database &libro, const PeticionListado &p, db::FilasIlegibles *ilegibles = nullptr);

struct ResultadoListado {
    std::optional<AvisoListado> aviso;           // refused before anything was done
    std::optional<informes::MotorInforme> informe;   // laid out, for the preview
    QString error;                               // the run failed; the listing is as it was
    QString avisoIlegibles;                      // queued labels left out, unreadable; empty when none
};

// The whole run: checks, listing, template from the report store at
// `rutaAlmacen`, laid out on the listing. The caller shows the preview.
ResultadoListado imprimeListado(db::Database &libro, const QString &rutaAlmacen, const PeticionListado &p);

} // namespace etiquetas
