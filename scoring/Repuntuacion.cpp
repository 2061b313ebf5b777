#include "scoring/Repuntuacion.h"
#include "scoring/EntornoPuntuacion.h"
#include "scoring/LineaConcurso.h"
#include "scoring/MotorMultiplicador.h"
#include "scoring/MotorPuntos.h"
#include "scoring/QsosConcurso.h"
#include "scoring/RegistroPuntuacion.h"

#include "callsigns/Indicativo.h"

#include "platform/db/Database.h"
#include "platform/db/LecturaAgrupada.h"

#include <QLoggingCategory>

#include <algorithm>
#include <optional>
#include <cmath>

namespace scoring {

namespace {

Q_LOGGING_CATEGORY(lcPuntuacion, "kz40.scoring")


// A count or points text as the number column stores it.
QVariant numero(const QString &texto, const QVariant &siVacio)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return siVacio;
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return siVacio;
    return QVariant(qlonglong(std::nearbyint(d)));
}

// LibroGuardia's text columns the re-score writes, with their sizes.
struct Columna {
    QString nombre;
    int tamano = 0;
};

std::vector<Columna> columnasTexto(db::Database &libro)
{
    static const char *const nombres[] = {"RsEnviado", "RsRecibido", "MultPais", "MultPrefijo", "MultZona",
                                          "MultReferencia", "MultNuevo", "MultReserva"};
    std::vector<Columna> c;
    for (const char *n : nombres) {
        const auto f = libro.field(QStringLiteral("LibroGuardia"), QLatin1String(n));
        if (!f)
            throw db::Error(db::Error::ItemNotFound, QStringLiteral("Falta el campo %1 en LibroGuardia").arg(QLatin1String(n)));
        c.push_back({f->name, f->size});
    }
    return c;
}

// Whether `columna` of LibroGuardia holds whole numbers, read back as a
// 32-bit int: the value written is then known exactly without reading it.
bool columnaEntera(db::Database &libro, const char *columna)
{
    const auto f = libro.field(QStringLiteral("LibroGuardia"), QLatin1String(columna));
    return f && (f->type == db::FieldType::Long || f->type == db::FieldType::Integer || f->type == db::FieldType::Byte);
}

// What the totals add of a number written to a whole-number column: the
// value as it reads back.
std::optional<double> sumableEscrito(const QVariant &v)
{
    if (db::isNull(v))
        return std::nullopt;
    return double(int(v.toLongLong()));
}

} // namespace

RegistroPuntuacion RegistroDeQso(const QsoConcurso &q)
{
    RegistroPuntuacion r;
    r.Indicativo = q.Indicativo;
    if (!q.Barra.isEmpty())
        callsigns::UneIndicativoBarra(r.Indicativo, q.Barra);
    r.Banda = q.Banda;
    r.Modo = q.Modo;
    r.Dxcc = q.Dxcc;
    r.Continente = q.Continente;
    r.RsRecibido = q.RsRecibido;
    r.RsEnviado = q.RsEnviado;
    r.FechaQso = q.FechaQso.isValid() ? q.FechaQso.toString(QStringLiteral("dd-MM-yyyy")) : QString();
    if (!q.Waz.isEmpty()) {
        const qsizetype guion = q.Waz.indexOf(QLatin1Char('-'));
        r.Waz = FormatoZona(guion >= 0 ? q.Waz.left(guion) : q.Waz);
    }
    r.QraLocatorRecibido = q.QraLocatorRecibido;
    r.LiteralRecibido = q.LiteralRecibido;
    r.LiteralEnviado = q.LiteralEnviado;
    r.QraLocatorEnviado = q.QraLocatorEnviado;
    r.PuntosRecibidos = q.PuntosRecibidos;
    r.PuntosEnviados = q.PuntosEnviados;
    r.Duplicado = q.Duplicado;
    r.Multiplicador = q.Multiplicador;
    r.HoraQso = q.HoraQso;
    return r;
}

