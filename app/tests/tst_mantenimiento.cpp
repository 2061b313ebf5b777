// The upkeep utilities as the program composes them, on a real data folder:
// renumbering and repair (RepRnum) and backup and restore (CopiaSeg) opened
// from the main window's menu, the awards update of the first activation,
// the data folder the program makes and the update installer of an
// installed copy at the exit.

#include "app/RegistroModulos.h"
#include "app/tests/AyudasMantenimiento.h"

#include "ownstation/CopiaSeg.h"
#include "ownstation/CopiaSeguridad.h"
#include "ownstation/RepRnum.h"
#include "qso/Avisador.h"
#include "shell/ActDiplo.h"
#include "shell/FKz40Rxx.h"
#include "shell/OpcionesMenu.h"
#include "shell/RegistroLibros.h"
#include "shell/Sesion.h"
#include "shell/tests/Firmante.h"

#include "platform/db/Database.h"
#include "platform/db/Mantenimiento.h"
#include "platform/db/Plantillas.h"
#include "platform/dde/LanzadorFalso.h"
#include "platform/pruebas/Ajenos.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/ui/Mensajes.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using pruebas::escribeFichero;
using pruebas::leeFichero;

// The rows of table `tabla` of the countries template, with their rowids.
std::vector<QVariantList> filasDePlantilla(const QString &tabla)
{
    return db::Database::open(db::plantilla(QStringLiteral("KzPXX02")), db::OpenMode::ReadOnly)
        .rows(QStringLiteral("SELECT rowid, * FROM \"%1\" ORDER BY rowid").arg(tabla));
}

// Every file of a folder with a digest of its bytes, as "name digest".
std::vector<std::string> huellas(const QString &carpeta)
{
    std::vector<std::string> out;
    for (const QString &f : QDir(carpeta).entryList(QDir::Files | QDir::Hidden, QDir::Name))
        out.push_back((f + QLatin1Char(' ')
                       + QCryptographicHash::hash(leeFichero(QDir(carpeta).filePath(f)), QCryptographicHash::Sha256)
                             .toHex()
                             .left(12))
                          .toStdString());
    return out;
}

using mantenimiento::SoporteDePrueba;

// Runs `dentro` on the modal window W that the menu option opens; `dentro`
// closes it. False when no such window showed.
template <class W>
bool conVentanaDelMenu(shell::FKz40Rxx &menu, shell::GrupoMenu grupo, int indice, const std::function<void(W *)> &dentro)
{
    bool vista = false;
    QTimer espera;
    espera.setInterval(10);
    QObject::connect(&espera, &QTimer::timeout, &menu, [&] {
        if (auto *w = qobject_cast<W *>(QApplication::activeModalWidget()); w && w->isVisible()) {
            espera.stop();
            vista = true;
            dentro(w);
        }
    });
    espera.start();
    menu.procesaMenu(grupo, indice);
    return vista;
}

QString ultimoAviso()
{
    const auto &a = ui::avisosMostrados();
    return a.empty() ? QString() : a.back().texto;
}

QString todosLosAvisos()
{
    QStringList t;
    for (const ui::Aviso &a : ui::avisosMostrados())
        t << a.texto;
    return t.join(QStringLiteral(" | "));
}

bool avisoQueEmpieza(const QString &texto)
{
    for (const ui::Aviso &a : ui::avisosMostrados())
        if (a.texto.startsWith(texto))
            return true;
    return false;
}

// The main menu's options of this test: the upkeep ones and the exit.
constexpr int kReparar = 3;
constexpr int kRenumerar = 4;
constexpr int kCopias = 6;

int indiceSalir()
{
    const auto &opciones = shell::opcionesMenu(shell::GrupoMenu::Principal);
    for (int i = 0; i < int(opciones.size()); ++i)
        if (opciones[size_t(i)].accion == shell::Accion::Salir)
            return i;
    return -1;
}

class Mantenimiento : public ::testing::Test {
protected:
    Mantenimiento()
    {
        ui::borraAvisos();
        componentes.puntosDeMontaje = [] { return QStringList(); };
        componentes.soporteCopia = &soporte;
        app::registraModulos(modulos, componentes);
        sesion.rutas = shell::Rutas::porDefecto(datos.ruta());
        sesion.carpetaPrograma = datos.ruta();
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        libro.execute("INSERT INTO EstacionBase (Indicativo, QraLocator, HoraUtc) VALUES ('EA4ZZZ', 'IN80DK', 0)");
    }
    ~Mantenimiento() override { menu.reset(); }

    void arranca() { menu = std::make_unique<shell::FKz40Rxx>(sesion, lanzador, modulos, nullptr); }

    // RepRnum in `modo`, run once with the start number or the file given.
    void repRnum(int opcion, const QString &valor)
    {
        EXPECT_TRUE(conVentanaDelMenu<ownstation::RepRnum>(*menu, shell::GrupoMenu::Utilidades, opcion,
                                                           [&](ownstation::RepRnum *w) {
                                                               if (opcion == kRenumerar) {
                                                                   w->numeroQso()->setText(valor);
                                                               } else {
                                                                   const auto f = w->file2()->findItems(valor, Qt::MatchExactly);
                                                                   ASSERT_EQ(f.size(), 1);
                                                                   w->file2()->setCurrentItem(f[0]);
                                                               }
                                                               QTest::mouseClick(w->aceptar(), Qt::LeftButton);
                                                               QTest::mouseClick(w->cancelar(), Qt::LeftButton);
                                                           }));
    }

