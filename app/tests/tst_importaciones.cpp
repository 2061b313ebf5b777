// The import options as the program runs them: the main window's menu, the
// openers app/ registers and a data folder made from the templates. A dBase
// file goes through SelBases and Equival into the book, also one with values
// that cannot be read and one whose calls carry designators, read back in the
// log book's ADIF export; the earlier version's conversion window opens on the
// home folder's kz2x folder and reports a damaged file.

#include "app/tests/FicherosAdif.h"
#include "app/tests/ProgramaCompuesto.h"

#include "imports/Equival.h"
#include "imports/ImporLog.h"
#include "imports/SelBases.h"
#include "imports/SelectorFichero.h"
#include "imports/tests/EscritorDbase.h"
#include "logbook/FLibroG.h"
#include "shell/FKz40Rxx.h"
#include "shell/Sesion.h"

#include "platform/db/Database.h"
#include "platform/dde/LanzadorFalso.h"
#include "platform/jet/TablaJet.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/ui/Mensajes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using compuesto::ventanaVisible;

void elige(QListWidget *l, const QString &texto)
{
    const auto i = l->findItems(texto, Qt::MatchExactly);
    ASSERT_FALSE(i.isEmpty()) << texto.toStdString();
    l->setCurrentItem(i.first());
}

class Importaciones : public compuesto::ProgramaTecleado {
protected:
    Importaciones()
    {
        db::Database b = db::Database::open(sesion.rutas.RutaLibro);
        b.execute(QStringLiteral("DELETE FROM EstacionBase"));
        b.execute(QStringLiteral("INSERT INTO EstacionBase (Indicativo, QraLocator, Waz, Pais) VALUES ('EA4ZZ', "
                                 "'IN80DK', '14', 'ESPAÑA')"));
        creaMenu();
        menu->show();
    }
    ~Importaciones() override { ui::respondeEnOrden({}); }

    int opcion(shell::GrupoMenu g, const QString &titulo)
    {
        for (int i = 0; i < 20; ++i)
            if (menu->titulo(g, i) && menu->titulo(g, i)->text().contains(titulo))
                return i;
        ADD_FAILURE() << titulo.toStdString();
        return 0;
    }
    std::vector<QVariantList> qsos(const QString &campos = QStringLiteral("Indicativo, Banda, Modo, HoraQso"))
    {
        return db::Database::open(sesion.rutas.RutaLibro)
            .rows(QStringLiteral("SELECT %1 FROM LibroGuardia ORDER BY rowid").arg(campos));
    }
    // The menu's option `titulo` on `fichero` of `carpeta`: SelBases chooses
    // it, Equival makes `pares` (source, target) and runs the import with
    // F12, then Esc leaves Equival and Cancelar SelBases. The messages are
    // answered in the order of `respuestas`. False when Equival never opened.
    bool importaDesdeElMenu(const QString &titulo, int version, const QString &fichero,
                            const std::vector<std::pair<const char *, const char *>> &pares,
                            std::vector<ui::Respuesta> respuestas)
    {
        bool visto = false;
        QTimer::singleShot(0, [&] {
            auto *sel = qobject_cast<imports::SelBases *>(QApplication::activeModalWidget());
            ASSERT_NE(sel, nullptr);
            EXPECT_EQ(sel->VersionDbase(), version);
            EXPECT_FALSE(menu->isVisible());   // the menu hides while SelBases is open
            ASSERT_TRUE(sel->selector()->fijaCarpeta(carpeta.path()));
            elige(sel->selector()->File1(), fichero);
            sel->alAbrirEquival = [&](imports::Equival &e) {
                QTimer::singleShot(0, &e, [&] {
                    for (const auto &[o, d] : pares) {
                        elige(e.ListDbf(), QString::fromLatin1(o));
                        elige(e.ListMdb(), QString::fromLatin1(d));
                        QTest::keyClick(&e, Qt::Key_F1);
                    }
                    EXPECT_EQ(e.Equivalencia()->count(), int(pares.size()));
                    QTest::keyClick(&e, Qt::Key_F12);
                    EXPECT_EQ(e.Cancelar()->text(), QStringLiteral("&Salir"));
                    visto = true;
                    QTest::keyClick(&e, Qt::Key_Escape);
                });
            };
            QTest::mouseClick(sel->Aceptar(), Qt::LeftButton);
            QTest::mouseClick(sel->Cancelar(), Qt::LeftButton);
        });
        ui::respondeEnOrden(std::move(respuestas));
        menu->procesaMenu(shell::GrupoMenu::Importaciones, opcion(shell::GrupoMenu::Importaciones, titulo));
        EXPECT_TRUE(menu->isVisible());
        return visto;
    }
    // A fixture of the dBase reader, copied into `carpeta` as `nombre`.
    bool copiaFixtura(const char *fixtura, const QString &nombre)
    {
        return QFile::copy(pruebas::fuentes() + QStringLiteral("/platform/dbase/tests/datos/") +
                               QString::fromLatin1(fixtura),
                           carpeta.filePath(nombre));
    }

