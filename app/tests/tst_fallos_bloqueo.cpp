// Modify and delete in the nets, stations and countries windows, the upkeep
// utilities that write a database (compacting, the statistics rebuild) and
// the backup, with the file locked by another program, then free:
// the first run is told once and changes nothing, the second does its work
// through the same buttons.

#include "app/tests/ProgramaFallos.h"

#include "ownstation/ActEstad.h"

#include <QDir>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

using namespace compuesto;

// Each window's modification and deletion of something the window itself
// stored first.
TEST_F(Fallos, ModificarYBorrarEnRuedasEstacionesYPaisesConSuBaseBloqueada)
{
    arranca();
    struct Caso {
        const char *modulo;
        QString fichero;
        std::function<void(QWidget *)> alta;   // what is then modified and deleted
        std::function<void(QWidget *)> modifica, borra;   // up to the moment before the key that writes
        std::function<void()> escribe, escribeBorrado;
        QString sqlModificado, sqlExiste;
        int preguntasBorrado;
    };
    const auto f12 = [] { tecla(Qt::Key_F12); };
    const auto consultaEstacion = [](QWidget *w) {
        tecla(Qt::Key_F2);
        static_cast<stations::FEstaciones *>(w)->text2(0)->setText(QStringLiteral("EA7NEW"));
        tecla(Qt::Key_F12);
    };
    const auto consultaPais = [](QWidget *w) {
        auto *p = static_cast<geo::FPaises *>(w);
        p->boton(geo::Panel::Paises, geo::FPaises::Consulta)->click();
        p->caja(geo::Panel::Paises, 0)->setText(QStringLiteral("XX1"));
        tecla(Qt::Key_F12);
    };
    geo::FPaises *paises = nullptr;
    const Caso casos[] = {
        {"FQsos", sesion.rutas.RutaLibro,
         [](QWidget *w) {
             teclea(QStringLiteral("ea4abd"));
             tecla(Qt::Key_Return);
             static_cast<nets::FQsos *>(w)->text1(5)->setText(QStringLiteral("ANA"));
             tecla(Qt::Key_F12);
         },
         [](QWidget *w) {
             tecla(Qt::Key_Up);
             tecla(Qt::Key_F3);
             ASSERT_EQ(static_cast<nets::FQsos *>(w)->ModoOperacion, QStringLiteral("MODIFICAR"));
             static_cast<nets::FQsos *>(w)->text1(5)->setText(QStringLiteral("LUIS"));
         },
         nullptr, f12, nullptr, QStringLiteral("SELECT count(*) FROM LibroGuardia WHERE Operador = 'LUIS'"), {}, 0},
        {"FEstaciones", sesion.rutas.estaciones(),
         [](QWidget *w) {
             llenaEstacion(static_cast<stations::FEstaciones *>(w));
             tecla(Qt::Key_F12);
         },
         [consultaEstacion](QWidget *w) {
             consultaEstacion(w);
             tecla(Qt::Key_F3);
             static_cast<stations::FEstaciones *>(w)->text2(4)->setText(QStringLiteral("CORDOBA"));
         },
         [consultaEstacion](QWidget *w) {
             consultaEstacion(w);
             tecla(Qt::Key_F4);
         },
         f12, f12, QStringLiteral("SELECT count(*) FROM Estaciones WHERE Codigo_Postal LIKE '%CORDOBA'"),
         QStringLiteral("SELECT count(*) FROM Estaciones WHERE Indicativo = 'EA7NEW'"), 1},
        {"FPaises", sesion.rutas.RutaPaises,
         [&paises](QWidget *w) {
             paises = static_cast<geo::FPaises *>(w);
             llenaPais(paises);
             tecla(Qt::Key_F12);
         },
         [consultaPais](QWidget *w) {
             consultaPais(w);
             auto *p = static_cast<geo::FPaises *>(w);
             p->boton(geo::Panel::Paises, geo::FPaises::Modifica)->click();
             p->caja(geo::Panel::Paises, 1)->setText(QStringLiteral("Isla Cambiada"));
         },
         consultaPais, f12,
         // The panel is cleared after any deletion (as after a "No"): the
         // retry looks the country up again.
         [&paises, consultaPais] {
             consultaPais(paises);
             paises->boton(geo::Panel::Paises, geo::FPaises::Borra)->click();
         },
         QStringLiteral("SELECT count(*) FROM Dxcc WHERE Pais = 'Isla Cambiada'"),
         QStringLiteral("SELECT count(*) FROM Dxcc WHERE Dxcc = 'XX1'"), 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.modulo);
        QWidget *w = abre(QString::fromLatin1(c.modulo));
        ASSERT_NE(w, nullptr);
        ui::borraAvisos();
        c.alta(w);
        ASSERT_TRUE(ui::avisosMostrados().empty()) << avisos().toStdString();
        {
            SCOPED_TRACE("modificar");
            c.modifica(w);
            bloqueadaYLibre(w, c.fichero, c.escribe, [&] { return cuenta(c.fichero, c.sqlModificado); });
        }
        if (c.borra) {
            SCOPED_TRACE("borrar");
            tecla(Qt::Key_Escape);
            c.borra(w);
            bloqueadaYLibre(w, c.fichero, c.escribeBorrado, [&] { return cuenta(c.fichero, c.sqlExiste); },
                            c.preguntasBorrado);
        }
    }
}