    // "Compactar Base de Datos" of the book's countries file, which `dana`
    // damages once the window is open (the menu reads the file before it
    // opens the window); the last message.
    QString reparaPaises(const std::function<void()> &dana)
    {
        EXPECT_TRUE(conVentanaDelMenu<ownstation::RepRnum>(*menu, shell::GrupoMenu::Utilidades, kReparar,
                                                           [&](ownstation::RepRnum *w) {
                                                               dana();
                                                               ASSERT_FALSE(db::isSound(sesion.rutas.RutaPaises));
                                                               const QString nombre = QFileInfo(sesion.rutas.RutaPaises).fileName();
                                                               const auto i = w->file2()->findItems(nombre, Qt::MatchExactly);
                                                               ASSERT_EQ(i.size(), 1);
                                                               w->file2()->setCurrentItem(i[0]);
                                                               QTest::mouseClick(w->aceptar(), Qt::LeftButton);
                                                               QTest::mouseClick(w->cancelar(), Qt::LeftButton);
                                                           }));
        return ultimoAviso();
    }

    // CopiaSeg: with `origen`, backs that file of the data folder up to the
    // medium; without, restores what the medium holds.
    void copiaSeg(const QString &origen)
    {
        EXPECT_TRUE(conVentanaDelMenu<ownstation::CopiaSeg>(*menu, shell::GrupoMenu::Principal, kCopias,
                                                            [&](ownstation::CopiaSeg *w) {
                                                                w->fijaSoporte(medio.path());
                                                                if (origen.isEmpty()) {
                                                                    QTest::mouseClick(w->recupera(), Qt::LeftButton);
                                                                } else {
                                                                    QTest::mouseClick(w->salvar(), Qt::LeftButton);
                                                                    const auto f = w->file1()->findItems(origen, Qt::MatchExactly);
                                                                    ASSERT_EQ(f.size(), 1);
                                                                    w->file1()->setCurrentItem(f[0]);
                                                                }
                                                                if (w->aceptar()->isEnabled())
                                                                    QTest::mouseClick(w->aceptar(), Qt::LeftButton);
                                                                QTest::mouseClick(w->salir(), Qt::LeftButton);
                                                            }));
    }

    pruebas::CarpetaDatos datos;
    QTemporaryDir medio;
    SoporteDePrueba soporte;
    app::Componentes componentes;
    shell::Modulos modulos;
    shell::Sesion sesion;
    dde::LanzadorFalso lanzador;
    std::unique_ptr<shell::FKz40Rxx> menu;
};

} // namespace

// Award references to QSOs that do not exist: the first renumbering makes
// them negative; a second one, when QSOs now carry those numbers, leaves them
// negative and does not attach them to those unrelated QSOs.
TEST_F(Mantenimiento, RenumerarDosVecesDejaLasHuerfanasNegativas)
{
    {
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        for (int i = 1; i <= 3; ++i)
            libro.execute("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo) VALUES (?, ?, '10:00', 'F5ABC')",
                          {i, QDateTime(QDate(2024, 5, i), QTime())});
        db::Database diplomas = db::Database::open(sesion.rutas.RutaDiplomas);
        for (int n : {2, 2100, 2101})
            diplomas.execute("INSERT INTO ListaLog (NumeroDiploma, NumeroQso) VALUES (1, ?)", {n});
    }
    const auto referencias = [&] {
        QList<int> r;
        for (const auto &f : db::Database::open(sesion.rutas.RutaDiplomas, db::OpenMode::ReadOnly)
                                 .rows("SELECT NumeroQso FROM ListaLog ORDER BY rowid"))
            r << f[0].toInt();
        return r;
    };
    arranca();
    repRnum(kRenumerar, "0");
    EXPECT_EQ(referencias(), QList<int>({2, -2100, -2101}));

    // One more QSO, and the numbering now runs through 2100 and 2101.
    db::Database::open(sesion.rutas.RutaLibro)
        .execute("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo) VALUES (4, ?, '10:00', 'DL1AA')",
                 {QDateTime(QDate(2024, 5, 9), QTime())});
    repRnum(kRenumerar, "2099");
    EXPECT_TRUE(avisoQueEmpieza("El proceso de RENUMERACION ha finalizado"));
    EXPECT_EQ(referencias(), QList<int>({2101, -2100, -2101}));
}

