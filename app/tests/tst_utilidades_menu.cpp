// The upkeep utilities opened from the main menu of the program as app/
// composes it, on a real data folder with an own station: the repair opens
// whatever state the current book's files are in; the backup and the restore
// deal in the program's databases only; a restore cut short leaves nothing
// that the next one keeps; the database files and backup volumes the
// program makes or copies are their owner's only; and the repair and the
// renumbering, opened one after the other in one session, each do their
// own work.

#include "app/tests/AyudasMantenimiento.h"
#include "app/tests/ProgramaCompuesto.h"

#include "ownstation/ActEstad.h"
#include "ownstation/CamposEstacion.h"
#include "ownstation/CopiaSeg.h"
#include "ownstation/CopiaSeguridad.h"
#include "ownstation/FBase.h"
#include "ownstation/RepRnum.h"

#include "platform/db/ConsejoReparacion.h"
#include "platform/db/Mantenimiento.h"
#include "platform/ui/CampoTexto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>

#include <sys/stat.h>

namespace {

using pruebas::escribeFichero;
using pruebas::leeFichero;

using mantenimiento::permisos;

// A medium with room for any file in one volume.
const mantenimiento::SoporteDePrueba kSoporte;

constexpr QFile::Permissions kSoloPropietario = QFile::ReadOwner | QFile::WriteOwner;

class UtilidadesMenu : public compuesto::ProgramaCompuesto {
protected:
    UtilidadesMenu()
        : ProgramaCompuesto({}, [](app::Componentes &c) { c.soporteCopia = &kSoporte; })
    {
        respondePorDefecto();
        // The own station of the default log: the program's start moves it
        // to the book EA4ZZZ (LibroDeEA4ZZZ.Mdb and the other three).
        db::Database::open(sesion.rutas.RutaLibro)
            .execute("INSERT INTO EstacionBase (Indicativo, QraLocator, HoraUtc) VALUES ('EA4ZZZ', 'IN80DK', 0)");
        creaMenu();
    }

    // "Compactar Base de Datos" on `fichero`, left with its Salir; the last message.
    QString repara(const QString &fichero)
    {
        QString final;
        EXPECT_TRUE(conVentanaDelMenu<ownstation::RepRnum>("RepRnum", "REPARAR", [&](ownstation::RepRnum *w) {
            const auto f = w->file2()->findItems(fichero, Qt::MatchExactly);
            ASSERT_EQ(f.size(), 1) << fichero.toStdString();
            w->file2()->setCurrentItem(f[0]);
            ui::borraAvisos();
            QTest::mouseClick(w->aceptar(), Qt::LeftButton);
            final = ultimoAviso();
            QTest::mouseClick(w->cancelar(), Qt::LeftButton);
        }));
        return final;
    }

    // CopiaSeg on the medium `medio`: backs `fichero` up, or with none
    // restores what the medium holds; then FIN.
    void copiaSeg(const QString &medio, const QString &fichero)
    {
        EXPECT_TRUE(conVentanaDelMenu<ownstation::CopiaSeg>("CopiaSeg", {}, [&](ownstation::CopiaSeg *w) {
            w->fijaSoporte(medio);
            if (fichero.isEmpty()) {
                QTest::mouseClick(w->recupera(), Qt::LeftButton);
            } else {
                QTest::mouseClick(w->salvar(), Qt::LeftButton);
                const auto f = w->file1()->findItems(fichero, Qt::MatchExactly);
                ASSERT_EQ(f.size(), 1) << fichero.toStdString();
                w->file1()->setCurrentItem(f[0]);
            }
            if (w->aceptar()->isEnabled())
                QTest::mouseClick(w->aceptar(), Qt::LeftButton);
            QTest::mouseClick(w->salir(), Qt::LeftButton);
        }));
    }

