// The exports end to end on a real log database: the work tables built band
// by band, the Cabrillo, ADIF and EDI files in the export folder, the closing
// message, and what happens when a file cannot be written.

#include "contestout/AdifConcurso.h"
#include "contestout/Edi.h"
#include "contestout/ExportaConcurso.h"
#include "contestout/Ficheros.h"

#include "contestout/tests/EntornoSalidas.h"

#include "platform/db/Plantillas.h"
#include "platform/report/AlmacenInformes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineF>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace contestout;
using namespace pruebassalida;

namespace {

// The order matters twice: position in this list selects the band's flag in Concurso, counted from
// pPrimeraBanda, and the per-band files come out in the same order. "7" is at index 2 and "144" at
// index 10, so their flags are pPrimeraBanda + 2 and pPrimeraBanda + 10.
const QStringList kBandas{QStringLiteral("1.8"), QStringLiteral("3.5"), QStringLiteral("7"),   QStringLiteral("10"),
                          QStringLiteral("14"),  QStringLiteral("18"),  QStringLiteral("21"),  QStringLiteral("24"),
                          QStringLiteral("28"),  QStringLiteral("50"),  QStringLiteral("144"), QStringLiteral("432"),
                          QStringLiteral("1296"), QStringLiteral("0.136")};

// Pass only names that appear in kBandas, spelled the same way. indexOf gives -1 for any other
// text, and the "SI" would then land in the field just before the first band flag.
void usa(Concurso &c, const QString &banda) { c[pPrimeraBanda + int(kBandas.indexOf(banda))] = QStringLiteral("SI"); }

// Reads the raw bytes, without text mode, so the CRLF line ends and the Latin-1 letters can be
// compared exactly. A file that cannot be opened reads as empty, which fails a comparison with the
// expected content instead of stopping the test.
QByteArray lee(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Everything an export needs: the log environment, an export folder that is removed with the
// object, and a connection to the log book. Members are built in the order written and destroyed
// in reverse, so libro can be opened from e and is gone before e is.
struct Salida {
    EntornoSalidas e;
    QTemporaryDir carpeta;
    db::Database libro = e.libro();

    // Builds a fresh context on each call, aimed at the temporary folder. The band list is the
    // context's own copy, so a test can change it, as it can the folder and the options, without
    // touching kBandas or the next context.
    ContextoExportacion contexto()
    {
        // The station data feeds the headers checked further down: the ADIF ADDRESS joins "Mayor
        // 1", "28001", "Madrid" and "(Madrid)", and the EDI header spreads the same values over
        // RName, RAdr1, RPoCo, RCity and RCoun.
        return {libro, e.c, kBandas, QStringLiteral("EA4ZZ"),
                {QStringLiteral("EA4ZZ"), QStringLiteral("Ana"), QStringLiteral("Mayor 1"), QStringLiteral("28001"),
                 QStringLiteral("Madrid"), QStringLiteral("Madrid")},
                carpeta.path(), {}, {}};
    }
    QString ruta(const QString &n) const { return QDir(carpeta.path()).filePath(n); }
};

// Fills only the contest name and the own call. The rest stays at its defaults, which is why the
// expected Cabrillo header has bare NAME, CLUB and SOAPBOX lines and an ADDRESS line with empty
// brackets.
DatosCabrillo datos(const QString &propio)
{
    DatosCabrillo d;
    d.nombreConcurso = QStringLiteral("PRUEBA");
    d.estacion.indicativo = propio;
    return d;
}

// The contest name here differs on purpose from the one in datos(): the header's CONTEST line must
// show PRUEBA, while the CATEGORY line takes SINGLE-OP from this record.
RegistroCabrillo cqwpx()
{
    RegistroCabrillo r;
    r.concurso = QStringLiteral("CQ-WPX-SSB");
    r.categoria = QStringLiteral("SINGLE-OP");
    return r;
}

// An ADIF reader of its own: items by their byte counts, records at <EOR>.
std::vector<std::map<QString, QString>> leeAdif(const QByteArray &b, std::map<QString, QString> &cabecera)
{
    // Tags gather in one map until a marker closes it: EOH hands the map over as the header, EOR
    // stores it as a record. Tags after the last EOR are dropped, so a record left unclosed shows
    // up as a wrong record count.
    std::vector<std::map<QString, QString>> registros;
    std::map<QString, QString> actual;
    bool enCabecera = true;
    qsizetype i = 0;
    // The search starts from the first "<", so the free text ahead of the header tags is skipped
    // without being parsed.
    while ((i = b.indexOf('<', i)) >= 0) {
        const qsizetype fin = b.indexOf('>', i);
        const QByteArray marca = b.mid(i + 1, fin - i - 1);
        // A marker is name:length, with an optional type after a second colon that is ignored
        // here. Names are put in upper case, so the lookups in the tests do not depend on how the
        // file spells them.
        const QList<QByteArray> partes = marca.split(':');
        const QString tag = QString::fromLatin1(partes[0]).toUpper();
        i = fin + 1;
        if (tag == QLatin1String("EOH")) {
            cabecera = actual;
            actual.clear();
            enCabecera = false;
            continue;
        }
        if (tag == QLatin1String("EOR")) {
            registros.push_back(actual);
            actual.clear();
            continue;
        }
        // EOH and EOR were dealt with above; for a tag with no length, value(1) is empty and the
        // count becomes 0, giving an empty value.
        const int n = partes.value(1).toInt();
        actual[tag] = QString::fromLatin1(b.mid(i, n));
        // Jumps over the value by its declared length, so a "<" inside a value is not taken for a
        // tag. For <CALL:5>EA4AA the reader takes five bytes and goes on after the last A. A wrong
        // length written by the export therefore damages what is read next.
        i += n;
    }
    // A file without an EOH marker would have its header tags mixed into the first record, so that
    // case fails here.
    EXPECT_FALSE(enCabecera);
    return registros;
}

} // namespace

// One set of QSOs is exported twice, by band and as a single list, and the same expected header,
// footer and QSO lines are reused for both. Only the claimed score and the choice of QSO lines
// differ between the files.
TEST(ExportacionConcurso, CabrilloPorBandaYEnUnaLista)
{
    Salida s;
    usa(s.e.c, QStringLiteral("7"));
    usa(s.e.c, QStringLiteral("14"));   // used but without QSOs: no file
    usa(s.e.c, QStringLiteral("144"));
    // The bands are interleaved so that log order and band order differ. The single list must give
    // 7, 144, 7, and a list grouped by band would fail the comparison.
    for (const char *banda : {"7", "144", "7"}) {
        QsoPrueba q;
        q.banda = QLatin1String(banda);
        q.puntos = 2;
        q.multiplicador = 1;
        s.e.anade(q);
    }
    auto x = s.contexto();
    // By band, the score of each file comes from its own QSOs: datos() sets no total here, and
    // still the files claim 8 and 2.
    const auto r = GeneraFicherosCabrillo(x, true, datos(QStringLiteral("EA4ZZ/P")), cqwpx());
    EXPECT_EQ(r.ficheros, (QStringList{QStringLiteral("EA4ZZ-7.LOG"), QStringLiteral("EA4ZZ-144.LOG")}));
    EXPECT_TRUE(r.fallos.isEmpty());
    EXPECT_TRUE(r.mensaje.startsWith(QStringLiteral("Se ha seleccionado el obtener listas por CADA BANDA")));
    // The folder the files went to, by its path.
    EXPECT_TRUE(r.mensaje.endsWith(QStringLiteral("formato CABRILLO en la carpeta %1.\r\n\r\n"
                                                  "EA4ZZ-7.LOG\r\nEA4ZZ-144.LOG\r\n")
                                       .arg(x.carpeta)))
        << r.mensaje.toStdString();
    // Two QSOs on 7 with 2 points and multiplier 1 each: (2 + 2) points by (1 + 1) multipliers is
    // 8. The single QSO on 144 gives 2 by 1, the "2" in the full comparison below.
    EXPECT_TRUE(lee(s.ruta(QStringLiteral("EA4ZZ-7.LOG"))).contains("CLAIMED-SCORE: 8\r\n"));
    // Checked by hand: the empty category words kept as blanks, the own call
    // as stored on the QSO line, no serial to write, nothing padded.
    const QByteArray cabecera = "START-OF-LOG: 2.0\r\nCONTEST: PRUEBA\r\nCALLSIGN: EA4ZZ/P\r\n"
                                "CATEGORY: SINGLE-OP   \r\nCLAIMED-SCORE: ";
    // The file is Latin-1, so the accented o is the single byte f3. A hex escape in C++ swallows
    // every hex digit that follows it; the "n" is not one, so the escape ends where it should.
    const QByteArray pie = "\r\nCLUB: \r\nCREATED-BY: Kz40 Versi\xf3n 4.00\r\nNAME: \r\nADDRESS: \r\n"
                           "ADDRESS:   ()\r\nADDRESS: SPAIN\r\nSOAPBOX: \r\n";
    // Band 7 is written as 7000 and band 144 as plain 144, both aligned to the right in the same
    // width. That is why the second line has one more blank after "QSO:".
    const QByteArray q7 = "QSO:  7000 PH 2026-03-01 1000 EA4ZZ/P       59         EA4AA         59\r\n";
    const QByteArray q144 = "QSO:   144 PH 2026-03-01 1000 EA4ZZ/P       59         EA4AA         59\r\n";
    EXPECT_EQ(lee(s.ruta(QStringLiteral("EA4ZZ-144.LOG"))), cabecera + "2" + pie + q144 + "END-OF-LOG:\r\n");
    // The export uses Listados as a work table and must leave it empty. The printed log, checked
    // at the end of the damaged page test, does leave its rows there.
    EXPECT_EQ(s.libro.scalar(QStringLiteral("SELECT count(*) FROM Listados")).toInt(), 0);

    // The whole log claims the window's total; the QSOs in their order.
    DatosCabrillo todoElLog = datos(QStringLiteral("EA4ZZ/P"));
    todoElLog.totalPuntos = 18;
    // The claimed score is now the 18 set just above. It is also what the log adds up to: 6 points
    // by 3 multipliers.
    const auto u = GeneraFicherosCabrillo(x, false, todoElLog, cqwpx());
    EXPECT_EQ(u.ficheros, QStringList{QStringLiteral("EA4ZZ.LOG")});
    EXPECT_TRUE(u.mensaje.contains(QStringLiteral("ORDEN DE QSO en una única lista")));
    const QByteArray todo = lee(s.ruta(QStringLiteral("EA4ZZ.LOG")));
    EXPECT_EQ(todo, cabecera + "18" + pie + q7 + q144 + q7 + "END-OF-LOG:\r\n") << todo.constData();
    // Even for a single list the summary is kept by band: one row for 7 and one for 144. Band 14
    // is marked as used but has no QSOs, so it adds no row.
    EXPECT_EQ(s.libro.scalar(QStringLiteral("SELECT count(*) FROM Resumen")).toInt(), 2);

    // A second export replaces the file, never appends to it.
    GeneraFicherosCabrillo(x, false, todoElLog, cqwpx());
    EXPECT_EQ(lee(s.ruta(QStringLiteral("EA4ZZ.LOG"))), todo);
}

// Three ways to fail are tried: a folder that does not exist, and a name already taken by a folder
// in each of the two list modes. A failed write is reported in fallos and in the message, and its
// name stays out of ficheros.
TEST(ExportacionConcurso, FicheroQueNoSePuedeGrabar)
{
    Salida s;
    usa(s.e.c, QStringLiteral("7"));
    s.e.anade(2, QStringLiteral("7"));
    auto x = s.contexto();
    // A path inside the temporary folder that is not created, so opening the file fails on any
    // platform and whatever rights the user has.
    x.carpeta = s.ruta(QStringLiteral("no-existe"));
    const auto r = GeneraFicherosCabrillo(x, true, datos(QStringLiteral("EA4ZZ")), cqwpx());
    EXPECT_TRUE(r.ficheros.isEmpty());
    // ASSERT and not EXPECT, because the next lines read fallos[0] and must not run on an empty
    // list.
    ASSERT_EQ(r.fallos.size(), 1);
    EXPECT_TRUE(r.fallos[0].startsWith(QStringLiteral("EA4ZZ-7.LOG: ")));
    // Nothing written: the message says only that, never "Se han generado" over an empty list.
    EXPECT_TRUE(r.mensaje.startsWith(QStringLiteral("No se ha podido grabar ningún fichero en la carpeta ")))
        << r.mensaje.toStdString();
    EXPECT_TRUE(r.mensaje.contains(r.fallos[0]));
    EXPECT_FALSE(r.mensaje.contains(QStringLiteral("Se han generado")));

    // A name taken by a folder, one list per band or one for the whole log:
    // the write fails, what was there stays and the message tells only the failure.
    x.carpeta = s.carpeta.path();
    // The name depends on the mode: call and band for a list per band, the call alone for the
    // whole log. Each case blocks the one name that its mode is going to write.
    const struct {
        bool porBanda;
        QString nombre;
    } casos[] = {{true, QStringLiteral("EA4ZZ-7.LOG")}, {false, QStringLiteral("EA4ZZ.LOG")}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre.toStdString());
        // The folder made for the first case is still there in the second. It does no harm, since
        // the single list writes only EA4ZZ.LOG and so still reports exactly one failure.
        QDir(s.carpeta.path()).mkdir(c.nombre);
        const auto t = GeneraFicherosCabrillo(x, c.porBanda, datos(QStringLiteral("EA4ZZ")), cqwpx());
        EXPECT_TRUE(t.ficheros.isEmpty());
        ASSERT_EQ(t.fallos.size(), 1);
        EXPECT_TRUE(t.fallos[0].startsWith(c.nombre + QStringLiteral(": ")));
        EXPECT_TRUE(t.mensaje.startsWith(QStringLiteral("No se ha podido grabar ningún fichero en la carpeta ")));
        EXPECT_FALSE(t.mensaje.contains(QStringLiteral("Se han generado")));
        EXPECT_TRUE(QFileInfo(s.ruta(c.nombre)).isDir());
        // Counts plain files only, so the blocking folders are ignored. It also shows that no
        // partial or temporary file stays behind after the failure.
        EXPECT_EQ(QDir(s.carpeta.path()).entryList(QDir::Files).size(), 0);
    }
}

