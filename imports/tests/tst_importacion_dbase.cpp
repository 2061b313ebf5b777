// The dBase import run on a data folder made from the shipped templates: the
// station pass, the question, the QSO pass, and the records it skips.

#include "imports/ImportacionDbase.h"
#include "imports/tests/EscritorDbase.h"

#include "platform/caracteres/TextoImprimible.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dbase/TablaDbase.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "shell/Sesion.h"

#include <gtest/gtest.h>

namespace {

// Rows as text, a field per "|", Null as "-": readable when they differ.
std::vector<std::string> comoTexto(const std::vector<QVariantList> &filas)
{
    std::vector<std::string> r;
    for (const QVariantList &f : filas) {
        QStringList t;
        for (const QVariant &v : f)
            t << (v.isNull() ? QStringLiteral("-") : v.toString());
        r.push_back(t.join(QLatin1Char('|')).toStdString());
    }
    return r;
}

using pruebas_dbase::Campo;

const std::vector<Campo> kCampos{{"CALL", 'C', 15}, {"FECHA", 'D', 8}, {"HORA", 'C', 8}, {"BANDA", 'C', 10},
                                 {"MODO", 'C', 8},  {"QTH", 'C', 20},  {"NOMBRE", 'C', 30}, {"QSLR", 'C', 3},
                                 {"NUM", 'N', 6}};
const QStringList kPares{"CALL=Indicativo", "FECHA=FechaQso", "HORA=HoraQso", "BANDA=Banda", "MODO=Modo",
                         "QTH=Provincia",   "NOMBRE=Operador", "QSLR=FechaReciboQsl"};

class ImportacionDbase : public ::testing::Test {
protected:
    ImportacionDbase() { sesion.rutas = shell::Rutas::porDefecto(datos.ruta()); }

    imports::ResultadoImportacion importa(const std::vector<QStringList> &filas, const QStringList &pares = kPares,
                                          bool si = true)
    {
        const dbase::TablaDbase t = dbase::TablaDbase::lee(pruebas_dbase::tablaDbase3(kCampos, filas));
        imports::ServiciosImportacion s;
        s.confirmaLibro = [this, si] {
            ++preguntasLibro;
            return si;
        };
        s.preguntaBanda = [this](const QString &t, const QStringList &) {
            bandasPreguntadas << t;
            return 2;   // "7"
        };
        s.progreso = [this](const QString &titulo, int p) { progreso << titulo.left(14) + QString::number(p); };
        s.hoy = [] { return QDate(2024, 5, 10); };
        return imports::ImportaDbase(sesion, t, pares, s);
    }
    std::vector<QVariantList> qsos()
    {
        return db::Database::open(sesion.rutas.RutaLibro)
            .rows(QStringLiteral("SELECT Indicativo, Barra, FechaQso, HoraQso, Banda, Modo, Provincia, Operador, "
                                 "Base, QsoVia, Dxcc, Continente, NumeroQso, FechaReciboQsl FROM LibroGuardia "
                                 "ORDER BY rowid"));
    }
    std::vector<QVariantList> fichas()
    {
        return db::Database::open(sesion.rutas.estaciones())
            .rows(QStringLiteral("SELECT Indicativo, Operador, Provincia, Pais FROM Estaciones ORDER BY Indicativo"));
    }

