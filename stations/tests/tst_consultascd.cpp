/*
 * Exercises the two disc look-ups of ConsultasCd and three free helpers against fake libraries
 * that answer from a table keyed by callsign. A test loads an entry built with campoCb or marcaHc,
 * runs the search, and reads the outcome from the session's resultadoBusqueda and from the strings
 * passed by reference. The session also carries the flag and the path of the disc, and the flag
 * must be on before a search reaches the library. Output strings often start with a known text, so
 * that a value left alone can be told from one written empty.
 */
#include "Falsos.h"

#include "stations/ConsultasCd.h"

#include "callsigns/Locator.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "shell/Sesion.h"

#include <gtest/gtest.h>

using namespace stations;

namespace {

QString raizCd() { return pruebas::fuentes() + QStringLiteral("/stations/tests/datos/cd/"); }

// Members are built in declaration order, so sesion, falso and avisos must stand before cd, which
// takes the first two and whose callback writes to the third. They also outlive it.
class CallBook : public ::testing::Test {
protected:
    // The HamCall library is null because these tests call BuscaEnCallBook alone. The callback
    // collects notices in a vector, so a test can count them.
    CallBook() : cd(sesion, &falso, nullptr, [this](const ui::Aviso &a) { avisos.push_back(a); })
    {
        sesion.unidades.HayCallBook = true;
        sesion.unidades.RutaCallBook = raizCd();
    }
    // manager and locator are members, so they carry over from one search to the next within a
    // test unless the search writes them.
    bool busca(const QByteArray &ind) { return cd.BuscaEnCallBook(QString::fromLatin1(ind), manager, locator); }
    const shell::ResultadoBusqueda &r() const { return sesion.resultadoBusqueda; }

    shell::Sesion sesion;
    CallBookFalso falso;
    std::vector<ui::Aviso> avisos;
    ConsultasCd cd;
    QString manager;
    QString locator = QStringLiteral("sin tocar");
};

} // namespace

TEST_F(CallBook, EntradaEspanola)
{
    // Field 2 packs name, street, town and province between commas, and field 17 is the country.
    // For Spain the third part is split, so "28001 MADRID" ends as "28001-MADRID" and
    // ResultadoPoblacion stays empty.
    falso.entradas["EA4XX"] = campoCb(2, "NOMBRE APELLIDO,C/ MAYOR 1,28001 MADRID,MADRID") + campoCb(17, "Spain");
    ASSERT_TRUE(busca("EA4XX"));
    EXPECT_EQ(r().IndicativoBuscado, QStringLiteral("EA4XX"));
    EXPECT_EQ(r().ResultadoOperador, QStringLiteral("NOMBRE APELLIDO"));
    EXPECT_EQ(r().ResultadoDireccion, QStringLiteral("C/ MAYOR 1"));
    EXPECT_EQ(r().ResultadoProvincia, QStringLiteral("MADRID"));
    EXPECT_EQ(r().ResultadoCodigoPostal, QStringLiteral("28001-MADRID"));
    EXPECT_EQ(r().ResultadoPoblacion, QString());
    EXPECT_EQ(locator, QStringLiteral("sin tocar"));   // only a USA entry writes the locator
    EXPECT_EQ(manager, QString());
}

TEST_F(CallBook, EntradasDeEstadosUnidos)
{
    // The comma inside "DOE, JOHN" shifts the parts by one, so part 3 is the street and not the
    // town of field 4. The search then joins the first two parts in reverse as "JOHN-DOE" and
    // takes the state from field 6.
    falso.entradas["W1AW"] = campoCb(2, "DOE, JOHN, 1 MAIN ST, SPRINGFIELD") + campoCb(4, "SPRINGFIELD") +
                             campoCb(5, "62701") + campoCb(6, "IL") + campoCb(10, "89.65") +
                             campoCb(11, "39.78") + campoCb(17, "USA");
    ASSERT_TRUE(busca("W1AW"));
    EXPECT_EQ(r().ResultadoOperador, QStringLiteral("JOHN-DOE"));
    EXPECT_EQ(r().ResultadoDireccion, QStringLiteral("1 MAIN ST"));
    EXPECT_EQ(r().ResultadoCodigoPostal, QStringLiteral("62701-SPRINGFIELD"));
    EXPECT_EQ(r().ResultadoProvincia, QStringLiteral("IL"));
    EXPECT_EQ(r().ResultadoPoblacion, QString());
    // The record gives west longitude as a positive number, so the sign is turned and degrees
    // become seconds of arc. 180 - 89.65 = 90.35 gives E, 5, E and 90 + 39.78 = 129.78 gives M, 9,
    // S: EM59ES.
    EXPECT_EQ(locator, callsigns::CalculaLocator(-89.65f * 3600, 39.78f * 3600));
    EXPECT_EQ(locator, QStringLiteral("EM59ES"));

    // Town already in part 3: name, street and town stay as parsed; the
    // decimal comma is read too; no coordinates give an empty locator.
    falso.entradas["K1ABC"] = campoCb(2, "ANN SMITH,2 OAK RD,DOVER,DE") + campoCb(4, "DOVER") +
                              campoCb(5, "19901") + campoCb(6, "DE") + campoCb(10, "75,52") +
                              campoCb(17, "USA");
    // locator still holds EM59ES from the first search, so the empty value below proves that a USA
    // entry without a latitude overwrites it.
    ASSERT_TRUE(busca("K1ABC"));
    EXPECT_EQ(r().ResultadoOperador, QStringLiteral("ANN SMITH"));
    EXPECT_EQ(r().ResultadoDireccion, QStringLiteral("2 OAK RD"));
    EXPECT_EQ(r().ResultadoCodigoPostal, QStringLiteral("19901-DOVER"));
    EXPECT_EQ(locator, QString());
}