// 300 bytes overwritten on one of the data pages of Prefijos in a copy of
// Pelsor.Mdb: "Compactar Base de Datos" keeps every row that still reads and
// tells the rows kept per table.
TEST_F(Mantenimiento, RepararConservaLasFilasLegiblesDePrefijos)
{
    // The book's own countries file is PaisesDeEA4ZZZ.Mdb once the program
    // has started: Pelsor.Mdb is a copy no window has open.
    arranca();
    const QString pelsor = datos.fichero("Pelsor.Mdb");
    ASSERT_NE(sesion.rutas.RutaPaises, pelsor);
    std::vector<QVariantList> original;
    int pagina = 0, filasPagina = 0;
    qint64 dxcc = 0;
    {
        db::Database p = db::Database::open(pelsor, db::OpenMode::ReadOnly);
        original = p.rows("SELECT rowid, Prefijo, Dxcc FROM Prefijos ORDER BY rowid");
        dxcc = p.scalar("SELECT count(*) FROM Dxcc").toLongLong();
        const auto hojas = p.rows("SELECT pageno, ncell FROM dbstat WHERE name = 'Prefijos' AND pagetype = 'leaf' "
                                  "ORDER BY path");
        ASSERT_EQ(p.scalar("SELECT count(*) FROM dbstat WHERE name = 'Prefijos'").toInt(), 29);
        pagina = hojas[hojas.size() / 2][0].toInt();
        filasPagina = hojas[hojas.size() / 2][1].toInt();
    }
    ASSERT_EQ(original.size(), 7990u);
    {
        QFile f(pelsor);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(qint64(pagina - 1) * 4096 + 2000);
        f.write(QByteArray(300, '\xAB'));
    }
    ASSERT_FALSE(db::isSound(pelsor));

    repRnum(kReparar, "Pelsor.Mdb");
    const QString aviso = ultimoAviso();
    std::printf("[          ] Página %d de Prefijos (%d filas), 300 bytes en el desplazamiento 2000:\n%s\n", pagina,
                filasPagina, qPrintable(aviso));
    ASSERT_TRUE(aviso.startsWith("El proceso de REPARACION ha finalizado")) << aviso.toStdString();
    const auto m = QRegularExpression("Prefijos: 7990 filas leídas, (\\d+) escritas \\(se han perdido (\\d+)\\)").match(aviso);
    ASSERT_TRUE(m.hasMatch()) << aviso.toStdString();
    const int conservadas = m.captured(1).toInt();
    EXPECT_EQ(conservadas + m.captured(2).toInt(), 7990);
    EXPECT_GE(conservadas, 7990 - filasPagina);
    EXPECT_TRUE(aviso.contains(QStringLiteral("Dxcc: %1 filas leídas, %1 escritas\n").arg(dxcc))
                || aviso.endsWith(QStringLiteral("Dxcc: %1 filas leídas, %1 escritas").arg(dxcc)));

    ASSERT_TRUE(db::isSound(pelsor));
    db::Database p = db::Database::open(pelsor, db::OpenMode::ReadOnly);
    const auto ahora = p.rows("SELECT rowid, Prefijo, Dxcc FROM Prefijos ORDER BY rowid");
    EXPECT_EQ(int(ahora.size()), conservadas);
    size_t j = 0;
    for (const QVariantList &f : ahora) {   // every row kept is one of the originals, unchanged
        while (j < original.size() && original[j][0].toLongLong() < f[0].toLongLong())
            ++j;
        ASSERT_LT(j, original.size());
        EXPECT_EQ(f, original[j]);
    }
    EXPECT_EQ(p.scalar("SELECT count(*) FROM Dxcc").toLongLong(), dxcc);
}

// The current book's countries file with 300 bytes overwritten at byte 1900
// of three leaf pages of Prefijos, as a bad stretch of disk leaves it:
// "Compactar Base de Datos" keeps every row whose bytes the damage left alone
// (the rows of those pages outside the 300 bytes too), none that it touched,
// and tells per table the rows kept and lost.
TEST_F(Mantenimiento, RepararConservaLasFilasIntactasDeLasPaginasDanadas)
{
    arranca();
    const QString paises = sesion.rutas.RutaPaises;
    ASSERT_EQ(QFileInfo(paises).fileName(), "PaisesDeEA4ZZZ.Mdb");
    const QStringList tablas{"Dxcc", "Prefijos", "Regiones"};
    std::map<QString, std::vector<QVariantList>> original;
    const std::vector<int> danadas{30, 40, 42};
    QSet<qint64> enPaginasDanadas;   // rowids of Prefijos kept by those pages
    {
        db::Database p = db::Database::open(paises, db::OpenMode::ReadOnly);
        ASSERT_EQ(p.tableNames(), tablas);
        for (const QString &t : tablas)
            original[t] = p.rows(QStringLiteral("SELECT rowid, * FROM \"%1\" ORDER BY rowid").arg(t));
        // The leaves in key order hold the rows in rowid order.
        size_t fila = 0;
        int encontradas = 0;
        for (const QVariantList &h : p.rows("SELECT pageno, ncell FROM dbstat WHERE name = 'Prefijos' AND "
                                            "pagetype = 'leaf' ORDER BY path")) {
            const bool danada = std::find(danadas.begin(), danadas.end(), h[0].toInt()) != danadas.end();
            encontradas += danada;
            for (int i = 0; i < h[1].toInt(); ++i, ++fila)
                if (danada)
                    enPaginasDanadas.insert(original["Prefijos"].at(fila).at(0).toLongLong());
        }
        ASSERT_EQ(encontradas, 3) << "pages 30, 40 and 42 are leaves of Prefijos";
        ASSERT_EQ(fila, original["Prefijos"].size());
        ASSERT_EQ(p.scalar("PRAGMA page_size").toInt(), 4096);
    }
    ASSERT_EQ(original["Prefijos"].size(), 7990u);
    const QString aviso = reparaPaises([&] {
        QFile f(paises);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        for (int pagina : danadas) {
            ASSERT_TRUE(f.seek(qint64(pagina - 1) * 4096 + 1900));
            ASSERT_EQ(f.write(QByteArray(300, '\xA5')), 300);
        }
    });
    ASSERT_TRUE(aviso.startsWith("El proceso de REPARACION ha finalizado")) << aviso.toStdString();
    // 77 rows of the three pages lie in the damaged bytes.
    EXPECT_TRUE(aviso.contains("Prefijos: 7990 filas leídas, 7913 escritas (se han perdido 77)")) << aviso.toStdString();
    for (const QString &t : {QStringLiteral("Dxcc"), QStringLiteral("Regiones")})
        EXPECT_TRUE(aviso.contains(QStringLiteral("%1: %2 filas leídas, %2 escritas\n").arg(t).arg(original[t].size()))
                    || aviso.endsWith(QStringLiteral("%1: %2 filas leídas, %2 escritas").arg(t).arg(original[t].size())))
            << aviso.toStdString();

    ASSERT_TRUE(db::isSound(paises));
    db::Database p = db::Database::open(paises, db::OpenMode::ReadOnly);
    std::printf("[          ] Filas conservadas de %s / en el original:\n", qPrintable(QFileInfo(paises).fileName()));
    for (const QString &t : tablas) {
        SCOPED_TRACE(t.toStdString());
        const auto ahora = p.rows(QStringLiteral("SELECT rowid, * FROM \"%1\" ORDER BY rowid").arg(t));
        std::printf("[          ]   %-10s %5zu / %zu\n", qPrintable(t), ahora.size(), original[t].size());
        // Every row kept is one of the originals, unchanged; every row of an
        // undamaged page is kept.
        size_t j = 0;
        for (const QVariantList &f : ahora) {
            for (; j < original[t].size() && original[t][j][0].toLongLong() < f[0].toLongLong(); ++j)
                EXPECT_TRUE(enPaginasDanadas.contains(original[t][j][0].toLongLong()))
                    << "row " << original[t][j][0].toLongLong() << " of an undamaged page";
            ASSERT_LT(j, original[t].size());
            EXPECT_EQ(f, original[t][j]);
            ++j;
        }
        for (; j < original[t].size(); ++j)
            EXPECT_TRUE(enPaginasDanadas.contains(original[t][j][0].toLongLong()));
    }
}