    // "Convertir de versión anterior" from the menu, with `casa` as the home
    // folder: the window it opens, on `casa`'s kz21.
    imports::ImporLog *abreConversion()
    {
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", casa.path().toLocal8Bit());
        ui::respondeEnOrden({ui::Respuesta::Aceptar});
        menu->procesaMenu(shell::GrupoMenu::Utilidades,
                          opcion(shell::GrupoMenu::Utilidades, QStringLiteral("Convertir de versión anterior")));
        qputenv("HOME", home);
        auto *w = ventanaVisible<imports::ImporLog>();
        EXPECT_FALSE(menu->isVisible());
        EXPECT_EQ(w ? w->selector()->carpeta() : QString(), casa.filePath(QStringLiteral("kz21")));
        return w;
    }
    // Esc closes the conversion window and brings the menu back.
    void cierraConversion(imports::ImporLog *w)
    {
        QTest::keyClick(w, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(ventanaVisible<imports::ImporLog>(), nullptr);
        EXPECT_TRUE(menu->isVisible());
    }

    QTemporaryDir carpeta;
    QTemporaryDir casa;
};

TEST_F(Importaciones, DbaseIVDesdeElMenuHastaElLibro)
{
    using pruebas_dbase::Campo;
    ASSERT_TRUE(pruebas_dbase::escribeFichero(
        carpeta.filePath(QStringLiteral("LOG.DBF")),
        pruebas_dbase::tablaDbase3({{"CALL", 'C', 12}, {"BAND", 'C', 8}, {"MODE", 'C', 6}, {"TIME", 'N', 4}},
                                   {{"EA4ABC", "14.250", "usb", "930"}, {"G4XYZ/P", "144.300", "CW", "1845"}})));
    // The import's confirmation, the question of the QSO pass, the closing message.
    EXPECT_TRUE(importaDesdeElMenu(
        QStringLiteral("DBase IV"), 4, QStringLiteral("LOG.DBF"),
        {{"CALL", "Indicativo"}, {"BAND", "Banda"}, {"MODE", "Modo"}, {"TIME", "HoraQso"}},
        {ui::Respuesta::Aceptar, ui::Respuesta::Si, ui::Respuesta::Aceptar}));
    const auto q = qsos();
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0], (QVariantList{"EA4ABC", "14", "SSB", "09:30"}));
    EXPECT_EQ(q[1], (QVariantList{"G4XYZ", "144", "CW", "18:45"}));
    EXPECT_EQ(db::Database::open(sesion.rutas.estaciones()).scalar(QStringLiteral("SELECT count(*) FROM Estaciones")),
              QVariant(2));
}