// Separators and blanks become "_" while dots are kept, so a name cannot lead out of the export
// folder. A name that is just ".." has nothing to replace and gets a "_" in front instead.
TEST(ExportacionConcurso, NombresDentroDeLaCarpeta)
{
    EXPECT_EQ(NombreFicheroSeguro(QStringLiteral("EA4ZZ-../../x.LOG")), QStringLiteral("EA4ZZ-.._.._x.LOG"));
    EXPECT_EQ(NombreFicheroSeguro(QStringLiteral("..")), QStringLiteral("_.."));
    EXPECT_EQ(NombreFicheroSeguro(QStringLiteral("A B/C\\D.edi")), QStringLiteral("A_B_C_D.edi"));

    Salida s;
    QsoPrueba q;
    // The QSO carries the same text as the caption put in the band list below. The two must match
    // for the band to find its QSO and write a file.
    q.banda = QStringLiteral("../fuera");
    s.e.anade(q);
    auto x = s.contexto();
    x.bandas[0] = QStringLiteral("../fuera");   // a user band caption
    // The first flag goes with position 0 of the context's band list, the caption just replaced.
    // Nothing from kBandas is marked in this test, so one file is expected.
    s.e.c[pPrimeraBanda] = QStringLiteral("SI");
    const auto r = GeneraFicherosAdif(x, true, {});
    // Call, hyphen and caption make "EA4ZZ-../fuera.adi"; its one slash becomes "_", giving
    // EA4ZZ-.._fuera.adi inside the folder.
    EXPECT_EQ(r.ficheros, QStringList{QStringLiteral("EA4ZZ-.._fuera.adi")});
    EXPECT_TRUE(QFile::exists(s.ruta(r.ficheros.value(0))));
}

