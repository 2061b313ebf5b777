// Shows the contest editor on a data folder of fresh templates holding one
// definition with multipliers, points and a portable station, for screenshots.

#include "contestdefs/AlmacenConcursos.h"
#include "contestdefs/EditorConcurso.h"
#include "contestdefs/FConcursos.h"

#include "shell/Modulos.h"
#include "shell/Sesion.h"

#include "platform/db/Database.h"
#include "platform/db/Plantillas.h"
#include "platform/ui/Mensajes.h"
#include "qso/Avisador.h"

#include <QApplication>
#include <QTemporaryDir>

// Builds a throwaway data folder, stores one filled-in definition in it and then opens the editor
// window on that folder. The definition takes the editor's own path: iniciaAlta prepares the
// boxes, the boxes and options are filled, reune checks them and returns a Concurso, and
// AltaConcurso writes it. The inner block ends the life of that editor and its connection before
// abreFConcursos runs.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    db::instalaFaltantes(dir.path());
    QDir::setCurrent(dir.path());
    shell::Sesion sesion;
    sesion.rutas = shell::Rutas::porDefecto(dir.path());
    sesion.estacion.IndicativoEstacionBase = QStringLiteral("EA4ZZ");
    sesion.estacion.LocatorEstacionBase = QStringLiteral("IN80DK");
    // The notices of the first opening are answered by themselves.
    ui::instalaRespondedor([](const ui::Aviso &a) { return a.defecto; });
    {
        db::Database concursos = db::Database::open(sesion.rutas.RutaConcursos);
        using namespace contestdefs;
        EditorConcurso ed;
        ed.iniciaAlta(0, QStringLiteral("IN80DK"), QStringLiteral("2026"));
        ed.caja[pConcurso] = QStringLiteral("CQ-WW-SSB");
        ed.caja[pModoTrabajo] = QStringLiteral("SSB");
        ed.caja[pManagerConcurso] = QStringLiteral("EA4URE");
        ed.caja[pDesdeDia] = QStringLiteral("24-10-2026");
        ed.caja[pDesdeHora] = QStringLiteral("00:00");
        ed.caja[pHastaDia] = QStringLiteral("25-10-2026");
        ed.caja[pHastaHora] = QStringLiteral("23:59");
        ed.caja[pUsaMultiplicadores] = QStringLiteral("SI");
        // Writing a box directly sets off no reaction, so the multiplier options are brought in
        // line with the "SI" here, before they are ticked below.
        ed.AjustaGestionMult(pUsaMultiplicadores);
        ed.fijaOpcion(Opcion::CadaPais, true);
        ed.fijaOpcion(Opcion::PaisPorBanda, true);
        ed.fijaOpcion(Opcion::CadaCq, true);
        ed.fijaOpcion(Opcion::CqPorBanda, true);
        ed.caja[pSituacionFija] = QStringLiteral("NO");
        ed.caja[pSituacionPortable] = QStringLiteral("SI");
        ed.caja[pPrefijoPortable] = QStringLiteral("EA8");
        ed.caja[pComentarioResumen] = QStringLiteral("Operado desde Tenerife");
        // One digit for each of the 18 points boxes: the first gets "0", the second "1", the third
        // "3". The loop bound must match the length of this text.
        const char *puntos = "013123123123123123";
        for (int i = 0; i < 18; ++i)
            ed.caja[pPrimerosPuntos + i] = QString(QLatin1Char(puntos[i]));
        ed.fijaModo(1, true);
        qso::AvisadorGrabado avisos;
        // If reune refuses the definition, nothing is stored and the window still opens; the
        // reason stays in avisos and is not shown.
        if (auto c = ed.reune(concursos.fields(QStringLiteral("Concursos")), avisos)) {
            contestlists::ListasConcurso l;
            AltaConcurso(concursos, *c, ed.opcionesListas(), l);
        }
    }
    QWidget *w = contestdefs::abreFConcursos(shell::PeticionModulo{sesion, nullptr, QString()});
    w->move(5, 5);
    return app.exec();
}
