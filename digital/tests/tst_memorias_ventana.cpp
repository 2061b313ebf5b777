// The memories on a logging window: the settings window ConfDig over a real
// log database, the memory and bank buttons on a fake push-to-talk port, the
// repeat on Timer5, a memory decoded on the loopback sound card, the word
// pick and the channel windows' owner.
#include "digital/BotonesDigitales.h"
#include "digital/CanalDigital.h"
#include "digital/ConexionDigital.h"
#include "digital/ConfDig.h"
#include "digital/ConfiguracionDigital.h"
#include "digital/ControlesDigitales.h"
#include "digital/EstadoDigital.h"
#include "digital/MemoriasVentana.h"
#include "digital/SeleccionPalabra.h"
#include "digital/TransmisionDigital.h"
#include "platform/db/Recordset.h"
#include "platform/modem/AudioBucle.h"
#include "platform/modem/Mmvari.h"
#include "platform/serial/PuertoFalso.h"
#include "platform/ui/EscaladoVentana.h"
#include "platform/ui/Mensajes.h"
#include "qso/VentanaRegistro.h"
#include "rig/PanelCat.h"
#include "shell/Sesion.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <random>

using namespace digital;

namespace {

template <typename F>
bool esperaHasta(F hecho, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!hecho() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return hecho();
}

QString ultimoAviso()
{
    const auto &a = ui::avisosMostrados();
    return a.empty() ? QString() : a.back().texto;
}

// A log database with the table as a new book gets it.
struct Libro {
    QTemporaryDir dir;
    QString ruta = dir.filePath(QStringLiteral("LibroDeEA4XYZ.Mdb"));
    Libro()
    {
        db::Database b = db::Database::create(ruta);
        shell::CreaTablaMemoriasDigitales(b);
        shell::CreaSegundoJuegoMemoriasDigitales(b);
    }
    void ejecuta(const QString &sql, const QVariantList &p = {})
    {
        db::Database b = db::Database::open(ruta);
        b.execute(sql, p);
    }
    QVariant valor(const QString &campo)
    {
        db::Database b = db::Database::open(ruta);
        return b.scalar(QStringLiteral("SELECT %1 FROM ConfiguracionDigital").arg(campo));
    }
};

struct Ventana : ::testing::Test {
    Ventana()
    {
        ui::borraAvisos();
        estado.fabricaAudio = [] {
            auto gen = std::make_shared<std::mt19937>(5);
            return std::make_unique<mmvari::AudioBucle>([gen](float *m, int n) {
                std::normal_distribution<double> ruido(0.0, 0.02);
                for (int i = 0; i < n; ++i)
                    m[i] += float(ruido(*gen));
            });
        };
        estado.fabricaPuerto = [this](int) {
            auto p = std::make_unique<serie::PuertoFalso>();
            p->fallo = falloPuerto;
            puertos.push_back(p.get());
            return p;
        };
        estado.formularioActivo = [this] { return sesion.FormularioActivo; };
        sesion.rutas.RutaLibro = libro.ruta;
        sesion.estacion.IndicativoEstacionBase = QStringLiteral("EA4XYZ");
        sesion.FormularioActivo = QStringLiteral("FLibroG");
        c = CreaControlesDigitales(v, estado, panel);
        c->sesion = &sesion;
        c->configura = [this] { ConfiguraDigital(v); };
        c->colocaFoco = [this] { ++focos; };
    }
    ~Ventana() override { DesconectaModemDigital(v); }

    QString rotulo(int i) { return c->CatBoton(i).rotulo; }
    int lineasPtt() const
    {
        int n = 0;
        for (const serie::PuertoFalso *p : puertos)
            n += int(p->lineas.size());
        return n;
    }

    Libro libro;
    shell::Sesion sesion;
    EstadoDigital estado;
    rig::PanelCat panel;
    qso::VentanaRegistro v{QStringLiteral("FLibroG")};
    ControlesDigitales *c = nullptr;
    std::vector<serie::PuertoFalso *> puertos;
    QString falloPuerto;
    int focos = 0;
};

} // namespace

// ---- the settings on the buttons

