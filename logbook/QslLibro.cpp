#include "logbook/QslLibro.h"

#include "qso/Avisador.h"
#include "qso/ContextoRegistro.h"
#include "qso/EscrituraQso.h"
#include "qso/RegistroQso.h"

#include "callsigns/Indicativo.h"
#include "callsigns/Marcas.h"

#include "platform/db/Database.h"
#include "platform/db/FilasIlegibles.h"
#include "platform/db/Like.h"
#include "platform/ui/Mensajes.h"

#include <algorithm>

namespace logbook {

namespace {

const QString kTabla = QStringLiteral("LibroGuardia");

} // namespace

QStringList OpcionesQsl()
{
    return {QStringLiteral("QSL del QSO seleccionado"),
            QStringLiteral("QSL de los QSO's con QSL solicitada (Marcados con 'S')"),
            QStringLiteral("QSL de los QSO's con QSL recibida y no enviada"),
            QStringLiteral("QSL de todos los QSO's de la Lista seleccionada"),
            QStringLiteral("QSL de todos los QSO's sin QSL enviada")};
}

namespace {

// The QSOs of a selection that cannot be read (a damaged page) are left out
// of it; the operator is told how many before the run.
db::Recordset seleccionLegible(db::Database &libro, const QString &donde, const QVariantList &params = {})
{
    db::FilasIlegibles ilegibles;
    db::Recordset r = ilegibles.abreDynaset(libro, kTabla, donde, params);
    const QString aviso = ilegibles.aviso(QStringLiteral("QSO del Libro de Guardia"),
                                          QStringLiteral("quedan fuera de esta selección de QSL y no se marcarán "
                                                         "como enviados"));
    if (!aviso.isEmpty())
        ui::mensaje(aviso, QStringLiteral("ERROR"), ui::Icono::Error);
    return r;
}

} // namespace

db::Recordset AbreConsultaQsl(qso::ContextoRegistro &c, SeleccionQsl seleccion)
{
    db::Database &libro = *c.baseLibro;
    switch (seleccion) {
    case SeleccionQsl::Seleccionado:
        // The stored Indicativo is the base call already; the designator is in Barra.
        return libro.openDynaset(kTabla, QStringLiteral("Indicativo = ? AND NumeroQso = ?"),
                                 {c.consultaLibro.value(QStringLiteral("Indicativo")),
                                  c.consultaLibro.value(QStringLiteral("NumeroQso"))});
    case SeleccionQsl::Solicitadas:
        return seleccionLegible(libro, QStringLiteral("PideQsl = ?"), {QStringLiteral("S")});
    case SeleccionQsl::RecibidasNoEnviadas:
        return seleccionLegible(libro, db::conFecha(QStringLiteral("FechaReciboQsl")) + QStringLiteral(" AND ") +
                                           db::sinFecha(QStringLiteral("FechaEnvioQsl")));
    case SeleccionQsl::ListaActual: {
        db::Recordset r = c.consultaLibro.clone();
        if (!r.eof() || !r.bof())
            r.moveFirst();
        return r;
    }
    case SeleccionQsl::SinEnviar:
        return seleccionLegible(libro, db::sinFecha(QStringLiteral("FechaEnvioQsl")));
    }
    return {};
}

db::Recordset AbreQslDelQso(qso::ContextoRegistro &c, const QString &indicativo, const QString &numeroQso)
{
    bool esNumero = false;
    const qint64 numero = numeroQso.trimmed().toLongLong(&esNumero);
    if (!esNumero)
        return c.baseLibro->openDynaset(kTabla, QStringLiteral("0 = 1"));
    QString base = indicativo, designador;
    callsigns::SeparaIndicativo(base, designador);
    return c.baseLibro->openDynaset(kTabla, QStringLiteral("Indicativo = ? AND NumeroQso = ?"), {base, numero});
}

std::optional<qso::PaisConfirmado> RecibeQsl(qso::ContextoRegistro &c, const QDate &hoy,
                                             const qso::ConfirmaPais &confirma, qso::Avisador &avisos)
{
    const db::Recordset &fila = c.consultaLibro;
    qso::PaisConfirmado confirmado;
    const qso::ConfirmaPais guarda = [&](const qso::PaisConfirmado &actual) {
        confirmado = confirma(actual);
        return confirmado;
    };
    qso::QsoOriginal original;
    try {
        const QString base = qso::Texto(fila.value(QStringLiteral("Indicativo")));
        original = qso::LeeQsoOriginal(fila);
        const qso::QslRecibida r =
            qso::MarcaQslRecibida(*c.baseLibro, base, fila.value(QStringLiteral("NumeroQso")), hoy, guarda);
        if (r != qso::QslRecibida::Anotada) {
            avisos.mensaje(qso::MotivoQslNoAnotada(r), QStringLiteral("ERROR"), ui::Icono::Error);
            return std::nullopt;
        }
    } catch (const db::Error &e) {
        avisos.mensaje(QStringLiteral("No se ha podido anotar la QSL recibida.\n\n") + e.message(),
                       QStringLiteral("ERROR"), ui::Icono::Error);
        return std::nullopt;
    }
    try {
        callsigns::MarcaBandaModoPais(c.paises, c.bandasLibro, QStringLiteral("C"), original.banda, original.modo,
                                      original.indicativo);
    } catch (const db::Error &e) {
        avisos.mensaje(QStringLiteral("La QSL se ha anotado, pero no se ha podido marcar el país como "
                                      "confirmado.\n\n") + e.message(),
                       QStringLiteral("ERROR"), ui::Icono::Error);
    }
    return confirmado;
}

namespace {

QString textoDe(const QVariant &v) { return db::isNull(v) ? QString() : v.toString(); }

} // namespace

std::vector<MarcasQsl> MarcasEnvioQsl(const db::Recordset &lista, int primera, int cuantas)
{
    std::vector<MarcasQsl> marcas;
    if (!lista.isOpen())
        return marcas;
    db::Recordset filas = lista.clone();
    const int total = filas.recordCount();
    for (int i = std::max(primera, 0); i < primera + cuantas && i < total; ++i) {
        filas.setAbsolutePosition(i);
        const QVariant fecha = filas.value(QStringLiteral("FechaEnvioQsl"));
        marcas.push_back({db::isNull(fecha) || fecha.toString().isEmpty() ? QString() : QStringLiteral("E"),
                          textoDe(filas.value(QStringLiteral("PideQsl")))});
    }
    return marcas;
}

} // namespace logbook
