// The print run of the predefined label sheets: blank and label records per
// sheet, the printed lines of QSL labels, several-QSO runs, the refusals made
// before anything is emptied, and the thirty shipped templates.

#include "labelstore/FormatosHoja.h"
#include "labelstore/ListadoEtiquetas.h"
#include "labelstore/PlantillasEtiquetas.h"
#include "platform/db/Database.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/report/AlmacenInformes.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace etiquetas;

namespace {

// Queues QSOs in a copy of a book template, runs the label listing and checks the records it
// writes. Libro holds the book: cola() and colaVarias() fill the queue, llenaListado() or
// imprimeListado() makes the listing, and forma() and lineas() read it back in rowid order.
// Further tests damage the book file, compare the templates with their stored copies and inspect a
// rendered PDF. In a braced Qso, values left off the end take the defaults here, while an explicit
// {} gives an empty string.
struct Qso {
    QString indicativo, fecha = QStringLiteral("05-03-24"), hora = QStringLiteral("10:15"), rst = QStringLiteral("59"),
                        banda = QStringLiteral("14"), modo = QStringLiteral("SSB"), concurso, numero, letras, puntos,
                        manager;
};

// Member order matters: base opens a file copied into carpeta, so the folder must be built first,
// and on destruction the book is closed before the folder goes.
struct Libro {
    pruebas::CarpetaDatos carpeta;
    db::Database base = db::Database::open(carpeta.copiaPlantilla(QStringLiteral("KzLXX01"), QStringLiteral("LibroDeEA4ZZ.Mdb")));

    void cola(const Qso &q)
    {
        // The points go into DatoLiteralRecibido, the column whose value is printed after
        // "Puntos:".
        base.execute(QStringLiteral("INSERT INTO DatosEtiquetasQsl (DatoQso, DatoFecha, DatoHora, DatoRst, DatoBanda, "
                                    "DatoModo, DatoConcurso, DatoNumeralEnviado, DatoLiteralEnviado, "
                                    "DatoLiteralRecibido, DatoManager) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {q.indicativo, q.fecha, q.hora, q.rst, q.banda, q.modo, q.concurso, q.numero, q.letras, q.puntos,
                      q.manager});
    }
    void colaVarias(int n)
    {
        // Each call is different and padded to four digits, so sorting by call keeps the queue
        // order: EA0002ABC comes before EA0010ABC.
        for (int i = 0; i < n; ++i)
            cola({QStringLiteral("EA%1ABC").arg(i, 4, 10, QLatin1Char('0'))});
    }
    // "." for a blank record, "x" for a label, "|" between sheets of `porHoja`.
    QString forma(int porHoja)
    {
        QString out;
        int k = 0;
        for (const QVariantList &r : base.rows(QStringLiteral("SELECT DatoQso FROM ListadoEtiquetasQsl ORDER BY rowid"))) {
            // The bar is written before the first record of the next sheet, not after a full one.
            // With 20 per sheet it precedes record 21, and a listing of exactly 20 has none.
            if (k > 0 && k % porHoja == 0)
                out += QLatin1Char('|');
            out += db::isNull(r[0]) ? QLatin1Char('.') : QLatin1Char('x');
            ++k;
        }
        return out;
    }
    // registro counts from 0 over the whole listing, blank records included. An index past the end
    // makes at() throw, which fails the test.
    QStringList lineas(int registro)
    {
        const auto filas = base.rows(QStringLiteral("SELECT Linea1Etiqueta, Linea2Etiqueta, Linea3Etiqueta, Linea4Etiqueta, "
                                                    "Linea5Etiqueta, Linea6Etiqueta, Linea7Etiqueta FROM "
                                                    "ListadoEtiquetasQsl ORDER BY rowid"));
        QStringList out;
        // NULL gets a visible mark so that an unused line can be told from one holding an empty
        // string.
        for (const QVariant &v : filas.at(size_t(registro)))
            out << (db::isNull(v) ? QStringLiteral("<nulo>") : v.toString());
        return out;
    }
};

// Joins the expected sheets with the same bar that forma() writes, so the two strings compare
// directly.
QString hojas(std::initializer_list<QString> partes)
{
    QStringList l;
    for (const QString &p : partes)
        l << p;
    return l.join(QLatin1Char('|'));
}

QString rep(QChar c, int n) { return QString(n, c); }

} // namespace