TEST(ExportacionConcurso, UnaExportacionALaVez)
{
    Salida s;
    usa(s.e.c, QStringLiteral("7"));
    s.e.anade(2, QStringLiteral("7"));
    s.libro.execute(QStringLiteral("INSERT INTO Listados (Indicativo) VALUES ('OTRA')"));
    // Stands for another listing in progress. It needs a name: an unnamed temporary would be
    // destroyed at the end of its own statement and the export would find the tables free.
    GuardaListado otraVentana;
    auto x = s.contexto();
    const auto r = GeneraFicherosEdi(x);
    EXPECT_TRUE(r.ocupada);
    EXPECT_EQ(r.mensaje, MensajeListadoOcupado());
    EXPECT_TRUE(r.ficheros.isEmpty());
    // The row put in before the export is still there, so a refused export gives up before it
    // empties the work table that the other listing is using.
    EXPECT_EQ(s.libro.scalar(QStringLiteral("SELECT Indicativo FROM Listados")).toString(), QStringLiteral("OTRA"));
}

// The files are read back by the byte-counting reader above and compared by tag, so the order of
// tags inside a record does not matter, but their lengths and values do.
TEST(ExportacionConcurso, AdifPorBandaLeidoPorOtroLector)
{
    Salida s;
    s.e.c[pConcurso] = QStringLiteral("RSGB-IOTA");
    s.e.c[pSeccionConcurso] = QStringLiteral("BAJA POTENCIA (100 W)");
    usa(s.e.c, QStringLiteral("7"));
    usa(s.e.c, QStringLiteral("0.136"));
    QsoPrueba a;
    a.banda = QStringLiteral("7");
    // Reports that carry extra digits: "59914" must come out as 599 and "5991" as 59. The received
    // number 7 is padded to 0007.
    a.rsEnviado = QStringLiteral("59914");
    a.rsRecibido = QStringLiteral("5991");
    a.numeralRecibido = 7;
    a.literalRecibido = QStringLiteral("EU-005");
    // With K as the country and letters received, the record still has no STATE: in this contest
    // the letters go to the IOTA tag. The full comparison below would fail on an extra tag.
    a.dxcc = QStringLiteral("K");
    a.notas = QStringLiteral("Señal débil");
    s.e.anade(a);
    QsoPrueba b;
    b.banda = QStringLiteral("0.136");
    // A lone hyphen stands for no letters, so this record must have no IOTA tag at all, and not
    // one with an empty value.
    b.literalRecibido = QStringLiteral("-");
    b.barra = QStringLiteral("/P");
    s.e.anade(b);
    auto x = s.contexto();
    logbook::ServiciosIndicativo servicios;
    // The service answers with a trailing hyphen, "EA4-", and the PFX tag is expected without it.
    servicios.prefijoIndicativo = [](const QString &) { return QStringLiteral("EA4-"); };
    const auto r = GeneraFicherosAdif(x, true, servicios);
    ASSERT_EQ(r.ficheros, (QStringList{QStringLiteral("EA4ZZ-7.adi"), QStringLiteral("EA4ZZ-0.136.adi")}));

    std::map<QString, QString> cab;
    const QByteArray siete = lee(s.ruta(r.ficheros[0]));
    EXPECT_TRUE(siete.startsWith("Exportaci\xf3n a ADIF por Kz40 Versi\xf3n 4.0 Zenda-KzClusvar\r\n"));
    const auto regs = leeAdif(siete, cab);
    EXPECT_EQ(cab["CONTEST_ID"], QStringLiteral("RSGB-IOTA"));
    // operator[] on the map creates the entry when it is missing, so this passes both for a header
    // without IOTA and for one that has it empty.
    EXPECT_EQ(cab["IOTA"], QString());
    EXPECT_EQ(cab["TX_PWR"], QStringLiteral("BAJA POTENCIA (100 W)"));
    EXPECT_EQ(cab["ADDRESS"], QStringLiteral("Mayor 1,28001 Madrid (Madrid), SPAIN"));
    ASSERT_EQ(regs.size(), 1u);
    const std::map<QString, QString> esperado{
        {QStringLiteral("CONTEST_ID"), QStringLiteral("RSGB-IOTA")}, {QStringLiteral("CALL"), QStringLiteral("EA4AA")},
        {QStringLiteral("QSO_DATE"), QStringLiteral("20260301")},  {QStringLiteral("TIME_ON"), QStringLiteral("1000")},
        {QStringLiteral("BAND"), QStringLiteral("40M")},           {QStringLiteral("MODE"), QStringLiteral("SSB")},
        {QStringLiteral("RST_SENT"), QStringLiteral("599")},       {QStringLiteral("RST_RCVD"), QStringLiteral("59")},
        {QStringLiteral("SRX"), QStringLiteral("0007")},           {QStringLiteral("IOTA"), QStringLiteral("EU-005")},
        {QStringLiteral("QSL_RCVD"), QStringLiteral("N")},         {QStringLiteral("QSL_SENT"), QStringLiteral("N")},
        {QStringLiteral("PFX"), QStringLiteral("EA4")},            {QStringLiteral("COMMENT"), QStringLiteral("Señal débil")},
    };
    // Compares the whole map, so a tag too many fails just as a missing or wrong one does. The
    // accented comment also checks the lengths: it takes 11 bytes in Latin-1, one per letter.
    EXPECT_EQ(regs[0], esperado);

    const auto regs2 = leeAdif(lee(s.ruta(r.ficheros[1])), cab);
    ASSERT_EQ(regs2.size(), 1u);
    EXPECT_EQ(regs2[0].at(QStringLiteral("BAND")), QStringLiteral("2190M"));   // named by the shared band table
    EXPECT_EQ(regs2[0].at(QStringLiteral("CALL")), QStringLiteral("EA4AA/P"));
    EXPECT_EQ(regs2[0].count(QStringLiteral("IOTA")), 0u);
    EXPECT_EQ(regs2[0].count(QStringLiteral("STATE")), 0u);

    const auto u = GeneraFicherosAdif(x, false, servicios);
    EXPECT_EQ(u.ficheros, QStringList{QStringLiteral("EA4ZZ.adi")});
    EXPECT_TRUE(u.mensaje.startsWith(QStringLiteral("Se ha seleccionado el obtener listas por ORDEN DE QSO, si no")));
    // Both bands now share one file, and each keeps its own record.
    EXPECT_EQ(leeAdif(lee(s.ruta(QStringLiteral("EA4ZZ.adi"))), cab).size(), 2u);
    EXPECT_EQ(RecortaReporte(QStringLiteral("5991")), QStringLiteral("59"));
    EXPECT_EQ(RecortaReporte(QStringLiteral("599")), QStringLiteral("599"));
}

