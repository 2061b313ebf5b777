#include "stations/IndicativosLibro.h"

#include "platform/db/Error.h"

namespace stations {

void IndicativosLibro::limpia()
{
    abierta = false;
    indicativos.close();
    base.reset();
}

bool SiguienteIndicativoLibro(IndicativosLibro &estado, QString &indicativo, qint32 &total, qint32 &contador,
                              const QString &rutaLibro)
{
    if (!estado.abierta) {
        try {
            estado.base.emplace(db::Database::open(rutaLibro));
            estado.indicativos = estado.base->openSnapshot(
                QStringLiteral("SELECT \"Indicativo\" FROM \"LibroGuardia\" ORDER BY \"Indicativo\""));
        } catch (const db::Error &) {
            estado.limpia();
            return false;
        }
        if (estado.indicativos.eof()) {
            estado.limpia();
            return false;
        }
        estado.indicativos.moveLast();
        total = estado.indicativos.recordCount();
        estado.indicativos.moveFirst();
        estado.abierta = true;
    }
    if (!estado.indicativos.isOpen())
        return false;
    while (!estado.indicativos.eof()) {
        ++contador;
        const QString fila = estado.indicativos.text(QStringLiteral("Indicativo"));
        if (fila.compare(indicativo, Qt::CaseInsensitive) != 0) {   // Jet compares text so
            indicativo = fila;
            estado.indicativos.moveNext();
            return true;
        }
        estado.indicativos.moveNext();
    }
    estado.indicativos.close();
    estado.base.reset();
    return false;
}

} // namespace stations