// Until the settings give the memories' names (a table without a row never
// does), the memory buttons show the captions each window was designed with.
TEST(RotulosDeDiseno, CadaVentanaMuestraLosSuyosHastaCargarLosAjustes)
{
    struct Caso {
        const char *ventana;
        std::vector<std::pair<int, const char *>> rotulos;
    };
    const Caso casos[] = {
        {"FLibroG", {{28, "&1 Mem1"}, {29, "&2 Mem2"}, {34, "&7 Mem7"}, {41, "&8 Mem8"}, {44, "&11 Mem11"},
                     {45, "&Q TX_QSO"}}},
        {"FQsos", {{28, "&1 SuQra?"}, {29, "&2 Mem2"}, {34, "&7 Mem7"}, {42, "&9 Mem9"}, {43, "&10 Mem10"},
                   {45, "&Q TX_QSO"}}},
        {"FLogConcurso3", {{28, "&1 SuQra?"}, {29, "&2 Men2"}, {33, "&6 Men6"}, {34, "&Q TX_QSO"}}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.ventana);
        Libro libro;
        libro.ejecuta(QStringLiteral("DELETE FROM ConfiguracionDigital"));
        shell::Sesion sesion;
        sesion.rutas.RutaLibro = libro.ruta;
        EstadoDigital estado;
        rig::PanelCat panel;
        qso::VentanaRegistro v{QLatin1String(caso.ventana)};
        ControlesDigitales *c = CreaControlesDigitales(v, estado, panel);
        c->sesion = &sesion;
        CargaConfiguracionDigital(v);
        for (const auto &[boton, rotulo] : caso.rotulos) {
            EXPECT_EQ(c->CatBoton(boton).rotulo, QString::fromLatin1(rotulo)) << boton;
            EXPECT_EQ(c->botonCat(boton)->text(), QString::fromLatin1(rotulo)) << boton;
        }
    }
}

TEST_F(Ventana, BancosEnLosBotones)
{
    CargaConfiguracionDigital(v);
    EXPECT_EQ(rotulo(28), "&0 CQ CQ");
    EXPECT_EQ(rotulo(31), "&3 TU");
    EXPECT_EQ(rotulo(41), "&7 Mem 7");
    EXPECT_EQ(rotulo(44), "&A Mem A");
    EXPECT_EQ(estado.MacrosDigital[1], "CQ CQ CQ DE $MiQra $MiQra K");
    EXPECT_EQ(estado.TipoRepeticionCq.segundos, 3);
    EXPECT_EQ(c->botonCat(28)->text(), "&0 CQ CQ");   // drawn

    PulsaBotonDigital(v, ControlesDigitales::kBanco2);
    EXPECT_FALSE(estado.BancoMacrosDigital1);
    EXPECT_EQ(rotulo(28), "&0 M0 Set 2");
    EXPECT_EQ(rotulo(44), "&A M10 Set 2");
    EXPECT_TRUE(estado.MacrosDigital[1].isEmpty());
    EXPECT_EQ(c->CatBoton(ControlesDigitales::kBanco2).color, rig::ColorRotulo::Azul);
    EXPECT_EQ(c->CatBoton(ControlesDigitales::kBanco1).color, rig::ColorRotulo::Gris);
    EXPECT_EQ(focos, 1);

    // The bank already shown: nothing reloads, the focus stays.
    libro.ejecuta(QStringLiteral("UPDATE ConfiguracionDigital SET Nombre12 = 'Otro'"));
    PulsaBotonDigital(v, ControlesDigitales::kBanco2);
    EXPECT_EQ(rotulo(28), "&0 M0 Set 2");
    EXPECT_EQ(focos, 1);

    PulsaBotonDigital(v, ControlesDigitales::kBanco1);
    EXPECT_EQ(rotulo(28), "&0 CQ CQ");
    EXPECT_EQ(estado.MacrosDigital[1], "CQ CQ CQ DE $MiQra $MiQra K");

    // A table without a row changes nothing.
    libro.ejecuta(QStringLiteral("DELETE FROM ConfiguracionDigital"));
    estado.BancoMacrosDigital1 = false;
    CargaConfiguracionDigital(v);
    EXPECT_EQ(rotulo(28), "&0 CQ CQ");
}

// ---- ConfDig

namespace {

struct Dialogo : Ventana {
    std::unique_ptr<ConfDig> abre()
    {
        rig::SondeoPuertos sondeo;
        sondeo.catConectado = true;
        sondeo.puertoCat = 2;
        sondeo.estado = [](int n) { return n == 2 || n == 5 ? QStringLiteral("En Uso") : QStringLiteral("Libre"); };
        auto d = std::make_unique<ConfDig>(libro.ruta, sondeo);
        d->show();
        QCoreApplication::processEvents();
        return d;
    }
};

} // namespace

