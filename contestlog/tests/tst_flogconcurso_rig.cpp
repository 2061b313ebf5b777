// The contest window's rig panel with the program's rig engine on a fake
// port: the link taken at the first activation and the guard of a second
// contest window, a cluster spot tuning the rig and filling the entry line,
// and the transverter row.

#include "FixturaLogConcurso.h"

#include "cluster/ListaClusterConcurso.h"
#include "qso/Satelites.h"
#include "rig/MotorCat.h"
#include "rig/PanelCat.h"
#include "rig/PanelRig.h"
#include "shell/SesionCat.h"

#include "platform/serial/PuertoFalso.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>

namespace {

using namespace pruebaslog;

// A spot as a cluster node writes it: frequency ending in column 24, call from column 27.
QString spot(const char *frecuencia, const char *indicativo)
{
    return QStringLiteral("DX de EA3XX:  ") + QStringLiteral("%1").arg(QString::fromLatin1(frecuencia), 10) +
           QStringLiteral("  ") + QStringLiteral("%1").arg(QString::fromLatin1(indicativo), -13) + QStringLiteral("cq");
}

// The contest window with the program's rig engine on a fake port: a
// KENWOOD TS-480 on COM1 stored as the operator's choice.
class RigConcurso : public FixturaLogConcurso {
protected:
    RigConcurso()
        : motor(shell::sesionCat(sesion), [this](int) {
              auto p = std::make_unique<serie::PuertoFalso>();
              puerto = p.get();
              return std::unique_ptr<serie::Puerto>(std::move(p));
          })
    {
        cat = &motor;
        db::Database::open(sesion.rutas.cat())
            .execute(QStringLiteral("UPDATE \"Control\" SET \"MarcaActual\" = 'KENWOOD', \"ModeloActual\" = 'TS-480', "
                                    "\"Puerto\" = 1"));
    }
    // The windows go before the engine they hold.
    ~RigConcurso() override { cierraTodas(); }

    // Opens a contest with 144 MHz allowed besides the fixture's bands.
    contestlog::FLogConcurso *abreConEnlace()
    {
        const qint64 n =
            define(QStringLiteral("SPOT TEST"), [](Concurso &c) { c[pPrimeraBanda + 10] = QStringLiteral("SI"); });
        qsos(n, 2);
        // The first activation takes the link, no other window holding it.
        if (!abre(n) || !motor.CatConectado || !puerto)
            return nullptr;
        // The rig's answer to the status request: 14.200.000, USB, VFO A.
        motor.ventana()->panel->ponDisplay(7, QStringLiteral("VFO A"));
        motor.ListaComandosCat = QStringList{QStringLiteral("GET_INFO")};
        motor.EnviaComandoCat(*motor.ventana());
        puerto->recibe("IF0001420000000000+000000000020000000;");
        motor.TimerPolling().stop();
        puerto->escritos.clear();
        return v;
    }
    QString display(int i) const { return motor.ventana()->panel->display(i); }
    QStringList escritos() const
    {
        QStringList l;
        for (const QByteArray &b : puerto->escritos)
            l << QString::fromLatin1(b);
        return l;
    }
    QString celdaActual(const char *columna) { return v->celdaActual(QLatin1String(columna))->text(); }
    cluster::ListaClusterConcurso &lista() { return v->listaClusterConcurso(); }
    QListWidget *l() { return v->listaCluster(); }
    // The operator's click on entry `fila` of the cluster list.
    void clic(int fila)
    {
        l()->setCurrentRow(fila);
        lista().clic();
    }

    serie::PuertoFalso *puerto = nullptr;
    rig::MotorCat motor;
};

} // namespace