// Two bands, a duplicate on 144 (listed, not counted), checked by hand.
TEST(ExportacionConcurso, EdiDeDosBandasConDuplicado)
{
    Salida s;
    s.e.c[pConcurso] = QStringLiteral("IARU REGION 1 VHF");
    s.e.c[pLocatorConcurso] = QStringLiteral("IN80DK");
    s.e.c[pSeccionConcurso] = QStringLiteral("SO");
    s.e.c[pSituacionPortable] = QStringLiteral("SI");
    s.e.c[pPrefijoPortable] = QStringLiteral("EA1");
    s.e.c[pComentarioResumen] = QStringLiteral("73");
    usa(s.e.c, QStringLiteral("144"));
    usa(s.e.c, QStringLiteral("432"));
    // Adds one QSO. A non-empty dup marks it as a duplicate and drops its multiplier to 0, as
    // dup[0] is the closing zero only for "". Locator, numbers and reports are the same for all,
    // so the records differ only in what each call passes.
    const auto qso = [&](const char *call, const char *banda, double km, int puntos, const char *dup, const char *dxcc) {
        QsoPrueba q;
        q.indicativo = QLatin1String(call);
        q.banda = QLatin1String(banda);
        q.km = km;
        q.puntos = puntos;
        q.multiplicador = dup[0] ? 0 : 1;
        q.duplicado = QLatin1String(dup);
        q.dxcc = QLatin1String(dxcc);
        q.locatorRecibido = QStringLiteral("JN11AA");
        q.numeralEnviado = 1;
        q.numeralRecibido = 5;
        q.rsEnviado = q.rsRecibido = QStringLiteral("59");
        s.e.anade(q);
    };
    // On 144 the counted QSOs are the first and the third: 612 + 300 = 912 points and 1 + 1 = 2
    // multipliers, so the total is 912 by 2 = 1824. The repeated F1AAA adds nothing to any of
    // these.
    qso("F1AAA", "144", 612.4, 612, "", "F");
    qso("F1AAA", "144", 612.4, 612, "D", "F");
    qso("EA2BB", "144", 300, 300, "", "EA");
    qso("F6CC", "432", 0, 1, "", "F");
    auto x = s.contexto();
    // In this mode the distances give the points on these bands: 612.4 km counts as 612 in the
    // totals and in CODXC, while the QSO record keeps the 612.4.
    x.opciones.modoKm = true;
    const auto r = GeneraFicherosEdi(x);
    ASSERT_EQ(r.ficheros, (QStringList{QStringLiteral("EA4ZZ-144.edi"), QStringLiteral("EA4ZZ-432.edi")}));
    EXPECT_EQ(r.mensaje, QStringLiteral("Se han generado los siguientes ficheros en formato EDI en la carpeta %1."
                                        "\r\n\r\nEA4ZZ-144.edi\r\nEA4ZZ-432.edi\r\n")
                             .arg(x.carpeta));
    // The duplicate keeps its place among the records, with distance 0 and a final D, but
    // [QSORecords;2] counts only the other two. The 2 in CWWLs is the sum of the multipliers and
    // not a count of locators, since all three records carry JN11AA.
    const QByteArray esperado =
        "[REG1TEST;1]\r\nTName=IARU REGION 1 VHF\r\nTDate=20260301;20260302\r\nPCall=EA4ZZ/EA1\r\n"
        "PWWLo=IN80DK\r\nPExch=\r\n"
        "PAdr1=\r\nPAdr2=\r\nPSect=SO\r\nPBand=144 MHz\r\nPClub=\r\nRName=Ana\r\nRCall=EA4ZZ\r\nRAdr1=Mayor 1\r\n"
        "RAdr2=\r\nRPoCo=28001\r\nRCity=Madrid\r\nRCoun=Madrid(SPAIN)\r\nRPhon=\r\nRHBBS=\r\nMOpe1=\r\nMOpe2=\r\n"
        "STXEq=\r\nSPowe=\r\nSRXEq=\r\nSAnte=\r\nSAntH=\r\nCQSOs=2;1\r\nCQSOP=912\r\nCWWLs=2;0;2\r\nCWWLB=\r\n"
        "CExcs=\r\nCExcB=\r\nCDXCs=\r\nCDXCB=\r\nCToSc=1824\r\nCODXC=F1AAA;JN11AA;612\r\n[Remarks]\r\n73\r\n\r\n"
        "[QSORecords;2]\r\n"
        "260301;1000;F1AAA;1;59;0001;59;0005;;JN11AA;612.4;;N;N;\r\n"
        "260301;1000;F1AAA;1;59;0001;59;0005;;JN11AA;0;;;;D\r\n"
        "260301;1000;EA2BB;1;59;0001;59;0005;;JN11AA;300;;N;N;\r\n";
    EXPECT_EQ(lee(s.ruta(r.ficheros[0])), esperado) << lee(s.ruta(r.ficheros[0])).constData();
    const QByteArray u = lee(s.ruta(r.ficheros[1]));
    EXPECT_TRUE(u.contains("\r\nPBand=432 MHz\r\n"));
    EXPECT_TRUE(u.contains("\r\nCWWLs=1;0;1\r\nCWWLB="));
    // The only QSO on 432 has distance 0, so there is no farthest station: the call and the
    // locator stay empty and the distance is 0.
    EXPECT_TRUE(u.contains("\r\nCODXC=;;0\r\n"));
    EXPECT_TRUE(u.contains("\r\n260301;1000;F6CC;1;59;0001;59;0005;;JN11AA;0;;N;N;\r\n")) << u.constData();
}