TEST_F(Dialogo, CargaRenombraYMuestraUnaMemoria)
{
    libro.ejecuta(QStringLiteral("UPDATE ConfiguracionDigital SET Nombre4 = 'Mem 3', Nombre11 = 'Mem A', "
                                 "Nombre12 = '', PuertoDig = 0, NumAbreviadaDig = NULL"));
    auto d = abre();
    EXPECT_EQ(d->puerto()->count(), 17);
    EXPECT_EQ(d->puerto()->itemText(3), "COM3 Libre");
    EXPECT_EQ(d->puerto()->itemText(2), "COM2 En Uso por CAT");
    EXPECT_EQ(d->puerto()->itemText(5), "COM5 En Uso");
    EXPECT_EQ(d->puerto()->currentIndex(), 0);
    EXPECT_TRUE(d->pttVox()->isVisibleTo(d.get()));
    d->puerto()->setCurrentIndex(4);
    EXPECT_FALSE(d->pttVox()->isVisibleTo(d.get()));
    EXPECT_TRUE(d->numAbreviada()->isChecked());
    EXPECT_TRUE(d->dtrDig()->isChecked());
    EXPECT_EQ(d->segundosDig()->text(), "3");

    EXPECT_EQ(d->nombre(4)->text(), "M3 Set 1");
    EXPECT_EQ(d->nombre(5)->text(), "M4 Set 1");
    EXPECT_EQ(d->nombre(10)->text(), "M9 Set 1");
    EXPECT_EQ(d->nombre(11)->text(), "Mem A");
    EXPECT_EQ(d->nombre(12)->text(), "M0 Set 2");
    EXPECT_EQ(d->texto(2)->toPlainText(), "$SuQra DE $MiQra $MiNombre $MiQth $MiEquipo\n$SuQra de $MiQra PSE K\n");

    // Set 1, memory 1: its boxes, the repeat panel; the others' names off.
    EXPECT_TRUE(d->set1Activo());
    EXPECT_TRUE(d->texto(1)->isVisibleTo(d.get()));
    EXPECT_FALSE(d->texto(2)->isVisibleTo(d.get()));
    EXPECT_TRUE(d->nombre(2)->isVisibleTo(d.get()));
    EXPECT_FALSE(d->nombre(2)->isEnabled());
    EXPECT_FALSE(d->nombre(12)->isVisibleTo(d.get()));
    EXPECT_TRUE(d->panelRepetir()->isVisibleTo(d.get()));

    d->botonMem(3)->click();
    EXPECT_TRUE(d->texto(3)->isVisibleTo(d.get()));
    EXPECT_TRUE(d->nombre(3)->isEnabled());
    EXPECT_FALSE(d->panelRepetir()->isVisibleTo(d.get()));
    d->setMem1()->click();   // set 1 already shown: memory 3 stays
    EXPECT_TRUE(d->texto(3)->isVisibleTo(d.get()));
    d->setMem2()->click();
    EXPECT_FALSE(d->set1Activo());
    EXPECT_TRUE(d->texto(12)->isVisibleTo(d.get()));
    EXPECT_TRUE(d->nombre(22)->isVisibleTo(d.get()));
    EXPECT_FALSE(d->nombre(1)->isVisibleTo(d.get()));
    EXPECT_FALSE(d->panelRepetir()->isVisibleTo(d.get()));
    d->botonMem(1)->click();
    EXPECT_FALSE(d->panelRepetir()->isVisibleTo(d.get()));
    d->setMem1()->click();
    EXPECT_TRUE(d->texto(1)->isVisibleTo(d.get()));
    EXPECT_TRUE(d->panelRepetir()->isVisibleTo(d.get()));

    // The window has no keys of its own: Esc and Enter, in a box or on the
    // window, leave it open with what was typed.
    d->nombre(1)->setText(QStringLiteral("CQ"));
    for (QWidget *w : {static_cast<QWidget *>(d->nombre(1)), static_cast<QWidget *>(d->segundosDig()),
                       static_cast<QWidget *>(d.get())})
        for (Qt::Key k : {Qt::Key_Escape, Qt::Key_Return}) {
            QTest::keyClick(w, k);
            EXPECT_TRUE(d->isVisible()) << w->objectName().toStdString() << " " << int(k);
        }
    EXPECT_EQ(d->nombre(1)->text(), "CQ");

    // Cancelling stores nothing: the old name stays.
    d->cancelarDig()->click();
    EXPECT_EQ(libro.valor(QStringLiteral("Nombre4")).toString(), "Mem 3");
}