// A spot of an allowed band tunes the rig and fills the line: band, the
// mode with "SSB" for either sideband, the segment's report (empty outside
// the segments), the call, and the country and distance of the station.
TEST_F(RigConcurso, ElSpotSintonizaYRellenaLaLineaSegunElPlanDeBandas)
{
    ASSERT_NE(abreConEnlace(), nullptr);
    ASSERT_TRUE(motor.CatRespondiendo);
    struct Caso {
        const char *frecuencia, *indicativo, *llamada, *banda, *modo, *rst, *vfo, *cola, *prefijo;
    };
    const Caso casos[] = {
        {"21030.0", "K1ABC", "K1ABC", "21", "CW", "599", "FA00021030000;", "SET_VFOA SET_CW", "K"},
        {"14200.0", "DL1ABC/P", "DL1ABC/P", "14", "SSB", "59", "FA00014200000;", "SET_VFOA SET_USB", "DL"},
        // Between two segments: the band's own mode, no report.
        {"14100.0", "JA1XYZ", "JA1XYZ", "14", "SSB", "", "FA00014100000;", "SET_VFOA SET_USB", "JA"},
        // The country of the base call, the distance with the designator.
        {"7030.0", "EA8/F5XY", "EA8/F5XY", "7", "CW", "599", "FA00007030000;", "SET_VFOA SET_CW", "F"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.frecuencia);
        puerto->escritos.clear();
        v->controles().kmDistancia->clear();
        lista().recibe(spot(c.frecuencia, c.indicativo));
        clic(l()->count() - 2);
        EXPECT_EQ(celdaActual("Indicativo"), QLatin1String(c.llamada));
        EXPECT_EQ(celdaActual("Banda"), QLatin1String(c.banda));
        EXPECT_EQ(celdaActual("Modo"), QLatin1String(c.modo));
        EXPECT_EQ(celdaActual("RsEnviado"), QLatin1String(c.rst));
        EXPECT_EQ(celdaActual("RsRecibido"), QLatin1String(c.rst));
        // The VFO with the frequency sent, then the band plan's mode, on a KENWOOD.
        EXPECT_EQ(escritos().value(0), QLatin1String(c.vfo));
        EXPECT_EQ(motor.ListaComandosCat.join(QLatin1Char(' ')).toStdString(), c.cola);
        EXPECT_EQ(v->prefijo()->text(), QLatin1String(c.prefijo));
        EXPECT_FALSE(v->controles().kmDistancia->text().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), v->celdaActual(QStringLiteral("Indicativo")));
        // Take the spot back so that the next one can be taken.
        clic(l()->count() - 2);
    }
}

// A band the contest does not allow: the message, the line and the rig as
// they were, the focus on the line's call.
TEST_F(RigConcurso, UnaBandaQueElConcursoNoPermiteNoTocaLineaNiEquipo)
{
    ASSERT_NE(abreConEnlace(), nullptr);
    v->celdaActual(QStringLiteral("Indicativo"))->setText(QStringLiteral("EA1AA"));
    const QString banda = celdaActual("Banda"), modo = celdaActual("Modo"), rst = celdaActual("RsEnviado");
    for (const char *frecuencia : {"10110.0", "1296200.0", "14O20.0"}) {
        SCOPED_TRACE(frecuencia);
        avisos.borra();
        v->celdaActual(QStringLiteral("HoraQso"))->setFocus();
        lista().recibe(spot(frecuencia, "K4DD"));
        clic(l()->count() - 2);
        ASSERT_EQ(avisos.avisos.size(), 1u);
        EXPECT_EQ(avisos.avisos[0].texto, QStringLiteral("La banda no es válida según la configuración del concurso"));
        EXPECT_EQ(avisos.avisos[0].titulo, QStringLiteral("ERROR"));
        EXPECT_EQ(celdaActual("Indicativo"), QStringLiteral("EA1AA"));
        EXPECT_EQ(celdaActual("Banda"), banda);
        EXPECT_EQ(celdaActual("Modo"), modo);
        EXPECT_EQ(celdaActual("RsEnviado"), rst);
        EXPECT_EQ(display(0), QStringLiteral("14.200.000"));
        EXPECT_TRUE(puerto->escritos.isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), v->celdaActual(QStringLiteral("Indicativo")));
        lista().SpotSeleccionado = false;
    }
}

// The transverter row: the stored choice selected at opening (an empty
// field gives the first item), the rig tuned to the mapped band while the
// line keeps the spot's band, and a choice stored at once unless it is the
// one the windows share already.
TEST_F(RigConcurso, TransverterCargadoMapeadoYGuardado)
{
    libro().execute(QStringLiteral("UPDATE Banda SET IndiceTransverterDe = 8, IndiceTransverterA = NULL"));
    ASSERT_NE(abreConEnlace(), nullptr);
    qso::ControlesRegistro &c = v->controles();
    EXPECT_EQ(c.transverterDe->currentText(), QStringLiteral("144"));
    EXPECT_EQ(c.transverterA->currentIndex(), 0);
    EXPECT_EQ(c.transverterA->itemText(0), QStringLiteral("7"));
    EXPECT_FALSE(c.transverter->isChecked());

    const auto elige = [](QComboBox *combo, const QString &texto) {
        combo->setCurrentIndex(combo->findText(texto));
        emit combo->activated(combo->currentIndex());
    };
    const auto guardados = [this] {
        db::Database b = libro();
        return std::pair{b.scalar(QStringLiteral("SELECT IndiceTransverterDe FROM Banda")).toInt(),
                         b.scalar(QStringLiteral("SELECT IndiceTransverterA FROM Banda")).toInt()};
    };
    elige(c.transverterA, QStringLiteral("28"));
    EXPECT_EQ(guardados(), (std::pair{8, 6}));

    // Off: the combos are ignored, and 144 MHz lies beyond the TS-480: the
    // rig is not tuned, and the operator is told so.
    lista().recibe(spot("144300.0", "EA4XYZ"));
    const QString antes = display(0);
    avisos.borra();
    clic(l()->count() - 2);
    EXPECT_EQ(display(0), antes);
    ASSERT_EQ(avisos.avisos.size(), 1u);
    EXPECT_TRUE(avisos.avisos[0].texto.contains(QStringLiteral("fuera de la cobertura del equipo TS-480")));
    avisos.borra();
    clic(l()->count() - 2);
    // On: 144 MHz goes out as 28 MHz; the line keeps 144; 14 MHz is not mapped.
    c.transverter->setChecked(true);
    clic(l()->count() - 2);
    EXPECT_EQ(display(0), QStringLiteral("28.300.000"));
    EXPECT_EQ(celdaActual("Banda"), QStringLiteral("144"));
    clic(l()->count() - 2);
    lista().recibe(spot("14195.0", "EA4XYZ"));
    clic(l()->count() - 2);
    EXPECT_EQ(display(0), QStringLiteral("14.195.000"));

    // The same item again writes nothing; another window's choice in
    // between makes this window's choice a change again.
    libro().execute(QStringLiteral("UPDATE Banda SET IndiceTransverterA = 2"));
    elige(c.transverterA, QStringLiteral("28"));
    EXPECT_EQ(guardados(), (std::pair{8, 2}));
    qso::EligeTransverter(sesion.rutas.RutaLibro, false, 3);
    elige(c.transverterA, QStringLiteral("28"));
    EXPECT_EQ(guardados(), (std::pair{8, 6}));
}