    pruebas::CarpetaDatos datos;
    shell::Sesion sesion;
    int preguntasLibro = 0;
    QStringList bandasPreguntadas;
    QStringList progreso;
};

TEST_F(ImportacionDbase, DosPasadasConSusReglas)
{
    const QVariant control = db::Database::open(sesion.rutas.RutaLibro).scalar(QStringLiteral("SELECT count(*) FROM Control"));
    const auto r = importa({
        {"EA4ABC", "19990314", "930", "14.250", "usb", "M", "JUAN", "SI", "17"},
        {"EA8/F5XYZ", "20011231", "1230", "7.050", "lsb", "", "PIERRE", "", ""},
        {"", "20020101", "0000", "20M", "CW", "", "NADIE", "", ""},
        {"EA4ABC", "", "", "", "cw", "", "PEDRO", "N", ""},
        {"QRP/G4XYZ", "19990101", "12", "2m", "fm", "", "", "", ""},
    });
    EXPECT_EQ(preguntasLibro, 1);
    EXPECT_TRUE(r.libroActualizado);
    EXPECT_EQ(r.estacionesOmitidas, 0);
    EXPECT_EQ(r.qsosOmitidos, 0);
    // The record without a call is left out, and the end message says so.
    EXPECT_EQ(r.qsosSinIndicativo, 1);
    EXPECT_TRUE(r.mensajeFinal.startsWith(
        QStringLiteral("El proceso de CONVERSION ha finalizado, pero se ha dejado fuera 1 registro del fichero "
                       "DBase porque no tiene indicativo. ")))
        << r.mensajeFinal.toStdString();
    // "7.050" finds no rule: asked once.
    EXPECT_EQ(bandasPreguntadas, QStringList{QStringLiteral("7.050")});
    EXPECT_EQ(sesion.EquivalenciasBanda[2], QStringLiteral("7.050"));
    EXPECT_EQ(progreso.first(), QStringLiteral("GENERANDO BASE0"));
    EXPECT_EQ(progreso.last(), QStringLiteral("GENERANDO LIBR100"));

    // Cards: the base call is the key, later values win, plate codes become provinces.
    const auto f = fichas();
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0], (QVariantList{"EA4ABC", "PEDRO", "MADRID", "SPAIN"}));
    EXPECT_EQ(f[1][0], QStringLiteral("F5XYZ"));
    EXPECT_EQ(f[1][3], QStringLiteral("FRANCE"));   // the card's country is the base call's
    EXPECT_EQ(f[2][0], QStringLiteral("G4XYZ"));

    const auto q = qsos();
    ASSERT_EQ(q.size(), 4u);   // the record without a call makes no QSO
    // Indicativo, Barra, FechaQso, HoraQso, Banda, Modo, Provincia, Operador, Base, QsoVia, Dxcc, Continente, NumeroQso, FechaReciboQsl
    EXPECT_EQ(q[0][0], QStringLiteral("EA4ABC"));
    EXPECT_EQ(q[0][2].toDateTime().date(), QDate(1999, 3, 14));
    EXPECT_EQ(q[0][3], QStringLiteral("09:30"));
    EXPECT_EQ(q[0][4], QStringLiteral("14"));
    EXPECT_EQ(q[0][5], QStringLiteral("SSB"));
    EXPECT_EQ(q[0][6], QStringLiteral("MADRID"));   // from the card
    EXPECT_EQ(q[0][7], QStringLiteral("PEDRO"));    // the card's value wins
    EXPECT_EQ(q[0][8], QStringLiteral("FIJA"));
    EXPECT_EQ(q[0][9], QStringLiteral("N"));
    EXPECT_EQ(q[0][10], QStringLiteral("EA"));
    EXPECT_TRUE(q[0][12].isNull());                 // no QSO number of its own
    EXPECT_EQ(q[0][13].toDateTime().date(), QDate(2024, 5, 10));

    EXPECT_EQ(q[1][0], QStringLiteral("F5XYZ"));
    EXPECT_EQ(q[1][1], QStringLiteral("EA8/"));
    EXPECT_EQ(q[1][4], QStringLiteral("7"));
    EXPECT_EQ(q[1][5], QStringLiteral("SSB"));
    EXPECT_EQ(q[1][10], QStringLiteral("EA8"));     // the QSO's country is the full call's
    EXPECT_EQ(q[1][11], QStringLiteral("AF"));

    // A missing date takes the last good one and a Null band repeats the
    // previous one: those of the record without a call, which makes no QSO.
    EXPECT_EQ(q[2][2].toDateTime().date(), QDate(2002, 1, 1));
    EXPECT_EQ(q[2][3], QStringLiteral("00:00"));
    EXPECT_EQ(q[2][4], QStringLiteral("14"));
    EXPECT_EQ(q[2][5], QStringLiteral("CW"));
    EXPECT_TRUE(q[2][13].isNull());

    EXPECT_EQ(q[3][0], QStringLiteral("G4XYZ"));
    EXPECT_EQ(q[3][1], QStringLiteral("QRP/"));   // the longer part is the call
    EXPECT_EQ(q[3][3], QStringLiteral("12:00"));
    EXPECT_EQ(q[3][4], QStringLiteral("144"));
    EXPECT_EQ(q[3][5], QStringLiteral("FM"));

    EXPECT_EQ(db::Database::open(sesion.rutas.RutaLibro).scalar(QStringLiteral("SELECT count(*) FROM Control")), control);
}

