#include "ownstation/Renumeracion.h"

#include "ownstation/FicherosLibro.h"
#include "ownstation/FilasDeControl.h"

#include "qso/Avisador.h"
#include "qso/Validaciones.h"

#include "callsigns/ConversionTextos.h"

#include "shell/FicherosDanados.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Like.h"
#include "platform/db/Mantenimiento.h"
#include "platform/db/RevisionFichero.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <limits>

namespace ownstation {

std::optional<qint32> InicioRenumeracion(const QString &texto, qso::Avisador &avisos)
{
    QVariant valor = texto;
    if (!qso::ValidaNumero(valor, avisos))
        return std::nullopt;
    // A lone "-" and a decimal pass the shared check but number nothing.
    if (!qso::CabeEnCampoNumerico(db::FieldType::Long, valor, avisos))
        return std::nullopt;
    const std::optional<double> n = callsigns::LeeNumeroDecimal(valor.toString());
    if (!n) {
        avisos.mensaje(QStringLiteral("Error en FORMATO NUMERICO"), QStringLiteral("VERIFICAR NUMERO "),
                       ui::Icono::Error);
        return std::nullopt;
    }
    // A negative start would give numbers that the negated award references
    // already hold while the renumbering runs.
    if (*n < 0) {
        avisos.mensaje(QStringLiteral("El número del último QSO no puede ser negativo"),
                       QStringLiteral("VERIFICAR NUMERO "), ui::Icono::Error);
        return std::nullopt;
    }
    return qint32(*n);
}

ResultadoRenumeracion RenumeraLibro(const QString &rutaLibro, const QString &rutaDiplomas, qint32 inicio,
                                    const ui::Avance &avance, const std::function<void(qint32)> &numeroDado)
{
    ResultadoRenumeracion r;
    r.ultimo = inicio;
    db::Database libro = db::Database::open(rutaLibro);
    libro.attach(rutaDiplomas, QStringLiteral("diplomas"));
    libro.beginTrans();
    try {
        const auto qsos = libro.rows(QStringLiteral(
            "SELECT rowid, NumeroQso FROM LibroGuardia ORDER BY FechaQso, HoraQso, NumeralEnviado, rowid"));
        avance.muestra(0);
        // Old number -> new one; the first QSO with an old number takes its
        // references, as a walk over the negated references would give them.
        QHash<qint64, qint32> primero;
        primero.reserve(qsizetype(qsos.size()));
        qint32 numero = inicio;
        int ultimoPorcentaje = 0;
        for (const QVariantList &q : qsos) {
            if (numero == std::numeric_limits<qint32>::max())
                throw db::Error(db::Error::TypeConversion, QStringLiteral("Los números de QSO pasarían de %1").arg(numero));
            ++numero;
            // Only a positive number can be an award reference's QSO: a
            // negative reference is an orphan of an earlier renumbering.
            const qint64 viejo = db::isNull(q.value(1)) ? 0 : q.value(1).toLongLong();
            if (viejo > 0 && !primero.contains(viejo))
                primero.insert(viejo, numero);
            libro.execute(QStringLiteral("UPDATE LibroGuardia SET NumeroQso = ? WHERE rowid = ?"),
                          {numero, q.value(0)});
            ++r.qsos;
            if (numeroDado)
                numeroDado(numero);
            const int p = int(qint64(r.qsos) * 100 / qint64(qsos.size()));
            if (p != ultimoPorcentaje) {
                ultimoPorcentaje = p;
                avance.muestra(p);
            }
        }
        for (const QVariantList &ref :
             libro.rows(QStringLiteral("SELECT rowid, NumeroQso FROM diplomas.ListaLog WHERE NumeroQso IS NOT NULL"))) {
            // An orphan stays negative for good: turning it positive again
            // would attach it to whatever QSO now has that number.
            const qint64 viejo = ref.value(1).toLongLong();
            if (viejo <= 0) {
                ++r.huerfanas;
                continue;
            }
            const auto it = primero.constFind(viejo);
            const qint64 nuevo = it != primero.constEnd() ? qint64(*it) : -viejo;
            if (it != primero.constEnd())
                ++r.referencias;
            else
                ++r.huerfanas;
            if (nuevo != viejo)
                libro.execute(QStringLiteral("UPDATE diplomas.ListaLog SET NumeroQso = ? WHERE rowid = ?"),
                              {nuevo, ref.value(0)});
        }
        r.ultimo = numero;
        if (libro.execute(QStringLiteral("UPDATE Control SET UltimoQso = ?"), {numero}) == 0)
            throw db::Error(db::Error::NoCurrentRecord,
                            QStringLiteral("La tabla Control de %1 no tiene ninguna fila").arg(rutaLibro));
        libro.commitTrans();
    } catch (...) {
        libro.rollback();
        throw;
    }
    libro.detach(QStringLiteral("diplomas"));
    avance.muestra(100);
    return r;
}

ResultadoReparacion ReparaBaseDatos(const QString &ruta, const std::function<void()> &alCompactar)
{
    ResultadoReparacion r;
    // The file may be noted damaged: the repair is what writes it.
    const db::PermisoReparacion permiso(ruta);
    const QString plantilla = plantillaDeFichero(QFileInfo(ruta).fileName());
    const auto completa = [&](db::Database &reparada, const db::RepairReport &i) {
        r.filasRehechas = RehaceFilasDeControl(reparada, i, ruta, plantilla);
        r.filasDeLaPlantilla = RellenaTablasDeLaPlantilla(reparada, i, plantilla);
        const FilasDeOtroFichero otro = RehaceFilasDeOtroFichero(reparada, i, ruta);
        r.filasDeOtroFichero = otro.rehechas;
        r.sinRehacer = otro.sinRehacer;
    };
    const db::Actualizaciones actualizaciones = shell::ActualizacionesDe(plantilla);
    const db::RepairReport informe = db::repairDatabase(
        ruta, plantilla, [&](db::Database &reparada, db::RepairReport &i) { completa(reparada, i); }, actualizaciones);
    r.estabaDanada = informe.damaged;
    r.vaciado = informe.emptied;
    if (alCompactar)
        alCompactar();
    if (!r.estabaDanada) {
        db::compactInPlace(ruta);
        if (QFileInfo(plantilla).isFile()) {
            db::Database b = db::Database::open(ruta);
            b.beginTrans();
            try {
                completa(b, informe);
                b.commitTrans();
            } catch (...) {
                b.rollback();
                throw;
            }
        }
    }
    for (const db::RepairReport::Conformed &c : informe.conformed) {
        QString linea = QStringLiteral("%1 (%2)").arg(c.table, c.detail);
        if (c.keptAsText > 0)
            linea += QStringLiteral("; %1 valores que no son del tipo de su columna se guardan en ella tal como estaban")
                         .arg(c.keptAsText);
        if (c.leftOut > 0)
            linea += QStringLiteral("; se han dejado fuera %1 valores de columnas que no son del programa").arg(c.leftOut);
        r.definicionesDeLaPlantilla << linea;
        r.valoresSinConvertir += c.keptAsText;
        r.valoresFuera += c.leftOut;
    }
    r.quitados = informe.removed;
    // The repaired file is made afresh: it is compact already.
    for (const db::RepairedTable &t : informe.tables) {
        if (t.missing) {
            r.tablasQueFaltaban << t.name;
            continue;
        }
        const QString de = t.from.isEmpty() ? QString() : QStringLiteral(" de la tabla %1").arg(t.from);
        // The rows its definition refused, kept whole beside it.
        const QString aparte = t.refused > 0 ? QStringLiteral(", %1 guardadas aparte en la tabla %2").arg(t.refused).arg(t.refusedInto)
                                             : QString();
        QString linea;
        if (t.lost >= 0 && !t.atLeast) {
            linea = QStringLiteral("%1: %2 filas leídas%3, %4 escritas%5")
                        .arg(t.name)
                        .arg(t.kept + t.refused + t.lost)
                        .arg(de)
                        .arg(t.kept)
                        .arg(aparte);
            if (t.lost > 0)
                linea += QStringLiteral(" (se han perdido %1)").arg(t.lost);
        } else {
            linea = QStringLiteral("%1: %2 filas escritas%3%4")
                        .arg(t.name)
                        .arg(t.kept)
                        .arg(t.from.isEmpty() ? QString() : QStringLiteral(", leídas") + de)
                        .arg(aparte);
            linea += t.lost > 0 ? QStringLiteral(" (se han perdido al menos %1)").arg(t.lost)
                                : QStringLiteral(" (no se han podido contar las perdidas)");
        }
        if (t.refused > 0)
            r.filasApartadas << QStringLiteral("%1: %2 filas de la tabla %3").arg(t.refusedInto).arg(t.refused).arg(t.name);
        if (!t.from.isEmpty())
            r.tablasRenombradas << QStringLiteral("%1, de la tabla %2").arg(t.name, t.from);
        r.filasPerdidas = r.filasPerdidas || t.lost > 0;
        r.perdidasSinContar = r.perdidasSinContar || t.lost < 0 || (t.atLeast && t.lost == 0);
        r.filasConservadas << linea;
    }
    r.indicesRehechos = informe.remadeIndexes;
    r.perdidasSinContar = r.perdidasSinContar && !r.filasPerdidas;
    r.tablasDeLaPlantilla = informe.fromTemplate;
    if (QFileInfo(plantilla).isFile()) {
        db::Database b = db::Database::open(ruta, db::OpenMode::ReadOnly);
        for (const db::TablaQueFalta &t : db::tablasQueFaltan(b, plantilla, actualizaciones))
            r.tablasQueFaltan << t.tabla;
    }
    // The same checks as the start's, that the file passes before it is used again.
    r.danoTrasReparar = db::danoDeFichero(ruta, plantilla, shell::TablasConFila(plantilla), actualizaciones);
    if (r.danoTrasReparar.isEmpty())
        db::quitaDanado(ruta);
    return r;
}

namespace {

// A paragraph of the repair's message: `entrada`, then `lineas`, one a line.
QString parrafoDeLineas(const QString &entrada, const QStringList &lineas)
{
    return QStringLiteral("\n\n") + entrada + QLatin1Char('\n') + lineas.join(QLatin1Char('\n'));
}

} // namespace

QString TextoReparacion(const ResultadoReparacion &r, const QString &fichero, bool *aviso)
{
    QString texto = QStringLiteral("El proceso de REPARACION ha finalizado");
    if (r.vaciado)
        texto += QStringLiteral("\n\n%1 estaba vacío o no era una base de datos: no se ha podido conservar ninguna fila. "
                                "En su lugar queda la base de datos de la plantilla del programa, sin ningún dato del "
                                "fichero.")
                     .arg(fichero);
    else if (r.estabaDanada)
        texto += parrafoDeLineas(
            r.filasPerdidas       ? QStringLiteral("Se han perdido filas dañadas. Filas que conserva cada tabla:")
            : r.perdidasSinContar ? QStringLiteral("La base de datos estaba dañada; no se ha podido saber si se han "
                                                   "perdido filas. Filas que conserva cada tabla:")
                                  : QStringLiteral("La base de datos estaba dañada; no se ha perdido ninguna fila:"),
            r.filasConservadas);
    if (!r.tablasDeLaPlantilla.isEmpty())
        texto += QStringLiteral("\n\nLa definición de %1 estaba dañada: se ha tomado de la plantilla del programa.")
                     .arg(r.tablasDeLaPlantilla.join(QStringLiteral(", ")));
    if (!r.tablasRenombradas.isEmpty())
        texto += parrafoDeLineas(QStringLiteral("Estas tablas del programa estaban con otro nombre: sus filas vuelven a ellas, "
                                                "con la definición de la plantilla del programa:"),
                                 r.tablasRenombradas);
    if (!r.tablasQueFaltaban.isEmpty())
        texto += parrafoDeLineas(QStringLiteral("Al fichero le faltaban estas tablas de su plantilla: se han hecho de nuevo "
                                                "con la definición de la plantilla del programa:"),
                                 r.tablasQueFaltaban);
    if (!r.indicesRehechos.isEmpty())
        texto += parrafoDeLineas(QStringLiteral("Estos índices faltaban o no eran los de la plantilla del programa: ahora "
                                                "son los de la plantilla:"),
                                 r.indicesRehechos);
    if (!r.definicionesDeLaPlantilla.isEmpty())
        texto += parrafoDeLineas(QStringLiteral("La definición de estas tablas no era la del programa: ahora es la de la "
                                                "plantilla del programa, con todas sus filas y cada valor en su columna:"),
                                 r.definicionesDeLaPlantilla);
    if (!r.filasApartadas.isEmpty())
        texto += parrafoDeLineas(QStringLiteral("Estas filas no cumplían las reglas de la definición del programa (un valor "
                                                "repetido donde un índice único no lo admite, un valor que falta o que una "
                                                "restricción no admite): se han guardado enteras, tal como estaban, en tablas "
                                                "aparte del mismo fichero, que el programa no lee:"),
                                 r.filasApartadas);
    if (!r.quitados.isEmpty())
        texto += parrafoDeLineas(QStringLiteral("Se ha quitado del fichero lo que el programa no crea y podía cambiar lo que lee o guarda:"), r.quitados);
    if (!r.filasRehechas.isEmpty() && !r.vaciado)
        texto += parrafoDeLineas(QStringLiteral("Se ha rehecho la fila perdida de las tablas que siempre tienen una: los "
                                                "contadores, con los números más altos de las filas conservadas; el resto, "
                                                "con los valores de la plantilla del programa."),
                                 r.filasRehechas);
    if (!r.filasDeLaPlantilla.isEmpty())
        texto += parrafoDeLineas(QStringLiteral("Las tablas de datos del programa que se habían quedado sin ninguna fila "
                                                "tienen de nuevo las de la plantilla del programa:"),
                                 r.filasDeLaPlantilla);
    if (!r.filasDeOtroFichero.isEmpty())
        texto += parrafoDeLineas(QStringLiteral("Se han rehecho las filas perdidas de la Estación Base del Libro de Guardia "
                                                "con las que guarda el otro fichero:"),
                                 r.filasDeOtroFichero);
    if (!r.sinRehacer.isEmpty())
        texto += QStringLiteral("\n\n") + r.sinRehacer;
    if (!r.tablasQueFaltan.isEmpty())
        texto += QStringLiteral("\n\nAl fichero le faltan tablas de su plantilla: %1.").arg(r.tablasQueFaltan.join(QStringLiteral(", ")));
    if (!r.danoTrasReparar.isEmpty())
        texto += QStringLiteral("\n\nTras la reparación, el fichero %1 %2.").arg(fichero, r.danoTrasReparar);
    if (aviso)
        *aviso = r.vaciado || r.filasPerdidas || r.perdidasSinContar || !r.tablasQueFaltan.isEmpty()
                 || !r.tablasQueFaltaban.isEmpty() || !r.tablasRenombradas.isEmpty() || !r.indicesRehechos.isEmpty()
                 || !r.filasRehechas.isEmpty() || !r.definicionesDeLaPlantilla.isEmpty() || !r.quitados.isEmpty()
                 || !r.filasApartadas.isEmpty()
                 || !r.filasDeOtroFichero.isEmpty()
                 || !r.filasDeLaPlantilla.isEmpty()
                 || !r.sinRehacer.isEmpty() || !r.danoTrasReparar.isEmpty();
    return texto;
}

bool EsNombreDeBase(const QString &nombre)
{
    return nombre.size() > 4 && nombre.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive);
}

QStringList BasesDeCarpeta(const QString &carpeta)
{
    QStringList bases;
    const QDir dir(carpeta);
    for (const QString &f : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (EsNombreDeBase(f))
            bases << f;
    return bases;
}

} // namespace ownstation