TEST_F(CallBook, NombresConEnieYOtrosPaises)
{
    // LA CORUNA and LOGRONO get their Ñ back, while "A CORUNA" stays as it came. A town without
    // digits is stored alone, with no hyphen, and the blanks around " Spain " do not stop the
    // country from matching.
    falso.entradas["EA1A"] = campoCb(2, "X,Y,15001 LA CORUNA,LA CORUNA") + campoCb(17, "Spain");
    falso.entradas["EA1B"] = campoCb(2, "X,Y,LOGRONO,A CORUNA") + campoCb(17, " Spain ");
    falso.entradas["DL1A"] = campoCb(2, "HANS,STRASSE 1,10115 BERLIN,BERLIN") + campoCb(17, "Germany");
    ASSERT_TRUE(busca("EA1A"));
    EXPECT_EQ(r().ResultadoProvincia, QStringLiteral("LA CORUÑA"));
    EXPECT_EQ(r().ResultadoCodigoPostal, QStringLiteral("15001-LA CORUÑA"));
    ASSERT_TRUE(busca("EA1B"));
    EXPECT_EQ(r().ResultadoProvincia, QStringLiteral("A CORUNA"));
    EXPECT_EQ(r().ResultadoCodigoPostal, QStringLiteral("LOGROÑO"));
    ASSERT_TRUE(busca("DL1A"));
    EXPECT_EQ(r().ResultadoCodigoPostal, QStringLiteral("10115 BERLIN"));   // no split outside Spain
    EXPECT_EQ(locator, QStringLiteral("sin tocar"));
}

TEST_F(CallBook, QslManagerDelFichero)
{
    // Field 18 is an index into the manager file, accepted with blanks around it. Record 41 holds
    // "w1abc", which the search returns in capitals. Index 0 means no manager here, although
    // LeeQslManager itself can read record 0.
    falso.entradas["VP8A"] = campoCb(2, "OP") + campoCb(17, "Falkland") + campoCb(18, " 41 ");
    falso.entradas["VP8B"] = campoCb(2, "OP") + campoCb(18, "0");
    ASSERT_TRUE(busca("VP8A"));
    EXPECT_EQ(manager, QStringLiteral("W1ABC"));
    // A non-empty start value shows that the search clears manager when the entry names none.
    manager = QStringLiteral("x");
    ASSERT_TRUE(busca("VP8B"));
    EXPECT_EQ(manager, QString());

    // A manager file that is missing gives no manager and no failure.
    sesion.unidades.RutaCallBook = QStringLiteral("/no/existe/");
    ASSERT_TRUE(busca("VP8A"));
    EXPECT_EQ(manager, QString());
}

TEST_F(CallBook, DiscoRetiradoSeAvisaUnaVez)
{
    // The fake returns this status for a callsign it has no entry for. The first search raises the
    // notice and switches HayCallBook off, and that flag stops the second search before the
    // library.
    falso.estadoSiFalta = callbook::EstadoRetirado;
    EXPECT_FALSE(busca("EA4XX"));
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0].texto, kAvisoCdRetirado);
    EXPECT_EQ(avisos[0].icono, ui::Icono::Advertencia);
    EXPECT_FALSE(sesion.unidades.HayCallBook);
    EXPECT_FALSE(busca("EA4XX"));
    EXPECT_EQ(avisos.size(), 1u);
    EXPECT_EQ(falso.llamadas.size(), 1);   // the library is not asked again
}

