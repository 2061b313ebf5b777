// Sheet 1 of each sample layout with a fixture queue, drawn as the preview
// draws it (150 dpi), against the golden pictures kept under
// tests/datos/dorados of the source tree the test was built from (so it finds
// them outside ctest too); and the same sheet sent through the print layer to
// a PDF, rasterised by pdftoppm, against the preview moved by the printer's
// 172-twip shift. Both comparisons allow a small share of differing ink, as
// anti-aliasing and the PDF rasteriser may move an edge by a pixel.
//
// KZ40_ACTUALIZA_DORADOS=1 rewrites the golden pictures; a mismatch leaves
// the actual picture beside the test for a look.

#include "labelprint/PaginasEtiquetas.h"
#include "labelprint/RenderEtiqueta.h"
#include "labelstore/EjemplosEtiquetas.h"
#include "platform/print/ImpresoraPdf.h"
#include "platform/pruebas/CarpetaDatos.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace etiquetas;

namespace {

constexpr double kDpi = 150;

RegistroCola qsl(const char *indicativo, const char *concurso = "", const char *manager = "",
                 const char *numeral = "", const char *literal = "")
{
    return {{"DatoQso", QString::fromLatin1(indicativo)},
            {"DatoFecha", QStringLiteral("05-03-24")},
            {"DatoHora", QStringLiteral("10:15")},
            {"DatoRst", QStringLiteral("59")},
            {"DatoBanda", QStringLiteral("14")},
            {"DatoModo", QStringLiteral("SSB")},
            {"DatoConcurso", QString::fromLatin1(concurso)},
            {"DatoManager", QString::fromLatin1(manager)},
            {"DatoNumeralEnviado", QString::fromLatin1(numeral)},
            {"DatoLiteralEnviado", QString::fromLatin1(literal)},
            {"DatoLiteralRecibido", QString()},
            {"EstacionBase", QStringLiteral("EA4ZZ")}};
}

// The fixture queue: a QSO via a manager, a contest QSO, an activity QSO and
// plain ones; for the address layouts a Spanish and a foreign address.
std::vector<RegistroCola> cola(ModoEtiquetas modo)
{
    if (modo == ModoEtiquetas::Direcciones)
        return {{{"Nombre", QStringLiteral("PEPE EA4ABC")},
                 {"Direccion", QStringLiteral("C/ MAYOR 1")},
                 {"Poblacion", QStringLiteral("28001-MADRID")},
                 {"Provincia", QStringLiteral("MADRID")},
                 {"Pais", QString()}},
                {{"Nombre", QStringLiteral("JEAN F5XY")},
                 {"Direccion", QStringLiteral("12 RUE DU PORT")},
                 {"Poblacion", QStringLiteral("29200 BREST")},
                 {"Provincia", QString()},
                 {"Pais", QStringLiteral("FRANCE")}}};
    return {qsl("EA1AAA", "", "EA7XX"),       qsl("EA1AAA"),
            qsl("EA3BBB", "CQ WW", "", "0012"), qsl("EA5CCC", "ACT-EA-DME", "", "", "28079"),
            qsl("K1A"),                        qsl("W3HNK", "", "", "", "")};
}

TrabajoEtiquetas trabajo(const DisenoEtiqueta &d, ModoEtiquetas modo, bool varios)
{
    TrabajoEtiquetas t;
    t.hoja = ParametrosHoja{d.geometria.filas, d.geometria.columnas, 1, 1, d.geometria.primeraFila,
                            d.geometria.ultimaFila};
    t.contexto.modo = modo;
    t.contexto.variosQso = varios;
    t.contexto.diseno = &d;
    t.contexto.geometria = enTwips(d.geometria);
    t.contexto.nota = QStringLiteral("Tnx QSO 73");
    t.contexto.remitente = {QStringLiteral("EA4ZZ"),   QStringLiteral("LUIS"),   QStringLiteral("C/ SOL 2"),
                            QStringLiteral("28901"),   QStringLiteral("GETAFE"), QStringLiteral("MADRID"),
                            QStringLiteral("ESPAÑA")};
    t.cola = cola(modo);
    return t;
}

bool tinta(QRgb c) { return qGray(c) < 160; }

// Ink of `a` with no ink of `b` within `radio` pixels, after moving `b` by
// (dx, dy), as a share of `a`'s ink.
double tintaSinPareja(const QImage &a, const QImage &b, int dx, int dy, int radio)
{
    qint64 total = 0, sola = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!tinta(a.pixel(x, y)))
                continue;
            ++total;
            bool pareja = false;
            for (int j = -radio; j <= radio && !pareja; ++j)
                for (int i = -radio; i <= radio && !pareja; ++i) {
                    const int bx = x + dx + i, by = y + dy + j;
                    pareja = b.valid(bx, by) && tinta(b.pixel(bx, by));
                }
            if (!pareja)
                ++sola;
        }
    return total ? double(sola) / double(total) : 0.0;
}