// The book's countries file cut short: 2,048 bytes short, as a copy stopped
// half way through its last page leaves it; 6,144 short (288,768 bytes), its
// last page gone and the one before cut in half; and at a page boundary,
// 262,144 bytes, eight pages gone (every leaf of Regiones and the last of
// Prefijos). SQLite gives up on the last two as a whole ("La base de datos
// está dañada"): the header counts pages the file no longer has.
// "Compactar Base de Datos" keeps every row whose bytes are all still there
// (by a walk over the original's pages written here), and only those, each
// as it was, and counts per table the rows kept and lost.
TEST_F(Mantenimiento, RepararConservaLasFilasEnterasDeUnFicheroCortado)
{
    arranca();
    const QString paises = sesion.rutas.RutaPaises;
    ASSERT_EQ(QFileInfo(paises).fileName(), "PaisesDeEA4ZZZ.Mdb");
    const QStringList tablas{"Dxcc", "Prefijos", "Regiones"};
    QTemporaryDir aparte;
    const QString original = aparte.filePath("Original.Mdb");
    ASSERT_TRUE(QFile::copy(paises, original));
    const QByteArray bytes = leeFichero(original);
    ASSERT_EQ(bytes.size(), 303104);
    std::map<QString, std::vector<QVariantList>> filas;
    {
        db::Database p = db::Database::open(original, db::OpenMode::ReadOnly);
        ASSERT_EQ(p.tableNames(), tablas);
        ASSERT_EQ(p.scalar("PRAGMA page_size").toInt(), 4096);
        for (const QString &t : tablas)
            filas[t] = p.rows(QStringLiteral("SELECT rowid, * FROM \"%1\" ORDER BY rowid").arg(t));
    }
    struct Corte {
        qint64 bytes;
        std::map<QString, size_t> enteras;   // the rows whole in the file cut there, by the walk
    };
    const Corte cortes[] = {{303104 - 2048, {{"Dxcc", 340}, {"Prefijos", 7990}, {"Regiones", 232}}},
                            {296960, {{"Dxcc", 340}, {"Prefijos", 7990}, {"Regiones", 179}}},
                            {262144, {{"Dxcc", 340}, {"Prefijos", 7659}, {"Regiones", 0}}}};
    for (const Corte &c : cortes) {
        SCOPED_TRACE(c.bytes);
        const auto enteras = mantenimiento::filasEnteras(original, c.bytes);
        for (const QString &t : tablas)
            ASSERT_EQ(enteras.at(t).size(), c.enteras.at(t)) << t.toStdString();
        if (c.bytes == 303104 - 2048) {
            // Rowids 252 to 259 of Regiones lie in the first half of the last page.
            for (qint64 r = 252; r <= 259; ++r)
                EXPECT_TRUE(enteras.at("Regiones").count(r)) << r;
        }
        escribeFichero(paises, bytes);
        const QString aviso = reparaPaises([&] { ASSERT_TRUE(QFile::resize(paises, c.bytes)); });
        std::printf("[          ] %s cortado en %lld bytes:\n%s\n", qPrintable(QFileInfo(paises).fileName()), c.bytes,
                    qPrintable(aviso));
        ASSERT_TRUE(aviso.startsWith("El proceso de REPARACION ha finalizado")) << aviso.toStdString();
        ASSERT_TRUE(db::isSound(paises));
        db::Database p = db::Database::open(paises, db::OpenMode::ReadOnly);
        EXPECT_EQ(p.tableNames(), tablas);
        for (const QString &t : tablas) {
            SCOPED_TRACE(t.toStdString());
            mantenimiento::compruebaPerdidas(mantenimiento::lineaDe(aviso, t), qint64(filas[t].size()), qint64(enteras.at(t).size()));
            std::vector<QVariantList> esperadas;
            for (const QVariantList &f : filas[t])
                if (enteras.at(t).count(f[0].toLongLong()))
                    esperadas.push_back(f);
            // A table that kept none of its rows has the template's again.
            const bool rellena = esperadas.empty() && !filas[t].empty();
            if (rellena)
                esperadas = filasDePlantilla(t);
            const auto ahora = p.rows(QStringLiteral("SELECT rowid, * FROM \"%1\" ORDER BY rowid").arg(t));
            std::set<qint64> conservadas;
            for (const QVariantList &f : ahora)
                conservadas.insert(f[0].toLongLong());
            if (!rellena)
                ASSERT_EQ(conservadas, enteras.at(t));
            EXPECT_EQ(ahora, esperadas) << "a row kept differs from the original";
        }
    }
}