// Checks where blank records fall: before the starting label, and in the first or last row of each
// sheet when that row is not to be printed.
TEST(ListadoEtiquetas, BlancosYEtiquetasPorHoja)
{
    struct Caso {
        const char *nombre;
        int formato, fila, col;
        const char *primera, *ultima;
        int etiquetas;
        QString forma;
    };
    // The blanks before the start are (row - 1) * columns + (column - 1). Format 1 has 2 columns,
    // so 3/2 gives 2 * 2 + 1 = 5; format 7 has 3, so 10/2 gives 9 * 3 + 1 = 28. A skipped first
    // row is part of that count on the first sheet (10/2 gives 19, not 21) and adds one row of
    // blanks on later sheets. A skipped last row adds its blanks straight after the last label,
    // even on a part-filled sheet: 10 labels, then 3 blanks.
    const Caso casos[] = {
        {"formato 1 desde 3/2", 1, 3, 2, "SI", "SI", 5, rep('.', 5) + rep('x', 5)},
        {"formato 1 sin primera fila desde 2/1", 1, 2, 1, "NO", "SI", 25,
         hojas({rep('.', 2) + rep('x', 18), rep('.', 2) + rep('x', 7)})},
        {"formato 7 sin última fila", 7, 1, 1, "SI", "NO", 40,
         hojas({rep('x', 30) + rep('.', 3), rep('x', 10) + rep('.', 3)})},
        {"formato 1 sin primera fila desde 10/2", 1, 10, 2, "NO", "SI", 3,
         hojas({rep('.', 19) + QLatin1Char('x'), rep('.', 2) + rep('x', 2)})},
        {"formato 7 desde 10/2, hojas llenas", 7, 10, 2, "SI", "SI", 40,
         hojas({rep('.', 28) + rep('x', 5), rep('x', 33), rep('x', 2)})},
        {"formato 10 sin ninguna de las dos", 10, 2, 1, "NO", "NO", 22,
         hojas({rep('.', 2) + rep('x', 18) + rep('.', 2), rep('.', 2) + rep('x', 4) + rep('.', 2)})},
    };
    for (const Caso &c : casos) {
        // A new book for each case, so neither queue nor listing carries over.
        Libro l;
        l.colaVarias(c.etiquetas);
        PeticionListado p;
        p.formato = c.formato;
        p.filaInicial = c.fila;
        p.colInicial = c.col;
        p.primeraFila = QString::fromLatin1(c.primera);
        p.ultimaFila = QString::fromLatin1(c.ultima);
        // An empty result means the start position is accepted. llenaListado() is called directly
        // here, without the check that imprimeListado() makes first.
        ASSERT_FALSE(compruebaInicio(p)) << c.nombre;
        llenaListado(l.base, p);
        const FormatoHoja &f = formatoHoja(c.formato);
        EXPECT_EQ(l.forma(f.filas * f.columnas), c.forma) << c.nombre;
        // The queue is only read.
        EXPECT_EQ(l.base.scalar(QStringLiteral("SELECT count(*) FROM DatosEtiquetasQsl")).toInt(), c.etiquetas);
    }
}

