// Shows the contest log window on a data folder of fresh templates, with one
// contest of N QSOs (--qsos N, 10 by default), as the contest editor opens
// it in slot 0: the last page and a new line below the last QSO;
// --indicativo CALL types a callsign on it and presses Enter (a call of the
// log shows the repetition panel); --cw sends a chain of three CW memories
// at 12 PPM on a silent key line; --configcw and --configcw-digital open the
// CW memories dialog in its two modes; --voz brings the voice panel forward;
// --maximizada fills the screen as a maximised window; --digital connects
// the modem panel on a loopback sound card, its page on the rig panel, and
// sends a call. For screenshots (tools/captura.sh).

#include "contestlog/FLogConcurso.h"

#include "contestdefs/AlmacenConcursos.h"
#include "contestdefs/EditorConcurso.h"

#include "keying/ConfigCw.h"
#include "keying/LineaLlave.h"
#include "keying/PanelManipuladorCw.h"

#include "qso/Avisador.h"
#include "shell/Modulos.h"
#include "shell/Sesion.h"

#include "platform/db/Database.h"
#include "platform/db/Plantillas.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/EscaladoVentana.h"

#include <QApplication>
#include "digital/ControlesDigitales.h"
#include "digital/EstadoDigital.h"
#include "digital/TransmisionDigital.h"
#include "platform/modem/AudioBucle.h"
#include "rig/PanelCat.h"
#include "rig/PanelRig.h"

#include <QComboBox>
#include <QDateTime>
#include <QTextEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTimer>

using namespace contestdefs;

namespace {

// A key line that opens on any port and keys nothing.
class LineaMuda : public keying::LineaLlave {
public:
    bool abre(int, QString *) override { return abierta_ = true; }
    void cierra() override { abierta_ = false; }
    bool abierta() const override { return abierta_; }
    void pon(bool, bool) override {}

private:
    bool abierta_ = false;
};

} // namespace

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
    const bool cw = app.arguments().contains(QStringLiteral("--cw"));
    const bool configCw = app.arguments().contains(QStringLiteral("--configcw"));
    const bool configDigital = app.arguments().contains(QStringLiteral("--configcw-digital"));
    LineaMuda linea;
    contestlog::ServiciosFLogConcurso servicios;
    digital::EstadoDigital estado;
    estado.fabricaAudio = [] { return std::make_unique<mmvari::AudioBucle>(nullptr, true, 960, 20); };
    const bool conModem = app.arguments().contains(QStringLiteral("--digital"));
    if (conModem)
        servicios.digital = &estado;
    if (cw) {
        servicios.lineaCw = &linea;
        servicios.abreConfigCw = [](const keying::AperturaConfigCw &) {};
    }
    QWidget *w = contestlog::abreFLogConcurso(shell::PeticionModulo{sesion, nullptr, QStringLiteral("0")}, servicios);
    if (!w)
        return 1;
    w->move(0, 0);
    auto *log = static_cast<contestlog::FLogConcurso *>(w);
    const qint64 numero = c->numero();
    if (cw || configCw || configDigital) {
        // The keyer's row exists once the window has been activated.
        QTimer::singleShot(300, log, [log, cw, configDigital, numero, &sesion] {
            db::Database::open(sesion.rutas.RutaConcursos)
                .execute(QStringLiteral("UPDATE ConfiguracionCw SET Puerto = 1, Ppm = 12, Nombre1 = 'QRZ', "
                                        "Mem1 = 'QRZ $MiQra', Nombre2 = 'TU', Mem2 = 'TU 5NN $MiNum', "
                                        "Nombre3 = 'QRL?', Mem3 = 'QRL?' WHERE NumeroOrden = ?"),
                         {numero});
            if (cw) {
                log->panelManipuladorCw()->configurar()->click();
                for (int m : {0, 1, 2, 3})
                    log->panelManipuladorCw()->pulsaMemoria(m);
                return;
            }
            const keying::AperturaConfigCw a{sesion.rutas.RutaConcursos, numero, log->nombreConcurso(), configDigital,
                                             QStringLiteral("24"), log->puertosCom()};
            log->hide();
            keying::ConfigCw d(a);
            d.move(0, 0);
            d.exec();
        });
    }
    const int ind = app.arguments().indexOf(QStringLiteral("--indicativo"));
    if (ind > 0 && ind + 1 < app.arguments().size()) {
        log->celdaActual(QStringLiteral("Indicativo"))->setText(app.arguments().at(ind + 1).toUpper());
        log->enterIndicativo();
    }
    // Without a window manager nothing keeps the maximised state: the
    // controls are told to follow the size, and the window fills the screen.
    if (app.arguments().contains(QStringLiteral("--maximizada")))
        QTimer::singleShot(500, w, [w] {
            if (auto *e = w->findChild<ui::EscaladoVentana *>())
                e->setSigueTamanoNormal(true);
            if (QScreen *p = w->screen())
                w->setGeometry(p->availableGeometry());
        });
    if (conModem)
        QTimer::singleShot(300, log, [log] {
            digital::ControlesDigitales *d = log->digital();
            d->panel.muestraMenu(4);   // the rig panel's digital page
            log->panelRig()->refresca();
            d->botonCat(digital::ControlesDigitales::kConectar)->click();
            d->FormaOnda->setCurrentIndex(1);
            digital::AjustaFormaOnda(*log);
            d->TxDigital->setPlainText(QStringLiteral("CQ TEST DE EA4ZZ EA4ZZ TEST"));
            d->botonCat(digital::ControlesDigitales::kTx)->click();
            d->estado.MacroEnCurso = true;
        });
    if (app.arguments().contains(QStringLiteral("--voz")))
        static_cast<contestlog::FLogConcurso *>(w)->botonLlamadasFonia()->click();
    return app.exec();
}