// An operator's dBase III log of 31 records: 12 has no call, 20 is deleted
// and 30 holds the date 20251340. That date is taken as a missing one (the
// QSO gets the last good date), every other record comes in, and the closing
// message counts the value and names it.
TEST_F(Importaciones, DbaseIIIConUnaFechaQueNoSePuedeLeer)
{
    ASSERT_TRUE(copiaFixtura("ilegibles_db3.dbf", QStringLiteral("LOGDB3.DBF")));
    EXPECT_TRUE(importaDesdeElMenu(
        QStringLiteral("DBase III"), 3, QStringLiteral("LOGDB3.DBF"),
        {{"CALL", "Indicativo"}, {"FECHA", "FechaQso"}, {"HORA", "HoraQso"}, {"BANDA", "Banda"}, {"MODO", "Modo"}},
        {ui::Respuesta::Aceptar, ui::Respuesta::Si, ui::Respuesta::Aceptar}));
    EXPECT_EQ(ui::avisosMostrados().back().texto,
              QStringLiteral("El proceso de CONVERSION ha finalizado, pero se ha dejado fuera 1 registro del fichero "
                             "DBase porque no tiene indicativo y no se ha podido leer 1 valor del fichero DBase (el "
                             "del campo FECHA en el registro 30), que se ha tomado como vacío. Deberá ejecutar las "
                             "utilidades RENUMERAR LIBRO DE GUARDIA y ACTUALIZAR ESTADISTICAS para que estas sean "
                             "reales"));
    const auto q = qsos(QStringLiteral("Indicativo, FechaQso, Banda"));
    ASSERT_EQ(q.size(), 29u);   // 31 less the deleted record and the one without a call
    EXPECT_EQ(q[26][0], QStringLiteral("EA4ZZ"));
    EXPECT_EQ(q[26][1].toDateTime().date(), QDate(2025, 3, 29));
    EXPECT_EQ(q[27][0], QStringLiteral("EA1BB"));
    EXPECT_EQ(q[27][1].toDateTime().date(), QDate(2025, 3, 29));   // record 29's date
    EXPECT_EQ(q[27][2], QStringLiteral("21"));
    EXPECT_EQ(q[28][0], QStringLiteral("EA3ZZ"));
    EXPECT_EQ(q[28][1].toDateTime().date(), QDate(2025, 3, 31));
}

// Dates kept as text in a character field: eight digits are day, month and
// year ("05032001"); eight digits written year first ("20010305") read as no
// date, so that QSO takes the last date read, never the year 405 that day 20,
// month 01 and year 0305 would give.
TEST_F(Importaciones, DbaseIIIConFechasDeTexto)
{
    ASSERT_TRUE(pruebas_dbase::escribeFichero(
        carpeta.filePath(QStringLiteral("TEXTOS.DBF")),
        pruebas_dbase::tablaDbase3({{"CALL", 'C', 12}, {"FECHA", 'C', 10}},
                                   {{"EA4ABC", "05032001"}, {"G4XYZ", "20010305"}, {"F5ABC", "7/4/2001"},
                                    {"DL1ABC", "20101112"}})));
    EXPECT_TRUE(importaDesdeElMenu(QStringLiteral("DBase III"), 3, QStringLiteral("TEXTOS.DBF"),
                                   {{"CALL", "Indicativo"}, {"FECHA", "FechaQso"}},
                                   {ui::Respuesta::Aceptar, ui::Respuesta::Si, ui::Respuesta::Aceptar}));
    const auto q = qsos(QStringLiteral("Indicativo, FechaQso"));
    ASSERT_EQ(q.size(), 4u);
    const std::pair<const char *, QDate> esperadas[] = {
        {"EA4ABC", QDate(2001, 3, 5)}, {"G4XYZ", QDate(2001, 3, 5)}, {"F5ABC", QDate(2001, 4, 7)},
        {"DL1ABC", QDate(2001, 4, 7)}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(q[i][0], QString::fromLatin1(esperadas[i].first));
        EXPECT_EQ(q[i][1].toDateTime().date(), esperadas[i].second) << esperadas[i].first;
    }
}

