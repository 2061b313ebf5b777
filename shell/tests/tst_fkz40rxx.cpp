// The main window driven as the operator would: start, notice, session,
// menu, module windows, notices to the family programs and the exit.

#include "shell/ActDiplo.h"
#include "shell/FKz40Rxx.h"
#include "shell/LineasCluster.h"
#include "shell/OpcionesMenu.h"
#include "shell/RegistroLibros.h"

#include "callsigns/Codificador.h"
#include "platform/db/Database.h"
#include "platform/dde/EnlaceDde.h"
#include "platform/dde/LanzadorFalso.h"
#include "platform/dde/ServidorDde.h"
#include "platform/dde/TemaDde.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/Reloj.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEnterEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMutex>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimeZone>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

using namespace shell;

namespace {

// A family program in a thread of its own that serves some topics and
// records every poke it receives as "Topic/Item=text".
class ParEnHilo {
public:
    ParEnHilo(const QString &aplicacion, const QStringList &temas)
    {
        hilo_.start();
        contexto_ = new QObject;
        contexto_->moveToThread(&hilo_);
        QMetaObject::invokeMethod(
            contexto_,
            [&] {
                auto *servidor = new dde::ServidorDde(aplicacion, contexto_);
                escucha_ = servidor->escucha();
                for (const QString &t : temas) {
                    auto *tema = new dde::TemaDde(*servidor, t, contexto_);
                    tema->fijaItemsLibres(true);
                    QObject::connect(tema, &dde::TemaDde::pokeRecibido, contexto_,
                                     [this, t](const QString &item, const QString &texto) {
                                         QMutexLocker l(&mutex_);
                                         llegadas_ << t + QLatin1Char('/') + item + QLatin1Char('=') + texto;
                                     });
                }
            },
            Qt::BlockingQueuedConnection);
    }
    ~ParEnHilo()
    {
        QMetaObject::invokeMethod(contexto_, [this] { delete contexto_; }, Qt::BlockingQueuedConnection);
        hilo_.quit();
        hilo_.wait();
    }
    bool escucha() const { return escucha_; }
    QStringList llegadas()
    {
        QMutexLocker l(&mutex_);
        return llegadas_;
    }
    QStringList espera(int n)
    {
        QTest::qWaitFor([&] { return llegadas().size() >= n; }, 5000);
        return llegadas();
    }

private:
    QThread hilo_;
    QObject *contexto_ = nullptr;
    bool escucha_ = false;
    QMutex mutex_;
    QStringList llegadas_;
};

// A module window that records its life.
struct Registro {
    int abiertas = 0;
    QPointer<QWidget> ultima;
    QString parametro;
};

void enterEn(QWidget *w)
{
    QEnterEvent e(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(w, &e);
}

void clicEn(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3, 3));
}

void ponEstacion(const QString &rutaLibro, const QString &indicativo)
{
    db::Database b = db::Database::open(rutaLibro);
    b.execute(QStringLiteral("DELETE FROM EstacionBase"));
    b.execute(QStringLiteral("INSERT INTO EstacionBase (Indicativo, QraLocator, Waz, Pais) VALUES (?, 'JN11CK', '14', 'ESPAÑA')"),
              {indicativo});
}

bool hayAviso(const QString &texto)
{
    for (const ui::Aviso &a : ui::avisosMostrados())
        if (a.texto == texto)
            return true;
    return false;
}

class VentanaPrincipal : public ::testing::Test {
protected:
    QTemporaryDir enlaces;
    pruebas::CarpetaDatos d;
    QTemporaryDir programa;
    Sesion s;
    dde::LanzadorFalso lanzador;
    Modulos modulos;
    Registro libroG, copiaSeg, fbase, etiqueta;
    ui::RelojFijo reloj{QDateTime(QDate(2024, 5, 6), QTime(10, 20, 30), Qt::UTC), 0, 7};
    std::unique_ptr<dde::ServidorDde> servidor;
    std::unique_ptr<FKz40Rxx> ventana;