ResultadoRepuntuacion Repuntua(EntornoPuntuacion &e, const ProgresoRepuntuacion &progreso)
{
    ResultadoRepuntuacion res;
    try {
        std::vector<QsoConcurso> qsos = CargaQsosConcurso(e.libro, e.nombre(), e.edicion(), Columnas::Todas);
        res.qsos = int(qsos.size());
        if (qsos.empty())
            return res;

        const std::vector<Columna> textos = columnasTexto(e.libro);
        // A row whose scores are already the ones stored is left as it is:
        // after a modify or a delete most of the log scores as before, and
        // a row written again costs its page in the journal. Values compare
        // exactly (letter case, Null against empty).
        QStringList columnas;
        for (const Columna &c : textos)
            columnas << c.nombre;
        columnas << QStringLiteral("Multiplicador") << QStringLiteral("PuntosRecibidos")
                 << QStringLiteral("PuntosEnviados");
        QStringList asignaciones, iguales;
        for (int k = 0; k < columnas.size(); ++k) {
            asignaciones << QStringLiteral("%1 = ?%2").arg(columnas[k]).arg(k + 1);
            iguales << QStringLiteral("%1 IS ?%2 COLLATE BINARY").arg(columnas[k]).arg(k + 1);
        }
        // The distance a valid received locator gives; Null keeps the one stored.
        const qsizetype kKm = columnas.size() + 1;
        asignaciones << QStringLiteral("KmDistancia = COALESCE(?%1, KmDistancia)").arg(kKm);
        iguales << QStringLiteral("KmDistancia IS COALESCE(?%1, KmDistancia)").arg(kKm);
        const QString actualiza = QStringLiteral("UPDATE LibroGuardia SET %1 WHERE rowid = ?%2 AND NOT (%3)")
                                      .arg(asignaciones.join(QStringLiteral(", ")))
                                      .arg(kKm + 1)
                                      .arg(iguales.join(QStringLiteral(" AND ")));
        const int n = res.qsos;
        if (progreso)
            progreso(0, n);
        const QVariant cero(qlonglong(0));
        const QVariant nulo;
        // The earlier QSOs' keys grow with the run: each QSO is added once,
        // as it is written, when it becomes an earlier one.
        IndiceAnteriores indice(e);
        const OpcionesMultiplicador sinAvisos{false, &indice};
        // The totals come from the scores as written, unless the columns
        // could read back otherwise than they were written.
        const bool sumasEnMemoria = columnaEntera(e.libro, "PuntosRecibidos") && columnaEntera(e.libro, "Multiplicador");
        const bool otraBase = e.concursos.path() != e.libro.path();
        std::optional<db::LecturaAgrupada> listas, paises;
        if (otraBase)
            listas.emplace(e.concursos);
        if (e.paises.path() != e.libro.path() && e.paises.path() != e.concursos.path())
            paises.emplace(e.paises);
        e.libro.beginTrans();
        try {
            for (int i = 0; i < n; ++i) {
                QsoConcurso &q = qsos[size_t(i)];
                // The QSOs with a lower number: a prefix of the ordered list.
                const auto fin = std::lower_bound(qsos.begin(), qsos.begin() + i, q.NumeroQso,
                                                  [](const QsoConcurso &a, qint64 v) { return a.NumeroQso < v; });
                const QsosAnteriores anteriores(qsos.data(), size_t(fin - qsos.begin()));
                while (indice.cuantos() < anteriores.size())
                    indice.anade(qsos[indice.cuantos()]);

                RegistroPuntuacion r = RegistroDeQso(q);
                QString guardado;
                PreparaLiteralCuadricula(e.nombre(), r.LiteralRecibido, guardado);
                CalculaMultiplicador(e, r, anteriores, sinAvisos);
                CalculaPuntos(e, r, anteriores);

                // The received text stays as it was stored: the engines saw
                // it cut to its grid square where the contest asks so. The
                // references are cut to the size of their columns.
                const QString valores[] = {r.RsEnviado, r.RsRecibido, r.MultPais, r.MultPrefijo, r.MultZona,
                                           r.MultReferencia, r.MultNuevo, r.MultReserva};
                QVariantList params;
                for (size_t k = 0; k < textos.size(); ++k)
                    params << (textos[k].tamano > 0 ? valores[k].left(textos[k].tamano) : valores[k]);
                const QVariant km = numero(r.KmDistancia, nulo);
                params << numero(r.Multiplicador, cero) << numero(r.PuntosRecibidos, nulo)
                       << numero(r.PuntosEnviados, cero) << km << q.fila;
                e.libro.execute(actualiza, params);

                // Later QSOs search this one as now stored.
                q.RsEnviado = params[0].toString();
                q.RsRecibido = params[1].toString();
                q.multiplicadores = sumableEscrito(params[qsizetype(textos.size())]);
                q.puntos = sumableEscrito(params[qsizetype(textos.size()) + 1]);
                if (!db::isNull(km))
                    q.km = km.toDouble();
                if (progreso)
                    progreso(i + 1, n);
            }
            e.libro.commitTrans();
        } catch (...) {
            e.libro.rollback();
            throw;
        }
        if (sumasEnMemoria) {
            SumasConcurso sumas;
            for (const QsoConcurso &q : qsos)
                sumas.anade(q);
            res.totales = TotalesDeSumas(sumas, e.concurso, e.ajustes);
        } else {
            res.totales = CalculaTotalPuntos(e.libro, e.concurso, e.ajustes);
        }
    } catch (const db::Error &err) {
        qCWarning(lcPuntuacion) << "re-score failed:" << err.message() << err.detail();
        res.correcto = false;
        // The failure last: a damaged file's ends with the way to the repair.
        res.error = QStringLiteral("No se pudo actualizar la puntuación del concurso; el log conserva la puntuación "
                                   "anterior:\n%1")
                        .arg(err.message());
    }
    return res;
}

} // namespace scoring
