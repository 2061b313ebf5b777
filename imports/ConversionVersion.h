#pragma once
// Conversion of the earlier version's log ("Trevian.MDB", table LibroGuardia)
// into the current book: every row is copied field by field where the two
// tables share a name and completed (own call, via, situation, "QRP/" prefix,
// side bands folded into "SSB", country looked up again, default edition).
// The whole conversion is one transaction: a row that cannot be stored is
// reported with its number and nothing of the run stays.

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>

namespace shell { struct Sesion; }

namespace imports {

// The earlier version's LibroGuardia as the conversion reads it.
class OrigenVersionAnterior {
public:
    virtual ~OrigenVersionAnterior() = default;
    virtual QStringList campos() const = 0;
    virtual int numeroFilas() const = 0;
    virtual QVariantList fila(int i) const = 0;
};

// Reads table LibroGuardia of the Jet file `ruta` (read-only). Throws
// std::runtime_error subclasses with the operator's message in what():
// use MensajeError() to get it.
std::unique_ptr<OrigenVersionAnterior> AbreVersionAnterior(const QString &ruta);
// The Spanish message of an exception thrown by AbreVersionAnterior.
QString MensajeError(const std::exception &e);

struct ResultadoConversion {
    bool correcta = false;
    int leidas = 0;         // rows read from the earlier version's log
    int filas = 0;          // rows added
    QString error;          // why nothing was added, when not correct
};

// The closing message of a conversion that ended: "El proceso de conversión
// ha finalizado", then the rows read from `fichero` and the QSOs added.
QString TextoFinConversion(const ResultadoConversion &r, const QString &fichero);

// Appends every row of `origen` to LibroGuardia of the session's book.
// `progreso` gets the percentage after each row.
ResultadoConversion ConvierteVersionAnterior(const OrigenVersionAnterior &origen, shell::Sesion &sesion,
                                             const std::function<void(int)> &progreso = {});

// The folder the chooser opens on: the first of kz30, kz23, kz22 and kz21 in
// `inicio` that exists, else `inicio` itself.
QString CarpetaVersionAnterior(const QString &inicio);

// Whether `nombre` is the earlier version's log file ("Trevian.MDB", any case).
bool EsLogAnterior(const QString &nombre);

} // namespace imports