    void SetUp() override
    {
        // Links of this test only: no other program's sockets are reached.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(enlaces.path()));
        ui::instalaReloj(&reloj);
        ui::borraAvisos();
        s.rutas = Rutas::porDefecto(d.ruta());
        s.carpetaPrograma = programa.path();
        lanzador.presentes = {QStringLiteral("ClubKz.exe"), QStringLiteral("Quenver.exe"),
                              QStringLiteral("InstKzVer.exe"), QStringLiteral("Orvalia.exe"),
                              QStringLiteral("Merovan.exe")};
        modulos.registra(QStringLiteral("FLibroG"), [this](const PeticionModulo &p) {
            ++libroG.abiertas;
            auto *w = new QWidget;
            w->setWindowTitle(QStringLiteral("FLibroG"));
            libroG.ultima = w;
            libroG.parametro = p.parametro;
            return w;
        });
        modulos.registra(QStringLiteral("CopiaSeg"), [this](const PeticionModulo &p) {
            ++copiaSeg.abiertas;
            auto *dlg = new QDialog(p.menu);
            QTimer::singleShot(0, dlg, &QDialog::accept);
            return dlg;
        });
        modulos.registra(QStringLiteral("Etiqueta"), [this](const PeticionModulo &p) {
            ++etiqueta.abiertas;
            auto *dlg = new QDialog;
            QTimer::singleShot(0, dlg, [this, dlg, menu = p.menu] {
                etiqueta.parametro = menu->isVisible() ? QStringLiteral("menu visible") : QStringLiteral("menu oculto");
                dlg->accept();
            });
            return dlg;
        });
        modulos.registra(QStringLiteral("FBase"), [this](const PeticionModulo &) {
            ++fbase.abiertas;
            auto *w = new QWidget;
            fbase.ultima = w;
            return w;
        });
    }
    void TearDown() override
    {
        ventana.reset();
        servidor.reset();
        ui::instalaReloj(nullptr);
        ui::respondeEnOrden({});
    }

    void crea(bool conServidor = false)
    {
        if (conServidor) {
            servidor = std::make_unique<dde::ServidorDde>(QStringLiteral("Kz40"));
            ASSERT_TRUE(servidor->escucha());
        }
        ventana = std::make_unique<FKz40Rxx>(s, lanzador, modulos, servidor.get());
    }
    void arranca()
    {
        ventana->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return ventana->activacionesEjecutadas() == 1; }, 20000));
    }
    QString registroActual()
    {
        db::Database r = db::Database::open(localizaRegistro(s.rutas.registro()));
        return r.scalar(QStringLiteral("SELECT LibroActual FROM LibroActual")).toString();
    }
};

} // namespace