// The check, in its order: each refusal with its message, the focus on the
// box to mend and nothing stored; a message does not reload the row.
TEST_F(Dialogo, ComprobacionEnOrden)
{
    struct Caso {
        const char *nombre;
        std::function<void(ConfDig &)> prepara;
        const char *mensaje;
        std::function<QWidget *(ConfDig &)> foco;
    };
    const Caso casos[] = {
        {"nombre que falta", [](ConfDig &d) { d.nombre(5)->clear(); d.texto(5)->setPlainText("QRZ?"); },
         "Falta el nombre para el texto de esta memoria", [](ConfDig &d) { return d.nombre(5); }},
        {"falta con el set 2 a la vista",
         [](ConfDig &d) { d.nombre(6)->clear(); d.texto(6)->setPlainText("QRZ?"); d.setMem2()->click(); },
         "Falta el nombre para el texto de esta memoria", [](ConfDig &d) { return d.nombre(6); }},
        {"segundos con letras",
         [](ConfDig &d) { d.repetirDig()->setChecked(true); d.segundosDig()->setText("1a"); },
         "Solo son válidos dígitos del 0 a 9", [](ConfDig &d) { return d.segundosDig(); }},
        {"segundos negativos",
         [](ConfDig &d) { d.repetirDig()->setChecked(true); d.segundosDig()->setText("-5"); },
         "Solo son válidos dígitos del 0 a 9", [](ConfDig &d) { return d.segundosDig(); }},
        {"segundos cero",
         [](ConfDig &d) { d.repetirDig()->setChecked(true); d.segundosDig()->setText("0"); },
         "Falta el número de segundos para repetición", [](ConfDig &d) { return d.segundosDig(); }},
    };
    for (const Caso &caso : casos) {
        ui::borraAvisos();
        auto d = abre();
        QApplication::setActiveWindow(d.get());
        caso.prepara(*d);
        d->aceptarDig()->click();
        ASSERT_EQ(ui::avisosMostrados().size(), 1u) << caso.nombre;
        EXPECT_EQ(ultimoAviso(), QString::fromUtf8(caso.mensaje)) << caso.nombre;
        EXPECT_EQ(ui::avisosMostrados().back().titulo, "ERROR EN CONFIGURACION");
        EXPECT_TRUE(d->isVisible()) << caso.nombre;
        QWidget *foco = caso.foco(*d);
        EXPECT_TRUE(foco->isVisibleTo(d.get())) << caso.nombre;
        EXPECT_TRUE(foco->hasFocus() || QApplication::focusWidget() == foco || d->focusWidget() == foco)
            << caso.nombre;
        EXPECT_TRUE(d->set1Activo() || caso.foco(*d) == d->segundosDig()) << caso.nombre;
        EXPECT_EQ(libro.valor(QStringLiteral("RepetirDig")).toBool(), false) << caso.nombre;
        EXPECT_EQ(libro.valor(QStringLiteral("Nombre5")).toString(), "Mem 4") << caso.nombre;
        d->reject();
    }
}

TEST_F(Dialogo, GrabaTodoConSusCorrecciones)
{
    struct Caso {
        const char *segundos;
        bool repetir;
        int guardado;
        const char *caja;
    };
    const Caso casos[] = {
        {"75", true, 60, "60"}, {"75", false, 60, "60"}, {"", false, 0, "0"}, {"x", false, 0, "0"}, {"12", true, 12, "12"},
    };
    for (const Caso &caso : casos) {
        ui::borraAvisos();
        auto d = abre();
        d->repetirDig()->setChecked(caso.repetir);
        d->segundosDig()->setText(QString::fromLatin1(caso.segundos));
        d->puerto()->setCurrentIndex(4);
        d->rtsDig()->setChecked(true);
        d->numNormal()->setChecked(true);
        d->setMem2()->click();
        d->nombre(13)->setText(QStringLiteral("Info set2"));
        d->texto(13)->setPlainText(QStringLiteral("HELLO\nDE $MiQra"));
        d->nombre(3)->clear();   // memory 3: no name, no text, a description
        d->texto(3)->clear();
        d->aceptarDig()->click();
        EXPECT_TRUE(ui::avisosMostrados().empty()) << ultimoAviso().toStdString();
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_EQ(d->segundosDig()->text(), QString::fromLatin1(caso.caja));
        EXPECT_EQ(libro.valor(QStringLiteral("SegundosDig")).toInt(), caso.guardado) << caso.segundos;
        EXPECT_EQ(libro.valor(QStringLiteral("PuertoDig")).toInt(), 4);
        EXPECT_TRUE(libro.valor(QStringLiteral("RtsDig")).toBool());
        EXPECT_FALSE(libro.valor(QStringLiteral("DtrDig")).toBool());
        EXPECT_FALSE(libro.valor(QStringLiteral("NumAbreviadaDig")).toBool());
        EXPECT_EQ(libro.valor(QStringLiteral("Nombre13")).toString(), "Info set2");
        EXPECT_EQ(libro.valor(QStringLiteral("Mem13")).toString(), "HELLO\r\nDE $MiQra");
        EXPECT_EQ(libro.valor(QStringLiteral("Info3")).toString(), "");
        EXPECT_EQ(libro.valor(QStringLiteral("Mem22")).toString(), "");   // set 2 stored, not Null
        EXPECT_EQ(libro.valor(QStringLiteral("Nombre22")).toString(), "M10 Set 2");
        EXPECT_EQ(libro.valor(QStringLiteral("Ppm")).toInt(), 24);       // never written
    }

    // Memory 1 empty with the repeat on: the repeat goes off, 0 seconds.
    auto d = abre();
    d->repetirDig()->setChecked(true);
    d->segundosDig()->setText("9");
    d->nombre(1)->clear();
    d->texto(1)->clear();
    d->aceptarDig()->click();
    EXPECT_FALSE(libro.valor(QStringLiteral("RepetirDig")).toBool());
    EXPECT_EQ(libro.valor(QStringLiteral("SegundosDig")).toInt(), 0);

    // No entry chosen: -1.
    libro.ejecuta(QStringLiteral("UPDATE ConfiguracionDigital SET PuertoDig = NULL"));
    d = abre();
    EXPECT_EQ(d->puerto()->currentIndex(), -1);
    d->aceptarDig()->click();
    EXPECT_EQ(libro.valor(QStringLiteral("PuertoDig")).toInt(), -1);
}