    static QString ultimoAviso()
    {
        const auto &a = ui::avisosMostrados();
        return a.empty() ? QString() : a.back().texto;
    }
    static QString avisos()
    {
        QStringList t;
        for (const ui::Aviso &a : ui::avisosMostrados())
            t << a.texto;
        return t.join(QStringLiteral(" | "));
    }
    static bool hayAvisoQueEmpieza(const QString &texto)
    {
        for (const ui::Aviso &a : ui::avisosMostrados())
            if (a.texto.startsWith(texto))
                return true;
        return false;
    }
};

// The current book's countries file with three leaf pages of Prefijos
// overwritten: the options that load the own station refuse and send the
// operator to "Compactar Base de Datos"; that utility opens, repairs the
// file, and the option that sent there then opens.
TEST_F(UtilidadesMenu, LaReparacionAbreConElFicheroDePaisesDelLibroDanado)
{
    const QString paises = sesion.rutas.RutaPaises;
    ASSERT_EQ(QFileInfo(paises).fileName(), QStringLiteral("PaisesDeEA4ZZZ.Mdb"));
    {
        db::Database p = db::Database::open(paises, db::OpenMode::ReadOnly);
        for (int pagina : {30, 40, 42})
            ASSERT_EQ(p.scalar("SELECT name || '/' || pagetype FROM dbstat WHERE pageno = ?", {pagina}).toString(),
                      QStringLiteral("Prefijos/leaf"))
                << pagina;
    }
    {
        QFile f(paises);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        for (int pagina : {30, 40, 42}) {
            f.seek(qint64(pagina - 1) * 4096 + 1900);
            f.write(QByteArray(300, '\xA5'));
        }
    }
    ASSERT_FALSE(db::isSound(paises));

    ui::borraAvisos();
    EXPECT_FALSE(conVentanaDelMenu<ownstation::ActEstad>("ActEstad", {}, [](ownstation::ActEstad *w) { w->close(); }));
    ASSERT_EQ(ui::avisosMostrados().size(), 1u) << avisos().toStdString();
    EXPECT_TRUE(ultimoAviso().contains(QStringLiteral("\"Compactar Base de Datos\""))) << avisos().toStdString();

    const QString final = repara(QFileInfo(paises).fileName());
    EXPECT_TRUE(final.startsWith(QStringLiteral("El proceso de REPARACION ha finalizado"))) << final.toStdString();
    EXPECT_TRUE(db::isSound(paises));

    ui::borraAvisos();
    EXPECT_TRUE(conVentanaDelMenu<ownstation::ActEstad>("ActEstad", {}, [](ownstation::ActEstad *w) {
        QTest::keyClick(w, Qt::Key_Escape);
    })) << avisos().toStdString();
}

// "Actualizar estadísticas" on QSOs whose QSL-received date another tool
// left holding blank text: such a QSO is worked, not confirmed; one with a
// date confirms its cell whatever comes before or after it.
TEST_F(UtilidadesMenu, LasEstadisticasNoDanPorRecibidaUnaFechaEnBlanco)
{
    {
        db::Database l = db::Database::open(sesion.rutas.RutaLibro);
        // Cells of Germany (21 MHz phone), Italy (21 MHz phone) and Spain (14 MHz phone).
        const char *filas[] = {"(1, 'DL1AA', '21', 'SSB', '')",    "(2, 'DL1AB', '21', 'SSB', NULL)",
                               "(3, 'I1AAA', '21', 'SSB', '   ')", "(4, 'EA1AA', '14', 'SSB', '')",
                               "(5, 'EA1AB', '14', 'SSB', '2026-02-01 00:00:00')", "(6, 'EA1AC', '14', 'SSB', ' ')"};
        for (const char *f : filas)
            l.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, Indicativo, Banda, Modo, FechaReciboQsl) "
                                     "VALUES %1")
                          .arg(QLatin1String(f)));
    }
    EXPECT_TRUE(conVentanaDelMenu<ownstation::ActEstad>("ActEstad", {}, [](ownstation::ActEstad *w) {
        QTest::keyClick(w, Qt::Key_F12);
        EXPECT_EQ(w->label1()->text(), QStringLiteral("ESTADISTICAS ACTUALIZADAS"));
        QTest::keyClick(w, Qt::Key_Escape);
    })) << avisos().toStdString();
    db::Database p = db::Database::open(sesion.rutas.RutaPaises, db::OpenMode::ReadOnly);
    const auto marca = [&](const char *dxcc) {
        return p.scalar(QStringLiteral("SELECT Banda7Fonia || '/' || Banda5Fonia FROM Dxcc WHERE Dxcc = ?"),
                        {QLatin1String(dxcc)})
            .toString();
    };
    EXPECT_EQ(marca("DL"), QStringLiteral("T/"));
    EXPECT_EQ(marca("I"), QStringLiteral("T/"));
    EXPECT_EQ(marca("EA"), QStringLiteral("/C"));
}