TEST_F(VentanaPrincipal, ArranqueSesionYAvisosALosProgramasHermanos)
{
    ParEnHilo cluster(QStringLiteral("KzClusvar"), {QStringLiteral("DxTopic")});
    ParEnHilo club(QStringLiteral("ClubKz"), {QStringLiteral("ClubKzTopic")});
    ASSERT_TRUE(cluster.escucha() && club.escucha());
    ponEstacion(d.fichero(QStringLiteral("Trevian.Mdb")), QStringLiteral("EA3XYZ"));
    s.EnlaceClusterActivo = true;

    crea();
    // No register and a default log with an own station: the book's own files.
    for (const char *f : {"LibroDeEA3XYZ.Mdb", "PaisesDeEA3XYZ.Mdb", "DiplomasDeEA3XYZ.Mdb", "ConcursosDeEA3XYZ.Mdb"})
        EXPECT_TRUE(QFileInfo::exists(d.fichero(QLatin1String(f)))) << f;
    EXPECT_EQ(s.rutas.RutaLibro, d.fichero(QStringLiteral("LibroDeEA3XYZ.Mdb")));
    EXPECT_TRUE(ventana->windowTitle().startsWith(QStringLiteral("Kz40 Versión 4.0 Zenda Rev. ")));

    arranca();
    EXPECT_TRUE(ventana->notifica()->isVisible());
    EXPECT_TRUE(ventana->avisoIniciar()->isVisible());
    // The start screen names the program Kz40 and says only what is true
    // here: how to go on and the data folder by its path.
    EXPECT_EQ(ventana->logo()->text(), QStringLiteral("KZ40 4.0  ·  Gestión de la Estación de Radioaficionado"));
    const QString aviso = ventana->notifica()->text();
    EXPECT_TRUE(aviso.startsWith(QStringLiteral(".- Pulse Iniciar"))) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("en la carpeta ") + QDir::toNativeSeparators(d.ruta())))
        << aviso.toStdString();
    for (const char *falso : {"Vextrel", "Windows", "Barra de Tareas", "Internet", "ClubKz", "MINIMIZADO"})
        EXPECT_FALSE(aviso.contains(QLatin1String(falso), Qt::CaseInsensitive)) << falso;
    EXPECT_FALSE(ventana->marco(GrupoMenu::Principal)->isVisible());
    EXPECT_TRUE(QFileInfo::exists(s.rutas.registro()));   // made by the first-activation list
    EXPECT_TRUE(ui::avisosMostrados().empty());

    clicEn(ventana->botonIniciar());
    EXPECT_TRUE(ventana->menuMostrado());
    for (GrupoMenu g : {GrupoMenu::Principal, GrupoMenu::Utilidades, GrupoMenu::Importaciones})
        EXPECT_TRUE(ventana->marco(g)->isVisible());
    EXPECT_FALSE(ventana->notifica()->isVisible());
    EXPECT_FALSE(ventana->logo()->isVisible());
    EXPECT_TRUE(ventana->label4()->isVisible());
    EXPECT_EQ(ventana->label4()->text(), QStringLiteral("EA3XYZ"));
    EXPECT_EQ(s.IndicativoLibro, QStringLiteral("EA3XYZ"));
    EXPECT_EQ(registroActual(), QStringLiteral("EA3XYZ"));

    // The club client: one start, its argument unscrambles to two digits, the time and the call.
    ASSERT_EQ(lanzador.arranques.size(), 1);
    EXPECT_EQ(lanzador.arranques[0].programa, QStringLiteral("ClubKz.exe"));
    ASSERT_EQ(lanzador.arranques[0].argumentos.size(), 1);
    const QString claro = callsigns::decodifica(lanzador.arranques[0].argumentos[0]);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-8][0-8]10:20:30EA3XYZ$")).match(claro).hasMatch())
        << claro.toStdString();

    // The notices of a new call: "OFF" to the cluster client, a number to the club client.
    EXPECT_EQ(cluster.espera(1), QStringList{QStringLiteral("DxTopic/DxItem=OFF")});
    const QStringList aClub = club.espera(1);
    ASSERT_EQ(aClub.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ClubKzTopic/ItemClubKz=\\d{1,6}$")).match(aClub[0]).hasMatch())
        << aClub[0].toStdString();

    // Back to the notice and to the menu again: a new session, notices again, a new club client.
    clicEn(ventana->botonIniciar());
    EXPECT_TRUE(ventana->notifica()->isVisible());
    EXPECT_TRUE(ventana->logo()->isVisible());
    EXPECT_FALSE(ventana->label4()->isVisible());
    clicEn(ventana->botonIniciar());
    EXPECT_EQ(lanzador.arranques.size(), 2);
    EXPECT_EQ(club.espera(2).size(), 2);

    // Closing the window is refused; "SALIR" ends the program after its notices.
    ventana->close();
    EXPECT_TRUE(ventana->isVisible());
    QSignalSpy fin(ventana.get(), &FKz40Rxx::terminar);
    clicEn(ventana->titulo(GrupoMenu::Principal, 8));
    EXPECT_EQ(fin.count(), 1);
    EXPECT_TRUE(s.PermitirSalida);
    EXPECT_FALSE(ventana->isVisible());
    // An installer with no signed package is not run at the exit.
    EXPECT_FALSE(lanzador.intentos.contains(QStringLiteral("InstKzVer.exe")));
    EXPECT_EQ(cluster.espera(3).size(), 3);   // two sessions and the exit
    EXPECT_EQ(club.espera(3).size(), 3);
}