// A dBase IV log with memos whose records 2 to 5 each hold a value that
// cannot be read: a number with a letter in it, an unknown logical letter, a
// memo pointer past the end of the .dbt and one into the middle of another
// memo. The logical field is left unpaired, so its value does not count.
TEST_F(Importaciones, DbaseIVConValoresQueNoSePuedenLeer)
{
    ASSERT_TRUE(copiaFixtura("ilegibles_db4.dbf", QStringLiteral("LOGDB4.DBF")));
    ASSERT_TRUE(copiaFixtura("ilegibles_db4.dbt", QStringLiteral("LOGDB4.DBT")));
    EXPECT_TRUE(importaDesdeElMenu(
        QStringLiteral("DBase IV"), 4, QStringLiteral("LOGDB4.DBF"),
        {{"CALL", "Indicativo"}, {"FECHA", "FechaQso"}, {"POT", "KmDistancia"}, {"NOTAS", "Notas"}},
        {ui::Respuesta::Aceptar, ui::Respuesta::Si, ui::Respuesta::Aceptar}));
    EXPECT_EQ(ui::avisosMostrados().back().texto,
              QStringLiteral("El proceso de CONVERSION ha finalizado, pero no se han podido leer 3 valores del "
                             "fichero DBase (el primero, el del campo POT en el registro 2), que se han tomado como "
                             "vacíos. Deberá ejecutar las utilidades RENUMERAR LIBRO DE GUARDIA y ACTUALIZAR "
                             "ESTADISTICAS para que estas sean reales"));
    const auto q = qsos(QStringLiteral("Indicativo, KmDistancia, Notas"));
    ASSERT_EQ(q.size(), 6u);
    EXPECT_EQ(q[0][1], QVariant(12.5));
    EXPECT_TRUE(q[0][2].toString().startsWith(QStringLiteral("Año nuevo, 73 zzz")));
    EXPECT_EQ(q[1], (QVariantList{"G4ABC", QVariant(), QVariant()}));
    EXPECT_EQ(q[2], (QVariantList{"W1AW", 100.0, "otro"}));
    EXPECT_EQ(q[3], (QVariantList{"F5XYZ", 5.0, QVariant()}));
    EXPECT_EQ(q[4], (QVariantList{"DL1ABC", 10.0, QVariant()}));
    EXPECT_EQ(q[5], (QVariantList{"EA4ABC", 1.0, "fin"}));
}

// A dBase III log whose calls carry designators: a short part after the call
// that names no country stays after it, as the entry line keeps it, so the
// QSO of G4BRA/A has its country and zones and the log book's ADIF gives the
// call as it was logged; one that names a country (F5XYZ/EA8) is still the
// country the station worked from.
TEST_F(Importaciones, DbaseIIIConDesignadoresTrasElIndicativo)
{
    ASSERT_TRUE(copiaFixtura("designadores_db3.dbf", QStringLiteral("DESIGNA.DBF")));
    EXPECT_TRUE(importaDesdeElMenu(
        QStringLiteral("DBase III"), 3, QStringLiteral("DESIGNA.DBF"),
        {{"CALL", "Indicativo"}, {"FECHA", "FechaQso"}, {"HORA", "HoraQso"}, {"BANDA", "Banda"}, {"MODO", "Modo"}},
        {ui::Respuesta::Aceptar, ui::Respuesta::Si, ui::Respuesta::Aceptar}));
    struct Esperado {
        const char *indicativo, *barra, *dxcc, *waz, *itu, *continente, *adif;
    };
    const Esperado esperados[] = {
        {"G4BRA", "/A", "G", "14", "27", "EU", "G4BRA/A"},
        {"EA4ABC", "/P", "EA", "14", "37", "EU", "EA4ABC/P"},
        {"F5XYZ", "EA8/", "EA8", "33", "36", "AF", "EA8/F5XYZ"},
        {"DL1ABC", "/P", "DL", "14", "28", "EU", "DL1ABC/P"},   // an area digit after the call is portable
        {"F5XYZ", "EA8/", "EA8", "33", "36", "AF", "EA8/F5XYZ"},   // a part after the call that names a country
        {"W1AW", "", "K", "5", "8", "NA", "W1AW"},
    };
    const auto q = qsos(QStringLiteral("Indicativo, Barra, Dxcc, Waz, Itu, Continente"));
    ASSERT_EQ(q.size(), std::size(esperados));
    for (size_t i = 0; i < q.size(); ++i) {
        const Esperado &e = esperados[i];
        QStringList fila;
        for (const QVariant &v : q[i])
            fila << v.toString();
        EXPECT_EQ(fila.join(QLatin1Char(' ')).toStdString(),
                  QStringList({e.indicativo, e.barra, e.dxcc, e.waz, e.itu, e.continente}).join(QLatin1Char(' ')).toStdString());
    }

    // The log book's list of every QSO, written as ADIF.
    const auto [grupo, indice] = ProgramaCompuesto::opcion(QStringLiteral("FLibroG"));
    menu->procesaMenu(grupo, indice);
    auto *libroG = ventanaVisible<logbook::FLibroG>();
    ASSERT_NE(libroG, nullptr);
    activa(libroG);
    tecla(Qt::Key_F2);
    tecla(Qt::Key_F12);
    compuesto::exportaAdifDelLibro(*libroG);
    const compuesto::LecturaAdif l =
        compuesto::leeFicheroAdif(QDir(datos.ruta()).filePath(QStringLiteral("LGuardia.Adi")));
    ASSERT_TRUE(l.error.isEmpty()) << l.error.toStdString();
    QStringList llamadas, esperadas;
    for (const auto &r : l.registros)
        llamadas << QString::fromLatin1(r.value("CALL"));
    for (const Esperado &e : esperados)
        esperadas << QLatin1String(e.adif);
    llamadas.sort();
    esperadas.sort();
    EXPECT_EQ(llamadas.join(QLatin1Char(' ')).toStdString(), esperadas.join(QLatin1Char(' ')).toStdString());
    libroG->close();
}