// Two contest windows: the first takes the link at its first activation;
// the second shows its bearing page and, while the first holds the link, its
// rig buttons 0 to 20 and 25 only put the focus back on its line. The link
// button makes its window the holder, connecting or not.
TEST_F(RigConcurso, DosVentanasDeConcursoYElDuenoDelEnlace)
{
    contestlog::FLogConcurso *primera = abreConEnlace();
    ASSERT_NE(primera, nullptr);
    EXPECT_EQ(motor.FormularioCat, QStringLiteral("FLogConcurso"));
    EXPECT_EQ(motor.ventana()->etiqueta, QStringLiteral("FLogConcurso"));

    contestlog::FLogConcurso *segunda = abre(define(QStringLiteral("OTRO TEST")));
    ASSERT_NE(segunda, nullptr);
    ASSERT_EQ(segunda->objectName(), QStringLiteral("FLogConcurso1"));
    rig::PanelRig *p = segunda->panelRig();
    EXPECT_TRUE(p->frameMenu(1)->isVisible());
    EXPECT_EQ(motor.FormularioCat, QStringLiteral("FLogConcurso"));
    EXPECT_EQ(motor.ventana()->etiqueta, QStringLiteral("FLogConcurso"));

    bool dialogo = false;
    p->acciones.conectarCat = [&] {
        dialogo = true;
        return false;
    };
    for (int i : {25, 15, 20}) {
        SCOPED_TRACE(i);
        p->catBoton(26)->setFocus();
        p->pulsa(i);
        EXPECT_TRUE(p->frameMenu(1)->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), segunda->celdaActual(QStringLiteral("Indicativo")));
    }
    EXPECT_FALSE(dialogo);
    EXPECT_TRUE(motor.CatConectado);
    EXPECT_EQ(display(0), QStringLiteral("14.200.000"));
    // The other pages still work.
    p->pulsa(26);
    EXPECT_TRUE(p->frameMenu(3)->isVisible());
    EXPECT_EQ(sesion.FormularioActivo, QStringLiteral("FLogConcurso1"));

    // The holder disconnects; the second window's link button is its own now.
    primera->panelRig()->pulsa(rig::PanelCat::kConectar);
    EXPECT_FALSE(motor.CatConectado);
    EXPECT_EQ(motor.FormularioCat, QStringLiteral("FLogConcurso"));
    p->pulsa(25);
    EXPECT_TRUE(p->frameMenu(2)->isVisible());
    p->pulsa(rig::PanelCat::kConectar);
    EXPECT_TRUE(dialogo);
    EXPECT_EQ(motor.FormularioCat, QStringLiteral("FLogConcurso1"));
}

// The digital transmit button leaves the focus where the modem panel put it
// (the text to send); another digital button gives it back to the line.
TEST_F(RigConcurso, TrasElBotonDeTransmitirElFocoQuedaEnElTexto)
{
    ASSERT_NE(abreConEnlace(), nullptr);
    rig::PanelRig *p = v->panelRig();
    QWidget *texto = v->celdaActual(QStringLiteral("Modo"));
    p->acciones.botonDigital = [texto](int, const QString &) { texto->setFocus(); };
    p->pulsa(35);
    EXPECT_EQ(QApplication::focusWidget(), texto);
    p->pulsa(36);
    EXPECT_EQ(QApplication::focusWidget(), v->celdaActual(QStringLiteral("Indicativo")));
}