// An own call with a designator on the default files cannot name a book:
// the session shows the menu and says so, and no database is changed.
TEST_F(VentanaPrincipal, IndicativoConBarraEnLosFicherosPorDefectoNoCambiaNada)
{
    const QString log = d.fichero(QStringLiteral("Trevian.Mdb"));
    ponEstacion(log, QStringLiteral("EA1XYZ/P"));
    {
        db::Database b = db::Database::open(log);
        b.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, Indicativo, IndicativoPropio) VALUES (1, 'F5AB', 'EA1OLD')"));
    }
    crea();
    EXPECT_EQ(s.rutas.RutaLibro, log);
    arranca();
    const auto estado = [&] {
        db::Database b = db::Database::open(log, db::OpenMode::ReadOnly);
        db::Database r = db::Database::open(localizaRegistro(s.rutas.registro()), db::OpenMode::ReadOnly);
        return QStringList{b.scalar(QStringLiteral("SELECT LibroPrincipal FROM Control")).toString(),
                           b.scalar(QStringLiteral("SELECT group_concat(IndicativoPropio) FROM LibroGuardia")).toString(),
                           b.scalar(QStringLiteral("SELECT group_concat(Indicativo) FROM IndicativosPropios")).toString(),
                           r.scalar(QStringLiteral("SELECT group_concat(LibroActual) FROM LibroActual")).toString(),
                           r.scalar(QStringLiteral("SELECT count(*) FROM LibrosGuardia")).toString()};
    };
    const QStringList antes = estado();
    ui::borraAvisos();
    clicEn(ventana->botonIniciar());
    EXPECT_TRUE(ventana->marco(GrupoMenu::Principal)->isVisible());
    EXPECT_EQ(ventana->label4()->text(), QStringLiteral("EA1XYZ/P"));
    EXPECT_EQ(estado(), antes);
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    EXPECT_TRUE(ui::avisosMostrados()[0].texto.contains(QStringLiteral("«EA1XYZ/P»")))
        << ui::avisosMostrados()[0].texto.toStdString();
    EXPECT_TRUE(ui::avisosMostrados()[0].texto.contains(QStringLiteral("Seleccionar o Crear Libro")));
    // The next session finds the book as it was.
    clicEn(ventana->botonIniciar());
    clicEn(ventana->botonIniciar());
    EXPECT_EQ(estado(), antes);
}

// A damaged log fails every start-up step on it: the operator gets one
// short message naming the file once, in Spanish.
TEST_F(VentanaPrincipal, LibroDanadoSeAvisaUnaVezYEnPocasLineas)
{
    const QString log = d.fichero(QStringLiteral("Trevian.Mdb"));
    {
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 tam = f.size();
        ASSERT_GT(tam, 8192);
        f.seek(4096);   // every page after the first: the tables are garbage, the schema still reads
        f.write(QByteArray(int(tam - 4096), char(0x5a)));
    }
    crea();
    arranca();
    std::vector<ui::Aviso> errores;
    for (const ui::Aviso &a : ui::avisosMostrados())
        if (a.titulo == QStringLiteral("ERROR"))
            errores.push_back(a);
    ASSERT_EQ(errores.size(), 1u);
    const QString &texto = errores[0].texto;
    EXPECT_EQ(texto.count(QStringLiteral("Trevian.Mdb")), 1) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Trevian.Mdb está dañado"))) << texto.toStdString();
    EXPECT_LT(texto.size(), 700) << texto.toStdString();
    EXPECT_LE(texto.count(QLatin1Char('\n')), 12) << texto.toStdString();
}

TEST_F(VentanaPrincipal, SinEstacionElMenuSeMuestraSinSesion)
{
    crea();
    arranca();
    clicEn(ventana->botonIniciar());
    EXPECT_TRUE(ventana->marco(GrupoMenu::Principal)->isVisible());
    EXPECT_FALSE(ventana->logo()->isVisible());
    EXPECT_FALSE(ventana->label4()->isVisible());
    EXPECT_TRUE(ventana->label28()->isVisible());
    EXPECT_TRUE(lanzador.arranques.isEmpty());
    EXPECT_EQ(registroActual(), QString());

    // An option that needs the own station is refused with its message and opens nothing.
    ui::borraAvisos();
    clicEn(ventana->titulo(GrupoMenu::Principal, 3));
    EXPECT_TRUE(hayAviso(kSinLibroGuardia));
    EXPECT_EQ(libroG.abiertas, 0);
    EXPECT_TRUE(ventana->isVisible());
    // The own-station window needs nothing.
    clicEn(ventana->titulo(GrupoMenu::Principal, 5));
    EXPECT_EQ(fbase.abiertas, 1);
}