TEST(ListadoEtiquetas, LineasDeUnQso)
{
    // The five calls are queued in alphabetical order, so listing record n is the QSO queued in
    // place n. Between them they cover a manager, an activation with and without reference, and a
    // contest with and without points.
    Libro l;
    l.cola({QStringLiteral("EA1AAA"), QStringLiteral("05-03-24"), QStringLiteral("10:15"), QStringLiteral("599"),
            QStringLiteral("14 (REP)"), QStringLiteral("CW"), {}, {}, {}, {}, QStringLiteral("EA7XX")});
    l.cola({QStringLiteral("EA2BBB"), {}, {}, {}, {}, {}, QStringLiteral("ACT-EAPA-123"), {}, QStringLiteral("VG-01")});
    l.cola({QStringLiteral("EA3CCC"), {}, {}, {}, {}, {}, QStringLiteral("ACT-EAPA-124")});
    l.cola({QStringLiteral("EA4DDD"), {}, {}, {}, {}, {}, QStringLiteral("CQ WW"), QStringLiteral("12"),
            QStringLiteral("TO"), QStringLiteral("0")});
    l.cola({QStringLiteral("EA5EEE"), {}, {}, {}, {}, {}, QStringLiteral("CQ WW"), QStringLiteral("7"),
            QString(30, QLatin1Char('L')), QStringLiteral("3")});
    PeticionListado p;
    p.nota = QStringLiteral("Tnx QSO 73");
    llenaListado(l.base, p);
    EXPECT_EQ(l.lineas(0), (QStringList{"To Radio: EA1AAA vía EA7XX", "DATE:05-03-24  UTC:10:15",
                                        "RST:599  MHZ:14 (REP)  2x:CW", "<nulo>", "<nulo>", "Tnx QSO 73", "<nulo>"}));
    // Empty values add nothing to their lines.
    EXPECT_EQ(l.lineas(1).mid(0, 5), (QStringList{"To Radio: EA2BBB", "DATE:  UTC:", "RST:  MHZ:  2x:",
                                                  "ACTIVADO:EAPA-123", "REF: VG-01"}));
    EXPECT_EQ(l.lineas(2).mid(3, 2), (QStringList{"ACTIVADO:EAPA-124", "<nulo>"}));
    // The number is padded to four digits, 12 to 0012, and points of "0" leave out the "Puntos:"
    // part.
    EXPECT_EQ(l.lineas(3).mid(3, 2), (QStringList{"CONCURSO:CQ WW", "Núm.:0012-Letras Env:TO"}));
    const QString quinta = l.lineas(4).at(4);
    // The text before the letters has 33 characters, so 30 letters would make 63. The line is cut
    // at 60, which keeps 27 of them.
    EXPECT_EQ(quinta.size(), 60);
    EXPECT_TRUE(quinta.startsWith(QStringLiteral("Núm.:0007-Puntos:0003-Letras Env:LLL"))) << qPrintable(quinta);
}

// Seven QSOs of one call and one of another: labels of 5 and 2 lines and one
// of 1, the note after the last QSO line, fields of the label's last QSO.
TEST(ListadoEtiquetas, VariosQsoPorEtiqueta)
{
    Libro l;
    // Queued from day 7 down to day 1, while the labels are expected from day 1 up, so the test
    // fails if the listing keeps the queue order.
    for (int i = 7; i >= 1; --i)
        l.cola({QStringLiteral("EA1AAA"), QStringLiteral("0%1-01-24").arg(i), QStringLiteral("1%1:00").arg(i)});
    l.cola({QStringLiteral("DL1ZZ"), QStringLiteral("02-02-24"), QStringLiteral("09:00"), QStringLiteral("599"),
            QStringLiteral("7"), QStringLiteral("CW"), {}, {}, {}, {}, QStringLiteral("DL9MM")});
    PeticionListado p;
    p.variosQso = true;
    p.formato = 7;
    p.nota = QStringLiteral("PSE QSL");
    EXPECT_EQ(plantillaListado(p), QStringLiteral("EQslV7.rpt"));
    llenaListado(l.base, p);
    // DL1ZZ sorts first with one label. The seven QSOs of EA1AAA take two, because a label has 7
    // lines: the call, up to 5 QSOs and the note.
    EXPECT_EQ(l.forma(33), QStringLiteral("xxx"));
    EXPECT_EQ(l.lineas(0), (QStringList{"To Radio: DL1ZZ vía DL9MM", "DATE:02-02-24 UTC:09:00 RST:599 MHZ:7 CW",
                                        "PSE QSL", "<nulo>", "<nulo>", "<nulo>", "<nulo>"}));
    const QStringList cinco = l.lineas(1);
    EXPECT_EQ(cinco.at(0), QStringLiteral("To Radio: EA1AAA"));
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(cinco.at(i), QStringLiteral("DATE:0%1-01-24 UTC:1%1:00 RST:59 MHZ:14 SSB").arg(i));
    EXPECT_EQ(cinco.at(6), QStringLiteral("PSE QSL"));
    EXPECT_EQ(l.lineas(2).mid(1), (QStringList{"DATE:06-01-24 UTC:16:00 RST:59 MHZ:14 SSB",
                                               "DATE:07-01-24 UTC:17:00 RST:59 MHZ:14 SSB", "PSE QSL", "<nulo>",
                                               "<nulo>", "<nulo>"}));
    EXPECT_EQ(l.base.rows(QStringLiteral("SELECT DatoFecha FROM ListadoEtiquetasQsl ORDER BY rowid"))[1][0].toString(),
              QStringLiteral("05-01-24"));
}