// The book's countries file with the page that names its tables overwritten
// after the file's header, so that SQLite cannot read a table of it ("La
// base de datos está dañada"): whole, and also cut at 262,144 bytes.
// "Compactar Base de Datos" takes the definitions of its three tables from
// the program's template of countries files, and says so, and keeps in each
// table every row of it whose bytes are still there, as it was.
TEST_F(Mantenimiento, RepararTomaDeLaPlantillaLasTablasDeUnaDefinicionDanada)
{
    arranca();
    const QString paises = sesion.rutas.RutaPaises;
    const QStringList tablas{"Dxcc", "Prefijos", "Regiones"};
    QTemporaryDir aparte;
    const QString original = aparte.filePath("Original.Mdb");
    ASSERT_TRUE(QFile::copy(paises, original));
    const QByteArray bytes = leeFichero(original);
    std::map<QString, std::vector<QVariantList>> filas;
    {
        db::Database p = db::Database::open(original, db::OpenMode::ReadOnly);
        ASSERT_EQ(p.tableNames(), tablas);
        ASSERT_EQ(p.scalar("PRAGMA page_size").toInt(), 4096);
        ASSERT_EQ(p.scalar("SELECT count(*) FROM dbstat WHERE name = 'sqlite_schema'").toInt(), 1);
        for (const QString &t : tablas)
            filas[t] = p.rows(QStringLiteral("SELECT rowid, * FROM \"%1\" ORDER BY rowid").arg(t));
    }
    for (const qint64 corte : {qint64(bytes.size()), qint64(262144)}) {
        SCOPED_TRACE(corte);
        const auto enteras = mantenimiento::filasEnteras(original, corte);
        escribeFichero(paises, bytes);
        const QString aviso = reparaPaises([&] {
            QFile f(paises);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.seek(100));
            ASSERT_EQ(f.write(QByteArray(4096 - 100, '\xA5')), 4096 - 100);
            ASSERT_TRUE(f.resize(corte));
        });
        std::printf("[          ] Página 1 de %s dañada, cortado en %lld bytes:\n%s\n",
                    qPrintable(QFileInfo(paises).fileName()), corte, qPrintable(aviso));
        ASSERT_TRUE(aviso.startsWith("El proceso de REPARACION ha finalizado")) << aviso.toStdString();
        EXPECT_TRUE(aviso.contains("\n\nLa definición de Dxcc, Prefijos, Regiones estaba dañada: se ha tomado de la "
                                   "plantilla del programa."))
            << aviso.toStdString();
        ASSERT_TRUE(db::isSound(paises));
        db::Database p = db::Database::open(paises, db::OpenMode::ReadOnly);
        EXPECT_EQ(p.tableNames(), tablas);
        for (const QString &t : tablas) {
            SCOPED_TRACE(t.toStdString());
            mantenimiento::compruebaPerdidas(mantenimiento::lineaDe(aviso, t), qint64(filas[t].size()),
                                             qint64(enteras.at(t).size()), true);
            std::vector<QVariantList> esperadas;
            for (const QVariantList &f : filas[t])
                if (enteras.at(t).count(f[0].toLongLong()))
                    esperadas.push_back(f);
            // A table that kept none of its rows has the template's again.
            if (esperadas.empty() && !filas[t].empty())
                esperadas = filasDePlantilla(t);
            EXPECT_EQ(p.rows(QStringLiteral("SELECT rowid, * FROM \"%1\" ORDER BY rowid").arg(t)), esperadas);
        }
    }
}

