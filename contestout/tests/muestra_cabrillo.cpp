// Shows the Cabrillo dialog on a data folder of fresh templates, for a new
// contest (type OTRO with the proposed columns), or with --waedc for a
// WAEDC contest whose type is CABRILLO 3.0 (the off-time boxes shown); with
// --solape the received RST typed over the worked call and accepted, so that
// the refusal shows. For screenshots (tools/captura.sh).

#include "contestout/Cabrillo.h"

#include "contestdefs/AlmacenConcursos.h"
#include "contestdefs/EditorConcurso.h"

#include "qso/Avisador.h"
#include "shell/Sesion.h"

#include "platform/db/Database.h"
#include "platform/db/Plantillas.h"
#include "platform/ui/CampoTexto.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace contestdefs;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    db::instalaFaltantes(dir.path());
    const bool waedc = app.arguments().contains(QStringLiteral("--waedc"));
    shell::Rutas rutas = shell::Rutas::porDefecto(dir.path());

    db::Database concursos = db::Database::open(rutas.RutaConcursos);
    EditorConcurso e;
    e.iniciaAlta(LeeControl(concursos).UltimoConcurso, QStringLiteral("IN80DK"), QStringLiteral("2026"));
    e.caja[pConcurso] = waedc ? QStringLiteral("WAEDC-CW") : QStringLiteral("CONCURSO DE PRIMAVERA");
    e.caja[pModoTrabajo] = QStringLiteral("SSB");
    e.caja[pDesdeDia] = QStringLiteral("01-03-2026");
    e.caja[pDesdeHora] = QStringLiteral("0000");
    e.caja[pHastaDia] = QStringLiteral("02-03-2026");
    e.caja[pHastaHora] = QStringLiteral("2359");
    qso::AvisadorGrabado avisos;
    auto c = e.reune(concursos.fields(QStringLiteral("Concursos")), avisos);
    if (!c)
        return 1;
    (*c)[pRecibeLetras] = QStringLiteral("NO");
    (*c)[pEnviaLetras] = QStringLiteral("NO");
    contestlists::ListasConcurso listas;
    AltaConcurso(concursos, *c, {}, listas);

    QString nombre = (*c)[pConcurso];
    contestout::Cabrillo d(c->numero(), nombre, *c, rutas.RutaConcursos);
    if (waedc) {
        const int i = d.catConcurso()->findText(QStringLiteral("CABRILLO 3.0"));
        d.catConcurso()->setCurrentIndex(i);
        d.eligeTipo(i);
        d.offTime(false, 1)->setText(QStringLiteral("2026-03-01 1000"));
        d.offTime(true, 1)->setText(QStringLiteral("2026-03-01 1130"));
    }
    d.show();
    if (app.arguments().contains(QStringLiteral("--solape")))
        QTimer::singleShot(500, &d, [&d] {
            d.otroCategoria()->setText(QStringLiteral("SINGLE-OP"));
            d.columnaRecibida(contestout::Rst)->setText(QStringLiteral("50"));
            d.botonAceptar()->click();
        });
    return app.exec();
}