// The backup offers the program's databases only, and a restore whose
// volume names a file that is not one (the shipped attribution text beside
// Municip.mdb, as the 12 characters a volume keeps of its name) is refused
// with its message: nothing in the data folder changes.
TEST_F(UtilidadesMenu, SoloSeSalvanYRecuperanLasBasesDeDatos)
{
    const QString atribucion = datos.fichero("Municip-ATRIBUCION.txt");
    ASSERT_TRUE(QFileInfo::exists(atribucion));
    QStringList ofrecidos;
    EXPECT_TRUE(conVentanaDelMenu<ownstation::CopiaSeg>("CopiaSeg", {}, [&](ownstation::CopiaSeg *w) {
        for (int i = 0; i < w->file1()->count(); ++i)
            ofrecidos << w->file1()->item(i)->text();
        QTest::mouseClick(w->salir(), Qt::LeftButton);
    }));
    EXPECT_TRUE(ofrecidos.contains(QStringLiteral("Municip.mdb"))) << ofrecidos.join(' ').toStdString();
    EXPECT_TRUE(ofrecidos.contains(QFileInfo(sesion.rutas.RutaLibro).fileName()));
    for (const QString &f : std::as_const(ofrecidos))
        EXPECT_TRUE(f.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive)) << f.toStdString();

    QTemporaryDir medio;
    copiaSeg(medio.path(), QStringLiteral("Municip.mdb"));
    const QString volumen = QDir(medio.path()).filePath("KzSegV40.001");
    QByteArray bytes = leeFichero(volumen);
    ASSERT_EQ(bytes.mid(12, 12), QByteArray("Municip.mdb "));
    bytes.replace(12, 12, "Municip-ATRI");
    escribeFichero(volumen, bytes);

    const QByteArray textoAntes = leeFichero(atribucion), baseAntes = leeFichero(datos.fichero("Municip.mdb"));
    ui::borraAvisos();
    copiaSeg(medio.path(), {});
    EXPECT_TRUE(hayAvisoQueEmpieza(QStringLiteral("La copia de seguridad es de \"Municip-ATRI\", que no es una base "
                                                  "de datos de la carpeta de datos")))
        << avisos().toStdString();
    EXPECT_EQ(leeFichero(atribucion), textoAntes);
    EXPECT_EQ(leeFichero(datos.fichero("Municip.mdb")), baseAntes);
}

// What a restore killed in its first moments left (the work file it names
// after the database) goes at the next restore, whichever file that one
// brings back; files of other names stay.
TEST_F(UtilidadesMenu, LaSiguienteRecuperacionQuitaLoQueDejoUnaCortada)
{
    const QString resto = sesion.rutas.RutaLibro + QStringLiteral(".recupera-kz40");
    escribeFichero(resto, leeFichero(sesion.rutas.RutaLibro).left(1 << 20));
    const QStringList ajenos = {datos.fichero("Notas.txt.recupera-kz40"), datos.fichero("Notas.txt.tmp-kz40"),
                                datos.fichero("recupera-kz40")};
    for (const QString &a : ajenos)
        escribeFichero(a, "del operador");

    QTemporaryDir medio;
    copiaSeg(medio.path(), QStringLiteral("Pelsor.Mdb"));
    ui::borraAvisos();
    copiaSeg(medio.path(), {});
    EXPECT_FALSE(hayAvisoQueEmpieza(QStringLiteral("Se han producido errores"))) << avisos().toStdString();
    EXPECT_FALSE(QFileInfo::exists(resto));
    for (const QString &a : ajenos)
        EXPECT_EQ(leeFichero(a), "del operador") << a.toStdString();
}