// Repairs of the book's log killed in the middle left their work copies and
// those copies' journals in the data folder: the one a compaction builds and
// the one a repair of a damaged file builds. The next "Compactar Base de
// Datos" of the log, sound (compacted) or damaged (repaired), removes them
// all and changes no other file.
TEST_F(Mantenimiento, RepararQuitaLosRestosDeReparacionesCortadas)
{
    arranca();
    // The return from the first option registers the book: the register is
    // then in place before the files are compared.
    repRnum(kReparar, "Diplomas.Mdb");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(sesion.rutas.registro()); }, 10000));
    const QString libro = sesion.rutas.RutaLibro;
    ASSERT_EQ(QFileInfo(libro).fileName(), "LibroDeEA4ZZZ.Mdb");
    QTemporaryDir fuera;
    const QString sano = fuera.filePath("LibroDeEA4ZZZ.Mdb");   // a work copy as it starts
    ASSERT_TRUE(QFile::copy(libro, sano));
    for (bool danado : {false, true}) {
        SCOPED_TRACE(danado ? "dañado" : "sano");
        if (danado) {
            {
                db::Database b = db::Database::open(libro);
                b.beginTrans();
                for (int i = 1; i <= 1500; ++i)
                    b.execute("INSERT INTO LibroGuardia (NumeroQso, Indicativo) VALUES (?, 'EA1AAA')", {i});
                b.commitTrans();
            }
            ASSERT_GT(pruebas::danaPaginaDeTabla(libro, "LibroGuardia"), 0);
            ASSERT_FALSE(db::isSound(libro));
        }
        const std::vector<std::string> antes = huellas(datos.ruta());
        const QStringList restos{libro + ".tmp-kz40c.tmp-kz40", libro + ".tmp-kz40r"};
        for (const QString &r : restos) {
            ASSERT_TRUE(QFile::copy(sano, r));
            escribeFichero(r + "-journal", QByteArray(1024, '\x5A'));
        }
        ui::borraAvisos();
        repRnum(kReparar, "LibroDeEA4ZZZ.Mdb");
        EXPECT_TRUE(ultimoAviso().startsWith("El proceso de REPARACION ha finalizado")) << ultimoAviso().toStdString();
        for (const QString &r : restos) {
            EXPECT_FALSE(QFile::exists(r)) << r.toStdString();
            EXPECT_FALSE(QFile::exists(r + "-journal")) << r.toStdString();
        }
        // Only the log itself, compacted or repaired, differs.
        const auto sinLibro = [](std::vector<std::string> h) {
            std::erase_if(h, [](const std::string &f) { return f.rfind("LibroDeEA4ZZZ.Mdb ", 0) == 0; });
            return h;
        };
        const std::vector<std::string> despues = huellas(datos.ruta());
        EXPECT_EQ(despues.size(), antes.size());
        EXPECT_EQ(sinLibro(despues), sinLibro(antes));
        EXPECT_TRUE(db::isSound(libro));
    }
}

// With Pelsor.Mdb gone from the data folder, its three-volume backup brings
// it back; so does the backup of a registered book's log that was deleted.
TEST_F(Mantenimiento, UnaCopiaDevuelveUnaBasePerdida)
{
    shell::CreaBaseLibrosGuardia(sesion.rutas);
    db::Database::open(sesion.rutas.registro()).execute("INSERT INTO LibrosGuardia (Indicativo) VALUES ('EA4ABC')");
    QFile::copy(sesion.rutas.RutaLibro, datos.fichero("LibroDeEA4ABC.Mdb"));
    soporte.libres = 128 + 110'000;
    QTemporaryDir fuera;
    arranca();
    for (const QString &fichero : {QStringLiteral("Pelsor.Mdb"), QStringLiteral("LibroDeEA4ABC.Mdb")}) {
        SCOPED_TRACE(fichero.toStdString());
        ui::borraAvisos();
        QDir(medio.path()).removeRecursively();
        QDir().mkpath(medio.path());
        const QByteArray bytes = leeFichero(datos.fichero(fichero));
        copiaSeg(fichero);
        if (fichero == QLatin1String("Pelsor.Mdb")) {
            EXPECT_EQ(QDir(medio.path()).entryList(QDir::Files, QDir::Name),
                      QStringList({"KzSegV40.001", "KzSegV40.002", "KzSegV40.003"}));
        }
        ASSERT_TRUE(QFile::rename(datos.fichero(fichero), fuera.filePath(fichero)));
        copiaSeg(QString());
        EXPECT_FALSE(avisoQueEmpieza("La copia de seguridad es de")) << ultimoAviso().toStdString();
        EXPECT_FALSE(avisoQueEmpieza("Se han producido errores"));
        EXPECT_EQ(leeFichero(datos.fichero(fichero)), bytes);
    }
}

