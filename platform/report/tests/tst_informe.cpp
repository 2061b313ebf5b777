// The report engine: templates, the store, layout and painting.

#include "platform/db/Database.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/report/AlmacenInformes.h"
#include "platform/report/ErrorInforme.h"
#include "platform/report/Informe.h"
#include "platform/report/MotorInforme.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace informes;

namespace {

// A template with one text, one field and one box; `extra` is spliced in.
QByteArray plantilla(const QString &detalle = {}, const QString &extra = {})
{
    // Without items of its own a test gets one field that exists in datos(), so the template both
    // loads and binds.
    const QString d = detalle.isEmpty()
        ? QStringLiteral(R"({"tipo": "campo", "campo": "Nombre", "x": 0, "y": 0, "ancho": 50, "alto": 5})")
        : detalle;
    // `extra` lands between two properties, so it must end with a comma; `detalle` may hold
    // several items separated by commas. The sizes leave a body of 247 mm, on which the page
    // counts in the tests below rest. Both texts are filled in by one arg() call, so a %1 inside
    // them would not be replaced.
    return QStringLiteral(R"({"formato": 1, "titulo": "Prueba",
        "papel": {"tamano": "A4", "orientacion": "vertical",
                  "margenes": {"izquierdo": 10, "derecho": 10, "superior": 10, "inferior": 10}},
        "origen": {"tabla": "Datos"}, %1
        "cabecera": {"alto": 20, "elementos": [{"tipo": "texto", "texto": "CABECERA", "x": 0, "y": 0, "ancho": 80, "alto": 8}]},
        "detalle": {"alto": 10, "elementos": [%2]},
        "pie": {"alto": 10, "elementos": [{"tipo": "campo", "campo": "#pagina", "x": 0, "y": 0, "ancho": 20, "alto": 5}]}})")
        .arg(extra, d)
        .toUtf8();
}

// Every row can be told apart by its name and number. Grupo is a whole division, so rows 0 to 6
// are group 0, rows 7 to 13 group 1, and so on.
DatosInforme datos(int filas)
{
    DatosInforme d;
    d.campos = {QStringLiteral("Nombre"), QStringLiteral("Grupo"), QStringLiteral("Fecha"),
                QStringLiteral("Numero")};
    for (int i = 0; i < filas; ++i)
        d.filas.push_back({QStringLiteral("Fila %1").arg(i), i / 7, QDate(2024, 1, 1).addDays(i), i});
    return d;
}

// Empty text means that the template loaded. Exceptions of other types pass through and fail the
// test.
QString errorDe(const QByteArray &json)
{
    try {
        Informe::desdeJson(json, QStringLiteral("Prueba"));
    } catch (const ErrorInforme &e) {
        return e.mensaje();
    }
    return {};
}

} // namespace