TEST_F(VentanaPrincipal, DosPokesEnFKz40LleganEnOrden)
{
    crea(true);
    arranca();
    std::thread cliente([] {
        dde::EnlaceDde enlace(QStringLiteral("Kz40|FKz40"));
        enlace.poke(QStringLiteral("KzItemFrKz40"), QStringLiteral("DX de EA3AAA: 14025.0 K1ABC"));
        enlace.poke(QStringLiteral("KzItemFrKz40"), QStringLiteral("DX de EA3BBB: 7010.0 F5XY"));
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.lineasCluster.size() >= 2; }, 5000));
    cliente.join();
    EXPECT_EQ(s.lineasCluster, (QStringList{QStringLiteral("DX de EA3AAA: 14025.0 K1ABC"),
                                            QStringLiteral("DX de EA3BBB: 7010.0 F5XY")}));
}

TEST(LineasCluster, SeGuardanLasDosMilUltimas)
{
    QStringList lineas;
    for (int i = 0; i < 2003; ++i)
        shell::GuardaLineaCluster(lineas, QStringLiteral("L%1").arg(i));
    ASSERT_EQ(lineas.size(), 2000);
    EXPECT_EQ(lineas.first(), QStringLiteral("L3"));
    EXPECT_EQ(lineas.last(), QStringLiteral("L2002"));
}

TEST_F(VentanaPrincipal, LaListaDeCadaActivacionCorreAlVolverDeUnModulo)
{
    ponEstacion(d.fichero(QStringLiteral("Trevian.Mdb")), QStringLiteral("EA3XYZ"));
    crea();
    arranca();
    clicEn(ventana->botonIniciar());
    ASSERT_EQ(ventana->activacionesEjecutadas(), 1);

    // A message box over the menu is no activation.
    ui::mensaje(QStringLiteral("hola"), QStringLiteral("x"), ui::Icono::Informacion, ui::Botones::Aceptar,
                ui::Respuesta::Aceptar, ventana.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(ventana->activacionesEjecutadas(), 1);

    // Hide and load: the menu hides while the module is open and comes back when it closes.
    clicEn(ventana->titulo(GrupoMenu::Principal, 3));
    ASSERT_EQ(libroG.abiertas, 1);
    ASSERT_TRUE(libroG.ultima);
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_TRUE(libroG.ultima->isVisible());
    EXPECT_EQ(ventana->activacionesEjecutadas(), 1);
    libroG.ultima->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ventana->isVisible(); }, 2000));
    EXPECT_EQ(ventana->activacionesEjecutadas(), 2);
    EXPECT_TRUE(ventana->menuMostrado());
    EXPECT_EQ(lanzador.arranques.size(), 1);   // no new session

    // Modal over the menu: the menu stays, and counts the return.
    clicEn(ventana->titulo(GrupoMenu::Principal, 6));
    EXPECT_EQ(copiaSeg.abiertas, 1);
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_EQ(ventana->activacionesEjecutadas(), 3);

    // Leaving the own-station window with another call starts a new session.
    clicEn(ventana->titulo(GrupoMenu::Principal, 5));
    ASSERT_TRUE(fbase.ultima);
    ponEstacion(s.rutas.RutaLibro, QStringLiteral("EA3QQQ"));
    s.VolverMenuPrincipal = true;
    fbase.ultima->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ventana->activacionesEjecutadas() == 4; }, 2000));
    EXPECT_FALSE(s.VolverMenuPrincipal);
    EXPECT_TRUE(ventana->menuMostrado());
    EXPECT_EQ(ventana->label4()->text(), QStringLiteral("EA3QQQ"));
    ASSERT_EQ(lanzador.arranques.size(), 2);
    EXPECT_TRUE(callsigns::decodifica(lanzador.arranques[1].argumentos[0]).endsWith(QStringLiteral("EA3QQQ")));
}

TEST_F(VentanaPrincipal, ElProgramaDeDiplomasArrancaMaximizado)
{
    ponEstacion(d.fichero(QStringLiteral("Trevian.Mdb")), QStringLiteral("EA3XYZ"));
    crea();
    arranca();
    clicEn(ventana->botonIniciar());
    ASSERT_TRUE(ventana->menuMostrado());
    const qsizetype antes = lanzador.arranques.size();
    clicEn(ventana->titulo(GrupoMenu::Principal, 0));
    ASSERT_EQ(lanzador.arranques.size(), antes + 1);
    EXPECT_EQ(lanzador.arranques.last().programa, QStringLiteral("Orvalia.exe"));
    EXPECT_EQ(lanzador.arranques.last().forma, (dde::FormaVentana{dde::EstadoVentana::Maximizada, true}));
    EXPECT_TRUE(ventana->isVisible());   // the menu stays
}