// One session: the repair opened and left, then the renumbering of the book
// (300 QSOs stored in the reverse of their order); then the repair of the
// book's log with a damaged page, left with Salir, then the renumbering
// again. Each renumbering numbers every QSO the log holds, in date order,
// and says so.
TEST_F(UtilidadesMenu, ReparacionYLuegoRenumeracionEnUnaSesion)
{
    const QString libro = sesion.rutas.RutaLibro;
    {
        db::Database b = db::Database::open(libro);
        b.beginTrans();
        for (int i = 0; i < 300; ++i)
            b.execute("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, Modo, Notas) "
                      "VALUES (?, ?, '10:00', 'F5ABC', '14', 'SSB', ?)",
                      {1000 - i, QDateTime(QDate(2024, 1, 1).addDays(i), QTime()),
                       QStringLiteral("QSO %1 de un libro con notas largas para llenar varias páginas").arg(i)});
        b.commitTrans();
    }
    // The numbers in the order of the dates, and the number of QSOs.
    const auto numeros = [&] {
        QList<int> n;
        for (const QVariantList &f : db::Database::open(libro, db::OpenMode::ReadOnly)
                                         .rows("SELECT NumeroQso FROM LibroGuardia ORDER BY FechaQso"))
            n << f[0].toInt();
        return n;
    };
    const auto renumera = [&](const QString &inicio) {
        QString mostrado;
        ui::borraAvisos();
        EXPECT_TRUE(conVentanaDelMenu<ownstation::RepRnum>("RepRnum", "RENUMERAR", [&](ownstation::RepRnum *w) {
            EXPECT_FALSE(w->panelReparar()->isVisibleTo(w));
            EXPECT_TRUE(w->panelRenumerar()->isVisibleTo(w));
            EXPECT_TRUE(w->aceptar()->isEnabled());
            w->numeroQso()->setText(inicio);
            QTest::mouseClick(w->aceptar(), Qt::LeftButton);
            mostrado = w->numeroActual()->text();
            QTest::keyClick(w, Qt::Key_Escape);
        }));
        EXPECT_EQ(ultimoAviso(), QStringLiteral("El proceso de RENUMERACION ha finalizado")) << avisos().toStdString();
        return mostrado;
    };
    const auto consecutivos = [](int desde, qsizetype n) {
        QList<int> r;
        for (int i = 1; i <= n; ++i)
            r << desde + i;
        return r;
    };

    EXPECT_TRUE(conVentanaDelMenu<ownstation::RepRnum>("RepRnum", "REPARAR", [](ownstation::RepRnum *w) {
        QTest::keyClick(w, Qt::Key_Escape);
    }));
    EXPECT_EQ(renumera(QStringLiteral("0")), QStringLiteral("300"));
    EXPECT_EQ(numeros(), consecutivos(0, 300));

    const int perdidas = pruebas::danaPaginaDeTabla(libro, QStringLiteral("LibroGuardia"));
    ASSERT_GT(perdidas, 0);
    const QString final = repara(QFileInfo(libro).fileName());
    ASSERT_TRUE(final.startsWith(QStringLiteral("El proceso de REPARACION ha finalizado"))) << final.toStdString();
    const qsizetype quedan = numeros().size();
    ASSERT_LT(quedan, 300);
    ASSERT_GE(quedan, 300 - 2 * perdidas);
    EXPECT_EQ(renumera(QStringLiteral("100")), QString::number(100 + quedan));
    EXPECT_EQ(numeros(), consecutivos(100, quedan));
    EXPECT_EQ(db::Database::open(libro, db::OpenMode::ReadOnly).scalar("SELECT UltimoQso FROM Control").toInt(),
              100 + quedan);
}

// A renumbering that finds no QSO in the book's log does not say it has
// renumbered: it names the log it read and the number the book goes on from.
TEST_F(UtilidadesMenu, RenumerarUnLibroSinQsosNoLoDaPorRenumerado)
{
    ui::borraAvisos();
    EXPECT_TRUE(conVentanaDelMenu<ownstation::RepRnum>("RepRnum", "RENUMERAR", [&](ownstation::RepRnum *w) {
        w->numeroQso()->setText(QStringLiteral("0"));
        QTest::mouseClick(w->aceptar(), Qt::LeftButton);
        EXPECT_FALSE(w->aceptar()->isEnabled());
        QTest::keyClick(w, Qt::Key_Escape);
    }));
    EXPECT_EQ(ultimoAviso(), QStringLiteral("No se ha renumerado ningún QSO: el Libro de Guardia %1 no tiene QSOs.\n\n"
                                            "El último QSO queda en 0.")
                                 .arg(QFileInfo(sesion.rutas.RutaLibro).fileName()))
        << avisos().toStdString();
    EXPECT_FALSE(avisos().contains(QStringLiteral("RENUMERACION ha finalizado")));
}

