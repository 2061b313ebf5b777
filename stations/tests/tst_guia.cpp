/*
 * Tests the station guide over a real table in a temporary folder, with fake HamCall and CallBook
 * readers. A look-up reduces the callsign to its base form and tries the stored cards, then
 * HamCall, then CallBook, and otherwise leaves a blank card. The result sits in the table's edit
 * buffer and its source in the session's OrigenDatosEstacion. Looking up stores nothing: a row
 * appears only after grabaFicha, an update of the table or a query run by ResultadoEstaciones. The
 * tests therefore read both sides, campo() for the buffer and SQL for the stored rows.
 */
#include "Falsos.h"

#include "stations/ConsultasCd.h"
#include "stations/GuiaEstaciones.h"
#include "stations/ResultadoEstaciones.h"

#include "qso/Avisador.h"

#include "platform/caracteres/TextoImprimible.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "shell/Sesion.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace stations;

namespace {

// Both discs are switched on here, so a test that wants the chain to run out must switch them off
// itself.
class Guia : public ::testing::Test {
protected:
    Guia() : cd(sesion, &callBook, &hamCall, {}), guia(sesion, cd)
    {
        // Set before abre() so that the guide is opened inside the temporary folder.
        sesion.rutas = shell::Rutas::porDefecto(carpeta.ruta());
        sesion.unidades.HayCallBook = true;
        // The CallBook reader is a fake, but the QSL-manager file is read from this folder of test
        // data.
        sesion.unidades.RutaCallBook = pruebas::fuentes() + QStringLiteral("/stations/tests/datos/cd/");
        sesion.unidades.HayHamCall = true;
        sesion.unidades.RutaHamCall = QStringLiteral("/cd/HAM0/");
        // Knows just two countries. Any other call gets a null string, which is how the VP8A card
        // ends up without one.
        guia.paisDeIndicativo = [](const QString &ind) {
            return ind.startsWith(QStringLiteral("EA")) ? QStringLiteral("ESPAÑA")
                   : ind.startsWith(QLatin1Char('W'))   ? QStringLiteral("ESTADOS UNIDOS")
                                                        : QString();
        };
        guia.abre();
    }
    // Counts stored rows only; a card pending in the edit buffer is not included.
    int filas() { return guia.baseEstaciones().scalar(QStringLiteral("SELECT count(*) FROM Estaciones")).toInt(); }
    // Reads a stored value past the edit buffer. The column name is put into the text because SQL
    // cannot bind an identifier; the callsign is bound.
    QString enTabla(const QString &ind, const QString &campo)
    {
        return guia.baseEstaciones()
            .scalar(QStringLiteral("SELECT \"%1\" FROM Estaciones WHERE Indicativo = ?").arg(campo), {ind})
            .toString();
    }
    // Pads the boxes with null strings to the full count before storing, so a test gives only the
    // leading ones.
    void graba(QStringList cajas)
    {
        while (cajas.size() < kCajasEstacion)
            cajas << QString();
        guia.grabaFicha(cajas);
    }

    // Order matters: cd is built on sesion and the fakes, guia on cd, and the folder is destroyed
    // last, after the guide that uses it.
    pruebas::CarpetaDatos carpeta;
    shell::Sesion sesion;
    CallBookFalso callBook;
    HamCallFalso hamCall;
    ConsultasCd cd;
    GuiaEstaciones guia;
};

} // namespace