// Each pass fills the progress panel with the nearest whole percentage of
// the records it has gone through.
TEST_F(ImportacionDbase, ElAvanceDeCadaPasadaEsElPorcentajeMasCercano)
{
    importa({{"EA4ABC", "19990314", "930", "14.250", "usb", "", "", "", ""},
             {"EA4ABD", "19990314", "931", "14.250", "usb", "", "", "", ""},
             {"EA4ABE", "19990314", "932", "14.250", "usb", "", "", "", ""}});
    EXPECT_EQ(progreso.join(QLatin1Char(' ')).toStdString(),
              "GENERANDO BASE0 GENERANDO BASE33 GENERANDO BASE67 GENERANDO BASE100 "
              "GENERANDO LIBR0 GENERANDO LIBR33 GENERANDO LIBR67 GENERANDO LIBR100");
}

TEST_F(ImportacionDbase, UnNoDejaLasFichasYNingunQso)
{
    const auto r = importa({{"EA4ABC", "19990314", "930", "14.250", "usb", "", "JUAN", "", ""}}, kPares, false);
    EXPECT_FALSE(r.libroActualizado);
    EXPECT_TRUE(r.mensajeFinal.isEmpty());
    EXPECT_EQ(fichas().size(), 1u);
    EXPECT_TRUE(qsos().empty());
}

TEST_F(ImportacionDbase, SinParEnIndicativoNoSeGrabaNada)
{
    const auto r = importa({{"EA4ABC", "19990314", "930", "14.250", "usb", "", "JUAN", "", ""}},
                           {"NOMBRE=Operador", "FECHA=FechaQso"});
    EXPECT_TRUE(r.libroActualizado);
    EXPECT_TRUE(r.mensajeFinal.contains(QStringLiteral("se ha dejado fuera 1 registro del fichero DBase porque no "
                                                       "tiene indicativo")))
        << r.mensajeFinal.toStdString();
    EXPECT_TRUE(fichas().empty());
    EXPECT_TRUE(qsos().empty());
}

TEST_F(ImportacionDbase, FichaExistenteSoloCambiaConValores)
{
    {
        db::Database e = db::Database::open(sesion.rutas.estaciones());
        e.execute(QStringLiteral("INSERT INTO Estaciones (Indicativo, Operador, Provincia, Notas) VALUES (?, ?, ?, ?)"),
                  {QStringLiteral("EA4ABC"), QStringLiteral("ANTONIO"), QStringLiteral("TOLEDO"), QStringLiteral("vieja")});
    }
    importa({{"ea4abc", "19990314", "930", "14.250", "usb", "", "", "", ""}}, kPares, false);
    const auto f = fichas();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0], (QVariantList{"EA4ABC", "ANTONIO", "TOLEDO", "SPAIN"}));   // the key is never rewritten
}

TEST_F(ImportacionDbase, UnRegistroQueFallaSeOmiteYSeCuenta)
{
    {
        db::Database l = db::Database::open(sesion.rutas.RutaLibro);
        l.executeScript(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON LibroGuardia WHEN NEW.Indicativo = 'EA1BAD' "
                                       "BEGIN SELECT RAISE(ABORT, 'rechazado'); END;"));
    }
    const auto r = importa({
        {"EA4ABC", "19990314", "930", "14.250", "usb", "", "", "", ""},
        {"EA1BAD", "19990314", "931", "14.250", "usb", "", "", "", ""},
        {"", "19990314", "931", "14.250", "usb", "", "", "", ""},
        {"EA5XX", "19990314", "932", "14.250", "usb", "", "", "", ""},
        {"  ", "19990314", "933", "14.250", "usb", "", "", "", ""},
    });
    EXPECT_EQ(r.qsosGrabados, 2);
    EXPECT_EQ(r.qsosOmitidos, 1);
    EXPECT_EQ(r.qsosSinIndicativo, 2);
    EXPECT_EQ(r.estacionesGrabadas, 3);
    // Both reasons, each with its count.
    EXPECT_TRUE(r.mensajeFinal.startsWith(
        QStringLiteral("El proceso de CONVERSION ha finalizado, pero no se han podido grabar 0 fichas de "
                       "estaciones y 1 QSO del fichero DBase y se han dejado fuera 2 registros del fichero DBase "
                       "porque no tienen indicativo. ")))
        << r.mensajeFinal.toStdString();
    const auto q = qsos();
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0][0], QStringLiteral("EA4ABC"));
    EXPECT_EQ(q[1][0], QStringLiteral("EA5XX"));
}

