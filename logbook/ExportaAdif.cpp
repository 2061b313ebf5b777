#include "logbook/ExportaAdif.h"

#include "logbook/EscritorAdif.h"
#include "platform/db/Error.h"
#include "platform/db/FilasIlegibles.h"
#include "platform/db/Recordset.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cmath>

namespace logbook {

namespace {

const QString kMensajeFin = QStringLiteral("El proceso de Exportacion ha finalizado");

QString texto(const QVariant &v)
{
    return db::isNull(v) ? QString() : v.toString();
}

QDate fecha(const QVariant &v)
{
    if (db::isNull(v))
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate();
    case QMetaType::QDateTime:
        return v.toDateTime().date();
    default: {
        const QString t = v.toString();
        QDate d = QDate::fromString(t, QStringLiteral("dd-MM-yyyy"));
        return d.isValid() ? d : QDate::fromString(t.left(10), Qt::ISODate);
    }
    }
}

// Field ordinals of a LibroGuardia recordset, looked up once per export.
struct Ordinales {
    explicit Ordinales(const db::Recordset &rs)
        : concurso(rs.ordinal(QStringLiteral("Concurso"))),
          indicativo(rs.ordinal(QStringLiteral("Indicativo"))),
          barra(rs.ordinal(QStringLiteral("Barra"))),
          fechaQso(rs.ordinal(QStringLiteral("FechaQso"))),
          horaQso(rs.ordinal(QStringLiteral("HoraQso"))),
          banda(rs.ordinal(QStringLiteral("Banda"))),
          modo(rs.ordinal(QStringLiteral("Modo"))),
          rsEnviado(rs.ordinal(QStringLiteral("RsEnviado"))),
          rsRecibido(rs.ordinal(QStringLiteral("RsRecibido"))),
          numeralEnviado(rs.ordinal(QStringLiteral("NumeralEnviado"))),
          numeralRecibido(rs.ordinal(QStringLiteral("NumeralRecibido"))),
          fechaEnvioQsl(rs.ordinal(QStringLiteral("FechaEnvioQsl"))),
          fechaReciboQsl(rs.ordinal(QStringLiteral("FechaReciboQsl"))),
          qslManager(rs.ordinal(QStringLiteral("QslManager"))),
          locator(rs.ordinal(QStringLiteral("QraLocatorRecibido"))),
          waz(rs.ordinal(QStringLiteral("Waz"))),
          itu(rs.ordinal(QStringLiteral("Itu"))),
          continente(rs.ordinal(QStringLiteral("Continente"))),
          provincia(rs.ordinal(QStringLiteral("Provincia"))),
          dxcc(rs.ordinal(QStringLiteral("Dxcc"))),
          operador(rs.ordinal(QStringLiteral("Operador"))),
          notas(rs.ordinal(QStringLiteral("Notas")))
    {
        for (int o : {concurso, indicativo, barra, fechaQso, horaQso, banda, modo, rsEnviado,
                      rsRecibido, numeralEnviado, numeralRecibido, fechaEnvioQsl, fechaReciboQsl,
                      qslManager, locator, waz, itu, continente, provincia, dxcc, operador, notas})
            if (o < 0)
                throw db::Error(db::Error::ItemNotFound,
                                QStringLiteral("Falta un campo de LibroGuardia en la consulta"));
    }

    QsoAdif lee(const db::Recordset &rs) const
    {
        QsoAdif q;
        q.concurso = texto(rs.value(concurso));
        q.indicativo = texto(rs.value(indicativo));
        q.barra = texto(rs.value(barra));
        q.fechaQso = fecha(rs.value(fechaQso));
        q.horaQso = texto(rs.value(horaQso));
        q.banda = texto(rs.value(banda));
        q.modo = texto(rs.value(modo));
        q.rsEnviado = texto(rs.value(rsEnviado));
        q.rsRecibido = texto(rs.value(rsRecibido));
        q.numeralEnviado = texto(rs.value(numeralEnviado));
        q.numeralRecibido = texto(rs.value(numeralRecibido));
        q.fechaEnvioQsl = fecha(rs.value(fechaEnvioQsl));
        q.fechaReciboQsl = fecha(rs.value(fechaReciboQsl));
        q.qslManager = texto(rs.value(qslManager));
        q.locator = texto(rs.value(locator));
        q.waz = texto(rs.value(waz));
        q.itu = texto(rs.value(itu));
        q.continente = texto(rs.value(continente));
        q.provincia = texto(rs.value(provincia));
        q.dxcc = texto(rs.value(dxcc));
        q.operador = texto(rs.value(operador));
        q.notas = texto(rs.value(notas));
        return q;
    }