TEST_F(Guia, LaLlamadaBaseEncuentraLaFicha)
{
    // The last box is the postal code. It is joined to the town with a hyphen when stored, giving
    // "15001-LA CORUÑA".
    graba({"EA1XX", "PEPE", "IN53TI", "", "LA CORUÑA", "", "", "ESPAÑA", "LA CORUÑA", "", "", "280470", "15001"});
    EXPECT_EQ(enTabla("EA1XX", "Codigo_Postal"), QStringLiteral("15001-LA CORUÑA"));
    EXPECT_EQ(enTabla("EA1XX", "CodigoMunicipio"), QStringLiteral("280470"));
    // A suffix, a foreign prefix and small letters all lead to the card stored as EA1XX.
    for (const QString &ind : {QStringLiteral("EA1XX/P"), QStringLiteral("F/EA1XX"), QStringLiteral("ea1xx")}) {
        // A value no source uses, so the 1 below must have been written by this very look-up.
        sesion.OrigenDatosEstacion = 9;
        EXPECT_TRUE(guia.ExisteEstacion(ind)) << ind.toStdString();
        EXPECT_EQ(sesion.OrigenDatosEstacion, 1);
        EXPECT_EQ(guia.campo(CampoOperador), QStringLiteral("PEPE"));
        EXPECT_TRUE(guia.tabla().editing());
        // The six-character code is cut to its first five in the buffer, 280470 to 28047. The last
        // check of the test confirms that the stored row keeps all six.
        EXPECT_EQ(guia.campo(CampoCodigoMunicipio), QStringLiteral("28047"));   // buffer only
    }
    // A stored card ends the search before either disc is asked.
    EXPECT_TRUE(callBook.llamadas.isEmpty());
    EXPECT_TRUE(hamCall.llamadas.isEmpty());
    EXPECT_EQ(enTabla("EA1XX", "CodigoMunicipio"), QStringLiteral("280470"));
}

TEST_F(Guia, SinFichaNiDiscosQuedaUnaFichaPendiente)
{
    sesion.unidades.HayCallBook = false;
    sesion.unidades.HayHamCall = false;
    EXPECT_FALSE(guia.ExisteEstacion(QStringLiteral("EA7ZZ/P")));
    EXPECT_EQ(sesion.OrigenDatosEstacion, 0);
    EXPECT_TRUE(guia.tabla().editing());
    // The pending card carries the base call, without the /P that was looked up.
    EXPECT_EQ(guia.campo(CampoIndicativo), QStringLiteral("EA7ZZ"));
    // Starts at 1 to skip the callsign, the one field a blank card has filled.
    for (int n = 1; n < guia.numeroCampos(); ++n)
        EXPECT_EQ(guia.campo(n), QString()) << n;
    EXPECT_EQ(filas(), 0);   // nothing is stored by the look-up

    // Only the QSO writer stores it.
    graba({"EA7ZZ", "ANA"});
    EXPECT_EQ(filas(), 1);
    // With neither code nor town the joined field stays empty instead of holding a lone hyphen.
    EXPECT_EQ(enTabla("EA7ZZ", "Codigo_Postal"), QString());
}

TEST_F(Guia, HamCallAntesQueCallBook)
{
    // Each mark number leads one text: 184 the name, 191 the town, 193 the postal code and 202 the
    // locator. They are given in small letters to show that the card is put in capitals.
    hamCall.entradas["W1AW"] = marcaHc(184, "john") + marcaHc(191, "springfield") + marcaHc(193, "62701") +
                               marcaHc(202, "fn12ab");
    // A different name on the other disc, so a card taken from the wrong source would show at
    // once.
    callBook.entradas["W1AW"] = campoCb(2, "OTRO");
    guia.BuscaOCreaEstacion(QStringLiteral("W1AW/M"));
    EXPECT_EQ(sesion.OrigenDatosEstacion, 2);
    EXPECT_TRUE(callBook.llamadas.isEmpty());   // the HamCall hit ends the chain
    EXPECT_EQ(guia.campo(CampoIndicativo), QStringLiteral("W1AW"));
    EXPECT_EQ(guia.campo(CampoOperador), QStringLiteral("JOHN"));
    EXPECT_EQ(guia.campo(CampoPoblacion), QStringLiteral("SPRINGFIELD"));
    // Built from two marks, code and town, in the same form that a card typed by hand is stored
    // in.
    EXPECT_EQ(guia.campo(CampoCodigoPostal), QStringLiteral("62701-SPRINGFIELD"));
    EXPECT_EQ(guia.campo(CampoQraLocator), QStringLiteral("FN12AB"));
    EXPECT_EQ(guia.campo(CampoPais), QStringLiteral("ESTADOS UNIDOS"));
    EXPECT_EQ(filas(), 0);
}