TEST_F(VentanaPrincipal, ResalteYDescripciones)
{
    crea();
    arranca();
    clicEn(ventana->botonIniciar());
    QLabel *informa = ventana->informa();

    enterEn(ventana->titulo(GrupoMenu::Principal, 2));
    EXPECT_TRUE(ventana->opcionConResalte(GrupoMenu::Principal, 2));
    EXPECT_TRUE(informa->isVisible());
    EXPECT_TRUE(informa->text().startsWith(
        QStringLiteral(" Para introducir contactos en tiempo real. Mantiene en una lista de pantalla los QSO realizados")));

    // Moving to another group leaves only that option highlighted.
    enterEn(ventana->franja(GrupoMenu::Importaciones, 5));
    EXPECT_TRUE(ventana->opcionConResalte(GrupoMenu::Importaciones, 5));
    EXPECT_FALSE(ventana->opcionConResalte(GrupoMenu::Principal, 2));
    EXPECT_EQ(informa->text(), QStringLiteral(" Para importar Libro de Guardia del programa Trevian"));
    enterEn(ventana->titulo(GrupoMenu::Utilidades, 1));
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(ventana->opcionConResalte(GrupoMenu(g), i), g == 1 && i == 1) << g << " " << i;

    // "SALIR" shows no description; the next option shows its own again.
    enterEn(ventana->titulo(GrupoMenu::Principal, 8));
    EXPECT_FALSE(informa->isVisible());
    enterEn(ventana->titulo(GrupoMenu::Principal, 0));
    EXPECT_TRUE(informa->isVisible());
    EXPECT_EQ(informa->text(), QStringLiteral(" Ejecuta Orvalia juntamente con Kz40"));

    // The frame's background takes the highlight away.
    enterEn(ventana->marco(GrupoMenu::Utilidades));
    EXPECT_FALSE(informa->isVisible());
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i < 9; ++i)
            EXPECT_FALSE(ventana->opcionConResalte(GrupoMenu(g), i));

    // KZ40_CAPTURA=<folder>: pictures of the menu for a look at the layout.
    if (qEnvironmentVariableIsSet("KZ40_CAPTURA")) {
        const QDir dir(qEnvironmentVariable("KZ40_CAPTURA"));
        enterEn(ventana->titulo(GrupoMenu::Utilidades, 3));
        ventana->grab().save(dir.filePath(QStringLiteral("menu.png")));
    }

    // An option whose window is not in this build is shown disabled and does nothing.
    EXPECT_FALSE(ventana->opcionDisponible(GrupoMenu::Principal, 1));
    EXPECT_FALSE(ventana->titulo(GrupoMenu::Principal, 1)->isEnabled());
    EXPECT_TRUE(ventana->titulo(GrupoMenu::Principal, 3)->isEnabled());
    ui::borraAvisos();
    ventana->procesaMenu(GrupoMenu::Principal, 1);
    EXPECT_TRUE(ui::avisosMostrados().empty());

    // So is an outside program that is not installed: Quenver.exe is there, Forlane.exe is not.
    EXPECT_TRUE(ventana->opcionDisponible(GrupoMenu::Importaciones, 3));
    EXPECT_FALSE(ventana->opcionDisponible(GrupoMenu::Importaciones, 2));
    EXPECT_FALSE(ventana->titulo(GrupoMenu::Importaciones, 2)->isEnabled());
    ventana->procesaMenu(GrupoMenu::Importaciones, 2);
    EXPECT_TRUE(ui::avisosMostrados().empty());
    EXPECT_FALSE(lanzador.intentos.contains(QStringLiteral("Forlane.exe")));
}

