#include "callsigns/ContextoPaises.h"

#include "callsigns/IndicePaises.h"

namespace callsigns {

ContextoPaises::ContextoPaises() = default;
ContextoPaises::~ContextoPaises() = default;

void ContextoPaises::abre(const QString &ruta)
{
    cierra();
    basePaises.emplace(db::Database::open(ruta));
    rutaPaises = ruta;
    tablaDxcc = basePaises->openTable(QStringLiteral("Dxcc"));
    tablaDxcc.setIndex(QStringLiteral("ClaveDxcc"));
    tablaPrefijos = basePaises->openTable(QStringLiteral("Prefijos"));
    tablaPrefijos.setIndex(QStringLiteral("ClavePrefijo"));
    // Nothing is resolved yet: the Dxcc table stands as the resolution of an
    // empty callsign leaves it, with the no-match flag, so that no reader
    // takes the table's first row for the country of a call never looked up.
    tablaDxcc.seek(QString(QLatin1String("")));
    versionUsable_ = true;
    versionDatos_ = -1;
    ultimaComprobacion_.invalidate();
}

void ContextoPaises::cierra()
{
    tablaRegiones.close();
    tablaRegionesAbierta = false;
    tablaPrefijos.close();
    tablaDxcc.close();
    indice_.reset();
    basePaises.reset();
}

void ContextoPaises::invalidaIndice()
{
    indice_.reset();
    ultimaComprobacion_.invalidate();
}

IndicePaises *ContextoPaises::indice()
{
    if (!basePaises || !versionUsable_)
        return nullptr;
    if (indice_ && ultimaComprobacion_.isValid() && ultimaComprobacion_.elapsed() < intervaloComprobacionMs)
        return indice_->usable() ? indice_.get() : nullptr;
    ultimaComprobacion_.start();
    // data_version moves when another connection has committed a change to
    // the file; our table recordsets then read their keys again as well.
    qint64 version = -1;
    try {
        version = basePaises->scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
    } catch (const db::Error &) {
        versionUsable_ = false;
        indice_.reset();
        return nullptr;
    }
    if (version != versionDatos_) {
        if (versionDatos_ >= 0) {
            tablaDxcc.requery();
            tablaPrefijos.requery();
        }
        versionDatos_ = version;
        indice_.reset();
    }
    if (!indice_)
        indice_ = std::make_unique<IndicePaises>(*basePaises, tablaDxcc);
    return indice_->usable() ? indice_.get() : nullptr;
}

} // namespace callsigns