// Button 38 shows ConfDig over the hidden window and reloads after it,
// accepted or not.
TEST_F(Ventana, Boton38RecargaAlCerrar)
{
    estado.BancoMacrosDigital1 = false;
    CargaConfiguracionDigital(v);
    v.show();
    bool visto = false;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<ConfDig *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        visto = !v.isVisible();
        d->setMem2()->click();
        d->nombre(12)->setText(QStringLiteral("Llamada"));
        d->texto(12)->setPlainText(QStringLiteral("CQ PSK"));
        d->aceptarDig()->click();
    });
    PulsaBotonDigital(v, ControlesDigitales::kConfigurar);
    EXPECT_TRUE(visto);
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(rotulo(28), "&0 Llamada");
    EXPECT_EQ(estado.MacrosDigital[1], "CQ PSK");
}

// ---- memory buttons on a fake push-to-talk port

TEST_F(Ventana, BotonesDeMemoria)
{
    CargaConfiguracionDigital(v);
    v.ponCaja(4, QStringLiteral("EA1ABC"));
    v.ponCaja(11, QStringLiteral("599"));
    estado.PuertoDigital = 5;
    estado.RtsDigital = false;

    // Without a modem nothing is sent nor keyed.
    PulsaBotonDigital(v, 28);
    EXPECT_EQ(lineasPtt(), 0);
    EXPECT_FALSE(estado.MacroEnCurso);

    PulsaConexionDigital(v);
    ASSERT_TRUE(estado.ModemDigitalActivo);

    // An empty memory: the transmitter is not keyed for nothing.
    PulsaBotonDigital(v, 32);
    EXPECT_EQ(lineasPtt(), 0);
    EXPECT_FALSE(estado.TransmitiendoDigital);

    PulsaBotonDigital(v, 28);
    ASSERT_EQ(puertos.size(), 1u);
    // Keyed on DTR; the open raised RTS too, which goes down at once.
    EXPECT_EQ(puertos[0]->lineas, (QList<QString>{"RTS=0", "DTR=1"}));
    EXPECT_TRUE(estado.TransmitiendoDigital);
    EXPECT_TRUE(estado.PttRecienActivado || estado.PosicionTxDigital > 0);
    EXPECT_TRUE(estado.MacroEnCurso);
    EXPECT_EQ(estado.TextoMacro, "CQ CQ CQ DE EA4XYZ EA4XYZ K");
    EXPECT_TRUE(c->TxDigital->toPlainText().startsWith("CQ CQ CQ DE EA4XYZ EA4XYZ K"));
    EXPECT_EQ(c->CatBoton(ControlesDigitales::kTx).color, rig::ColorRotulo::Azul);
    EXPECT_EQ(c->CatBoton(ControlesDigitales::kRx).color, rig::ColorRotulo::Rojo);
    EXPECT_FALSE(c->CatBoton(ControlesDigitales::kConectar).habilitado);
    EXPECT_FALSE(c->CatBoton(ControlesDigitales::kConfigurar).habilitado);
    EXPECT_EQ(estado.TipoRepeticionCq.tipo, 0);   // the repeat is off

    // Already transmitting: no second keying; the reply memory is generated.
    PulsaBotonDigital(v, 45);
    EXPECT_EQ(puertos[0]->lineas.size(), 2);
    EXPECT_EQ(estado.TextoMacro, "EA1ABC de EA4XYZ 5NN 5NN 5NN PSE K");

    // A key stops it: the line drops, nothing repeats, the modem ends it.
    EXPECT_TRUE(DetieneMacroDigital(v));
    EXPECT_FALSE(puertos[0]->dtr);
    EXPECT_FALSE(estado.TransmitiendoDigital);
    ASSERT_TRUE(esperaHasta([&] { return !estado.MacroEnCurso; }, 10000));
    EXPECT_FALSE(DetieneMacroDigital(v));

    // A port that cannot open: the operator is told, nothing goes out.
    estado.TransmitiendoDigital = false;
    estado.PuertoDigital = 6;
    falloPuerto = QStringLiteral("ocupado");
    ui::borraAvisos();
    c->TxDigital->clear();
    PulsaBotonDigital(v, 29);
    ASSERT_FALSE(ui::avisosMostrados().empty());
    EXPECT_TRUE(ultimoAviso().startsWith("Puerto COM no disponible para activar el PTT"));
    EXPECT_EQ(ui::avisosMostrados().back().titulo, "ERROR");
    EXPECT_FALSE(estado.MacroEnCurso);
    EXPECT_TRUE(c->TxDigital->toPlainText().isEmpty());

    // The line the rig link holds on its own port: the keying's warning with
    // its own title, and nothing goes out.
    serie::PuertoFalso cat;
    cat.abre(serie::Ajustes{}, nullptr);
    estado.enlaceCat = [&cat] { return EstadoDigital::EnlaceCat{3, &cat, {true, false}}; };
    estado.PuertoDigital = 3;
    estado.RtsDigital = true;
    ui::borraAvisos();
    PulsaBotonDigital(v, 29);
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    EXPECT_EQ(ui::avisosMostrados()[0].titulo, QStringLiteral(" ¡¡¡ ADVERTENCIA !!!"));
    EXPECT_TRUE(ultimoAviso().contains("la señal RTS es siendo utilizada por el CAT"));
    EXPECT_TRUE(cat.lineas.isEmpty());
    EXPECT_FALSE(estado.MacroEnCurso);
    estado.enlaceCat = nullptr;
}