TEST(ListadoEtiquetas, DireccionesPorNombreSinPais)
{
    Libro l;
    // There is no column list, so the five values must follow the column order of
    // DatosDirecciones, with the country last.
    l.base.execute(QStringLiteral("INSERT INTO DatosDirecciones VALUES ('Zoe', 'C/ Mayor 1', '28001-Madrid', 'Madrid', 'ESPAÑA')"));
    l.base.execute(QStringLiteral("INSERT INTO DatosDirecciones VALUES ('Ana', 'Main St', 'Boston', 'MA', 'USA')"));
    PeticionListado p;
    p.modo = ModoEtiquetas::Direcciones;
    p.formato = 10;
    EXPECT_EQ(plantillaListado(p), QStringLiteral("EtiqDir0.rpt"));
    llenaListado(l.base, p);
    const auto filas = l.base.rows(QStringLiteral("SELECT * FROM ListadoDirecciones ORDER BY rowid"));
    ASSERT_EQ(filas.size(), 2u);
    // SELECT * is compared with a list of four values, so a country column in the listing would
    // fail here. Ana was queued second and comes first, which shows the sort by name.
    EXPECT_EQ(filas[0], (QVariantList{"Ana", "Main St", "Boston", "MA"}));
    EXPECT_EQ(filas[1][0], QVariant(QStringLiteral("Zoe")));
}

TEST(ListadoEtiquetas, OrdenPorIndicativoYElegido)
{
    Libro l;
    l.cola({QStringLiteral("EA2B"), {}, {}, {}, QStringLiteral("7")});
    l.cola({QStringLiteral("EA1A"), {}, {}, {}, QStringLiteral("28")});
    l.cola({QStringLiteral("EA1A"), {}, {}, {}, QStringLiteral("14")});
    PeticionListado p;
    // The call remains the first sort key and the chosen column orders the QSOs of one call: for
    // EA1A, 14 comes before 28 although 28 was queued first.
    p.ordenQsos = QStringLiteral("DatoBanda");
    llenaListado(l.base, p);
    const auto filas = l.base.rows(QStringLiteral("SELECT DatoQso, DatoBanda FROM ListadoEtiquetasQsl ORDER BY rowid"));
    EXPECT_EQ(filas[0], (QVariantList{"EA1A", "14"}));
    EXPECT_EQ(filas[1], (QVariantList{"EA1A", "28"}));
    EXPECT_EQ(filas[2], (QVariantList{"EA2B", "7"}));
    // A sort column outside the list never reaches the SQL text.
    EXPECT_FALSE(esOrdenQsos(QStringLiteral("DatoBanda; DROP TABLE Control")));
    // The rejected name is still passed to a real run, which has to finish with the Control table
    // in place.
    p.ordenQsos = QStringLiteral("DatoBanda; DROP TABLE Control");
    llenaListado(l.base, p);
    EXPECT_TRUE(l.base.hasTable(QStringLiteral("Control")));
}