// A message has to lead whoever edits the template to the spot, so each case lists the pieces of
// text its message must contain: the template, the place inside it and the offending name.
TEST(Informe, ErroresDeCargaNombranPlantillaElementoYPropiedad)
{
    // The cases spoil one thing at a time: broken syntax, an unknown property or value, a missing
    // one, or a size out of range. The last has a detail of 300 mm, taller than the 297 mm of an
    // A4 sheet.
    const struct {
        QByteArray json;
        QStringList partes;
    } casos[] = {
        {"{no es json", {"Prueba", "posición"}},
        {plantilla(QStringLiteral(R"({"tipo": "campo", "campo": "Nombre", "x": 0, "y": 0, "ancho": 50, "alto": 5, "anchura": 3})")),
         {"Prueba", "detalle, elemento 1", "anchura"}},
        {plantilla(QStringLiteral(R"({"tipo": "circulo", "x": 0})")),
         {"Prueba", "detalle, elemento 1", "circulo"}},
        {plantilla(QStringLiteral(R"({"tipo": "campo", "campo": "#hoja", "x": 0, "y": 0, "ancho": 5, "alto": 5})")),
         {"detalle, elemento 1", "#hoja"}},
        {plantilla(QStringLiteral(R"({"tipo": "texto", "texto": "a", "x": 0, "y": 0, "ancho": 5})")),
         {"detalle, elemento 1", "alto"}},
        {plantilla(QStringLiteral(R"({"tipo": "texto", "texto": "a", "x": 0, "y": 0, "ancho": 5, "alto": 5, "alineacion": "justificada"})")),
         {"detalle, elemento 1", "justificada"}},
        {plantilla(QStringLiteral(R"({"tipo": "texto", "texto": "a", "x": 0, "y": 0, "ancho": 5, "alto": 5, "fuente": {"tamaño": 8}})")),
         {"detalle, elemento 1, fuente", "tamaño"}},
        {plantilla({}, QStringLiteral(R"("disposicion": {"tipo": "etiquetas", "filas": 0, "columnas": 2, "ancho": 10, "alto": 10},)")),
         {"disposicion", "filas"}},
        {plantilla({}, QStringLiteral(R"("extra": 1,)")), {"plantilla", "extra"}},
        {QByteArray(R"({"formato": 1, "origen": {"tabla": "Datos"}})"), {"detalle"}},
        {QByteArray(R"({"formato": 2, "origen": {"tabla": "Datos"}, "detalle": {"alto": 5}})"), {"formato"}},
        {QByteArray(R"({"formato": 1, "detalle": {"alto": 5}})"), {"origen", "tabla"}},
        {QByteArray(R"({"formato": 1, "papel": {"tamano": "A3"}, "origen": {"tabla": "D"}, "detalle": {"alto": 5}})"),
         {"papel", "A3"}},
        {QByteArray(R"({"formato": 1, "origen": {"tabla": "D"}, "detalle": {"alto": 300}})"), {"no cabe"}},
    };
    for (const auto &c : casos) {
        const QString m = errorDe(c.json);
        // Stops at the first template that loads when it should not, since without a message the
        // checks on its parts would say nothing.
        ASSERT_FALSE(m.isEmpty()) << c.json.toStdString();
        for (const QString &p : c.partes)
            EXPECT_TRUE(m.contains(p)) << m.toStdString() << " sin " << p.toStdString();
    }
    // The counterpart: the base template loads as it is, so the errors above come from what each
    // case changed.
    EXPECT_TRUE(errorDe(plantilla()).isEmpty());
}

// Loading cannot notice a wrong column because it does not see the rows. The mistake comes out
// when the engine joins both, and the message must then name the table too.
TEST(Informe, CampoDesconocidoAlEnlazarConLaTabla)
{
    const Informe inf = Informe::desdeJson(
        plantilla(QStringLiteral(R"({"tipo": "campo", "campo": "Indicatvo", "x": 0, "y": 0, "ancho": 5, "alto": 5})")),
        QStringLiteral("Prueba"));
    try {
        MotorInforme m(inf, datos(3));
        // Reached when the constructor does not throw; without it a missing check would pass
        // unnoticed.
        FAIL() << "sin error";
    } catch (const ErrorInforme &e) {
        EXPECT_TRUE(e.mensaje().contains(QStringLiteral("Prueba")));
        EXPECT_TRUE(e.mensaje().contains(QStringLiteral("detalle, elemento 1")));
        EXPECT_TRUE(e.mensaje().contains(QStringLiteral("Indicatvo")));
        EXPECT_TRUE(e.mensaje().contains(QStringLiteral("Datos")));
    }
}

TEST(Informe, ReparteFilasPorEspacioYPorSalto)
{
    // A4 portrait, margins 10+10, header 20, footer 10: 247 mm, 24 rows of 10 mm.
    const Informe inf = Informe::desdeJson(plantilla(), QStringLiteral("Prueba"));
    MotorInforme m(inf, datos(50));
    // 50 rows split as 24 + 24 + 2.
    ASSERT_EQ(m.paginas(), 3);
    EXPECT_EQ(m.filasPagina(0).size(), 24u);
    EXPECT_EQ(m.filasPagina(2).size(), 2u);

    // `extra` brings a second "origen" with the break column, and the replace takes out the plain
    // one so that a single one remains.
    const Informe conSalto = Informe::desdeJson(
        plantilla({}, QStringLiteral(R"("origen": {"tabla": "Datos", "saltoPagina": "Grupo"},)"))
            .replace(R"("origen": {"tabla": "Datos"}, )", ""),
        QStringLiteral("Prueba"));
    // 15 rows would fit on one page of 24, so the page breaks checked here can come only from
    // Grupo.
    MotorInforme s(conSalto, datos(15));
    ASSERT_EQ(s.paginas(), 3);   // groups 0 and 1 of 7 rows, group 2 of 1
    EXPECT_EQ(s.filasPagina(1), (std::vector<int>{7, 8, 9, 10, 11, 12, 13}));

    // No rows still give one page, which keeps the header and footer and lets callers count on
    // page 0.
    MotorInforme vacio(inf, datos(0));
    EXPECT_EQ(vacio.paginas(), 1);
}

// The 20 positions of a sheet, 10 x 2, set the page size here, not the height of the detail band:
// 45 rows give 20 + 20 + 5.
TEST(Informe, EtiquetasEnRejilla)
{
    const Informe inf = Informe::desdeJson(
        plantilla({}, QStringLiteral(R"("disposicion": {"tipo": "etiquetas", "filas": 10, "columnas": 2, "ancho": 90, "alto": 25, "pasoHorizontal": 95},)")),
        QStringLiteral("Etiquetas"));
    // The horizontal pitch is the one given; the vertical one is left out and takes the label's
    // height.
    EXPECT_EQ(inf.pasoEtiquetas(), QSizeF(95, 25));
    MotorInforme m(inf, datos(45));
    ASSERT_EQ(m.paginas(), 3);
    EXPECT_EQ(m.filasPagina(2).size(), 5u);
}

// Follows values through their formats. Row 0 has a date and a zero, row 1 a null date and 42, so
// each format meets both an ordinary value and its special case.
TEST(Informe, TextoDeLosCampos)
{
    DatosInforme d;
    d.campos = {QStringLiteral("F"), QStringLiteral("N")};
    d.filas.push_back({QDate(2008, 3, 5), 0});
    d.filas.push_back({QVariant(), 42});
    // The third item asks for "n" while the column is "N": column names are matched without regard
    // to case.
    const Informe inf = Informe::desdeJson(plantilla(QStringLiteral(
        R"({"tipo": "campo", "campo": "F", "x": 0, "y": 0, "ancho": 5, "alto": 5},
           {"tipo": "campo", "campo": "F", "formato": "yyyyMMdd", "x": 0, "y": 0, "ancho": 5, "alto": 5},
           {"tipo": "campo", "campo": "n", "formato": "0000", "x": 0, "y": 0, "ancho": 5, "alto": 5},
           {"tipo": "campo", "campo": "N", "formato": "#", "x": 0, "y": 0, "ancho": 5, "alto": 5},
           {"tipo": "campo", "campo": "#paginas", "x": 0, "y": 0, "ancho": 5, "alto": 5})")),
        QStringLiteral("Prueba"));
    MotorInforme m(inf, d);
    // The items are taken from the template directly, so e[0] to e[4] follow the order written
    // above.
    const auto &e = inf.detalle().elementos;
    EXPECT_EQ(m.textoCampo(e[0], &d.filas[0], 0), QStringLiteral("05-03-2008"));
    EXPECT_EQ(m.textoCampo(e[1], &d.filas[0], 0), QStringLiteral("20080305"));
    // Zero is where the formats part: "0000" prints four zeros, "#" prints nothing.
    EXPECT_EQ(m.textoCampo(e[2], &d.filas[0], 0), QStringLiteral("0000"));
    EXPECT_EQ(m.textoCampo(e[2], &d.filas[1], 0), QStringLiteral("0042"));
    EXPECT_EQ(m.textoCampo(e[3], &d.filas[0], 0), QString());
    EXPECT_EQ(m.textoCampo(e[3], &d.filas[1], 0), QStringLiteral("42"));
    // A null date is empty text, not a default date.
    EXPECT_EQ(m.textoCampo(e[0], &d.filas[1], 0), QString());
    // The page count needs no row; two rows fit on one page.
    EXPECT_EQ(m.textoCampo(e[4], nullptr, 0), QStringLiteral("1"));
}

TEST(Informe, PintaEnCoordenadasDePaginaCompleta)
{
    // A filled box at 30 mm, 40 mm from the paper's corner (margins 10 + header 20
    // above the detail band, 10 mm to the left); at 254 dpi, 10 pixels a millimetre.
    const Informe inf = Informe::desdeJson(
        plantilla(QStringLiteral(R"({"tipo": "caja", "x": 20, "y": 10, "ancho": 5, "alto": 3, "grosor": 0, "relleno": "#ff0000"})")),
        QStringLiteral("Prueba"));
    MotorInforme m(inf, datos(1));
    const QImage img = m.imagenPagina(0, 254);
    // 210 x 297 mm at 10 pixels a millimetre.
    EXPECT_EQ(img.size(), QSize(2100, 2970));
    // The box covers 300 to 350 across and 400 to 430 down. This point is inside, and the next
    // four lie 5 pixels beyond the left, right, top and bottom edges, so a shift or a wrong scale
    // shows up in at least one.
    EXPECT_EQ(img.pixelColor(325, 415), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(295, 415), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(355, 415), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(325, 395), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(325, 435), QColor(Qt::white));
}

// A footer's fields read the page's last row, as a carried total ("Suma y
// sigue") needs; the header's read its first.
TEST(Informe, PieConLaUltimaFilaDeLaPagina)
{
    // Turns the footer's page number into the Nombre field, so that ink in the footer depends on
    // the row it reads.
    const Informe inf = Informe::desdeJson(
        plantilla().replace(R"("pie": {"alto": 10, "elementos": [{"tipo": "campo", "campo": "#pagina")",
                            R"("pie": {"alto": 10, "elementos": [{"tipo": "campo", "campo": "Nombre")"),
        QStringLiteral("Prueba"));
    // 24 rows a page; only the last row of page 1 and the first of page 2 have a name.
    DatosInforme d = datos(30);
    // Row 23 closes the first page and row 24 opens the second. A footer that read the first row
    // would leave page 1 blank and print on page 2, failing both checks at the end.
    for (int i = 0; i < 30; ++i)
        if (i != 23 && i != 24)
            d.filas[size_t(i)][0] = QString();
    MotorInforme m(inf, d);
    ASSERT_EQ(m.paginas(), 2);
    // The footer band: 277 to 287 mm down, 10 to 30 mm across; 10 pixels a millimetre.
    const auto tinta = [&m](int pagina) {
        const QImage img = m.imagenPagina(pagina, 254);
        int n = 0;
        for (int y = 2770; y < 2870; ++y)
            for (int x = 100; x < 300; ++x)
                n += img.pixelColor(x, y) != QColor(Qt::white);
        return n;
    };
    EXPECT_GT(tinta(0), 0);    // row 23's name
    EXPECT_EQ(tinta(1), 0);    // row 29 has none
}

// The final band comes once, right under the report's last row, reading
// that row and the parameters the printing feature gives; when it does not
// fit above the footer it gets a page of its own. A parameter the feature
// does not give stops the report, naming it.
TEST(Informe, BandaFinalBajoLaUltimaFilaYParametros)
{
    // Builds a template whose final band has the given height. The red box marks where the band
    // begins, and the other two items take their text from the last row and from a parameter.
    const auto conFinal = [](double alto) {
        return Informe::desdeJson(
            plantilla({}, QStringLiteral(R"("final": {"alto": %1, "elementos": [
                {"tipo": "caja", "x": 0, "y": 0, "ancho": 5, "alto": 3, "grosor": 0, "relleno": "#ff0000"},
                {"tipo": "campo", "campo": "Nombre", "x": 10, "y": 0, "ancho": 40, "alto": 5},
                {"tipo": "parametro", "parametro": "Total", "formato": "0000", "x": 60, "y": 0, "ancho": 40, "alto": 5}]},)")
                              .arg(alto)),
            QStringLiteral("Prueba"));
    };
    const Parametros total{{QStringLiteral("Total"), 42}};
    // 24 rows of 10 mm a page from 30 mm down (margin and header): the final
    // band after row 3 of page 2 is 30 + 3 x 10 = 60 mm down; 10 pixels a
    // millimetre at 254 dpi.
    const struct {
        int filas;
        double alto;
        int paginas, paginaFinal;
        int arriba;   // mm from the sheet's top to the final band
    } casos[] = {{27, 10, 2, 1, 60}, {24, 10, 2, 1, 30}, {23, 10, 1, 0, 260}, {23, 20, 2, 1, 30}, {0, 10, 1, 0, 30}};
    // With 24 rows, 240 + 10 mm exceed 247, so the band opens a second page at 30 mm. With 23 it
    // fits at 30 + 230 = 260, but not when it is 20 mm high. Without rows it sits right under the
    // header of the single page.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.filas);
        MotorInforme m(conFinal(c.alto), datos(c.filas), total);
        // Must hold before going on, because a page outside the report would throw in
        // imagenPagina.
        ASSERT_EQ(m.paginas(), c.paginas);
        EXPECT_EQ(m.paginaFinal(), c.paginaFinal);
        const QImage img = m.imagenPagina(c.paginaFinal, 254);
        // 125 pixels are 12.5 mm, the middle of the box that starts at the left margin. 1.5 mm
        // below the band's top is red and 1.5 mm above it is still paper, which pins the top edge
        // between them.
        EXPECT_EQ(img.pixelColor(125, c.arriba * 10 + 15), QColor(Qt::red));
        EXPECT_EQ(img.pixelColor(125, c.arriba * 10 - 15), QColor(Qt::white));
        const Elemento &nombre = m.informe().bandaFinal().elementos[1];
        const Elemento &parametro = m.informe().bandaFinal().elementos[2];
        // The parameter prints without any row, and its format applies as it does to a column.
        EXPECT_EQ(m.textoCampo(parametro, nullptr, 0), QStringLiteral("0042"));
        if (c.filas > 0) {
            EXPECT_EQ(m.textoCampo(nombre, &m.datos().filas.back(), 0), QStringLiteral("Fila %1").arg(c.filas - 1));
        }
        // The other pages must not show the box at the same height, so the band is printed once.
        for (int p = 0; p < m.paginas(); ++p) {
            if (p != c.paginaFinal) {
                EXPECT_NE(m.imagenPagina(p, 254).pixelColor(125, c.arriba * 10 + 15), QColor(Qt::red)) << p;
            }
        }
    }
    try {
        // Some parameter is given, but not the one the third item asks for; having a non-empty set
        // is not enough.
        MotorInforme m(conFinal(10), datos(3), {{QStringLiteral("Otro"), 1}});
        FAIL() << "sin error";
    } catch (const ErrorInforme &e) {
        EXPECT_TRUE(e.mensaje().contains(QStringLiteral("Prueba"))) << e.mensaje().toStdString();
        EXPECT_TRUE(e.mensaje().contains(QStringLiteral("final, elemento 3"))) << e.mensaje().toStdString();
        EXPECT_TRUE(e.mensaje().contains(QStringLiteral("«Total»"))) << e.mensaje().toStdString();
    }
    // The remaining cases are refused on loading: a final band taller than the sheet, one combined
    // with labels, and a parameter item that does not say which parameter.
    EXPECT_TRUE(errorDe(plantilla({}, QStringLiteral(R"("final": {"alto": 300},)"))).contains(QStringLiteral("final")));
    EXPECT_TRUE(errorDe(plantilla({}, QStringLiteral(
                            R"("disposicion": {"tipo": "etiquetas", "filas": 2, "columnas": 2, "ancho": 10, "alto": 10},
                               "final": {"alto": 5},)")))
                    .contains(QStringLiteral("final")));
    EXPECT_TRUE(errorDe(plantilla(QStringLiteral(R"({"tipo": "parametro", "x": 0, "y": 0, "ancho": 5, "alto": 5})")))
                    .contains(QStringLiteral("parametro")));
}

TEST(Informe, PdfConElPapelDeLaPlantilla)
{
    QTemporaryDir dir;
    // The template's own paper block is removed so that the horizontal one in `extra` is the only
    // one. The replaced text must match plantilla() down to its line break and indentation.
    const Informe inf = Informe::desdeJson(
        plantilla({}, QStringLiteral(R"("papel": {"tamano": "A4", "orientacion": "horizontal"},)"))
            .replace(R"("papel": {"tamano": "A4", "orientacion": "vertical",
                  "margenes": {"izquierdo": 10, "derecho": 10, "superior": 10, "inferior": 10}},)", ""),
        QStringLiteral("Prueba"));
    // Landscape swaps the sides, so papelMm() gives the sheet as it is printed.
    EXPECT_EQ(inf.papelMm(), QSizeF(297, 210));
    MotorInforme m(inf, datos(40));
    const QString ruta = QDir(dir.path()).filePath(QStringLiteral("p.pdf"));
    QString error;
    ASSERT_TRUE(m.guardaPdf(ruta, &error)) << error.toStdString();
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    // Looks at the file itself: the signature shows that a PDF was written, and the page box that
    // the template's paper reached it.
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // Landscape A4 in points: 841.89 x 595.28.
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 841") || pdf.contains("/MediaBox [0 0 842"))
        << pdf.left(2000).toStdString();

    // The folder does not exist, so opening the file fails before any painting, and the message
    // must carry the path.
    EXPECT_FALSE(m.guardaPdf(QDir(dir.path()).filePath(QStringLiteral("no/existe/p.pdf")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("no/existe"))) << error.toStdString();
}

// ---- the store

class Almacen : public ::testing::Test {
protected:
    QString ruta() const { return carpeta.fichero(QString::fromLatin1(kAlmacenInformes)); }
    // GoogleTest builds a new fixture object for each test, so this folder is set up again every
    // time and not shared through the object.
    pruebas::CarpetaDatos carpeta;
};

// Reads a template straight from the store. The name is accepted with or without its extension and
// in any case, and reading it must leave no file in the working folder.
TEST_F(Almacen, ExtraeElInformeDelLibroSinEscribirFicheros)
{
    QTemporaryDir trabajo;
    const QString anterior = QDir::currentPath();
    // A file written under a relative name would end up in this empty folder, where the listing
    // below would find it.
    QDir::setCurrent(trabajo.path());
    // An unrelated file with the same extension, to show that existing ones are not deleted
    // either.
    QFile otro(QStringLiteral("Otro.rpt"));
    ASSERT_TRUE(otro.open(QIODevice::WriteOnly));
    otro.close();

    for (const QString &nombre : {QStringLiteral("Lguardia.rpt"), QStringLiteral("LGUARDIA.RPT"),
                                  QStringLiteral("lguardia")}) {
        const auto inf = extraeInforme(ruta(), nombre);
        ASSERT_TRUE(inf.has_value()) << nombre.toStdString();
        EXPECT_EQ(inf->tabla(), QStringLiteral("Listados"));
        EXPECT_EQ(inf->saltoPagina(), QStringLiteral("Pagina"));
        EXPECT_EQ(inf->titulo(), QStringLiteral("Libro de Guardia"));
    }
    // Exact equality covers both directions: nothing was added and nothing removed.
    EXPECT_EQ(QDir(trabajo.path()).entryList(QDir::Files), QStringList{QStringLiteral("Otro.rpt")});
    // Goes back before the temporary folder is deleted at the end of the test.
    QDir::setCurrent(anterior);
}

// Separates two outcomes: an empty name means no report and gives an empty result, whereas a name
// that is not found throws.
TEST_F(Almacen, NombresQueNoEstan)
{
    EXPECT_FALSE(extraeInforme(ruta(), QString()).has_value());
    // An empty name does not even need the store.
    EXPECT_FALSE(extraeInforme(carpeta.fichero(QStringLiteral("NoHay.Mdb")), QString()).has_value());

    // Quotes and percent signs count as plain characters of the name, so "Lguardia%" must not find
    // Lguardia. ".rpt" has nothing before its extension, yet it is not taken for an empty name.
    for (const QString &nombre : {QStringLiteral("NoExiste.rpt"), QStringLiteral("x' OR '1'='1.rpt"),
                                  QStringLiteral("Lguardia%.rpt"), QStringLiteral(".rpt")}) {
        try {
            extraeInforme(ruta(), nombre);
            // Records the failure and lets the loop go on to the other names, where FAIL() would
            // leave the test.
            ADD_FAILURE() << "sin error: " << nombre.toStdString();
        } catch (const ErrorInforme &e) {
            EXPECT_FALSE(e.mensaje().isEmpty());
        }
    }
    try {
        extraeInforme(carpeta.fichero(QStringLiteral("NoHay.Mdb")), QStringLiteral("Lguardia.rpt"));
        ADD_FAILURE() << "sin error";
    } catch (const ErrorInforme &e) {
        // When the store itself is missing the message names its file, not just the template.
        EXPECT_TRUE(e.mensaje().contains(QStringLiteral("NoHay.Mdb")));
    }
}

// guardaInforme stores bytes as they come, without loading them, so a bad template is noticed on
// reading and the error has to name it.
TEST_F(Almacen, UnaPlantillaGuardadaQueNoCargaLoDice)
{
    {
        // The block ends this connection before extraeInforme is given the same file by its path.
        db::Database almacen = db::Database::open(ruta());
        // Well-formed JSON that lacks its table and its detail band; the next one has no bytes at
        // all.
        guardaInforme(almacen, QStringLiteral("Roto"), QByteArray("{\"formato\": 1}"));
        guardaInforme(almacen, QStringLiteral("Vacio"), QByteArray());
    }
    for (const QString &n : {QStringLiteral("Roto.rpt"), QStringLiteral("Vacio.rpt")}) {
        try {
            extraeInforme(ruta(), n);
            ADD_FAILURE() << "sin error: " << n.toStdString();
        } catch (const ErrorInforme &e) {
            // Takes off the four characters of ".rpt", since the store knows the template as
            // "Roto".
            EXPECT_TRUE(e.mensaje().contains(n.left(n.size() - 4))) << e.mensaje().toStdString();
        }
    }
}