// The calling memory with the repeat on: the end of each transmission arms
// Timer5, whose tick keys and sends it again; the receive key ends it.
TEST_F(Ventana, RepeticionEnTimer5)
{
    libro.ejecuta(QStringLiteral("UPDATE ConfiguracionDigital SET RepetirDig = 1, SegundosDig = 1, "
                                 "Mem1 = 'CQ $MiQra'"));
    CargaConfiguracionDigital(v);
    estado.PuertoDigital = 0;   // VOX
    PulsaConexionDigital(v);
    ASSERT_TRUE(estado.ModemDigitalActivo);
    c->MMVARI->setDblSpeed(0, 250.0);
    PulsaBotonDigital(v, 28);
    EXPECT_EQ(estado.TipoRepeticionCq.tipo, 2);
    ASSERT_TRUE(esperaHasta([&] { return !estado.MacroEnCurso; }, 30000));
    EXPECT_TRUE(c->Timer5->isActive());
    EXPECT_EQ(c->Timer5->interval(), 1000);
    ASSERT_TRUE(esperaHasta([&] { return estado.MacroEnCurso; }, 5000));   // sent again
    EXPECT_FALSE(c->Timer5->isActive());

    // Another memory ends the cycle.
    PulsaBotonDigital(v, 31);
    EXPECT_EQ(estado.TipoRepeticionCq.tipo, 0);

    // A pending repeat whose memory writes out to nothing keys nothing and ends.
    estado.MacrosDigital[1] = QStringLiteral("$SUNOMBRE");
    estado.TipoRepeticionCq.tipo = 2;
    estado.PuertoDigital = 5;
    RepiteLlamadaDigital(v);
    EXPECT_EQ(lineasPtt(), 0);
    EXPECT_EQ(estado.TipoRepeticionCq.tipo, 0);

    // The receive key clears the repeat before the tick: the tick sends nothing.
    estado.MacrosDigital[1] = QStringLiteral("CQ");
    estado.TipoRepeticionCq.tipo = 2;
    PulsaBotonDigital(v, ControlesDigitales::kRx);
    RepiteLlamadaDigital(v);
    EXPECT_EQ(lineasPtt(), 0);
}

// Memory 1 of a new book goes out on the loopback and decodes as written.
TEST_F(Ventana, MemoriaUnoPorElBucle)
{
    CargaConfiguracionDigital(v);
    PulsaConexionDigital(v);
    ASSERT_TRUE(estado.ModemDigitalActivo);
    c->MMVARI->setDblSpeed(0, 125.0);
    c->RxDigital->clear();
    PulsaBotonDigital(v, 28);
    ASSERT_TRUE(esperaHasta([&] { return !estado.MacroEnCurso; }, 30000));
    EXPECT_TRUE(c->RxDigital->toPlainText().contains("CQ CQ CQ DE EA4XYZ EA4XYZ K"))
        << c->RxDigital->toPlainText().toStdString();
    EXPECT_FALSE(estado.TransmitiendoDigital);
}

// ---- 13.115 messages and the panel's enlargement