// Refused before anything is emptied: the previous listing stays.
TEST(ListadoEtiquetas, InicioRechazadoNoVaciaNada)
{
    struct Caso {
        int formato, fila, col;
        const char *primera, *ultima, *texto, *titulo;
        AvisoListado::Caja caja;
    };
    // Each case breaks one rule: starting on row 1 while the first row is skipped, on row 10 of 10
    // while the last is skipped, on a row past the end of the sheet, and on column 3 of 2.
    const Caso casos[] = {
        {1, 1, 1, "NO", "SI", "Ha optado por 'NO imprimir en primera fila'", "ERROR EN FILA DE IMPRESIÓN",
         AvisoListado::Caja::FilaInicial},
        {1, 10, 1, "SI", "NO", "Ha optado por 'NO imprimir en última fila'", "ERROR EN FILA DE IMPRESIÓN",
         AvisoListado::Caja::FilaInicial},
        {6, 9, 1, "SI", "SI", "Inicio de impresion en fila inicial mayor que el número de Filas ", "VERIFICAR",
         AvisoListado::Caja::FilaInicial},
        {1, 2, 3, "SI", "SI", "El inicio de impresión en columna es mayor que el número de columnas ", "VERIFICAR",
         AvisoListado::Caja::ColInicial},
    };
    Libro l;
    l.colaVarias(3);
    // Leaves a listing of three labels from the default request. Finding "xxx" after each refusal
    // shows that the run stopped before emptying the table.
    llenaListado(l.base, PeticionListado{});
    for (const Caso &c : casos) {
        PeticionListado p;
        p.formato = c.formato;
        p.filaInicial = c.fila;
        p.colInicial = c.col;
        p.primeraFila = QString::fromLatin1(c.primera);
        p.ultimaFila = QString::fromLatin1(c.ultima);
        // Goes through imprimeListado() because the order is what is tested: the start check must
        // come before the listing is emptied.
        const ResultadoListado r = imprimeListado(l.base, l.carpeta.fichero(QStringLiteral("AdmRpt.Mdb")), p);
        ASSERT_TRUE(r.aviso) << c.texto;
        EXPECT_EQ(r.aviso->texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(r.aviso->titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(r.aviso->caja, c.caja);
        EXPECT_FALSE(r.informe);
        EXPECT_EQ(l.forma(20), QStringLiteral("xxx"));
    }
}

// The shipped templates are the tool's output, all thirty are in the report
// store, and a run of 34 labels on format 7 prints two sheets, the first
// with text in each of its 33 labels.
// A damaged page of the queue (it has no index): its labels are left out of
// the listing and counted, the others listed; the run's notice says how many
// and names the file, and the preview is still laid out.
TEST(ListadoEtiquetas, UnaPaginaDanadaDeLaColaDejaFueraSusEtiquetasYLoDice)
{
    // The queue has to fill several pages of the file; if it fitted in one, damaging that page
    // would leave no labels to list.
    constexpr int kEtiquetas = 600;
    Libro l;
    // One transaction for all the inserts, instead of a commit for each of the 600.
    l.base.beginTrans();
    l.colaVarias(kEtiquetas);
    l.base.commitTrans();
    const QString ruta = l.base.path();
    // The book is closed before its file is altered and opened again afterwards, so the run reads
    // the damaged page from disk and not a copy held by the open connection.
    l.base.close();
    const int danadas = pruebas::danaPaginaDeTabla(ruta, QStringLiteral("DatosEtiquetasQsl"));
    // With no damaged rows the checks below would not exercise the loss at all.
    ASSERT_GT(danadas, 0);
    l.base = db::Database::open(ruta);
    PeticionListado p;
    p.formato = 7;
    const ResultadoListado r = imprimeListado(l.base, l.carpeta.fichero(QStringLiteral("AdmRpt.Mdb")), p);
    ASSERT_TRUE(r.informe) << qPrintable(r.error);
    // Blank records have a NULL DatoQso, so this counts labels alone.
    EXPECT_EQ(l.base.scalar(QStringLiteral("SELECT count(*) FROM ListadoEtiquetasQsl WHERE DatoQso IS NOT NULL")).toInt(),
              kEtiquetas - danadas);
    EXPECT_TRUE(r.avisoIlegibles.startsWith(
        QStringLiteral("No se han podido leer %1 etiquetas QSL de la cola, que no salen en el listado").arg(danadas)))
        << qPrintable(r.avisoIlegibles);
    EXPECT_TRUE(r.avisoIlegibles.contains(QFileInfo(ruta).fileName())) << qPrintable(r.avisoIlegibles);
}

TEST(PlantillasEtiquetas, EnvioYHojaImpresa)
{
    Libro l;
    db::Database almacen = db::Database::open(l.carpeta.fichero(QStringLiteral("AdmRpt.Mdb")), db::OpenMode::ReadOnly);
    // The generated text must match both the file in data/informes and the copy in the report
    // store byte for byte. A change to escribe() or to the sheet table therefore fails here until
    // both are regenerated.
    for (const PlantillaEtiquetas &p : plantillasEtiquetas()) {
        QFile f(pruebas::fuentes() + QStringLiteral("/data/informes/") + p.nombre + QStringLiteral(".json"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(f.fileName());
        EXPECT_EQ(f.readAll(), p.json) << qPrintable(p.nombre);
        EXPECT_EQ(informes::leeInformeGuardado(almacen, p.nombre), std::optional<QByteArray>(p.json));
    }
    // Closed here because imprimeListado() is given the same file below.
    almacen.close();

    // Format 7 has 3 * 11 = 33 labels, so the 34th opens the second page.
    l.colaVarias(34);
    PeticionListado p;
    p.formato = 7;
    ResultadoListado r = imprimeListado(l.base, l.carpeta.fichero(QStringLiteral("AdmRpt.Mdb")), p);
    ASSERT_TRUE(r.informe) << qPrintable(r.error);
    EXPECT_EQ(r.informe->paginas(), 2);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("EtiqQsl7.pdf"));
    ASSERT_TRUE(r.informe->guardaPdf(pdf));

    // pdfinfo and pdftoppm are external programs that must be installed. If one cannot start,
    // waitForFinished() returns false and the assertion stops the test.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
    QProcess ppm;
    // Renders page 1 alone at 50 dots per inch. pdftoppm pads the page number to the digits of the
    // page count, so the name is hoja-1.png for this two-page file; with ten pages or more it
    // would be hoja-01.png.
    ppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-f"), QStringLiteral("1"),
                                           QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), pdf,
                                           dir.filePath(QStringLiteral("hoja"))});
    ASSERT_TRUE(ppm.waitForFinished(30000));
    QImage hoja(dir.filePath(QStringLiteral("hoja-1.png")));
    ASSERT_FALSE(hoja.isNull());
    // Pixels per millimetre, about 1.97 at this resolution, used to turn label positions into
    // pixel ranges.
    const double px = hoja.width() / kAnchoA4;
    const FormatoHoja &f = formatoHoja(7);
    // The same top margin that escribe() computes. If that formula changes, this one must follow,
    // or the pixel ranges no longer fall on the labels.
    const double arriba = (kAltoA4 - f.filas * f.altoMm) / 2;
    for (int fila = 0; fila < f.filas; ++fila)
        for (int col = 0; col < f.columnas; ++col) {
            int tinta = 0;
            // Each range stops before the pixel where the next label starts, so no pixel counts
            // for two labels.
            for (int y = int((arriba + fila * f.altoMm) * px); y < int((arriba + (fila + 1) * f.altoMm) * px); ++y)
                for (int x = int(col * f.anchoMm * px); x < int((col + 1) * f.anchoMm * px); ++x)
                    tinta += qGray(hoja.pixel(x, y)) < 128;
            // A label needs more than 20 dark pixels to count as printed, so a few stray ones do
            // not pass for text. A failure reports row and column, counted from 0.
            EXPECT_GT(tinta, 20) << fila << "," << col;
        }
    // Nothing outside the rows of labels.
    for (int y = 0; y < int(arriba * px) - 1; ++y)
        for (int x = 0; x < hoja.width(); ++x)
            ASSERT_GE(qGray(hoja.pixel(x, y)), 128) << x << "," << y;
}