// Files that would run SQL of their own: "Compactar Base de Datos" refuses
// one whose stored table text goes on with other statements (damaged, so
// that the repair would copy it; without a template to take the table's
// definition from), leaves a trigger out, naming it, and keeps a view (the
// operator's own), with every row of the file kept; a restore of their
// backup refuses every one but the view's, which comes back as it was
// saved. Nothing else in the data folder changes, no other file is made,
// and the operator is told why.
TEST_F(Mantenimiento, FicherosAjenosNiSeReparanNiSeRecuperan)
{
    QTemporaryDir otro;
    arranca();
    // The return from the first option registers the book: the register is
    // then in place before the files are compared.
    repRnum(kReparar, "Diplomas.Mdb");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(sesion.rutas.registro()); }, 10000));
    for (const pruebas::CasoAjeno &c : pruebas::casosAjenos()) {
        SCOPED_TRACE(c.nombre);
        QTemporaryDir fuera;   // where the file's ATTACH would write
        const QString intrusa = fuera.filePath("Intrusa.Mdb");

        const QString hostil = datos.fichero("Hostil.Mdb");
        QFile::remove(hostil);
        ASSERT_TRUE(QFile::copy(sesion.rutas.RutaPaises, hostil));
        pruebas::haceAjeno(hostil, "Prefijos", c.tipo, intrusa);
        {
            QFile f(hostil);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.seek(30 * 4096 + 1000);   // a data page of Prefijos
            f.write(QByteArray(300, '\xAB'));
        }
        ASSERT_FALSE(db::isSound(hostil));
        auto antes = huellas(datos.ruta());
        ui::borraAvisos();
        repRnum(kReparar, "Hostil.Mdb");
        const bool seQuita = c.tipo == pruebas::Ajeno::Disparador || c.tipo == pruebas::Ajeno::Vista;
        if (seQuita) {
            const bool vista = c.tipo == pruebas::Ajeno::Vista;
            EXPECT_TRUE(ultimoAviso().startsWith("El proceso de REPARACION ha finalizado")) << ultimoAviso().toStdString();
            EXPECT_EQ(ultimoAviso().contains(QStringLiteral("Se ha quitado del fichero lo que el programa no crea y podía cambiar "
                                                            "lo que lee o guarda:\nel trigger Dispara (de la tabla Prefijos)")),
                      !vista)
                << ultimoAviso().toStdString();
            EXPECT_TRUE(db::isSound(hostil));
            db::Database h = db::Database::open(hostil, db::OpenMode::ReadOnly);
            EXPECT_EQ(h.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'").toInt(), 0);
            EXPECT_EQ(h.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'view'").toInt(), vista ? 1 : 0);
            if (vista) {
                EXPECT_EQ(h.scalar("SELECT count(*) FROM Vista").toInt(), h.scalar("SELECT count(*) FROM Prefijos").toInt());
            }
            h.close();
            antes.erase(std::remove_if(antes.begin(), antes.end(), [](const std::string &h) { return h.rfind("Hostil.Mdb ", 0) == 0; }),
                        antes.end());
            auto ahora = huellas(datos.ruta());
            ahora.erase(std::remove_if(ahora.begin(), ahora.end(), [](const std::string &h) { return h.rfind("Hostil.Mdb ", 0) == 0; }),
                        ahora.end());
            EXPECT_EQ(ahora, antes);
        } else {
            EXPECT_TRUE(ultimoAviso().startsWith("No se ha podido reparar Hostil.Mdb. El fichero no se ha modificado."))
                << ultimoAviso().toStdString();
            EXPECT_TRUE(ultimoAviso().contains(c.motivo)) << ultimoAviso().toStdString();
            EXPECT_EQ(huellas(datos.ruta()), antes);
        }
        EXPECT_TRUE(QDir(fuera.path()).isEmpty());
        QFile::remove(hostil);

        // The backup of a countries file that carries the same: the restore
        // reads it back and refuses it before it replaces anything.
        const QString copia = otro.filePath("Pelsor.Mdb");
        QFile::remove(copia);
        ASSERT_TRUE(QFile::copy(sesion.rutas.RutaPaises, copia));
        pruebas::haceAjeno(copia, "Prefijos", c.tipo, intrusa);
        QDir(medio.path()).removeRecursively();
        QDir().mkpath(medio.path());
        {
            qso::AvisadorGrabado avisos;
            ownstation::ServiciosCopia s;
            s.avisos = &avisos;
            s.soporte = &soporte;
            ASSERT_TRUE(ownstation::SalvaFichero(copia, medio.path(), 4711, s));
        }
        antes = huellas(datos.ruta());
        ui::borraAvisos();
        copiaSeg(QString());
        if (!*c.motivo) {
            // A view is the operator's own: its backup comes back as it was saved.
            EXPECT_FALSE(avisoQueEmpieza("Se han producido errores en la recuperación")) << todosLosAvisos().toStdString();
            EXPECT_EQ(leeFichero(datos.fichero("Pelsor.Mdb")), leeFichero(copia));
            db::Database p = db::Database::open(datos.fichero("Pelsor.Mdb"), db::OpenMode::ReadOnly);
            EXPECT_EQ(p.scalar("SELECT count(*) FROM Vista").toInt(), p.scalar("SELECT count(*) FROM Prefijos").toInt());
            EXPECT_TRUE(QDir(fuera.path()).isEmpty());
            continue;
        }
        EXPECT_TRUE(std::any_of(ui::avisosMostrados().begin(), ui::avisosMostrados().end(), [&](const ui::Aviso &a) {
            return a.texto.startsWith("El fichero recuperado (Pelsor.Mdb) ") && a.texto.contains(c.motivo);
        })) << todosLosAvisos().toStdString();
        EXPECT_TRUE(avisoQueEmpieza("Se han producido errores en la recuperación"));
        EXPECT_EQ(huellas(datos.ruta()), antes);
        EXPECT_TRUE(QDir(fuera.path()).isEmpty());
    }
}

// The awards file rebuilt at the first activation keeps the permissions of
// the file it replaces.
TEST_F(Mantenimiento, ElFicheroDeDiplomasRehechoConservaSusPermisos)
{
    const QString dip = datos.fichero("DiplomasDeEA4ZZZ.Mdb");   // the book's, once the program starts
    ASSERT_TRUE(QFile::copy(sesion.rutas.RutaDiplomas, dip));
    db::Database::open(dip).execute("UPDATE AdmDiplomas SET Version = '3.0'");
    const QFile::Permissions modo = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(dip, modo));
    int vistas = 0;
    QTimer vigia;
    vigia.setInterval(20);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (auto *w = qobject_cast<shell::ActDiplo *>(QApplication::activeModalWidget())) {
            ++vistas;
            QTest::keyClick(w, Qt::Key_F12);
        }
    });
    vigia.start();
    arranca();
    menu->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->activacionesEjecutadas() >= 1; }, 20000));
    ASSERT_EQ(vistas, 1);
    ASSERT_EQ(sesion.rutas.RutaDiplomas, dip);
    EXPECT_EQ(db::Database::open(dip, db::OpenMode::ReadOnly).scalar("SELECT Version FROM AdmDiplomas").toString(), "4.0");
    EXPECT_EQ(QFileInfo(dip).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), modo);
}