TEST_F(Ventana, CanalesYAmpliacion)
{
    v.resize(800, 700);
    auto *escalado = new ui::EscaladoVentana(&v);
    v.show();
    c->PanelDigital->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(escalado->diseno(), v.size());
    estado.altoPantalla = [] { return 600; };   // lower than the window
    for (int n = 1; n <= 3; ++n) {
        ui::borraAvisos();
        PulsaBotonDigital(v, ControlesDigitales::kCanal1 + n - 1);
        EXPECT_TRUE(ultimoAviso().endsWith(n == 3 ? "al menos a 1024 x 768" : "al menos A 1024 x 768")) << n;
    }

    // 9200 twips or less: the connection enlarges nothing.
    const int alto = v.height();
    PulsaBotonDigital(v, ControlesDigitales::kConectar);
    ASSERT_TRUE(estado.ModemDigitalActivo);
    EXPECT_EQ(estado.AmpliacionPanelDigital, 0);
    PulsaBotonDigital(v, ControlesDigitales::kConectar);
    EXPECT_EQ(v.height(), alto);

    // A tall screen: enlarged while connected, back after.
    estado.altoPantalla = [] { return 4000; };
    PulsaBotonDigital(v, ControlesDigitales::kConectar);
    ASSERT_TRUE(estado.ModemDigitalActivo);
    const int amp = estado.AmpliacionPanelDigital;
    EXPECT_GT(amp, 0);
    EXPECT_EQ(v.height(), alto + amp);
    // Maximised later, the window rescales from its enlarged height.
    EXPECT_EQ(escalado->diseno().height(), alto + amp);

    // Channel 2 open: the disconnect refuses; twice opens and closes.
    PulsaBotonDigital(v, ControlesDigitales::kCanal2);
    EXPECT_TRUE(estado.CanalDigitalAbierto[1]);
    EXPECT_EQ(rotulo(47), "Canal 2 OFF");
    EXPECT_TRUE(c->MMVARI->bRxEnabled(2));
    ui::borraAvisos();
    PulsaBotonDigital(v, ControlesDigitales::kConectar);
    EXPECT_EQ(ultimoAviso(), "Cierre previamente los canales abiertos");
    EXPECT_EQ(ui::avisosMostrados().back().titulo, QCoreApplication::applicationName());
    EXPECT_TRUE(estado.ModemDigitalActivo);
    EXPECT_EQ(v.height(), alto + amp);
    PulsaBotonDigital(v, ControlesDigitales::kCanal2);
    EXPECT_FALSE(estado.CanalDigitalAbierto[1]);
    EXPECT_EQ(rotulo(47), "Canal 2 ON");
    EXPECT_FALSE(c->MMVARI->bRxEnabled(2));
    PulsaBotonDigital(v, ControlesDigitales::kConectar);
    EXPECT_FALSE(estado.ModemDigitalActivo);
    EXPECT_EQ(v.height(), alto);
    EXPECT_EQ(estado.AmpliacionPanelDigital, 0);
    EXPECT_EQ(escalado->diseno().height(), alto);

    // RX = TX, AFC and the pause toggle with their colours.
    PulsaBotonDigital(v, ControlesDigitales::kRxIgualTx);
    EXPECT_EQ(rotulo(39), "RX <> TX");
    EXPECT_EQ(c->CatBoton(39).color, rig::ColorRotulo::Rojo);
    PulsaBotonDigital(v, ControlesDigitales::kFijar);
    EXPECT_TRUE(estado.PausaRxDigital);
    EXPECT_EQ(c->CatBoton(49).color, rig::ColorRotulo::Rojo);
}

// ---- the channel windows' owner: the active-window tag, exactly

TEST_F(Ventana, CanalSigueAlFormularioActivo)
{
    qso::VentanaRegistro otra{QStringLiteral("FQsos")};
    rig::PanelCat panelOtra;
    ControlesDigitales *c2 = CreaControlesDigitales(otra, estado, panelOtra);
    QStringList picks;
    c->rxDigital = [&](QTextEdit *) { picks << "FLibroG"; };
    c2->rxDigital = [&](QTextEdit *) { picks << "FQsos"; };
    PulsaConexionDigital(v);
    ASSERT_TRUE(estado.ModemDigitalActivo);
    v.resize(400, 300);
    estado.altoPantalla = [] { return 2000; };
    PulsaBotonDigital(v, ControlesDigitales::kCanal3);
    CanalDigital &canal = *estado.canales[2];
    ASSERT_TRUE(canal.isVisible());

    const std::pair<const char *, const char *> casos[] = {
        {"FLibroG", "FLibroG"}, {"FQsos", "FQsos"}, {"fqsos", nullptr}, {"FEstaciones", nullptr}};
    for (const auto &[tag, dueno] : casos) {
        picks.clear();
        sesion.FormularioActivo = QString::fromLatin1(tag);
        QMouseEvent soltar(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                           Qt::NoModifier);
        QCoreApplication::sendEvent(canal.RxDigital->viewport(), &soltar);
        EXPECT_EQ(picks, dueno ? QStringList{QString::fromLatin1(dueno)} : QStringList{}) << tag;
    }
    // With a tag of no logging window, closing only clears the flag.
    canal.close();
    EXPECT_FALSE(estado.CanalDigitalAbierto[2]);
    EXPECT_EQ(rotulo(48), "Canal 3 OFF");
    sesion.FormularioActivo = QStringLiteral("FLibroG");
    PulsaBotonDigital(v, ControlesDigitales::kCanal3);
    PulsaBotonDigital(v, ControlesDigitales::kCanal3);
    EXPECT_EQ(rotulo(48), "Canal 3 ON");
}