// Thousands of records, over several batches: a card made early in the run is
// found again for the later records of the same call (whatever the case of
// the letters), a card that was in the guide before is updated, and every QSO
// takes the values its card holds at the end of the station pass.
TEST_F(ImportacionDbase, VariosLotesEncuentranLasFichasQueHicieron)
{
    {
        db::Database e = db::Database::open(sesion.rutas.estaciones());
        e.execute(QStringLiteral("INSERT INTO Estaciones (Indicativo, Operador, Provincia) VALUES (?, ?, ?)"),
                  {QStringLiteral("EA4Z0"), QStringLiteral("ANTIGUO"), QStringLiteral("TOLEDO")});
    }
    constexpr int kLlamadas = 1500, kVueltas = 3;
    std::vector<QStringList> filas;
    for (int v = 0; v < kVueltas; ++v)
        for (int i = 0; i < kLlamadas; ++i) {
            const QString call = QStringLiteral("EA4Z%1").arg(i);
            filas.push_back({v == 1 ? call.toLower() : call, "19990314", "930", "14.250", "cw", "",
                             QStringLiteral("OP%1-%2").arg(i).arg(v), "", ""});
        }
    const auto r = importa(filas);
    EXPECT_EQ(r.estacionesGrabadas, kLlamadas * kVueltas);
    EXPECT_EQ(r.estacionesOmitidas, 0);
    EXPECT_EQ(r.qsosGrabados, kLlamadas * kVueltas);

    const auto f = fichas();
    ASSERT_EQ(f.size(), size_t(kLlamadas));   // one card per call, the one there before included
    for (const QVariantList &c : f) {
        const int i = c[0].toString().mid(4).toInt();
        EXPECT_EQ(c[1], QStringLiteral("OP%1-%2").arg(i).arg(kVueltas - 1)) << c[0].toString().toStdString();
        EXPECT_EQ(c[3], QStringLiteral("SPAIN")) << c[0].toString().toStdString();
    }
    EXPECT_EQ(f[0][0], QStringLiteral("EA4Z0"));
    EXPECT_EQ(f[0][2], QStringLiteral("TOLEDO"));   // kept: no value came for it

    const auto q = qsos();
    ASSERT_EQ(q.size(), size_t(kLlamadas * kVueltas));
    for (size_t n = 0; n < q.size(); ++n) {
        const int i = int(n) % kLlamadas;
        ASSERT_EQ(q[n][0].toString().toUpper(), QStringLiteral("EA4Z%1").arg(i)) << n;   // the call as written
        ASSERT_EQ(q[n][7], QStringLiteral("OP%1-%2").arg(i).arg(kVueltas - 1)) << n;   // the card's value
        ASSERT_EQ(q[n][10], QStringLiteral("EA")) << n;
    }
    EXPECT_EQ(q[0][6], QStringLiteral("TOLEDO"));
}

// A Spanish card with a province and a town gets the town's municipality
// code, also when the same town comes again; other cards keep what came.
TEST_F(ImportacionDbase, CodigoDeMunicipioDeLasFichasEspanolas)
{
    struct Caso {
        const char *call, *qth, *pueblo, *provincia, *codigo;
    } casos[] = {
        {"EA4AAA", "M", "MADRID", "MADRID", "28079"},               // plate code: the province's name
        {"EA4BBB", "MADRID", "Alcalá de Henares", "MADRID", "28005"},
        {"EA4CCC", "M", "MADRID", "MADRID", "28079"},               // the same town again
        {"EA4DDD", "", "MADRID", "", ""},                           // no province: no code
        {"F5AAA", "M", "MADRID", "M", ""},                          // not Spanish: as it came
    };
    std::vector<QStringList> filas;
    for (const Caso &c : casos)
        filas.push_back({c.call, "19990314", "930", "14.250", "cw", QString::fromUtf8(c.qth),
                         QString::fromUtf8(c.pueblo), "", ""});
    importa(filas, {"CALL=Indicativo", "QTH=Provincia", "NOMBRE=Poblacion"}, false);
    db::Database e = db::Database::open(sesion.rutas.estaciones());
    for (const Caso &c : casos) {
        const auto f = e.rows(QStringLiteral("SELECT Provincia, CodigoMunicipio FROM Estaciones WHERE Indicativo = ?"),
                              {QString::fromLatin1(c.call)});
        ASSERT_EQ(f.size(), 1u) << c.call;
        EXPECT_EQ(f[0][0].toString(), QString::fromUtf8(c.provincia)) << c.call;
        EXPECT_EQ(f[0][1].toString(), QString::fromLatin1(c.codigo)) << c.call;
    }
}

} // namespace