// Kz40 started on a data folder that does not exist makes it readable by its
// owner only: the books hold names and addresses.
TEST(CarpetaDeDatos, LaQueHaceElProgramaEsSoloDelPropietario)
{
    QTemporaryDir raiz;
    const QString datos = raiz.filePath("nueva/Kz40");
    QProcess kz40;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert("QT_QPA_PLATFORM", "offscreen");
    kz40.setProcessEnvironment(entorno);
    kz40.start(QStringLiteral(KZ40_PROGRAMA), {"--datos", datos});
    ASSERT_TRUE(kz40.waitForStarted(10000));
    const bool hecha = QTest::qWaitFor([&] { return QFileInfo::exists(QDir(datos).filePath("Kz40.bloqueo")); }, 30000);
    kz40.kill();
    kz40.waitForFinished(10000);
    ASSERT_TRUE(hecha);
    EXPECT_EQ(QFileInfo(datos).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                                | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_TRUE(QFileInfo(datos).permissions() & QFile::ExeOwner);
}

// The shipped key file is beside the program, read-only.
TEST(Instalador, LasClavesVanJuntoAlPrograma)
{
    const QFileInfo fi(QFileInfo(QStringLiteral(KZ40_PROGRAMA)).dir().filePath("claves/InstKzVer.pub"));
    EXPECT_TRUE(fi.isFile()) << fi.filePath().toStdString();
    EXPECT_FALSE(fi.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
}

// The exit ("SALIR") of the main window in an installed copy of the program:
// the child side. It runs only when the parent below starts this program from
// the copy's folder.
TEST(Instalador, SalidaDeUnaCopiaInstalada)
{
    const QString datos = qEnvironmentVariable("KZ40_PRUEBA_DATOS_COPIA");
    if (datos.isEmpty())
        GTEST_SKIP() << "the child of InstaladorDeUnaCopiaInstalada";
    app::Componentes componentes;
    componentes.puntosDeMontaje = [] { return QStringList(); };
    shell::Modulos modulos;
    app::registraModulos(modulos, componentes);
    shell::Sesion sesion;
    sesion.rutas = shell::Rutas::porDefecto(datos);
    sesion.carpetaPrograma = QCoreApplication::applicationDirPath();
    dde::LanzadorFalso lanzador;
    lanzador.presentes = {QStringLiteral("InstKzVer.exe")};
    shell::FKz40Rxx menu(sesion, lanzador, modulos, nullptr);
    ui::borraAvisos();
    menu.procesaMenu(shell::GrupoMenu::Principal, indiceSalir());
    for (const ui::Aviso &a : ui::avisosMostrados())
        std::printf("AVISO %s\n", qPrintable(QString(a.texto).replace('\n', ' ')));
    for (const auto &a : lanzador.arranques)
        std::printf("ARRANCA %s\n", qPrintable(a.programa));
}

// An installed copy trusts only the keys of its own folder's claves/: without
// them nothing is installed and the notice names that file (never a path of
// the build); with them a package of this version is installed; a package
// signed by the same key but for an older version is refused.
TEST(Instalador, InstaladorDeUnaCopiaInstalada)
{
    QTemporaryDir copia, datosHijo;
    const QString programa = copia.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    // A hard link is the program file itself under the copy's folder; a copy where that cannot be.
    if (::link(QFile::encodeName(QCoreApplication::applicationFilePath()).constData(),
               QFile::encodeName(programa).constData())
        != 0) {
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), programa));
    }
    db::instalaFaltantes(datosHijo.path());
    pruebas::Firmante firmante;
    const QByteArray paquete = QByteArray(32, 'H') + QByteArray("instalador nuevo");
    struct Caso {
        const char *nombre;
        bool claves;
        QByteArray comentario;
        QString aviso;   // empty: installed and started
    };
    const Caso casos[] = {
        {"sin claves junto al programa", false, "Kz40 InstKzVer " KZ40_VERSION,
         QDir(copia.path()).filePath("claves/InstKzVer.pub")},
        {"paquete de esta versión", true, "Kz40 InstKzVer " KZ40_VERSION, QString()},
        {"paquete firmado de una versión anterior", true, "Kz40 InstKzVer 3.9", QStringLiteral("anterior a la de Kz40")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        QDir(copia.filePath("claves")).removeRecursively();
        if (c.claves) {
            QDir(copia.path()).mkdir("claves");
            firmante.escribeClaves(copia.filePath("claves/InstKzVer.pub"));
        }
        escribeFichero(copia.filePath("InstKzVer.exe"), "instalador viejo");
        escribeFichero(copia.filePath("InstKzVer.Kzt"), paquete);
        escribeFichero(copia.filePath("InstKzVer.Kzt.minisig"), firmante.firmaMinisign(paquete, true, c.comentario));
        QProcess hijo;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert("KZ40_PRUEBA_DATOS_COPIA", datosHijo.path());
        hijo.setProcessEnvironment(entorno);
        hijo.start(programa, {"--gtest_filter=Instalador.SalidaDeUnaCopiaInstalada"});
        ASSERT_TRUE(hijo.waitForFinished(120000));
        const QString salida = QString::fromLocal8Bit(hijo.readAllStandardOutput());
        ASSERT_EQ(hijo.exitCode(), 0) << salida.toStdString();
        if (c.aviso.isEmpty()) {
            EXPECT_TRUE(salida.contains("ARRANCA InstKzVer.exe")) << salida.toStdString();
            EXPECT_FALSE(salida.contains("AVISO ")) << salida.toStdString();
            EXPECT_EQ(leeFichero(copia.filePath("InstKzVer.exe")), "instalador nuevo");
        } else {
            EXPECT_FALSE(salida.contains("ARRANCA")) << salida.toStdString();
            EXPECT_TRUE(salida.contains(c.aviso)) << salida.toStdString();
            EXPECT_EQ(leeFichero(copia.filePath("InstKzVer.exe")), "instalador viejo");
        }
    }
}