class OrigenFijo : public imports::OrigenVersionAnterior {
public:
    QStringList campos() const override { return {"Indicativo", "Modo", "Qth"}; }
    int numeroFilas() const override { return 1; }
    QVariantList fila(int) const override { return {"QRP/EA4ABC", "LSB", "TOLEDO"}; }
};

TEST_F(Importaciones, ConvertirVersionAnteriorDesdeElMenu)
{
    QDir(casa.path()).mkpath(QStringLiteral("kz21"));
    ASSERT_TRUE(pruebas_dbase::escribeFichero(casa.filePath(QStringLiteral("kz21/trevian.mdb")), "x"));
    imports::ImporLog *w = abreConversion();
    ASSERT_NE(w, nullptr);
    elige(w->selector()->File1(), QStringLiteral("trevian.mdb"));
    // No Jet file writer exists here: the conversion reads a fixed source.
    w->abreOrigen = [](const QString &) { return std::make_unique<OrigenFijo>(); };
    QTest::keyClick(w, Qt::Key_F12);
    EXPECT_EQ(ui::avisosMostrados().back().texto,
              QStringLiteral("El proceso de conversión ha finalizado\n\nFilas leídas del Libro de Guardia de trevian.mdb: 1\n"
                             "QSOs añadidos al Libro de Guardia: 1"));
    const auto filas = db::Database::open(sesion.rutas.RutaLibro)
                           .rows(QStringLiteral("SELECT Indicativo, Barra, Modo, Provincia, IndicativoPropio FROM LibroGuardia"));
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0], (QVariantList{"EA4ABC", "/QRP", "SSB", "TOLEDO", "EA4ZZ"}));
    cierraConversion(w);
}

// The earlier version's log read by the program's Jet reader from the table
// Users: the damaged fixtures are byte mutants of a file with that table
// alone, and no tool here writes a Jet file with a LibroGuardia.
class OrigenUsers : public imports::OrigenVersionAnterior {
public:
    explicit OrigenUsers(const QString &ruta) : t_(jet::TablaJet::lee(ruta, QStringLiteral("Users"))) {}
    QStringList campos() const override { return t_.campos(); }
    int numeroFilas() const override { return t_.numeroFilas(); }
    QVariantList fila(int i) const override { return t_.fila(i); }

private:
    jet::TablaJet t_;
};