    int concurso, indicativo, barra, fechaQso, horaQso, banda, modo, rsEnviado, rsRecibido,
        numeralEnviado, numeralRecibido, fechaEnvioQsl, fechaReciboQsl, qslManager, locator, waz,
        itu, continente, provincia, dxcc, operador, notas;
};

int porcentaje(int hechos, int total)
{
    return total > 0 ? int(std::lround(hechos * 100.0 / total)) : 100;
}

ResultadoExportacion fallo(const QString &ruta, const QString &motivo)
{
    ResultadoExportacion r;
    r.estado = ResultadoExportacion::Estado::Fallo;
    r.ruta = ruta;
    r.titulo = QStringLiteral("ERROR");
    r.mensaje = ruta.isEmpty()
        ? QStringLiteral("No se ha podido exportar el Libro de Guardia: %1").arg(motivo)
        : QStringLiteral("No se ha podido escribir el fichero %1: %2").arg(ruta, motivo);
    return r;
}

} // namespace

ResultadoExportacion escribeAdif(QIODevice &salida, const EstacionAdif &estacion,
                                 const std::vector<QsoAdif> &qsos,
                                 const ServiciosIndicativo &servicios, const Avance &avance)
{
    EscritorAdif escritor(salida, servicios);
    if (!escritor.escribeCabecera(estacion))
        return fallo({}, escritor.error());
    const int total = int(qsos.size());
    avance.muestra(0);
    ResultadoExportacion r;
    for (const QsoAdif &q : qsos) {
        if (avance.pideCancelar()) {
            // The records written so far stay on the device.
            if (!escritor.termina())
                return fallo({}, escritor.error());
            r.estado = ResultadoExportacion::Estado::Cancelado;
            return r;
        }
        if (!escritor.escribeQso(q))
            return fallo({}, escritor.error());
        avance.muestra(porcentaje(++r.qsos, total));
    }
    if (!escritor.termina())
        return fallo({}, escritor.error());
    r.estado = ResultadoExportacion::Estado::Exportado;
    r.mensaje = kMensajeFin;
    return r;
}

ResultadoExportacion exportaLibroAdif(db::Recordset &consulta, const QString &carpeta,
                                      const EstacionAdif &estacion,
                                      const ServiciosIndicativo &servicios, const Avance &avance)
{
    const QString ruta = QDir(carpeta).filePath(QString::fromLatin1(kFicheroAdifLibro));
    // Written beside the old file and put in its place only when whole: a
    // cancel, a failure or the program killed half-way leave the previous
    // export as it was.
    QSaveFile fichero(ruta);
    if (!fichero.open(QIODevice::WriteOnly))
        return fallo(ruta, fichero.errorString());

    ResultadoExportacion r;
    r.ruta = ruta;
    db::FilasIlegibles ilegibles;
    try {
        const Ordinales campos(consulta);
        EscritorAdif escritor(fichero, servicios);
        if (!escritor.escribeCabecera(estacion)) {
            fichero.cancelWriting();
            return fallo(ruta, escritor.error());
        }
        const int total = consulta.recordCount();
        avance.muestra(0);
        if (total > 0)
            consulta.moveFirst();
        while (!consulta.eof()) {
            if (avance.pideCancelar()) {
                fichero.cancelWriting();
                r.estado = ResultadoExportacion::Estado::Cancelado;
                return r;
            }
            QsoAdif q;
            if (ilegibles.lee([&] { q = campos.lee(consulta); })) {
                if (!escritor.escribeQso(q)) {
                    fichero.cancelWriting();
                    return fallo(ruta, escritor.error());
                }
                ++r.qsos;
            }
            avance.muestra(porcentaje(r.qsos + ilegibles.cuantas(), total));
            consulta.moveNext();
        }
        if (!escritor.termina()) {
            fichero.cancelWriting();
            return fallo(ruta, escritor.error());
        }
    } catch (const db::Error &e) {
        fichero.cancelWriting();
        return fallo(ruta, e.message());
    }
    if (!fichero.commit())
        return fallo(ruta, fichero.errorString());
    r.estado = ResultadoExportacion::Estado::Exportado;
    r.mensaje = kMensajeFin;
    r.ilegibles = ilegibles.cuantas();
    if (r.ilegibles > 0)
        r.mensaje += QStringLiteral("\n\n") +
                     ilegibles.aviso(QStringLiteral("QSO del Libro de Guardia"), QStringLiteral("no se han exportado"));
    return r;
}

} // namespace logbook