// A maximised logging window is measured as it will be once restored: the
// channel opens under its normal height, and the window is normal again.
TEST_F(Ventana, UnaVentanaMaximizadaAbreElCanalBajoSuAlturaNormal)
{
    PulsaConexionDigital(v);
    ASSERT_TRUE(estado.ModemDigitalActivo);
    v.resize(500, 300);
    v.show();
    QCoreApplication::processEvents();
    const int normal = v.frameGeometry().height();
    v.showMaximized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(v.isMaximized());
    // Maximised, its frame is as tall as the screen.
    estado.altoPantalla = nullptr;
    const QRect zona = v.screen()->availableGeometry();
    ASSERT_GE(v.frameGeometry().height(), zona.height());
    ui::borraAvisos();
    PulsaBotonDigital(v, ControlesDigitales::kCanal1);
    EXPECT_TRUE(ui::avisosMostrados().empty()) << ultimoAviso().toStdString();
    ASSERT_TRUE(estado.CanalDigitalAbierto[0]);
    EXPECT_FALSE(v.isMaximized());
    const CanalDigital &canal = *estado.canales[0];
    EXPECT_GE(canal.y(), normal);
    EXPECT_EQ(canal.geometry().bottom(), zona.bottom());
    EXPECT_EQ(canal.RxDigital->height(), canal.height() - 27);
    PulsaBotonDigital(v, ControlesDigitales::kCanal1);
    EXPECT_FALSE(estado.CanalDigitalAbierto[0]);
}

// The mode option follows the modem's mode among the first twelve options;
// a mode with no log name changes nothing, even with an empty caption there.
TEST_F(Ventana, ModoDesdeElModem)
{
    PulsaConexionDigital(v);
    ASSERT_TRUE(estado.ModemDigitalActivo);
    QStringList modos{"AM", "CW", "USB", "LSB", "FM", "RTTY", "PACKET", "SSB", "", "PSK31", "", ""};
    while (modos.size() < qso::VentanaRegistro::kModos)
        modos << QStringLiteral("User%1").arg(modos.size());
    modos[12] = QStringLiteral("PSK31");   // a user mode is never chosen here
    v.ponRotulosModos(modos);
    const std::pair<int, int> casos[] = {{0, 9}, {2, 5}, {1, 5}};   // BPSK, rtty-U, rtty-L
    for (const auto &[modo, opcion] : casos) {
        c->CBmode->setCurrentIndex(modo);
        SeleccionaModoDesdeModem(v);
        EXPECT_TRUE(v.option3D2(opcion)->isChecked()) << modo;
    }
    c->CBmode->addItem(QStringLiteral("MFSK16"));
    c->CBmode->setCurrentIndex(c->CBmode->count() - 1);
    SeleccionaModoDesdeModem(v);
    EXPECT_TRUE(v.option3D2(5)->isChecked());
}

// The channel windows go with the window whose modem fed them.
TEST_F(Ventana, LosCanalesSeCierranConSuDueno)
{
    auto *otra = new qso::VentanaRegistro(QStringLiteral("FQsos"));
    rig::PanelCat panelOtra;
    CreaControlesDigitales(*otra, estado, panelOtra);
    sesion.FormularioActivo = QStringLiteral("FQsos");
    PulsaConexionDigital(*otra);
    ASSERT_TRUE(estado.ModemDigitalActivo);
    estado.altoPantalla = [] { return 4000; };
    PulsaBotonDigital(*otra, ControlesDigitales::kCanal1);
    ASSERT_TRUE(estado.CanalDigitalAbierto[0]);
    std::shared_ptr<CanalDigital> canal = estado.canales[0];
    ASSERT_TRUE(canal->isVisible());
    delete otra;   // gone without its disconnect
    EXPECT_FALSE(canal->isVisible());
    EXPECT_FALSE(estado.CanalDigitalAbierto[0]);
    EXPECT_EQ(estado.ventanas.count(QStringLiteral("FQsos")), 0u);
}