namespace {

// Every text a table of `ruta` holds, as stored: none may hold a character a box would not take.
std::vector<QString> textosNoImprimibles(const QString &ruta, const QString &tabla)
{
    std::vector<QString> r;
    for (const QVariantList &fila : db::Database::open(ruta).rows(QStringLiteral("SELECT * FROM ") + tabla))
        for (const QVariant &v : fila)
            if (v.typeId() == QMetaType::QString) {
                const QString t = v.toString();
                // A memo keeps its line breaks; nothing else but printable text.
                if (!caracteres::EsImprimible(QString(t).remove(QLatin1Char('\n'))))
                    r.push_back(t);
            }
    return r;
}

} // namespace

// Each dBase fixture whose texts carry control bytes and terminal sequences
// (tools/dbase/genera_fixturas.py), dBase III and dBase IV: the QSOs and the
// station cards hold what a box would take of each text (printable, a run of
// line breaks and tabs one blank, a memo's line breaks kept); the call keeps
// its case, as the importer writes calls.
TEST_F(ImportacionDbase, CadaFicheroConBytesDeControlGuardaSoloLoImprimible)
{
    const struct {
        const char *fichero;
        QStringList pares;
        std::vector<QVariantList> qsos;   // Indicativo, Operador, Pueblo, Notas
    } casos[] = {
        {"control_db3",
         {"CALL=Indicativo", "FECHA=FechaQso", "HORA=HoraQso", "BANDA=Banda", "MODO=Modo", "NOMBRE=Operador",
          "QTH=Pueblo", "NOTAS=Notas"},
         {{"EA4ABC", "PepeX", "Madrid", "primera\nsegunda"}, {"ea4xyz", "Juan Luis", "TOLEDO", "sinnada"}}},
        {"control_db4",
         {"CALL=Indicativo", "FECHA=FechaQso", "NOTAS=Operador"},
         {{"EA3QW", "PepeX fin", QVariant(), QVariant()}, {"G4ABC", "linea dos", QVariant(), QVariant()}}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.fichero);
        pruebas::CarpetaDatos carpeta;
        sesion.rutas = shell::Rutas::porDefecto(carpeta.ruta());
        const QString base = pruebas::fuentes() + QStringLiteral("/platform/dbase/tests/datos/") +
                             QString::fromLatin1(c.fichero) + QStringLiteral(".dbf");
        const dbase::TablaDbase t = dbase::TablaDbase::abre(base);
        imports::ServiciosImportacion s;
        s.confirmaLibro = [] { return true; };
        s.preguntaBanda = [](const QString &, const QStringList &) { return 2; };
        s.hoy = [] { return QDate(2024, 5, 10); };
        const auto r = imports::ImportaDbase(sesion, t, c.pares, s);
        EXPECT_EQ(r.qsosOmitidos, 0);
        EXPECT_EQ(comoTexto(db::Database::open(sesion.rutas.RutaLibro)
                                .rows(QStringLiteral("SELECT Indicativo, Operador, Pueblo, Notas FROM LibroGuardia "
                                                     "ORDER BY rowid"))),
                  comoTexto(c.qsos));
        EXPECT_EQ(textosNoImprimibles(sesion.rutas.RutaLibro, QStringLiteral("LibroGuardia")), std::vector<QString>());
        EXPECT_EQ(textosNoImprimibles(sesion.rutas.estaciones(), QStringLiteral("Estaciones")), std::vector<QString>());
        // The card of the first call holds the name as its QSO does.
        EXPECT_EQ(db::Database::open(sesion.rutas.estaciones())
                      .scalar(QStringLiteral("SELECT Operador FROM Estaciones WHERE Indicativo = ?"), {c.qsos[0][0]}),
                  c.qsos[0][1]);
    }
}
