// Shows the contest log window with its output panels on a data folder of
// fresh templates, one contest of ten QSOs; --listar leaves the new line and
// presses the "Log" key, which shows the list options with the entry off. For screenshots (tools/captura.sh).

#include "contestlog/FLogConcurso.h"
#include "contestout/PanelesSalida.h"

#include "contestdefs/AlmacenConcursos.h"
#include "contestdefs/EditorConcurso.h"

#include "qso/Avisador.h"
#include "shell/Modulos.h"
#include "shell/Sesion.h"

#include "platform/db/Database.h"
#include "platform/db/Plantillas.h"
#include "platform/ui/CampoTexto.h"

#include <QApplication>
#include <QDateTime>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace contestdefs;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    db::instalaFaltantes(dir.path());
    QDir::setCurrent(dir.path());
    shell::Sesion sesion;
    sesion.rutas = shell::Rutas::porDefecto(dir.path());
    sesion.IndicativoLibro = QStringLiteral("EA4ZZ");
    sesion.estacion.IndicativoEstacionBase = QStringLiteral("EA4ZZ");
    sesion.estacion.LocatorEstacionBase = QStringLiteral("IN80DK");
    sesion.estacion.LongitudPropia = -3.7f * 3600;
    sesion.estacion.LatitudPropia = 40.4f * 3600;

    const int a = app.arguments().indexOf(QStringLiteral("--qsos"));
    const int n = a > 0 && a + 1 < app.arguments().size() ? qBound(0, app.arguments().at(a + 1).toInt(), 5000) : 10;

    db::Database concursos = db::Database::open(sesion.rutas.RutaConcursos);
    EditorConcurso e;
    e.iniciaAlta(LeeControl(concursos).UltimoConcurso, QStringLiteral("IN80DK"), QStringLiteral("2026"));
    e.caja[pConcurso] = QStringLiteral("CONCURSO DE PRIMAVERA");
    e.caja[pModoTrabajo] = QStringLiteral("SSB");
    e.caja[pDesdeDia] = QStringLiteral("01-03-2026");
    e.caja[pDesdeHora] = QStringLiteral("0000");
    e.caja[pHastaDia] = QStringLiteral("02-03-2026");
    e.caja[pHastaHora] = QStringLiteral("2359");
    qso::AvisadorGrabado avisos;
    auto c = e.reune(concursos.fields(QStringLiteral("Concursos")), avisos);
    if (!c)
        return 1;
    (*c)[pRecibeLetras] = QStringLiteral("SI");
    contestlists::ListasConcurso listas;
    AltaConcurso(concursos, *c, {}, listas);

    db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
    const char *llamadas[] = {"EA4ABC", "EA1XY", "EA7KL", "EA3ZZ", "EA5QR", "EA2MN", "EA8BB", "EA6AA", "EA9CD"};
    const char *provincias[] = {"M", "LU", "SE", "B", "V", "BI", "GC", "PM", "CE"};
    libro.beginTrans();
    for (int i = 1; i <= n; ++i) {
        const QTime hora = QTime(8, 0).addSecs(i * 60);
        libro.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, Modo, "
                                     "RsEnviado, RsRecibido, NumeralEnviado, NumeralRecibido, LiteralRecibido, "
                                     "Concurso, Edicion, IndicativoPropio) "
                                     "VALUES (?, ?, ?, ?, '14', 'SSB', '59', '59', ?, ?, ?, ?, '2026', 'EA4ZZ')"),
                      {i, QDateTime(QDate(2026, 3, 1), hora), hora.toString(QStringLiteral("hh:mm")),
                       QString::fromLatin1(llamadas[(i - 1) % 9]), i, 10 + i,
                       QString::fromLatin1(provincias[(i - 1) % 9]), (*c)[pConcurso]});
    }
    libro.execute(QStringLiteral("UPDATE Control SET UltimoQso = ?"), {n});
    libro.commitTrans();
    concursos.execute(QStringLiteral("UPDATE Concursos SET Numeral = ? WHERE NumeroOrden = ?"), {n, c->numero()});

    auto &h = sesion.concursos;
    for (int i = 0; i < kPosiciones; ++i)
        h.CamposConcurso[i] = esPosicionTexto(i) ? (*c)[i] : QString();
    h.ConcursoAbierto[0] = true;
    h.NumeroConcursoAbierto[0] = qint32(c->numero());
    h.IndiceConcursoAbierto = 0;
    h.NombreFormularioConcurso = QStringLiteral("FLogConcurso");
    h.AperturaCadaBanda = QStringLiteral("False");
    h.AperturaRecibeLocator = (*c)[pRecibeLocator];
    contestlog::ServiciosFLogConcurso servicios;
    servicios.colocaSalidas = [](contestlog::FLogConcurso &v) { contestout::ColocaPanelesSalida(v); };
    QWidget *w = contestlog::abreFLogConcurso(shell::PeticionModulo{sesion, nullptr, QStringLiteral("0")}, servicios);
    if (!w)
        return 1;
    w->move(0, 0);
    if (app.arguments().contains(QStringLiteral("--listar")))
        QTimer::singleShot(500, w, [w] {
            auto *v = static_cast<contestlog::FLogConcurso *>(w);
            v->cancelar();   // off the new line: the log keys come back
            if (auto *p = contestout::panelesSalida(*v))
                p->listar->click();
        });
    return app.exec();
}