struct Caso {
    ClaseEtiqueta clase;
    ModoEtiquetas modo;
    bool varios;
};

class Dorados : public ::testing::TestWithParam<Caso> {};

TEST_P(Dorados, HojaUnoComoLaDoradaYComoElPapel)
{
    const Caso c = GetParam();
    const std::vector<DisenoEtiqueta> disenos = ejemplos(c.clase);
    ASSERT_FALSE(disenos.empty());
    const QString carpeta = QDir(pruebas::fuentes()).filePath(QStringLiteral("labelprint/tests/datos/dorados"));
    const bool actualiza = qEnvironmentVariableIsSet("KZ40_ACTUALIZA_DORADOS");
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    ASSERT_FALSE(pdftoppm.isEmpty()) << "pdftoppm (poppler-utils) no está instalado";
    for (const DisenoEtiqueta &d : disenos) {
        SCOPED_TRACE(d.nombre.toStdString());
        const TrabajoEtiquetas t = trabajo(d, c.modo, c.varios);
        ASSERT_FALSE(compruebaTrabajo(t));
        const QImage vista = pintaPagina(t, 1, kDpi).convertToFormat(QImage::Format_RGB32);
        QString nombre = d.nombre;
        nombre.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        const QString dorada = QDir(carpeta).filePath(nombre + QStringLiteral(".png"));

        // The preview against its golden picture.
        if (actualiza) {
            QDir().mkpath(carpeta);
            ASSERT_TRUE(vista.save(dorada));
        }
        const QImage esperada = QImage(dorada).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(esperada.isNull()) << dorada.toStdString();
        EXPECT_EQ(esperada.size(), vista.size());
        const double falta = tintaSinPareja(esperada, vista, 0, 0, 1);
        const double sobra = tintaSinPareja(vista, esperada, 0, 0, 1);
        if (falta > 0.01 || sobra > 0.01)
            vista.save(nombre + QStringLiteral("-actual.png"));
        EXPECT_LE(falta, 0.01);
        EXPECT_LE(sobra, 0.01);

        // The same sheet on paper: a PDF rasterised at the same resolution.
        QTemporaryDir tmp;
        const QString pdf = tmp.filePath(QStringLiteral("hoja.pdf"));
        {
            const QSizeF hojaMm(t.contexto.geometria.anchoHoja / 56.7, t.contexto.geometria.altoHoja / 56.7);
            impresion::ImpresoraPdf impresora(pdf, hojaMm, 600);
            ASSERT_TRUE(impresora.comienza());
            ASSERT_TRUE(imprimePaginas(impresora, t, 1));
        }
        QProcess p;
        p.start(pdftoppm, {QStringLiteral("-r"), QString::number(int(kDpi)), QStringLiteral("-png"),
                           QStringLiteral("-singlefile"), pdf, tmp.filePath(QStringLiteral("papel"))});
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QImage papel = QImage(tmp.filePath(QStringLiteral("papel.png"))).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(papel.isNull());
        // The printer draws 172 twips up and to the left of the preview.
        const int desplazamiento = int(std::lround(kDesplazamientoImpresora * kDpi / 1440.0));
        const double faltaPapel = tintaSinPareja(papel, vista, desplazamiento, desplazamiento, 2);
        if (faltaPapel > 0.02)
            papel.save(nombre + QStringLiteral("-papel.png"));
        EXPECT_LE(faltaPapel, 0.02);
        // What the preview draws inside the printed area reaches the paper.
        QImage dentro = vista.copy(desplazamiento, desplazamiento, vista.width() - desplazamiento,
                                   vista.height() - desplazamiento);
        EXPECT_LE(tintaSinPareja(dentro, papel, 0, 0, 2), 0.02);
    }
}

INSTANTIATE_TEST_SUITE_P(Ejemplos, Dorados,
                         ::testing::Values(Caso{ClaseEtiqueta::Qsl, ModoEtiquetas::Qsl, false},
                                           Caso{ClaseEtiqueta::Direcciones, ModoEtiquetas::Direcciones, false},
                                           Caso{ClaseEtiqueta::VariosQso, ModoEtiquetas::Qsl, true}));

} // namespace