// Calls the header rules directly, without a database or files. One Concurso is shared by all the
// checks, so each must set the fields it depends on.
TEST(ExportacionConcurso, ReglasDeLaCabeceraEdi)
{
    Concurso c;
    // Writes all four situation fields on every call, so no case inherits a value from the one
    // before it.
    const auto llamada = [&c](const char *fija, const char *portable, const char *prefijo, const char *movil) {
        c[pSituacionFija] = QLatin1String(fija);
        c[pSituacionPortable] = QLatin1String(portable);
        c[pPrefijoPortable] = QLatin1String(prefijo);
        c[pSituacionMovil] = QLatin1String(movil);
        return LlamadaEstacionEdi(c, QStringLiteral("EA4ZZ"));
    };
    EXPECT_EQ(llamada("SI", "NO", "", "NO"), QStringLiteral("EA4ZZ"));
    EXPECT_EQ(llamada("NO", "SI", "", "NO"), QStringLiteral("EA4ZZ/P"));
    // The designator's side depends on its text: EA8 goes behind the call and CT in front of it. A
    // slash typed after it changes nothing, and a blank one gives "/P".
    EXPECT_EQ(llamada("NO", "SI", "EA8", "NO"), QStringLiteral("EA4ZZ/EA8"));
    EXPECT_EQ(llamada("NO", "SI", "CT", "NO"), QStringLiteral("CT/EA4ZZ"));
    EXPECT_EQ(llamada("NO", "SI", "EA8/", "NO"), QStringLiteral("EA4ZZ/EA8"));
    EXPECT_EQ(llamada("NO", "SI", "CT/", "NO"), QStringLiteral("CT/EA4ZZ"));
    // With the three situations marked at once, mobile wins. With none marked, the next case
    // expects an empty call and not the bare one.
    EXPECT_EQ(llamada("SI", "SI", "", "SI"), QStringLiteral("EA4ZZ/M"));
    EXPECT_EQ(llamada("NO", "NO", "", "NO"), QString());
    // Different captions can share a label, as 2300 and 2320 both give "2.3 GHz". A band without a
    // label, such as 28 or 1500, gives an empty text.
    for (const auto &[banda, etiqueta] : std::vector<std::pair<const char *, const char *>>{
             {"50", "50 MHz"},     {"144", "144 MHz"},    {"432", "432 MHz"},   {"1296", "1.3 GHz"},
             {"2300", "2.3 GHz"},  {"70", "70 MHz"},      {"2320", "2.3 GHz"},  {"3400", "3.4 GHz"},
             {"5760", "5.7 GHz"},  {"10368", "10 GHz"},   {"24048", "24 GHz"},  {"47088", "47 GHz"},
             {"76032", "76 GHz"},  {"122250", "120 GHz"}, {"134928", "144 GHz"}, {"241920", "248 GHz"},
             {"28", ""},           {"3.5", ""},           {"1500", ""}})
        EXPECT_EQ(EtiquetaBandaEdi(QLatin1String(banda)), QLatin1String(etiqueta));
    EXPECT_EQ(ModoEdi(QStringLiteral("SSB")), QStringLiteral("1"));
    EXPECT_EQ(ModoEdi(QStringLiteral("PSK31")), QString());
    // The contest's days; a date missing leaves TDate empty.
    c[pDesdeDia] = QStringLiteral("31-12-2025");
    // The contest stores dates as day-month-year and the header wants year, month and day run
    // together: 31-12-2025 becomes 20251231. The pair crosses a year end, so swapped fields would
    // show.
    c[pHastaDia] = QStringLiteral("01-01-2026");
    EXPECT_EQ(FechasEdi(c), QStringLiteral("20251231;20260101"));
    c[pHastaDia].clear();
    EXPECT_EQ(FechasEdi(c), QString());
    // In this contest the section leads the file name, with its blank turned into "_". The IARU
    // test above also has a section, SO, and its files are named by call and band alone.
    c[pConcurso] = QStringLiteral("ALPE-ADRIA VHF");
    c[pSeccionConcurso] = QStringLiteral("SO LP");
    EXPECT_EQ(NombreFicheroEdi(c, QStringLiteral("EA4ZZ"), QStringLiteral("144")), QStringLiteral("SO_LP_EA4ZZ-144.edi"));
}