TEST_F(CallBook, NoEncontradoDejaElResultadoVacio)
{
    // A result from an earlier search must not survive a failed one, or the old operator would
    // appear under the new callsign.
    sesion.resultadoBusqueda.ResultadoOperador = QStringLiteral("ANTERIOR");
    EXPECT_FALSE(busca("EA4XX"));
    EXPECT_EQ(r().ResultadoOperador, QString());
    EXPECT_TRUE(avisos.empty());

    falso.entradas["EA4YY"] = QByteArray();   // found with an empty reply
    EXPECT_TRUE(busca("EA4YY"));
    EXPECT_EQ(r().ResultadoCodigoPostal, QString());
}

TEST(CamposCallBook, ReglasDeLaRespuesta)
{
    // The array has the full reply size and is filled with NULs, so the text after the embedded
    // NUL must be ignored. Fields run from 0 to 25: marker 26 is dropped with its text, and a
    // repeated field 2 is appended, "A,B" plus ",C". Byte F1 is read as Latin-1 ñ.
    QByteArray area(callbook::kRespuestaCallBook, '\0');
    const QByteArray r = "antes" + campoCb(2, "A,B") + campoCb(26, "fuera") + campoCb(2, ",C") +
                         campoCb(17, "Spa\xF1") + QByteArray(1, '\0') + campoCb(4, "tras el NUL");
    area.replace(0, r.size(), r);
    const QStringList c = CamposCallBook(area);
    ASSERT_EQ(c.size(), 26);
    EXPECT_EQ(c[2], QStringLiteral("A,B,C"));
    EXPECT_EQ(c[17], QStringLiteral("Spañ"));
    EXPECT_EQ(c[4], QString());

    // No NUL follows the nines inside this array, so its length has to end the field.
    const QByteArray lleno = campoCb(5, QByteArray(callbook::kRespuestaCallBook - 1, '9'));
    EXPECT_EQ(CamposCallBook(lleno)[5].size(), callbook::kRespuestaCallBook - 1);
}

TEST(SeparaCodigoPostal, Casos)
{
    struct Caso { const char *poblacion, *cp, *resto; };
    for (const Caso &k : {Caso{"28300 MADRID", "28300", "MADRID"}, Caso{" 28300 MADRID ", "28300", "MADRID"},
                          Caso{"MADRID", "", "MADRID"}, Caso{"28300", "", "28300"}, Caso{"", "", ""}}) {
        // All three strings are read or written in place. cp starts as "x" to show that it is
        // emptied when no code is found, and the province is trimmed in every case. "28300" alone
        // has no town after it and stays whole as the town.
        QString poblacion = QString::fromUtf8(k.poblacion), provincia = QStringLiteral(" MADRID "), cp = "x";
        SeparaCodigoPostal(poblacion, provincia, cp);
        EXPECT_EQ(cp, QString::fromUtf8(k.cp)) << k.poblacion;
        EXPECT_EQ(poblacion, QString::fromUtf8(k.resto)) << k.poblacion;
        EXPECT_EQ(provincia, QStringLiteral("MADRID"));
    }
}

// The fixture holds 43 whole records and a 44th cut after 5 of its characters.
TEST(LeeQslManager, FicheroDeManagers)
{
    struct Caso { const char *indice; bool ok; const char *manager; };
    // Indexes count from 0, so the 44 records are 0 to 43 and 44 is the first one past the end.
    // Text that is negative, not a number or too large is refused in the same way. The name keeps
    // the case it has in the file.
    for (const Caso &k : {Caso{"41", true, "w1abc"}, Caso{"0", true, "EA0M00"},
                          Caso{"3", true, "EA4ZZZLONGCAL"},    // length byte 20: only 13 characters exist
                          Caso{"43", true, "EA9AA"},           // short last record: what the file holds
                          Caso{"44", false, ""}, Caso{"99999999999999999", false, ""},
                          Caso{"-1", false, ""}, Caso{"X", false, ""}}) {
        // On failure the output must keep its old value, so a caller that wants an empty manager
        // has to clear it itself.
        QString m = QStringLiteral("sin tocar");
        EXPECT_EQ(LeeQslManager(raizCd(), QString::fromLatin1(k.indice), m), k.ok) << k.indice;
        EXPECT_EQ(m, k.ok ? QString::fromLatin1(k.manager) : QStringLiteral("sin tocar")) << k.indice;
    }
    QString m;
    EXPECT_FALSE(LeeQslManager(QStringLiteral("/no/existe/"), QStringLiteral("1"), m));
}

namespace {

// The counterpart for BuscaEnHamCall, with no CallBook library and no receiver for notices.
class HamCall : public ::testing::Test {
protected:
    HamCall() : cd(sesion, nullptr, &falso, {})
    {
        sesion.unidades.HayHamCall = true;
        sesion.unidades.RutaHamCall = QStringLiteral("/cd/HAM0/");
    }
    const shell::ResultadoBusqueda &r() const { return sesion.resultadoBusqueda; }
    shell::Sesion sesion;
    HamCallFalso falso;
    ConsultasCd cd;
    QString locator = QStringLiteral("sin tocar");
};

} // namespace