TEST_F(VentanaPrincipal, ElResalteSigueAlPunteroYElMenuNoSeMueve)
{
    crea();
    arranca();
    clicEn(ventana->botonIniciar());
    QLabel *titulo = ventana->titulo(GrupoMenu::Principal, 2);
    QFrame *franja = ventana->franja(GrupoMenu::Principal, 2);
    const auto sitio = [&](QWidget *w) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return w->mapTo(ventana.get(), QPoint(0, 0));
    };
    QTest::qWait(100);   // the wrapped greeting settles its height
    const QPoint antes = sitio(titulo);

    // The pointer over the option, caption or strip: highlight and
    // description stay, and the description coming does not move the menu.
    for (QWidget *w : {static_cast<QWidget *>(titulo), static_cast<QWidget *>(franja),
                       static_cast<QWidget *>(titulo)}) {
        enterEn(w);
        QMouseEvent mueve(QEvent::MouseMove, QPointF(4, 4), w->mapToGlobal(QPointF(4, 4)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &mueve);
        EXPECT_EQ(sitio(titulo), antes);
        EXPECT_TRUE(ventana->opcionConResalte(GrupoMenu::Principal, 2));
        EXPECT_TRUE(ventana->informa()->isVisible());
    }
    // Strip and caption touch: no strip of frame between them takes the highlight away.
    EXPECT_EQ(titulo->geometry().left(), franja->geometry().right() + 1);

    // Leaving the option for the frame takes highlight and description away; nothing moves.
    enterEn(ventana->marco(GrupoMenu::Principal));
    EXPECT_FALSE(ventana->opcionConResalte(GrupoMenu::Principal, 2));
    EXPECT_FALSE(ventana->informa()->isVisible());
    EXPECT_EQ(sitio(titulo), antes);
}

TEST_F(VentanaPrincipal, PanelDeDiseno)
{
    crea();
    arranca();
    clicEn(ventana->botonIniciar());
    ASSERT_TRUE(ventana->opcionDisponible(GrupoMenu::Utilidades, 6));
    clicEn(ventana->titulo(GrupoMenu::Utilidades, 6));
    EXPECT_TRUE(ventana->panelDiseno()->isVisible());
    EXPECT_FALSE(ventana->marco(GrupoMenu::Principal)->isVisible());
    // Without an own station the choice is refused with its message, and the menu comes back.
    ui::borraAvisos();
    ventana->aceptarDiseno();
    EXPECT_TRUE(hayAviso(kSinLibroGuardia));
    EXPECT_EQ(etiqueta.abiertas, 0);
    EXPECT_FALSE(ventana->panelDiseno()->isVisible());
    EXPECT_TRUE(ventana->marco(GrupoMenu::Principal)->isVisible());

    // With one, the designer opens while the menu is hidden; the menu then reappears.
    ponEstacion(s.rutas.RutaLibro, QStringLiteral("EA3XYZ"));
    clicEn(ventana->titulo(GrupoMenu::Utilidades, 6));
    if (qEnvironmentVariableIsSet("KZ40_CAPTURA"))
        ventana->grab().save(QDir(qEnvironmentVariable("KZ40_CAPTURA")).filePath(QStringLiteral("diseno.png")));
    ventana->aceptarDiseno();
    EXPECT_EQ(etiqueta.abiertas, 1);
    EXPECT_EQ(etiqueta.parametro, QStringLiteral("menu oculto"));
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_TRUE(ventana->marco(GrupoMenu::Principal)->isVisible());
    EXPECT_FALSE(ventana->panelDiseno()->isVisible());
}

TEST_F(VentanaPrincipal, ImportacionArrancaElImportadorYTermina)
{
    ponEstacion(d.fichero(QStringLiteral("Trevian.Mdb")), QStringLiteral("EA3XYZ"));
    lanzador.presentes << QStringLiteral("Forlane.exe");
    crea();
    arranca();
    clicEn(ventana->botonIniciar());
    QSignalSpy fin(ventana.get(), &FKz40Rxx::terminar);

    // Cancel at the confirmation: nothing starts.
    ui::borraAvisos();
    ui::respondeEnOrden({ui::Respuesta::Cancelar});
    clicEn(ventana->titulo(GrupoMenu::Importaciones, 3));
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    EXPECT_EQ(ui::avisosMostrados()[0].titulo, QStringLiteral("ADVERTENCIA"));
    EXPECT_TRUE(ui::avisosMostrados()[0].texto.startsWith(QStringLiteral("Se van a importar datos al Libro de: EA3XYZ")));
    EXPECT_FALSE(lanzador.intentos.contains(QStringLiteral("Quenver.exe")));

    // An importer removed since the menu was built: the choice only beeps,
    // nothing is tried and the program goes on.
    lanzador.presentes.removeAll(QStringLiteral("Forlane.exe"));
    ui::borraAvisos();
    ui::borraPitidos();
    clicEn(ventana->titulo(GrupoMenu::Importaciones, 2));
    EXPECT_FALSE(lanzador.intentos.contains(QStringLiteral("Forlane.exe")));
    EXPECT_EQ(ui::pitidos(), 1);
    EXPECT_TRUE(ui::avisosMostrados().empty());
    EXPECT_EQ(fin.count(), 0);
    EXPECT_FALSE(ventana->terminado());
    EXPECT_TRUE(ventana->isVisible());

    // OK to both boxes: the importer starts and the program ends.
    clicEn(ventana->titulo(GrupoMenu::Importaciones, 3));
    EXPECT_EQ(lanzador.arranques.last().programa, QStringLiteral("Quenver.exe"));
    EXPECT_EQ(fin.count(), 1);
    EXPECT_TRUE(ventana->terminado());
    EXPECT_TRUE(s.PermitirSalida);
}