TEST(ExportacionConcurso, PlantillasDelLogImpreso)
{
    Concurso c;
    // Two of the four exchange fields are held at "NO"; the cases vary only whether a number is
    // sent and whether letters are received.
    const auto plantilla = [&c](const char *familia, const char *num, const char *letras) {
        c[pEnviaNumeral] = QLatin1String(num);
        c[pRecibeNumeral] = QStringLiteral("NO");
        c[pEnviaLetras] = QStringLiteral("NO");
        c[pRecibeLetras] = QLatin1String(letras);
        return PlantillaLog(QLatin1String(familia), c);
    };
    EXPECT_EQ(plantilla("MAF", "SI", "SI"), QStringLiteral("LogMaf.rpt"));
    EXPECT_EQ(plantilla("MAF1", "NO", "NO"), QStringLiteral("LogMaf1.rpt"));
    EXPECT_EQ(plantilla("HF", "SI", "SI"), QStringLiteral("Loghf1.rpt"));
    EXPECT_EQ(plantilla("HF", "SI", "NO"), QStringLiteral("Loghf2.rpt"));
    EXPECT_EQ(plantilla("HF", "NO", "SI"), QStringLiteral("Loghf3.rpt"));
    // With neither numbers nor letters the HF log uses the same template as with both, Loghf1.rpt;
    // only the mixed cases have their own.
    EXPECT_EQ(plantilla("HF", "NO", "NO"), QStringLiteral("Loghf1.rpt"));
    EXPECT_EQ(PlantillaResumen(QStringLiteral("MAF"), false), QStringLiteral("ResumMaf.rpt"));
    // MAF1 shares the HF summary sheet here although the flag is false. For the HF family itself
    // the same flag value picks Resumhfm.rpt.
    EXPECT_EQ(PlantillaResumen(QStringLiteral("MAF1"), false), QStringLiteral("ResumHf.rpt"));
    EXPECT_EQ(PlantillaResumen(QStringLiteral("HF"), true), QStringLiteral("ResumHf.rpt"));
    EXPECT_EQ(PlantillaResumen(QStringLiteral("HF"), false), QStringLiteral("Resumhfm.rpt"));
}