TEST_F(Guia, CallBookConQslManager)
{
    // Field 2 is a list separated by commas whose first part is the name. Field 18 is a record
    // number in the QSL-manager file, where record 41 gives W1ABC.
    callBook.entradas["VP8A"] = campoCb(2, "Op Uno,Calle,,") + campoCb(18, "41");
    guia.BuscaOCreaEstacion(QStringLiteral("VP8A"));
    // HamCall was asked first and had nothing, which is why the chain went on to CallBook.
    EXPECT_EQ(hamCall.llamadas, QByteArrayList{"VP8A"});
    EXPECT_EQ(sesion.OrigenDatosEstacion, 3);
    EXPECT_EQ(guia.campo(CampoOperador), QStringLiteral("OP UNO"));
    EXPECT_EQ(guia.campo(CampoNotas), QStringLiteral("QslManager W1ABC"));
    EXPECT_EQ(guia.campo(CampoPais), QString());

    // Alta starts a new card under the base call and writes the manager into the notes; Rellena,
    // below, overwrites the card already in the buffer.
    EXPECT_TRUE(guia.AltaEstacionCallBook(QStringLiteral("VP8A/P")));
    EXPECT_EQ(guia.campo(CampoIndicativo), QStringLiteral("VP8A"));
    EXPECT_EQ(guia.campo(CampoNotas), QStringLiteral("QslManager W1ABC"));

    guia.nuevaFicha();
    guia.ponCampo(CampoTelefono, QStringLiteral("555"));
    EXPECT_TRUE(guia.RellenaEstacionCallBook(QStringLiteral("VP8A")));
    EXPECT_EQ(guia.campo(CampoNotas), QString());        // the manager is not kept here
    EXPECT_EQ(guia.campo(CampoTelefono), QString());     // every field emptied first
    EXPECT_EQ(guia.campo(CampoOperador), QStringLiteral("OP UNO"));

    // A miss is found out before any field is emptied, so the card in the buffer survives.
    EXPECT_FALSE(guia.RellenaEstacionCallBook(QStringLiteral("NADA")));
    EXPECT_EQ(guia.campo(CampoOperador), QStringLiteral("OP UNO"));   // untouched
}

TEST_F(Guia, AltaEscribeVaciosYCortaAlTamano)
{
    // 80 letters are more than the operator column takes. The expected length is read from the
    // table's definition, so the check follows the column if its size changes.
    hamCall.entradas["EA4AA"] = marcaHc(184, QByteArray(80, 'n')) + marcaHc(193, "28001");
    ASSERT_TRUE(guia.AltaEstacionHamCall(QStringLiteral("ea4aa")));
    const auto definicion = guia.tabla().fields();
    EXPECT_EQ(guia.campo(CampoOperador), QString(definicion[CampoOperador].size, QLatin1Char('N')));
    // A card from a disc keeps the hyphen even without a town: 28001 alone becomes "28001-".
    EXPECT_EQ(guia.campo(CampoCodigoPostal), QStringLiteral("28001-"));
    EXPECT_EQ(guia.campo(CampoDireccion), QString(""));
    EXPECT_EQ(guia.campo(CampoPais), QStringLiteral("ESPAÑA"));
    // Alta only fills the buffer; this is what writes the row.
    guia.tabla().update();
    EXPECT_EQ(filas(), 1);

    EXPECT_FALSE(guia.AltaEstacionHamCall(QStringLiteral("EA4BB")));
}

