#include "qso/ValidaQso.h"

#include "qso/Avisador.h"
#include "qso/ContextoRegistro.h"
#include "qso/Diplomas.h"
#include "qso/Validaciones.h"

#include "callsigns/Indicativo.h"
#include "shell/Sesion.h"

namespace qso {

namespace {

bool falla(int &foco, int caja, Avisador &avisos, const QString &texto, const QString &titulo, ui::Icono icono)
{
    foco = caja;
    avisos.mensaje(texto, titulo, icono);
    return false;
}

bool fallaVacio(int &foco, int caja, Avisador &avisos, const QString &titulo)
{
    foco = caja;
    AvisoCampoVacio(titulo, avisos);
    return false;
}

// An option caption; an option without caption matches nothing.
bool esOpcion(const QStringList &rotulos, const QString &valor)
{
    return !valor.isEmpty() && rotulos.contains(valor);
}

bool esUnoDe(const QString &valor, std::initializer_list<const char *> admitidos)
{
    for (const char *a : admitidos)
        if (valor == QLatin1String(a))
            return true;
    return false;
}

QString textoQsl()
{
    const QString dos = QStringLiteral("\r\n\r\n");
    return QStringLiteral("Solo se permite el valor en blanco o:") + dos + QStringLiteral(".- S  ---> (QSL solicitada)")
           + dos + QStringLiteral(".- D  ---> (QSL vía directa)") + dos + QStringLiteral(".- B  ---> (QSL via Asociación)")
           + dos;
}

} // namespace

bool ValidaQso(CamposRegistro &c, int &foco, const QStringList &bandas, const QStringList &modos,
               ContextoRegistro &ctx, Avisador &avisos)
{
    const QString titIndicativo = QStringLiteral("INDICATIVO");
    QString base = Texto(c, campo::Indicativo), barra;
    callsigns::SeparaIndicativo(base, barra);

    // 1, 2: the own call in use.
    if (EstaVacio(c[campo::IndicativoPropio]))
        return fallaVacio(foco, 38, avisos, QStringLiteral("Indicativo en USO"));
    const QString propio = Texto(c, campo::IndicativoPropio);
    if (propio != ctx.sesion.estacion.IndicativoEstacionBase && !ExisteIndicativoPropio(*ctx.baseLibro, propio))
        return falla(foco, 38, avisos, QStringLiteral("El Indicativo propio en uso no es válido"), titIndicativo,
                     ui::Icono::Pregunta);
    // 3 to 6: the other station's call.
    if (base.size() > 10)
        return falla(foco, 4, avisos, QStringLiteral("El Indicativo no puede tener mas de 10 caracteres"),
                     titIndicativo, ui::Icono::Pregunta);
    if (EstaVacio(base))
        return fallaVacio(foco, 4, avisos, titIndicativo);
    if (barra.size() > 10)
        return falla(foco, 4, avisos, QStringLiteral("La Barra del Indicativo no puede tener mas de 10 caracteres"),
                     titIndicativo, ui::Icono::Pregunta);
    c[campo::Indicativo] = base;
    c[campo::Barra] = barra;
    // 7 to 9: date and time.
    if (EstaVacio(c[campo::FechaQso]))
        return fallaVacio(foco, 2, avisos, QStringLiteral("FECHA DEL QSO"));
    if (EstaVacio(c[campo::HoraQso]))
        return fallaVacio(foco, 3, avisos, QStringLiteral("HORA DEL QSO"));
    if (!ValidaHora(c[campo::HoraQso], avisos)) {
        foco = 3;
        return false;
    }
    // 10 to 12: card wanted, band and mode.
    if (!EstaVacio(c[campo::PideQsl]) && !esUnoDe(Texto(c, campo::PideQsl), {"S", "D", "B"}))
        return falla(foco, 13, avisos, textoQsl(), QStringLiteral("VERIFICAR ENVIO QSL"), ui::Icono::Advertencia);
    if (!esOpcion(bandas, Texto(c, campo::Banda)))
        return falla(foco, 9, avisos, QStringLiteral("Banda no existente o no definida"),
                     QStringLiteral("ERROR EN BANDA"), ui::Icono::Informacion);
    if (!esOpcion(modos, Texto(c, campo::Modo)))
        return falla(foco, 10, avisos, QStringLiteral("Modo no existente o no definido"),
                     QStringLiteral("ERROR EN MODO"), ui::Icono::Informacion);
    // 13: an award reference needs its entity.
    const QString literal = Texto(c, campo::LiteralRecibido);
    if (!literal.isEmpty()) {
        QString entidad = Texto(c, campo::Notas);
        bool valida = true;
        int longitudReferencia = 0;
        try {
            valida = ValidaReferenciaDiploma(ctx.diplomas(), literal, entidad, ctx.NumeroDiplomaActual);
            if (ctx.NumeroDiplomaActual > 0)
                longitudReferencia = LongitudReferenciaDiploma(ctx.diplomas());
        } catch (const db::Error &e) {
            // Without the awards database the QSO can still be stored; the
            // reference is then not registered.
            ctx.NumeroDiplomaActual = 0;
            avisos.mensaje(QStringLiteral("No se puede consultar la base de diplomas: %1").arg(e.message()),
                           QStringLiteral("REFERENCIA DE DIPLOMA"), ui::Icono::Advertencia);
        }
        // A new reference is added to the award's list with the QSO: one the
        // list cannot hold is told here, before anything is stored.
        const qsizetype guion = literal.indexOf(QLatin1Char('-'));
        if (longitudReferencia > 0 && literal.size() - guion - 1 > longitudReferencia)
            return falla(foco, 18, avisos,
                         QStringLiteral("La referencia del diploma no puede tener más de %1 caracteres después del "
                                        "guión")
                             .arg(longitudReferencia),
                         QStringLiteral("REFERENCIA DE DIPLOMA"), ui::Icono::Error);
        c[campo::Notas] = entidad;
        if (!valida)
            return falla(foco, 31, avisos,
                         QStringLiteral("Debe de introducir en 'Notas' el nombre correspondiente a la Referencia"),
                         QStringLiteral("REFERENCIA DE DIPLOMA"), ui::Icono::Error);
    }
    // 14 to 16a: duplicate mark, power, path and satellite.
    if (!esUnoDe(Texto(c, campo::Duplicado), {"", "D"}))
        return falla(foco, 27, avisos, QStringLiteral("Solo se admite la letra D o nada"),
                     QStringLiteral("ERROR en Duplicado"), ui::Icono::Error);
    if (!esUnoDe(Texto(c, campo::Qrp), {"", "QRP"}))
        return falla(foco, 15, avisos, QStringLiteral("Solo se admite el valor QRP o nada"),
                     QStringLiteral("ERROR en POTENCIA"), ui::Icono::Error);
    const QString via = Texto(c, campo::QsoVia);
    if (!esUnoDe(via, {"N", "SAT", "MS", "EME", "REP", "TR"}))
        return falla(foco, 14, avisos, QStringLiteral("Solo se admiten los valores N(ormal), SAT, MS, EME, TR o REP"),
                     QStringLiteral("ERROR en QSO VIA"), ui::Icono::Error);
    if (via == QLatin1String("SAT")) {
        c[campo::EntradaSat] = c[campo::Banda];
        if (!esOpcion(bandas, Texto(c, campo::SalidaSat)))
            return falla(foco, 37, avisos, QStringLiteral("Banda de salida no existente o no definida"),
                         QStringLiteral("ERROR EN BANDA DE SALIDA"), ui::Icono::Informacion);
    }
    // 17: own station situation.
    const QString situacion = Texto(c, campo::Base);
    if (!esUnoDe(situacion, {"FIJA", "/M", "/MM", "/MA", "/P"}) && !situacion.startsWith(QLatin1Char('/'))
        && !situacion.endsWith(QLatin1Char('/')))
        return falla(foco, 1, avisos,
                     QStringLiteral(" Para ESTACION BASE solo se admiten los valores: Fija, /P, /M, /MM, MA o "
                                    "/prefijo como /EA4, F3/, CT1/, etc "),
                     QStringLiteral("ERROR EN ESTACION BASE"), ui::Icono::Informacion);
    return true;
}

} // namespace qso