namespace {

// The summary sheet's table as shipped: every rule is straight, and each row
// is closed at its foot by a rule across the whole table, the last one too.
TEST(ExportacionConcurso, LaTablaDeLaHojaResumenTieneBordesRectosYCerrados)
{
    // The templates are installed into an empty temporary folder, so the check runs on the reports
    // as shipped and not on a copy changed by a user.
    QTemporaryDir dir;
    db::instalaFaltantes(dir.path());
    const QString almacen = QDir(dir.path()).filePath(QString::fromLatin1(informes::kAlmacenInformes));
    for (const char *nombre : {"ResumHf.rpt", "ResumMaf.rpt", "Resumhfm.rpt"}) {
        const std::optional<informes::Informe> i = informes::extraeInforme(almacen, QLatin1String(nombre));
        ASSERT_TRUE(i) << nombre;
        const informes::Banda &fila = i->detalle();
        // The limits start inverted so that the first vertical rule replaces both. If a sheet had
        // no vertical rules, or all at one position, they would not end up in order and the
        // ASSERT_LT below would stop the test.
        double izquierda = 1e9, derecha = -1e9;
        bool pie = false;
        for (const informes::Elemento &e : fila.elementos) {
            if (e.tipo != informes::Elemento::Tipo::Linea)
                continue;
            const QLineF l(e.caja.topLeft(), e.caja.bottomRight());
            // A rule is straight when its two ends share x or share y. The comparison is exact, so
            // even a tiny slant fails, and the message names the element.
            EXPECT_TRUE(l.x1() == l.x2() || l.y1() == l.y2()) << nombre << ": " << qPrintable(e.descripcion);
            if (l.x1() == l.x2()) {
                izquierda = std::min(izquierda, l.x1());
                derecha = std::max(derecha, l.x1());
            }
        }
        ASSERT_LT(izquierda, derecha) << nombre;
        // A second pass, because the full width is known only after all the vertical rules are
        // seen. A rule counts as the foot when both ends lie at the row's height and it alone
        // reaches from the first vertical to the last; min and max allow for one drawn from right
        // to left.
        for (const informes::Elemento &e : fila.elementos)
            if (e.tipo == informes::Elemento::Tipo::Linea && e.caja.top() == fila.alto && e.caja.bottom() == fila.alto)
                pie = pie || (std::min(e.caja.left(), e.caja.right()) <= izquierda &&
                              std::max(e.caja.left(), e.caja.right()) >= derecha);
        EXPECT_TRUE(pie) << nombre << ": la fila no se cierra por abajo";
    }
}

} // namespace

