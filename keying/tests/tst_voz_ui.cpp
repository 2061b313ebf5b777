// The voice-call settings dialog in its two variants and the recorder
// window on the fake wave device.

#include "FalsosVoz.h"
#include "platform/sound/tests/FicheroOnda.h"

#include "keying/BandaCq.h"
#include "keying/ConfigCq.h"
#include "keying/ConfiguracionCw.h"
#include "keying/FGraba.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Mensajes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace keying;

namespace {

class DialogoVoz : public ::testing::Test {
protected:
    DialogoVoz()
    {
        ruta = dir.filePath(QStringLiteral("Base.mdb"));
        db::Database b = db::Database::create(ruta);
        CrearTablaMemoriasCw(b);
        CrearTablaMemoriasCqN(b);
        for (const char *f : {"mia.wav", "CqGenCon1.wav"}) {
            QFile x(dir.filePath(QLatin1String(f)));
            x.open(QIODevice::WriteOnly);
        }
        ui::borraAvisos();
    }
    std::unique_ptr<ConfigCq> abre(keying::DialogoCq d, const QVariant &clave)
    {
        rig::SondeoPuertos sondeo{dir.path(), false, 0, [](int) { return QStringLiteral("Libre"); }};
        AperturaConfigCq a{d, ruta, clave, dir.path(), sondeo};
        auto w = std::make_unique<ConfigCq>(a);
        w->show();
        return w;
    }
    void ejecuta(const QString &sql)
    {
        db::Database b = db::Database::open(ruta);
        b.execute(sql);
    }
    QVariant valor(const QString &sql)
    {
        db::Database b = db::Database::open(ruta);
        return b.scalar(sql);
    }
    QString ultimoAviso() const
    {
        const auto &a = ui::avisosMostrados();
        return a.empty() ? QString() : a.back().titulo + QLatin1Char('|') + a.back().texto;
    }

    QTemporaryDir dir;
    QString ruta;
};

} // namespace

