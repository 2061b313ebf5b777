// Opening a contest's log from the editor: the boxes it cannot open without,
// the options handed to the log, the eight slots and where each open log
// stands on the screen.

#include "contestdefs/EntregaRegistro.h"

#include "shell/Sesion.h"

#include <gtest/gtest.h>

using namespace contestdefs;

namespace {

TEST(EntregaRegistro, FaltanLasLetrasFijasOElLocator)
{
    struct Caso {
        const char *enviaLetras, *letras, *locator;
        bool variables;
        std::optional<int> falta;
    };
    const Caso casos[] = {
        {"SI", "", "IN80DK", false, pLetrasEnviar},
        {"SI", "", "IN80DK", true, std::nullopt},   // variable letters are typed on each line
        {"NO", "", "IN80DK", false, std::nullopt},
        {"SI", "M", "", false, pLocatorConcurso},
        {"SI", "", "", false, pLetrasEnviar},       // the letters are asked for first
        {"SI", "M", "IN80DK", false, std::nullopt},
    };
    for (const Caso &c : casos) {
        EditorConcurso ed;
        ed.caja[pEnviaLetras] = QString::fromLatin1(c.enviaLetras);
        ed.caja[pLetrasEnviar] = QString::fromLatin1(c.letras);
        ed.caja[pLocatorConcurso] = QString::fromLatin1(c.locator);
        ed.marcada[size_t(Opcion::LiteralVariable)] = c.variables;
        const std::optional<FaltaApertura> f = faltaParaAbrir(ed);
        ASSERT_EQ(f.has_value(), c.falta.has_value()) << c.enviaLetras << c.letras << c.locator;
        if (f) {
            EXPECT_EQ(f->caja, *c.falta);
            EXPECT_TRUE(f->texto.startsWith(QStringLiteral("Falta el "))) << f->texto.toStdString();
        }
    }
}

TEST(EntregaRegistro, OchoRanurasYLaEntregaAlRegistro)
{
    shell::ConcursosAbiertos h;
    EditorConcurso ed;
    ed.caja[pConcurso] = QStringLiteral("URE-HF");
    ed.caja[pRecibeLocator] = QStringLiteral("SI");
    ed.caja[pNumeral] = QStringLiteral("17");
    ed.caja[90] = QStringLiteral("oculto");   // a position the definition does not hand over
    ed.marcada[size_t(Opcion::CadaBanda)] = true;
    ed.marcada[size_t(Opcion::GestionManualMult)] = true;
    entregaCampos(h, ed);
    entregaOpciones(h, ed);
    EXPECT_EQ(h.CamposConcurso[pConcurso], QStringLiteral("URE-HF"));
    EXPECT_TRUE(h.CamposConcurso[90].isEmpty());
    EXPECT_EQ(h.AperturaCadaBanda, QStringLiteral("True"));
    EXPECT_TRUE(h.AperturaGestionManualMult);
    EXPECT_FALSE(h.AperturaGestionManualPuntos);
    EXPECT_EQ(h.AperturaRecibeLocator, QStringLiteral("SI"));
    EXPECT_EQ(h.AperturaUltimoNumeral, QStringLiteral("17"));

    h.ConcursoAbierto[0] = true;   // slot 0 taken: the first free one is 1
    for (int k = 1; k < shell::ConcursosAbiertos::kRanuras; ++k) {
        EXPECT_EQ(ocupaRanura(h, 100 + k, QStringLiteral("C%1").arg(k)), k);
        EXPECT_EQ(h.NumeroConcursoAbierto[size_t(k)], 100 + k);
        EXPECT_EQ(h.NombreFormularioConcurso, QStringLiteral("FLogConcurso%1").arg(k));
        EXPECT_EQ(h.IndiceConcursoAbierto, k);
    }
    const shell::ConcursosAbiertos llenos = h;
    EXPECT_EQ(ocupaRanura(h, 200, QStringLiteral("Otro")), -1);
    EXPECT_EQ(h.NumeroConcursoAbierto, llenos.NumeroConcursoAbierto);
    EXPECT_EQ(h.IndiceConcursoAbierto, llenos.IndiceConcursoAbierto);
    EXPECT_EQ(etiquetaRanura(0), QStringLiteral("FLogConcurso"));
}

TEST(EntregaRegistro, CadaRegistroEnSuColumnaSinSalirDeLaPantalla)
{
    const double pxPorTwip = 96 / 1440.0;   // 1000 twips: 66 px
    struct Caso {
        int n;
        std::optional<QRect> zona;
        QPoint donde;
    };
    const Caso casos[] = {
        {0, std::nullopt, {66, 0}},
        {2, std::nullopt, {200, 0}},
        {0, QRect(0, 24, 1024, 744), {66, 24}},
        {7, QRect(0, 24, 1024, 744), {224, 24}},        // 533 would put the 800-px frame past the edge
        {1, QRect(1366, 0, 1024, 768), {1366, 0}},     // a second screen: never left of its edge
    };
    for (const Caso &c : casos)
        EXPECT_EQ(posicionRegistro(c.n, pxPorTwip, c.zona, QSize(800, 600)), c.donde) << c.n;
}

} // namespace