TEST_F(Guia, FichaDesdeLaPaginaWeb)
{
    // Neither the table nor the fakes know the call, so this leaves a blank pending card for the
    // page to fill.
    guia.BuscaOCreaEstacion(QStringLiteral("EA4ZZ"));
    // An old note the page does not mention; it must be gone afterwards, since the page replaces
    // the whole card.
    guia.ponCampo(CampoNotas, QStringLiteral("vieja"));
    // The second address line is split: the bracketed part is the province, and the rest, without
    // its comma, is the town and code, "MADRID 28001".
    const QString pagina = QStringLiteral("<tr><td>Name</td><td>ana gil</td></tr><td>Addr1</td><td>c/ sol 2</td><tr><td>Addr2</td>"
                                          "<td>MADRID (MADRID) 28001,</td></tr><td>Grid</td><td>in80dk</td>");
    ASSERT_TRUE(guia.CargaEstacionQrz(pagina, QStringLiteral("EA4ZZ")));
    EXPECT_EQ(sesion.OrigenDatosEstacion, 4);
    EXPECT_EQ(guia.campo(CampoOperador), QStringLiteral("ANA GIL"));
    EXPECT_EQ(guia.campo(CampoDireccion), QStringLiteral("C/ SOL 2"));
    EXPECT_EQ(guia.campo(CampoProvincia), QStringLiteral("MADRID"));
    EXPECT_EQ(guia.campo(CampoCodigoPostal), QStringLiteral("MADRID 28001"));
    EXPECT_EQ(guia.campo(CampoQraLocator), QStringLiteral("IN80DK"));
    EXPECT_EQ(guia.campo(CampoNotas), QString());
    EXPECT_EQ(guia.campo(CampoPais), QStringLiteral("ESPAÑA"));

    // Set to another source first, so that a page without data can be seen to leave the origin
    // alone as well as the card.
    sesion.OrigenDatosEstacion = 1;
    EXPECT_FALSE(guia.CargaEstacionQrz(QStringLiteral("EA4ZZ is not in our database"), QStringLiteral("EA4ZZ")));
    EXPECT_EQ(sesion.OrigenDatosEstacion, 1);
    EXPECT_EQ(guia.campo(CampoOperador), QStringLiteral("ANA GIL"));
}