TEST_F(DialogoVoz, TheTwoVariantsDifferAsTheirTableSays)
{
    ejecuta(QStringLiteral("INSERT INTO ConfiguracionCw (NumeroOrden) VALUES (4)"));
    ejecuta(QStringLiteral("INSERT INTO BandaCq (BandaCq) VALUES ('20M')"));
    struct Caso {
        keying::DialogoCq d;
        QVariant clave;
        const char *objeto, *titulo, *primera, *marco;
        int puertoNulo;
        bool ayudaCat, marcoInterior;
    } casos[] = {
        {keying::DialogoCq::ConfigCq, 4, "ConfigCq", "Configuración llamada Fonía en Concursos", "NINGUNO",
         "Configurar activación del PPT", 1, false, true},
        {keying::DialogoCq::ConfCqN, QStringLiteral("20M"), "ConfCqN", "", "Ninguno", "Configurar activación del PTT",
         0, true, false},
    };
    for (const Caso &c : casos) {
        auto w = abre(c.d, c.clave);
        EXPECT_EQ(w->objectName(), QLatin1String(c.objeto));
        EXPECT_EQ(w->windowTitle().trimmed(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(w->puerto()->itemText(0), QLatin1String(c.primera));
        EXPECT_EQ(w->puerto()->itemText(5), QStringLiteral("COM5 Libre"));
        EXPECT_EQ(w->ssFrame3()->title(), QString::fromUtf8(c.marco));
        // The stored port is Null.
        EXPECT_EQ(w->puerto()->currentIndex(), c.puertoNulo);
        EXPECT_EQ(w->ssFrame3()->isEnabled(), c.puertoNulo > 0);
        EXPECT_EQ(w->label(6) != nullptr, c.ayudaCat);
        EXPECT_EQ(w->findChild<QFrame *>(QStringLiteral("SSFrame5")) != nullptr, c.marcoInterior);
        EXPECT_TRUE(w->label(1)->text().startsWith(
            ".- Si se quiere activar el PTT por RS232 deberá seleccionar el puerto COM adecuado y el pin"));
        EXPECT_EQ(w->label(1)->text().count(QStringLiteral("\r\n")), 2);
        for (int n : {2, 3, 4, 6, 7}) {
            if (w->label(n)) {
                EXPECT_TRUE(w->label(n)->text().startsWith(QStringLiteral("     ")) &&
                            !w->label(n)->text().startsWith(QStringLiteral("      ")))
                    << n;
            }
        }
        EXPECT_TRUE(w->label(2)->text().endsWith(QStringLiteral("llamada. ")) ||
                    w->label(2)->text().endsWith(QStringLiteral("concurso. ")));
        // The recordings go to the data folder, named by its path; nothing of Windows.
        EXPECT_TRUE(w->label(2)->text().contains(QStringLiteral("a la carpeta de datos de Kz40 (%1)")
                                                     .arg(QDir::toNativeSeparators(dir.path()))));
        EXPECT_FALSE(w->label(2)->text().contains(QStringLiteral("Windows")));
        // The wave list: the generic call first, CqGenCon* left out, nothing chosen
        // (the row's Null wave is the generic call, which is chosen).
        QStringList ondas;
        for (int i = 0; i < w->listaWav()->count(); ++i)
            ondas << w->listaWav()->item(i)->text();
        EXPECT_EQ(ondas, (QStringList{kGenericoVextrel, "mia.wav"}));
        EXPECT_EQ(w->listaWav()->currentRow(), 0);
        // Choosing the none entry disables the line choice, a COM entry enables it.
        w->puerto()->setCurrentIndex(0);
        EXPECT_FALSE(w->ssFrame3()->isEnabled());
        w->puerto()->setCurrentIndex(2);
        EXPECT_TRUE(w->ssFrame3()->isEnabled());
    }
}

TEST_F(DialogoVoz, AcceptChecksTheSecondsAndStoresTheRow)
{
    // The band has no row: no port and no wave chosen.
    auto w = abre(keying::DialogoCq::ConfCqN, QStringLiteral("O'Band"));
    EXPECT_EQ(w->puerto()->currentIndex(), -1);
    EXPECT_EQ(w->listaWav()->currentRow(), -1);
    EXPECT_FALSE(w->segundosCq()->isEnabled());

    // Only digits and Backspace reach the seconds box.
    w->repetirCq()->setChecked(true);
    EXPECT_TRUE(w->segundosCq()->isEnabled());
    w->segundosCq()->clear();
    w->segundosCq()->setFocus();
    QTest::keyClicks(w->segundosCq(), QStringLiteral("7a5"));
    EXPECT_EQ(w->segundosCq()->text(), QStringLiteral("75"));

    struct Caso {
        const char *segundos;
        bool acepta;
        const char *aviso;
        const char *caja;
    } casos[] = {
        {"", false, "ERROR EN CONFIGURACION|Falta el número de segundos para repetición", "0"},
        {"0", false, "ERROR EN CONFIGURACION|Falta el número de segundos para repetición", "0"},
        {"75", true, "", "60"},
    };
    for (const Caso &c : casos) {
        ui::borraAvisos();
        w->segundosCq()->setText(QLatin1String(c.segundos));
        EXPECT_EQ(w->aceptarCq(), c.acepta) << c.segundos;
        EXPECT_EQ(ultimoAviso(), QString::fromUtf8(c.aviso)) << c.segundos;
        EXPECT_EQ(w->segundosCq()->text(), QLatin1String(c.caja)) << c.segundos;
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT SegundosCq FROM BandaCq WHERE BandaCq = 'O''Band'")).toInt(), 60);
    EXPECT_EQ(valor(QStringLiteral("SELECT PuertoCq FROM BandaCq WHERE BandaCq = 'O''Band'")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT WavCq FROM BandaCq WHERE BandaCq = 'O''Band'")).toString(), kGenericoVextrel);

    // Clearing the repeat box: "0" and disabled; then a chosen wave and port are stored.
    auto v = abre(keying::DialogoCq::ConfCqN, QStringLiteral("O'Band"));
    EXPECT_EQ(v->segundosCq()->text(), QStringLiteral("60"));
    v->repetirCq()->setChecked(false);
    EXPECT_EQ(v->segundosCq()->text(), QStringLiteral("0"));
    EXPECT_FALSE(v->segundosCq()->isEnabled());
    v->puerto()->setCurrentIndex(3);
    v->dtrCq()->setChecked(true);
    v->listaWav()->setCurrentRow(1);
    EXPECT_TRUE(v->aceptarCq());
    db::Database b = db::Database::open(ruta);
    db::Recordset r = b.openDynaset(kTablaBandaCq, QStringLiteral("BandaCq = ?"), {QStringLiteral("O'Band")});
    EXPECT_EQ(r.value(QStringLiteral("PuertoCq")).toInt(), 3);
    EXPECT_FALSE(r.value(QStringLiteral("RtsCq")).toBool());
    EXPECT_FALSE(r.value(QStringLiteral("RepetirCq")).toBool());
    EXPECT_EQ(r.text(QStringLiteral("WavCq")), QStringLiteral("mia.wav"));
}

TEST_F(DialogoVoz, StoredWaveNoLongerInTheFolderSavesTheGenericCallAndCancelWritesNothing)
{
    ejecuta(QStringLiteral("INSERT INTO ConfiguracionCw (NumeroOrden, PuertoCq, RtsCq, RepetirCq, SegundosCq, WavCq) "
                           "VALUES (4, 2, 0, 1, 9, 'borrada.wav')"));
    auto w = abre(keying::DialogoCq::ConfigCq, 4);
    EXPECT_EQ(w->puerto()->currentIndex(), 2);
    EXPECT_TRUE(w->dtrCq()->isChecked());
    EXPECT_TRUE(w->repetirCq()->isChecked());
    EXPECT_EQ(w->segundosCq()->text(), QStringLiteral("9"));
    EXPECT_EQ(w->listaWav()->currentRow(), -1);
    w->segundosCq()->setText(QStringLiteral("20"));
    w->botonCancelar()->click();
    EXPECT_EQ(valor(QStringLiteral("SELECT SegundosCq FROM ConfiguracionCw WHERE NumeroOrden = 4")).toInt(), 9);
    auto v = abre(keying::DialogoCq::ConfigCq, 4);
    EXPECT_TRUE(v->aceptarCq());
    EXPECT_EQ(valor(QStringLiteral("SELECT WavCq FROM ConfiguracionCw WHERE NumeroOrden = 4")).toString(),
              kGenericoVextrel);
}

TEST(FGraba, CountersRoundHalvesToEven)
{
    const std::pair<qint64, const char *> casos[] = {{0, "00.00"},    {499, "00.00"},  {500, "00.00"},
                                                     {1500, "02.00"}, {2500, "02.00"}, {2501, "03.00"},
                                                     {7000, "07.00"}, {125000, "125.00"}};
    for (const auto &[ms, texto] : casos)
        EXPECT_EQ(SegundosGrabadora(ms), QLatin1String(texto)) << ms;
}

TEST(FGraba, LampsFollowTheLastButtonAndRecordAfterPauseGoesOn)
{
    QTemporaryDir dir;
    const QString graba = dir.filePath(QStringLiteral("Graba.wav"));
    const sonido::OndaPcm antes = pruebas_voz::Sonido(3000, 5);
    ASSERT_TRUE(sonido::EscribeFicheroOnda(graba, antes));
    const QByteArray bytesAntes = sonido::EscribeOnda(antes);
    sonido::RelojManual reloj;
    sonido::DispositivoOndaFalso d(reloj);
    auto w = std::make_unique<FGraba>(d, reloj, graba);
    w->show();
    EXPECT_EQ(w->tiempoPosicion()->text(), QStringLiteral("00.00"));
    EXPECT_EQ(w->tiempoGrabado()->text(), QStringLiteral("00.00"));
    EXPECT_EQ(d.modo(), sonido::ModoOnda::Parado);

    const auto luces = [&w] {
        QString s;
        for (int b = 0; b < FGraba::kBotones; ++b)
            if (!w->luz(FGraba::Boton(b))->isHidden())
                s += QLatin1String(std::array{"Rew", "Play", "Pausa", "Stop", "Record"}[size_t(b)]);
        return s;
    };
    struct Paso {
        FGraba::Boton boton;   // kBotones: none pressed
        qint64 luego;          // ms run after the press
        const char *luz, *orden, *posicion, *grabado;
        sonido::ModoOnda modo;
    } pasos[] = {
        {FGraba::Record, 1500, "Record", "RECORD", "02.00", "02.00", sonido::ModoOnda::Grabando},
        {FGraba::Pausa, 800, "Pausa", "RECORD", "02.00", "02.00", sonido::ModoOnda::Pausado},
        // Record after Pause goes on from 1.55 s (a fresh one would show 01.00).
        {FGraba::Record, 1000, "Record", "RECORD", "03.00", "03.00", sonido::ModoOnda::Grabando},
        {FGraba::Pausa, 0, "Pausa", "RECORD", "03.00", "03.00", sonido::ModoOnda::Pausado},
        // Pause again resumes the recording and its lamp.
        {FGraba::Pausa, 500, "Record", "RECORD", "03.00", "03.00", sonido::ModoOnda::Grabando},
        {FGraba::Stop, 0, "Stop", "", "03.00", "03.00", sonido::ModoOnda::Parado},
        {FGraba::Rew, 0, "Rew", "", "00.00", "03.00", sonido::ModoOnda::Parado},
        {FGraba::Play, 2450, "Play", "PLAY", "02.00", "03.00", sonido::ModoOnda::Reproduciendo},
        // The end of the file leaves the lamp as it was.
        {FGraba::kBotones, 1000, "Play", "PLAY", "03.00", "03.00", sonido::ModoOnda::Parado},
        {FGraba::Rew, 0, "Rew", "", "00.00", "03.00", sonido::ModoOnda::Parado},
        {FGraba::Pausa, 0, "Pausa", "", "00.00", "03.00", sonido::ModoOnda::Pausado},
        {FGraba::Pausa, 0, "", "", "00.00", "03.00", sonido::ModoOnda::Parado},
    };
    int n = 0;
    for (const Paso &p : pasos) {
        if (p.boton != FGraba::kBotones)
            w->boton(p.boton)->click();
        reloj.avanza(p.luego);
        reloj.avanza(50);   // one status update
        EXPECT_EQ(luces(), QLatin1String(p.luz)) << n;
        EXPECT_EQ(w->ordenGrabadora(), QLatin1String(p.orden)) << n;
        EXPECT_EQ(w->tiempoPosicion()->text(), QLatin1String(p.posicion)) << n;
        EXPECT_EQ(w->tiempoGrabado()->text(), QLatin1String(p.grabado)) << n;
        EXPECT_EQ(d.modo(), p.modo) << n;
        ++n;
    }
    // 3.15 s recorded over the 3 s the file held.
    EXPECT_EQ(d.longitud(), 3150);
    w->off()->click();
    EXPECT_EQ(d.modo(), sonido::ModoOnda::NoAbierto);
    QFile f(graba);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytesAntes);
}

// No sound card: Record and Play each say so once, as the modem panel does,
// and leave no lamp lit and no counter running.
TEST(FGraba, WithoutASoundCardEachCommandTellsAndPutsItsLampOut)
{
    QTemporaryDir dir;
    const QString graba = dir.filePath(QStringLiteral("Graba.wav"));
    ASSERT_TRUE(sonido::EscribeFicheroOnda(graba, pruebas_voz::Sonido(3000, 5)));
    const struct {
        FGraba::Boton boton;
        const char *texto;
    } casos[] = {
        {FGraba::Record, "No se puede abrir la tarjeta de sonido:\nno se puede grabar."},
        {FGraba::Play, "No se puede abrir la tarjeta de sonido:\nno se puede reproducir la grabación."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        sonido::RelojManual reloj;
        sonido::DispositivoOndaFalso d(reloj);
        d.tarjetaFalla = true;
        auto w = std::make_unique<FGraba>(d, reloj, graba);
        w->show();
        ui::borraAvisos();
        w->boton(c.boton)->click();
        reloj.avanza(1000);
        QCoreApplication::processEvents();
        ASSERT_EQ(ui::avisosMostrados().size(), 1u);
        EXPECT_EQ(ui::avisosMostrados()[0].texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(ui::avisosMostrados()[0].titulo, QStringLiteral("ERROR"));
        for (int b = 0; b < FGraba::kBotones; ++b)
            EXPECT_TRUE(w->luz(FGraba::Boton(b))->isHidden()) << b;
        EXPECT_TRUE(w->ordenGrabadora().isEmpty());
        EXPECT_EQ(w->tiempoPosicion()->text(), QStringLiteral("00.00"));
        EXPECT_EQ(w->tiempoGrabado()->text(), QStringLiteral("00.00"));
        EXPECT_NE(d.modo(), sonido::ModoOnda::Grabando);
        EXPECT_NE(d.modo(), sonido::ModoOnda::Reproduciendo);
        // Nothing more is told while the window waits.
        reloj.avanza(1000);
        QCoreApplication::processEvents();
        EXPECT_EQ(ui::avisosMostrados().size(), 1u);
    }
}

// Without a window manager that moves it (offscreen here), the recorder's own
// title bar moves the window as it is dragged.
TEST(FGraba, SuBarraDeTituloLaMueve)
{
    QTemporaryDir dir;
    sonido::RelojManual reloj;
    sonido::DispositivoOndaFalso d(reloj);
    FGraba w(d, reloj, dir.filePath(QStringLiteral("Graba.wav")));
    w.show();
    auto *barra = w.findChild<QLabel *>(QStringLiteral("BarraTitulo"));
    ASSERT_NE(barra, nullptr);
    EXPECT_EQ(barra->text(), w.windowTitle());
    const QPoint antes = w.pos();
    QTest::mousePress(barra, Qt::LeftButton, {}, QPoint(10, 5));
    QTest::mouseMove(barra, QPoint(60, 35));
    QTest::mouseRelease(barra, Qt::LeftButton, {}, QPoint(60, 35));
    EXPECT_EQ(w.pos() - antes, QPoint(50, 30));
}