// A book whose awards file is older than the shipped update: the first
// activation shows ActDiplo, F12 rebuilds it with the operator's rows and keeps
// the old bytes in Diplomas.Bak; the next start offers nothing.
TEST_F(VentanaPrincipal, DiplomasAntiguosSeActualizanEnLaPrimeraActivacion)
{
    const QString dip = s.rutas.RutaDiplomas;
    {
        db::Database b = db::Database::open(dip);
        b.execute(QStringLiteral("UPDATE AdmDiplomas SET Version = '3.0'"));
        b.deleteField(QStringLiteral("Diploma"), QStringLiteral("ReferenciaTipo"));
        b.execute(QStringLiteral("INSERT INTO Diploma (NumeroDiploma, Diploma) VALUES (7, 'MIO')"));
    }
    auto lee = [](const QString &r) { QFile f(r); return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(); };
    const QByteArray antes = lee(dip);

    QStringList vistos;
    QSize minimo, maximo;
    QTimer vigia;
    vigia.setInterval(20);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (auto *w = qobject_cast<ActDiplo *>(QApplication::activeModalWidget())) {
            vistos << w->findChild<QLabel *>(QStringLiteral("Label4"))->text();
            minimo = w->minimumSize();
            maximo = w->maximumSize();
            QTest::keyClick(w, Qt::Key_F12);
        }
    });
    vigia.start();
    crea();
    arranca();
    ASSERT_EQ(vistos, QStringList{QStringLiteral("Actualizando Base de Datos de Diplomas a 4.0")});
    // A fixed dialog: the window manager offers no other size.
    EXPECT_FALSE(minimo.isEmpty());
    EXPECT_EQ(minimo, maximo);
    EXPECT_EQ(lee(QFileInfo(dip).dir().filePath(QStringLiteral("Diplomas.Bak"))), antes);
    {
        db::Database b = db::Database::open(dip, db::OpenMode::ReadOnly);
        EXPECT_EQ(b.scalar(QStringLiteral("SELECT Version FROM AdmDiplomas")).toString(), QStringLiteral("4.0"));
        EXPECT_TRUE(b.hasField(QStringLiteral("Diploma"), QStringLiteral("ReferenciaTipo")));
        EXPECT_EQ(b.scalar(QStringLiteral("SELECT Diploma FROM Diploma WHERE NumeroDiploma = 7")).toString(),
                  QStringLiteral("MIO"));
    }

    ventana.reset();
    crea();
    arranca();
    EXPECT_EQ(vistos.size(), 1);
}

// Every text of the menu (captions, descriptions, notices before an option)
// names the program Kz40 and points at no Windows place.
TEST(OpcionesMenu, NombranKz40YNadaDeWindows)
{
    QString convertir;
    for (GrupoMenu g : {GrupoMenu::Principal, GrupoMenu::Utilidades, GrupoMenu::Importaciones})
        for (const OpcionMenu &o : opcionesMenu(g)) {
            if (o.titulo == QStringLiteral("Convertir de versión anterior"))
                convertir = o.descripcion;
            for (const QString &t : {o.titulo, o.descripcion, o.aviso}) {
                SCOPED_TRACE(t.toStdString());
                for (const char *falso : {"Vextrel", "Windows", "directorio KZ40", "Unidad ", "disquete", "Inicio /"})
                    EXPECT_FALSE(t.contains(QLatin1String(falso), Qt::CaseInsensitive)) << falso;
            }
        }
    EXPECT_TRUE(convertir.contains(QStringLiteral("versión de Kz40 anterior"))) << convertir.toStdString();
}