TEST_F(HamCall, EjemploCompleto)
{
    // Markers may come in another order than the result fields: the locator leads here. Marker 187
    // has no place in the result, and its text must not run on into the postal code before it.
    falso.entradas["W1AW"] = marcaHc(202, "FN12AB") + marcaHc(184, "JOHN") + marcaHc(185, "Q") +
                             marcaHc(186, "PUBLIC") + marcaHc(188, "1 MAIN ST") + marcaHc(191, "SPRINGFIELD") +
                             marcaHc(192, "IL") + marcaHc(193, "62701") + marcaHc(187, "otros datos");
    // The callsign goes in lower case, and both the library and IndicativoBuscado receive it in
    // capitals.
    ASSERT_TRUE(cd.BuscaEnHamCall(QStringLiteral("w1aw"), locator));
    EXPECT_EQ(falso.llamadas, QByteArrayList{"W1AW"});
    EXPECT_EQ(r().IndicativoBuscado, QStringLiteral("W1AW"));
    EXPECT_EQ(locator, QStringLiteral("FN12AB"));
    EXPECT_EQ(r().ResultadoOperador, QStringLiteral("JOHN Q PUBLIC"));
    EXPECT_EQ(r().ResultadoDireccion, QStringLiteral("1 MAIN ST"));
    EXPECT_EQ(r().ResultadoPoblacion, QStringLiteral("SPRINGFIELD"));
    EXPECT_EQ(r().ResultadoProvincia, QStringLiteral("IL"));
    EXPECT_EQ(r().ResultadoCodigoPostal, QStringLiteral("62701-SPRINGFIELD"));
}

TEST_F(HamCall, PoblacionYCodigoPostal)
{
    struct Caso { QByteArray respuesta; const char *poblacion, *cp, *nombre; };
    // A postal code repeated at either end of the town is cut off, and the hyphen remains even
    // when code, town or both are empty. "A CORUNA" becomes "LA CORUÑA" on this disc, unlike in
    // the CallBook. A middle name alone keeps the blank that would follow the first name.
    const Caso casos[] = {
        {marcaHc(191, "28001 MADRID") + marcaHc(193, "28001"), "MADRID", "28001-MADRID", ""},
        {marcaHc(191, "MADRID 28001") + marcaHc(193, "28001"), "MADRID", "28001-MADRID", ""},
        {marcaHc(191, "A CORUNA") + marcaHc(192, "LOGRONO"), "LA CORUÑA", "-LA CORUÑA", ""},
        {marcaHc(191, "SPRINGFIELD"), "SPRINGFIELD", "-SPRINGFIELD", ""},
        {marcaHc(185, "Q") + marcaHc(184, "JOHN") + marcaHc(185, "DOE"), "", "-", "JOHN DOE"},
        {marcaHc(185, "Q"), "", "-", " Q"},
        {QByteArray(), "", "-", ""},
    };
    for (const Caso &k : casos) {
        // The same callsign is reloaded for each reply, so anything left from the previous case
        // would show. The third case sets a province, and it must be gone at the end.
        falso.entradas["EA1XX"] = k.respuesta;
        ASSERT_TRUE(cd.BuscaEnHamCall(QStringLiteral("EA1XX"), locator));
        EXPECT_EQ(r().ResultadoPoblacion, QString::fromUtf8(k.poblacion)) << k.respuesta.toHex().constData();
        EXPECT_EQ(r().ResultadoCodigoPostal, QString::fromUtf8(k.cp)) << k.respuesta.toHex().constData();
        EXPECT_EQ(r().ResultadoOperador, QString::fromUtf8(k.nombre)) << k.respuesta.toHex().constData();
    }
    EXPECT_EQ(r().ResultadoProvincia, QString());
    EXPECT_EQ(locator, QStringLiteral("sin tocar"));   // no marker 202
}

TEST_F(HamCall, AusenteONoEncontrado)
{
    EXPECT_FALSE(cd.BuscaEnHamCall(QStringLiteral("EA1XX"), locator));
    // With the flag off the search returns before the library and before the capitals:
    // IndicativoBuscado keeps the text as typed, and the call count stays at 1.
    sesion.unidades.HayHamCall = false;
    EXPECT_FALSE(cd.BuscaEnHamCall(QStringLiteral("ea1yy"), locator));
    EXPECT_EQ(r().IndicativoBuscado, QStringLiteral("ea1yy"));
    EXPECT_EQ(falso.llamadas.size(), 1);
}