// The upkeep utilities that rewrite a file, run from the menu with that file
// locked, then free, through the same Aceptar.
TEST_F(Fallos, CompactarYActualizarEstadisticasConLaBaseBloqueada)
{
    // Free pages in the stations file for the compacting to give back, and
    // marks in the countries file for the rebuild to clear.
    {
        db::Database estaciones = db::Database::open(sesion.rutas.estaciones());
        estaciones.beginTrans();
        for (int i = 0; i < 400; ++i)
            estaciones.execute(QStringLiteral("INSERT INTO Estaciones (Indicativo, Operador) VALUES (?, ?)"),
                               {QStringLiteral("EA%1ZZ").arg(i), QString(200, QLatin1Char('X'))});
        estaciones.commitTrans();
        estaciones.execute(QStringLiteral("DELETE FROM Estaciones WHERE Indicativo LIKE 'EA%ZZ'"));
        db::Database::open(sesion.rutas.RutaPaises).execute(QStringLiteral("UPDATE Dxcc SET Banda1Fonia = 'T'"));
    }
    arranca();
    const QString estaciones = sesion.rutas.estaciones();
    const QString paises = sesion.rutas.RutaPaises;
    ASSERT_GT(cuenta(estaciones, QStringLiteral("PRAGMA freelist_count")), 0);
    EXPECT_TRUE(conVentanaDelMenu<ownstation::RepRnum>(
        QStringLiteral("RepRnum"), QStringLiteral("REPARAR"), [&](ownstation::RepRnum *w) {
            const auto f = w->file2()->findItems(QFileInfo(estaciones).fileName(), Qt::MatchFixedString);
            ASSERT_EQ(f.size(), 1);
            w->file2()->setCurrentItem(f[0]);
            bloqueadaYLibre(w, estaciones, [w] { QTest::mouseClick(w->aceptar(), Qt::LeftButton); },
                            [&] { return cuenta(estaciones, QStringLiteral("PRAGMA freelist_count")); });
            QTest::mouseClick(w->cancelar(), Qt::LeftButton);
        }));
    EXPECT_EQ(cuenta(estaciones, QStringLiteral("PRAGMA freelist_count")), 0);

    const auto marcas = [&] { return cuenta(paises, QStringLiteral("SELECT count(*) FROM Dxcc WHERE Banda1Fonia = 'T'")); };
    ASSERT_GT(marcas(), 0);
    EXPECT_TRUE(conVentanaDelMenu<ownstation::ActEstad>(QStringLiteral("ActEstad"), {}, [&](ownstation::ActEstad *w) {
        bloqueadaYLibre(w, paises, [w] { QTest::mouseClick(w->aceptar(), Qt::LeftButton); }, marcas);
        QTest::mouseClick(w->cancelar(), Qt::LeftButton);
    }));
    EXPECT_EQ(marcas(), 0);
}

// The backup of a database another program is writing (it holds the lock
// that keeps readers out), then free: refused with one message and nothing on
// the medium, then made through the same buttons; the volumes restore the
// file byte for byte as it was saved.
TEST_F(Fallos, SalvarUnaBaseQueOtroEscribe)
{
    arranca();
    QTemporaryDir medio;
    const auto volumenes = [&] {
        return int(QDir(medio.path()).entryList({QStringLiteral("KzSegV40.*")}, QDir::Files).size());
    };
    const auto bytes = [](const QString &ruta) {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    for (const QString &fichero : {sesion.rutas.estaciones(), sesion.rutas.RutaLibro, sesion.rutas.RutaPaises}) {
        SCOPED_TRACE(fichero.toStdString());
        const QByteArray salvado = bytes(fichero);
        ASSERT_FALSE(salvado.isEmpty());
        QStringList cifras;   // Text1|Text2 after each Aceptar
        EXPECT_TRUE(conVentanaDelMenu<ownstation::CopiaSeg>(QStringLiteral("CopiaSeg"), {}, [&](ownstation::CopiaSeg *w) {
            w->fijaSoporte(medio.path());
            const auto salva = [&] {
                QTest::mouseClick(w->salvar(), Qt::LeftButton);
                const auto f = w->file1()->findItems(QFileInfo(fichero).fileName(), Qt::MatchFixedString);
                ASSERT_EQ(f.size(), 1);
                w->file1()->setCurrentItem(f[0]);
                QTest::mouseClick(w->aceptar(), Qt::LeftButton);
                cifras << w->text1()->text() + QLatin1Char('|') + w->text2()->text();
            };
            bloqueadaYLibre(w, fichero, salva, volumenes, 0, true);
            // Changed after the backup, the file comes back as it was saved.
            db::Database::open(fichero).execute(QStringLiteral("CREATE TABLE CambioTrasLaCopia (N INTEGER)"));
            ui::borraAvisos();
            QTest::mouseClick(w->recupera(), Qt::LeftButton);
            EXPECT_EQ(w->labelFichero()->text(), QFileInfo(fichero).fileName());
            QTest::mouseClick(w->aceptar(), Qt::LeftButton);
            EXPECT_FALSE(avisos().contains(QStringLiteral("Se han producido errores"))) << avisos().toStdString();
            QTest::mouseClick(w->salir(), Qt::LeftButton);
        }));
        EXPECT_EQ(bytes(fichero), salvado);
        const QString completo = ownstation::TextoBytes(salvado.size());
        EXPECT_EQ(cifras, QStringList({QStringLiteral("|"), completo + QLatin1Char('|') + completo}));
        for (const QString &v : QDir(medio.path()).entryList({QStringLiteral("KzSegV40.*")}, QDir::Files))
            QFile::remove(QDir(medio.path()).filePath(v));
    }
}

} // namespace