// Every source that fills a card from outside (the HamCall and CallBook
// discs, the QSL-manager file, a web page) leaves in it only what its boxes
// would take: the card a stations query stores straight from a disc holds
// printable text, and so does any card a caller stores from the buffer.
TEST_F(Guia, CadaFuenteDeFueraDejaEnLaFichaSoloLoImprimible)
{
    // A disc whose QSL-manager file holds, in record 1, a manager with a
    // colour sequence and a bell.
    const QString cd = carpeta.ruta() + QStringLiteral("/cd/");
    ASSERT_TRUE(QDir().mkpath(cd + QStringLiteral("data")));
    {
        // Two blank records; record 1 begins one record length into the file.
        QByteArray registros(2 * kRegistroQslManager, ' ');
        // The literal is broken before the c because a hexadecimal escape would otherwise take it
        // in as another digit. What should remain is W2ABC: the whole colour sequence goes, not
        // just its escape byte.
        const QByteArray manager("w2\x1b[5mab\x07" "c");
        // The name is stored with its length first: the count, here 10, at offset 14 of the record
        // and the text from offset 15.
        registros[kRegistroQslManager + 14] = char(manager.size());
        registros.replace(kRegistroQslManager + 15, manager.size(), manager);
        QFile f(cd + QStringLiteral("data/Qslmgr.dat"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(registros);
    }
    // Replaces the fixture's data folder, so that record 1 comes from the file just written. The
    // block above has closed it by now, which puts its contents on disk.
    sesion.unidades.RutaCallBook = cd;
    // HamCall texts end at a mark byte; CallBook fields at a field code, so
    // theirs carry DEL and the C1 controls the code page passes through.
    hamCall.entradas["W1AW"] = marcaHc(184, "jo\x01hn\x1b[1m") + marcaHc(191, "spring\x07" "field") +
                               marcaHc(193, "627\x7f" "01") + marcaHc(202, "fn12\x1b" "7ab");
    // The 1 in field 18 selects the prepared manager record.
    callBook.entradas["VP8B"] = campoCb(2, "Op\x7f Do\x81s,Ca\x8dlle,,") + campoCb(18, "1");
    ResultadoEstaciones resultado(guia);
    qso::AvisadorGrabado avisos;
    int caja = 0;
    // One way of filling a card, with the name and notes expected once the unprintable characters
    // are gone.
    struct Caso {
        const char *fuente, *indicativo;
        std::function<bool()> rellena;   // fills the buffer; true when a card came
        const char *operador, *notas;
    };
    const Caso casos[] = {
        {"HamCall en la cadena de búsqueda", "W1AW", [&] { guia.BuscaOCreaEstacion(QStringLiteral("W1AW")); return true; },
         "JOHN", ""},
        {"alta desde el HamCall", "W1AW", [&] { return guia.AltaEstacionHamCall(QStringLiteral("W1AW")); }, "JOHN", ""},
        {"HamCall sobre la ficha", "W1AW", [&] { return guia.RellenaEstacionHamCall(QStringLiteral("W1AW")); },
         "JOHN", ""},
        {"CallBook y su manager", "VP8B", [&] { return guia.AltaEstacionCallBook(QStringLiteral("VP8B")); }, "OP DOS",
         "QslManager W2ABC"},
        {"CallBook sobre la ficha", "VP8B", [&] { return guia.RellenaEstacionCallBook(QStringLiteral("VP8B")); },
         "OP DOS", ""},
        {"página web", "EA4ZZ",
         [&] {
             // A zero-width space and a private-use character: both are valid Unicode, yet neither
             // may reach the card.
             return guia.CargaEstacionQrz(QStringLiteral("<td>Name</td><td>ana\u200b gil\uE000</td><td>Grid</td>"
                                                          "<td>in80dk</td>"),
                                          QStringLiteral("EA4ZZ"));
         },
         "ANA GIL", ""},
        // What the stations window stores by itself: a query for a call the
        // guide lacks stores the disc's card.
        {"consulta de la guía", "W1AW",
         [&] {
             // A query with nothing but the callsign filled in.
             QStringList cajas(kCajasEstacion, QString());
             cajas[CampoIndicativo] = QStringLiteral("W1AW");
             resultado.ejecuta(cajas, avisos, caja);
             return guia.buscaFicha(QStringLiteral("W1AW"));
         },
         "JOHN", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.fuente);
        // Every case starts from an empty table, so the single row found afterwards is its own.
        // The guide is then reopened to drop what the last case left in the buffer.
        guia.baseEstaciones().execute(QStringLiteral("DELETE FROM Estaciones"));
        guia.abre();
        ASSERT_TRUE(c.rellena());
        // The Rellena calls fill a card that has just been emptied and may have no callsign; it
        // gets one here so that it is stored under a call.
        if (guia.campo(CampoIndicativo).isEmpty())
            guia.ponCampo(CampoIndicativo, QLatin1String(c.indicativo));
        EXPECT_EQ(guia.campo(CampoOperador).toStdString(), c.operador);
        EXPECT_EQ(guia.campo(CampoNotas).toStdString(), c.notas);
        // The query case has already stored its card, so an update is made only if one is still
        // pending.
        if (guia.tabla().editing())
            guia.tabla().update();
        const auto filas = guia.baseEstaciones().rows(QStringLiteral("SELECT * FROM Estaciones"));
        // Must stop the test on failure, because the loop below reads the first row.
        ASSERT_EQ(filas.size(), 1u);
        // Goes through every column of the stored row, so fields without an expected value of
        // their own are checked too.
        for (int n = 0; n < int(filas[0].size()); ++n) {
            const QString v = filas[0][n].toString();
            EXPECT_TRUE(caracteres::EsImprimible(v)) << n << ": " << v.toStdString();
        }
    }
    // The row left by the last case. The escape byte took the 7 after it along, so "fn12", escape,
    // "7ab" ends as FN12AB.
    EXPECT_EQ(enTabla(QStringLiteral("W1AW"), QStringLiteral("QraLocator")).toStdString(), "FN12AB");
}