// A book of 3,005 QSOs whose log is cut short by several pages, as a copy
// stopped on the way leaves it. The next start finds the log damaged
// (SQLite gives up on the file as a whole), neither writes to it nor
// registers the book, and says so, naming the repair;
// the book stays the current one, and "Compactar Base de Datos" lists its
// log and keeps every row whose bytes are all still there (by a walk over
// the original's pages written here), each as it was, counting per table
// the rows kept and lost. The start after the repair registers the book.
TEST_F(UtilidadesMenu, UnLibroCortadoSeReparaDesdeElMenu)
{
    const auto inicia = [&] {
        menu->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->activacionesEjecutadas() >= 1; }, 20000));
        menu->iniciarClick();
    };
    inicia();
    const QString libro = sesion.rutas.RutaLibro;
    ASSERT_EQ(QFileInfo(libro).fileName(), QStringLiteral("LibroDeEA4ZZZ.Mdb"));
    {
        db::Database b = db::Database::open(libro);
        b.beginTrans();
        mantenimiento::anadeQsos(b, 3005);
        b.commitTrans();
    }
    cierra();

    QTemporaryDir aparte;
    const QString original = aparte.filePath("Original.Mdb");
    ASSERT_TRUE(QFile::copy(libro, original));
    std::map<QString, std::vector<QVariantList>> filas;
    QStringList tablas;
    {
        db::Database o = db::Database::open(original, db::OpenMode::ReadOnly);
        tablas = o.tableNames();
        for (const QString &t : std::as_const(tablas))
            filas[t] = o.rows(QStringLiteral("SELECT rowid, * FROM \"%1\" ORDER BY rowid").arg(t));
        ASSERT_EQ(o.scalar("PRAGMA page_size").toInt(), 4096);
    }
    ASSERT_EQ(filas["LibroGuardia"].size(), 3005u);
    // Seven pages and a part of one more gone.
    const qint64 corte = QFileInfo(original).size() - 7 * 4096 - 1234;
    const auto enteras = mantenimiento::filasEnteras(original, corte);
    ASSERT_LT(enteras.at("LibroGuardia").size(), 3005u);
    ASSERT_GT(enteras.at("LibroGuardia").size(), 2800u);
    ASSERT_TRUE(QFile::resize(libro, corte));

    ui::borraAvisos();
    creaMenu();
    inicia();
    EXPECT_TRUE(avisos().contains(QFileInfo(libro).fileName() + QStringLiteral(" está dañado"))) << avisos().toStdString();
    EXPECT_TRUE(ultimoAviso().endsWith(db::consejoReparacion()))
        << avisos().toStdString();
    EXPECT_EQ(sesion.rutas.RutaLibro, libro);

    const QString aviso = repara(QFileInfo(libro).fileName());
    std::printf("[          ] %s de %lld bytes cortado en %lld:\n%s\n", qPrintable(QFileInfo(libro).fileName()),
                QFileInfo(original).size(), corte, qPrintable(aviso));
    ASSERT_TRUE(aviso.startsWith(QStringLiteral("El proceso de REPARACION ha finalizado"))) << aviso.toStdString();
    ASSERT_TRUE(db::isSound(libro));
    {
        db::Database r = db::Database::open(libro, db::OpenMode::ReadOnly);
        EXPECT_EQ(r.tableNames(), tablas);
        for (const QString &t : std::as_const(tablas)) {
            SCOPED_TRACE(t.toStdString());
            mantenimiento::compruebaPerdidas(mantenimiento::lineaDe(aviso, t), qint64(filas[t].size()),
                                             qint64(enteras.at(t).size()));
            std::vector<QVariantList> esperadas;
            for (const QVariantList &f : filas[t])
                if (enteras.at(t).count(f[0].toLongLong()))
                    esperadas.push_back(f);
            EXPECT_EQ(r.rows(QStringLiteral("SELECT rowid, * FROM \"%1\" ORDER BY rowid").arg(t)), esperadas);
        }
    }

    cierra();
    ui::borraAvisos();
    creaMenu();
    inicia();
    EXPECT_FALSE(avisos().contains(QStringLiteral("No se ha podido registrar"))) << avisos().toStdString();
    EXPECT_EQ(menu->label4()->text(), QStringLiteral("EA4ZZZ"));
}

