/*
 * Decides whether the contest on screen can open a log and fills the shared ConcursosAbiertos
 * record that the log window reads. The opener asks faltaParaAbrir before it hands over the
 * options and takes a slot. posicionRegistro computes a point and touches no state.
 */
#include "contestdefs/EntregaRegistro.h"

#include "shell/Sesion.h"

#include <algorithm>

namespace contestdefs {

std::optional<FaltaApertura> faltaParaAbrir(const EditorConcurso &ed)
{
    // Letters declared variable are exempt, and so is a definition whose pEnviaLetras box does not
    // hold exactly "SI".
    if (!ed.m(Opcion::LiteralVariable) && ed.si(pEnviaLetras) && ed.caja[pLetrasEnviar].isEmpty())
        return FaltaApertura{QStringLiteral("Falta el control a enviar. Modifique la configuración y ponga las "
                                            "'Letras o Códigos a enviar'"),
                             pLetrasEnviar};
    if (ed.caja[pLocatorConcurso].isEmpty())
        return FaltaApertura{
            QStringLiteral("Falta el LOCATOR para el concurso. Modifique la configuración y ponga su LOCATOR"),
            pLocatorConcurso};
    return std::nullopt;
}

void entregaCampos(shell::ConcursosAbiertos &h, const EditorConcurso &ed)
{
    // Positions that are not texts are emptied rather than skipped, so nothing from a contest
    // handed over earlier stays in the array.
    for (int i = 0; i < kPosiciones; ++i)
        h.CamposConcurso[i] = esPosicionTexto(i) ? ed.caja[size_t(i)] : QString();
}

void entregaOpciones(shell::ConcursosAbiertos &h, const EditorConcurso &ed)
{
    h.AperturaReservada = false;
    h.AperturaGestionManualPuntos = ed.m(Opcion::GestionManualPuntos);
    h.AperturaGestionManualMult = ed.m(Opcion::GestionManualMult);
    h.AperturaLiteralVariable = ed.m(Opcion::LiteralVariable);
    h.AperturaCadaCq = ed.m(Opcion::CadaCq);
    h.AperturaCadaBanda = ed.m(Opcion::CadaBanda) ? QStringLiteral("True") : QStringLiteral("False");
    h.AperturaRecibeLocator = ed.caja[pRecibeLocator];
    h.AperturaUltimoNumeral = ed.caja[pNumeral];
}

QString etiquetaRanura(int ranura)
{
    return ranura == 0 ? QStringLiteral("FLogConcurso") : QStringLiteral("FLogConcurso%1").arg(ranura);
}

int ocupaRanura(shell::ConcursosAbiertos &h, qint64 numero, const QString &nombre)
{
    int k = 0;
    while (k < shell::ConcursosAbiertos::kRanuras && h.ConcursoAbierto[size_t(k)])
        ++k;
    if (k == shell::ConcursosAbiertos::kRanuras)
        return -1;
    h.ConcursoAbierto[size_t(k)] = true;
    h.NumeroConcursoAbierto[size_t(k)] = qint32(numero);
    h.NombreConcursoAbierto[size_t(k)] = nombre;
    h.IndiceConcursoAbierto = k;
    h.NombreFormularioConcurso = etiquetaRanura(k);
    return k;
}

QPoint posicionRegistro(int n, double pxPorTwip, const std::optional<QRect> &zona, QSize marco)
{
    // With 96 dpi a twip is 1/15 of a pixel: n = 0 gives 66 and n = 1 gives 133, the fraction
    // being cut.
    const int x = int((n + 1) * 1000 * pxPorTwip);
    if (!zona)
        return {x, 0};
    // The outer max lets the left edge win: a frame wider than the screen starts at zona->x().
    return {std::max(zona->x(), std::min(x, zona->x() + zona->width() - marco.width())), zona->y()};
}

} // namespace contestdefs