// A damaged log in the chosen folder used to take the program down while
// its columns were read. Each damaged file is one message naming it; the
// window stays ready for another try and closes as ever.
TEST_F(Importaciones, ConvertirVersionAnteriorConUnFicheroDanado)
{
    QDir(casa.path()).mkpath(QStringLiteral("kz21"));
    const QString trevian = casa.filePath(QStringLiteral("kz21/Trevian.MDB"));
    ASSERT_TRUE(pruebas_dbase::escribeFichero(trevian, "x"));
    imports::ImporLog *w = abreConversion();
    ASSERT_NE(w, nullptr);
    elige(w->selector()->File1(), QStringLiteral("Trevian.MDB"));
    w->abreOrigen = [](const QString &ruta) { return std::make_unique<OrigenUsers>(ruta); };
    for (const char *danado : {"danado-columnas.mdb", "danado-filas.mdb"}) {
        QFile::remove(trevian);
        ASSERT_TRUE(QFile::copy(pruebas::fuentes() + QStringLiteral("/platform/jet/tests/datos/") +
                                    QString::fromLatin1(danado),
                                trevian));
        ui::borraAvisos();
        QTest::keyClick(w, Qt::Key_F12);
        ASSERT_EQ(ui::avisosMostrados().size(), 1u) << danado;
        const ui::Aviso &a = ui::avisosMostrados().back();
        const QString nativo = QDir::toNativeSeparators(trevian);
        EXPECT_EQ(a.texto, QStringLiteral("No se puede leer el Libro de Guardia de %1:\nLa tabla Users de %1 está "
                                          "dañada: no se pueden leer sus columnas")
                               .arg(nativo))
            << danado;
        EXPECT_EQ(a.titulo, QStringLiteral("ERROR EN CONVERSION"));
        EXPECT_TRUE(w->Aceptar()->isEnabled()) << danado;
        EXPECT_TRUE(w->Cancelar()->isEnabled()) << danado;
    }
    EXPECT_TRUE(db::Database::open(sesion.rutas.RutaLibro)
                    .rows(QStringLiteral("SELECT Indicativo FROM LibroGuardia"))
                    .empty());
    cierraConversion(w);
}

// A log cut short (a copy stopped by a full medium) read for its
// LibroGuardia as the conversion reads it: the catalog's rows lie past the
// cut (the example's catalog rows are on its page 17 of 4096 bytes), and
// the message says the file is damaged, not that it lacks the table.
TEST_F(Importaciones, ConvertirVersionAnteriorCortadaDiceQueEstaDanada)
{
    QDir(casa.path()).mkpath(QStringLiteral("kz21"));
    const QString trevian = casa.filePath(QStringLiteral("kz21/Trevian.MDB"));
    QFile ejemplo(pruebas::fuentes() + QStringLiteral("/platform/jet/tests/datos/node-adodb.mdb"));
    ASSERT_TRUE(ejemplo.open(QIODevice::ReadOnly));
    const QByteArray entero = ejemplo.readAll();
    ASSERT_TRUE(pruebas_dbase::escribeFichero(trevian, "x"));
    imports::ImporLog *w = abreConversion();
    ASSERT_NE(w, nullptr);
    elige(w->selector()->File1(), QStringLiteral("Trevian.MDB"));
    for (const qsizetype largo : {qsizetype(17 * 4096), qsizetype(17 * 4096 + 368)}) {
        ASSERT_TRUE(pruebas_dbase::escribeFichero(trevian, entero.left(largo)));
        ui::borraAvisos();
        QTest::keyClick(w, Qt::Key_F12);
        ASSERT_EQ(ui::avisosMostrados().size(), 1u) << largo;
        const QString nativo = QDir::toNativeSeparators(trevian);
        EXPECT_EQ(ui::avisosMostrados().back().texto.toStdString(),
                  QStringLiteral("No se puede leer el Libro de Guardia de %1:\nNo se puede leer entero el catálogo de "
                                 "%1: el fichero está dañado.")
                      .arg(nativo)
                      .toStdString());
        EXPECT_TRUE(w->Aceptar()->isEnabled()) << largo;
    }
    EXPECT_TRUE(db::Database::open(sesion.rutas.RutaLibro)
                    .rows(QStringLiteral("SELECT Indicativo FROM LibroGuardia"))
                    .empty());
    cierraConversion(w);
}

} // namespace