// The databases the program makes or copies are their owner's only: a book
// created from the menu and its register, the copies kept when it is
// deleted and the work copies that take its place, the backup volumes, a
// restored file and the safety copy taken before it; with the usual umask
// (022), which leaves other files readable by everyone.
TEST_F(UtilidadesMenu, LasBasesQueHaceElProgramaSonSoloDelPropietario)
{
    struct Umask {
        mode_t antes = ::umask(022);
        ~Umask() { ::umask(antes); }
    } umask022;
    const auto [grupo, indice] = opcion(QStringLiteral("FBase"));
    menu->procesaMenu(grupo, indice);
    ownstation::FBase *base = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *b = qobject_cast<ownstation::FBase *>(w); b && b->isVisible())
            base = b;
    ASSERT_NE(base, nullptr);
    activa(base);
    const auto tecla = [](int k) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k)); };
    tecla(Qt::Key_F1);
    base->caja(ownstation::cIndicativo)->setText(QStringLiteral("EA7QQ"));
    tecla(Qt::Key_Return);
    base->caja(ownstation::cQraLocator)->setText(QStringLiteral("IM87WK"));
    tecla(Qt::Key_F12);
    ASSERT_EQ(ultimoAviso(), QStringLiteral("El nuevo Libro de Guardia ha sido creado")) << avisos().toStdString();
    QStringList hechos = {sesion.rutas.registro()};
    for (const char *f : {"LibroDeEA7QQ.Mdb", "PaisesDeEA7QQ.Mdb", "DiplomasDeEA7QQ.Mdb", "ConcursosDeEA7QQ.Mdb"})
        hechos << datos.fichero(QString::fromLatin1(f));
    for (const QString &f : std::as_const(hechos)) {
        ASSERT_TRUE(QFileInfo::exists(f)) << f.toStdString();
        EXPECT_EQ(permisos(f), kSoloPropietario) << f.toStdString();
    }

    // Deleted: its files go to LibrosBorrados, the work copies take their place.
    ui::respondeEnOrden({ui::Respuesta::Si});
    tecla(Qt::Key_F4);
    tecla(Qt::Key_F12);
    const QStringList borrados = QDir(datos.fichero("LibrosBorrados")).entryList(QDir::Files);
    ASSERT_EQ(borrados.size(), 4) << avisos().toStdString();
    // The folder the program made for them is its owner's alone as well.
    EXPECT_EQ(permisos(datos.fichero("LibrosBorrados")), kSoloPropietario | QFile::ExeOwner);
    for (const QString &f : borrados)
        EXPECT_EQ(permisos(datos.fichero("LibrosBorrados/" + f)), kSoloPropietario) << f.toStdString();
    for (const char *f : {"KzLXX01.Mdb", "KzPXX02.Mdb", "KzDX003.Mdb", "KzCXX04.Mdb"}) {
        ASSERT_TRUE(QFileInfo::exists(datos.fichero(f))) << f;
        EXPECT_EQ(permisos(datos.fichero(f)), kSoloPropietario) << f;
    }
    base->close();
    QApplication::processEvents();

    // The current log (the work copy now) restored over itself, and
    // Pelsor.Mdb brought back once lost.
    const QString libro = sesion.rutas.RutaLibro;
    for (const QString &f : {libro, datos.fichero("Pelsor.Mdb")}) {
        SCOPED_TRACE(f.toStdString());
        QTemporaryDir medio;
        copiaSeg(medio.path(), QFileInfo(f).fileName());
        const QStringList volumenes = QDir(medio.path()).entryList({"KzSegV40.*"}, QDir::Files);
        ASSERT_FALSE(volumenes.isEmpty()) << avisos().toStdString();
        for (const QString &v : volumenes)
            EXPECT_EQ(permisos(QDir(medio.path()).filePath(v)), kSoloPropietario) << v.toStdString();
        if (f != libro) {
            ASSERT_TRUE(QFile::remove(f));
        }
        ui::borraAvisos();
        copiaSeg(medio.path(), {});
        EXPECT_FALSE(hayAvisoQueEmpieza(QStringLiteral("Se han producido errores"))) << avisos().toStdString();
        ASSERT_TRUE(QFileInfo::exists(f));
        EXPECT_EQ(permisos(f), kSoloPropietario);
    }
    EXPECT_EQ(permisos(datos.fichero("BackLog.Mdb")), kSoloPropietario);
}

} // namespace