// A damaged page of the log book: the QSOs on it are left out of every list
// and file, each counted once for the whole export however many bands it
// walks, and the closing message says how many, naming the file. Every
// other QSO of the contest is written.
TEST(ExportacionConcurso, UnaPaginaDanadaDejaFueraSusQsoYLoDice)
{
    Salida s;
    usa(s.e.c, QStringLiteral("7"));
    usa(s.e.c, QStringLiteral("144"));
    // Odd numbers go to band 7 and even ones to 144, 300 on each. The long notes make every row
    // bigger, so the table spreads over more pages and one damaged page takes only part of the
    // QSOs.
    constexpr int kQsos = 600;
    {
        db::Database b = s.e.libro();
        // One transaction for all the inserts; committing 600 rows one by one would be much
        // slower.
        b.beginTrans();
        for (int i = 1; i <= kQsos; ++i)
            b.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, Modo, "
                                     "RsEnviado, RsRecibido, NumeralRecibido, QraLocatorRecibido, KmDistancia, "
                                     "PuntosRecibidos, Concurso, Edicion, Notas) VALUES (?, ?, '10:00', ?, ?, 'SSB', "
                                     "'59', '59', ?, 'IN80DK', 100, 1, ?, ?, ?)"),
                      {i, QDateTime(QDate(2026, 3, 1), QTime(0, 0)), QStringLiteral("EA%1X%2").arg(i % 10).arg(i),
                       i % 2 ? QStringLiteral("7") : QStringLiteral("144"), i, s.e.c[pConcurso], s.e.c[pEdicion],
                       QString(60, QLatin1Char('n'))});
        b.commitTrans();
    }
    // The connection is closed before the file is damaged and opened again afterwards. One left
    // open could answer from pages it already holds in memory and hide the damage.
    s.libro.close();
    const int danadas = pruebas::danaPaginaDeTabla(s.e.rutaLibro(), QStringLiteral("LibroGuardia"));
    // Without at least one QSO lost, the comparisons below would also pass on a sound file and
    // prove nothing.
    ASSERT_GT(danadas, 0);
    s.libro = s.e.libro();

    logbook::ServiciosIndicativo servicios;
    servicios.prefijoIndicativo = [](const QString &) { return QStringLiteral("EA4-"); };
    // QSO lines of a written file, by its format.
    const auto lineasCabrillo = [](const QByteArray &b) { return int(b.count("\r\nQSO: ")); };
    const auto lineasAdif = [](const QByteArray &b) { return int(b.count("<EOR>")); };
    // Takes the number from the section title: the text searched for is 12 characters long, so in
    // "[QSORecords;2]" what lies between it and the "]" is 2. That number leaves duplicates out,
    // but no QSO here is marked as one, so it equals the records written.
    const auto lineasEdi = [](const QByteArray &b) {
        const qsizetype i = b.indexOf("[QSORecords;");
        return i < 0 ? 0 : b.mid(i + 12, b.indexOf(']', i) - i - 12).toInt();
    };
    struct Caso {
        const char *nombre;
        std::function<ResultadoExportacion(ContextoExportacion &)> exporta;
        std::function<int(const QByteArray &)> lineas;
    };
    const std::vector<Caso> casos{
        {"Cabrillo por banda", [&](ContextoExportacion &x) { return GeneraFicherosCabrillo(x, true, datos(QStringLiteral("EA4ZZ")), cqwpx()); }, lineasCabrillo},
        {"Cabrillo en una lista", [&](ContextoExportacion &x) { return GeneraFicherosCabrillo(x, false, datos(QStringLiteral("EA4ZZ")), cqwpx()); }, lineasCabrillo},
        {"ADIF por banda", [&](ContextoExportacion &x) { return GeneraFicherosAdif(x, true, servicios); }, lineasAdif},
        {"ADIF en una lista", [&](ContextoExportacion &x) { return GeneraFicherosAdif(x, false, servicios); }, lineasAdif},
        {"EDI", [&](ContextoExportacion &x) { return GeneraFicherosEdi(x); }, lineasEdi},
    };
    // All five exports run over the same damaged book and the same folder, each with a new
    // context. Only the files that each result names are read back, so what earlier cases left in
    // the folder is not counted.
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        auto x = s.contexto();
        const ResultadoExportacion r = caso.exporta(x);
        ASSERT_FALSE(r.ficheros.isEmpty()) << r.mensaje.toStdString();
        EXPECT_TRUE(r.fallos.isEmpty());
        // By band the book is read once for each used band, so the same damaged page is met more
        // than once. Simply adding up the failures of each pass would give more than danadas.
        EXPECT_EQ(r.ilegibles, danadas);
        int escritos = 0;
        for (const QString &f : r.ficheros)
            escritos += caso.lineas(lee(s.ruta(f)));
        // Together with the check above, this closes the account: each of the 600 QSOs is either
        // written or reported as unreadable.
        EXPECT_EQ(escritos, kQsos - danadas);
        EXPECT_TRUE(r.mensaje.contains(QStringLiteral("No se han podido leer %1 QSO del Libro de Guardia").arg(danadas)))
            << r.mensaje.toStdString();
        EXPECT_TRUE(r.mensaje.contains(QFileInfo(s.e.rutaLibro()).fileName())) << r.mensaje.toStdString();
        EXPECT_EQ(r.mensaje.count(QStringLiteral("No se han podido leer")), 1);
    }

    // The printed log's lists: the same QSOs left out, counted once.
    auto x = s.contexto();
    // Preparing the printed log leaves its rows in Listados. The count below asks for a call in
    // the row, because the blank rows that fill up a page have none.
    const EstadoListado e = PreparaListadoImpreso(x, true);
    EXPECT_EQ(e.ilegibles.cuantas(), danadas);
    EXPECT_EQ(s.libro.scalar(QStringLiteral("SELECT count(*) FROM Listados WHERE Indicativo IS NOT NULL")).toInt(),
              kQsos - danadas);
    EXPECT_TRUE(e.avisoIlegibles().contains(QStringLiteral("%1 QSO").arg(danadas)));
}
