// Sheet and label dimensions: the rows and columns a sheet holds (rounded
// half to even, none for a label of no size), the texts rewritten with a
// decimal comma, the four consistency checks and the scroll value that
// brings a low label into view.

#include "labeldesign/Dimensiones.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using namespace etiquetas;

namespace {

TextosDimension textos(const char *ancho, const char *alto, const char *anchoEt, const char *altoEt,
                       const char *sup = "0", const char *inf = "0", const char *izq = "0", const char *der = "0")
{
    return {QString::fromUtf8(ancho), QString::fromUtf8(alto), QString::fromUtf8(anchoEt), QString::fromUtf8(altoEt),
            QString::fromUtf8(sup),   QString::fromUtf8(inf),  QString::fromUtf8(izq),     QString::fromUtf8(der)};
}

TEST(Dimensiones, FilasYColumnasRedondeanAlParYAvisanFueraDeRango)
{
    struct Caso {
        TextosDimension t;
        long long filas, columnas;
        bool aviso;
    };
    const Caso casos[] = {
        {dimensionesPorDefecto(), 11, 3, false},           // (297 - 8,8) / 25,4 = 11,35
        {textos("210", "297", "70", "25,4"), 12, 3, false},  // 11,69 gives 12, not 11
        {textos("210", "297", "60", "66"), 4, 4, false},     // 3,5 and 4,5 both go to 4
        {textos("210", "297", "0", "25,4"), 12, 0, true},    // a label of no width fits no column
        {textos("210", "297", "70", "0"), 0, 3, true},
        {textos("210", "297", "42", "29,7"), 10, 5, false},
        {textos("210", "297", "35", "29,7"), 10, 6, true},
        {textos("210", "300", "70", "3"), 100, 3, false},
        {textos("210", "303", "70", "3"), 101, 3, true},
        {textos("210", "297", "-70", "25,4"), 12, -3, true},
    };
    for (const Caso &c : casos) {
        TextosDimension t = c.t;
        const FilasColumnas r = calculaFilasColumnas(t);
        EXPECT_EQ(r.filas, c.filas) << c.t[AltoEtiqueta].toStdString();
        EXPECT_EQ(r.columnas, c.columnas) << c.t[AnchoEtiqueta].toStdString();
        EXPECT_EQ(r.estaSeguro, c.aviso) << c.t[AnchoEtiqueta].toStdString();
    }
    TextosDimension t = dimensionesPorDefecto();
    EXPECT_EQ(calculaFilasColumnas(t).texto, QStringLiteral("11 Filas x 3 Etiquetas"));
}

TEST(Dimensiones, LosOchoTextosSeReescribenConComaDecimal)
{
    EXPECT_EQ(dimensionesPorDefecto()[AltoEtiqueta], QStringLiteral("25,4"));
    EXPECT_EQ(dimensionesPorDefecto()[MargenSuperior], QStringLiteral("8,8"));
    TextosDimension t = textos("210.0", "0297", "70", "25.4", "8.8", "", ",5", "-3,5");
    calculaFilasColumnas(t);
    EXPECT_EQ(t, textos("210", "297", "70", "25,4", "8,8", "0", "0,5", "-3,5"));
}

TEST(Dimensiones, ComprobacionNumerica)
{
    struct Caso {
        const char *texto, *queda;
        bool vale;
    };
    const Caso casos[] = {{"", "0", true},       {"   ", "0", true},     {"25,4", "25,4", true}, {"8.8", "8.8", true},
                          {"-3", "-3", true},    {"abc", "abc", false},  {"1,2,3", "1,2,3", false},
                          {"-", "-", false},     {"2e1", "2e1", false},  {"1e308", "1e308", false}};
    for (const Caso &c : casos) {
        QString t = QString::fromUtf8(c.texto);
        EXPECT_EQ(esNumeroDimension(t), c.vale) << c.texto;
        EXPECT_EQ(t, QString::fromUtf8(c.queda)) << c.texto;
    }
}

// A sheet of no size is refused in its own field, whatever the others
// hold; every other field takes any number there.
TEST(Dimensiones, UnaHojaSinMedidaSeRechazaEnSuCampo)
{
    const std::tuple<CampoDimension, const char *, const char *> casos[] = {
        {AnchoHoja, "-5", "Error en ANCHO de hoja"}, {AnchoHoja, "0", "Error en ANCHO de hoja"},
        {AnchoHoja, "0,1", nullptr},                 {AltoHoja, "-0,1", "Error en ALTO de hoja"},
        {AltoHoja, "0", "Error en ALTO de hoja"},    {AltoHoja, "297", nullptr},
        {AnchoEtiqueta, "-5", nullptr},              {AltoEtiqueta, "0", nullptr},
        {MargenSuperior, "-1", nullptr},
    };
    for (const auto &[campo, texto, mensaje] : casos) {
        const std::optional<QString> r = rechazoDeCampo(campo, QString::fromUtf8(texto));
        ASSERT_EQ(r.has_value(), mensaje != nullptr) << nombreCampo(campo) << " " << texto;
        if (r)
            EXPECT_EQ(r->toStdString(), mensaje);
    }
}

TEST(Dimensiones, LasCuatroComprobacionesPonenACeroYDanElFoco)
{
    struct Caso {
        TextosDimension t;
        const char *mensaje;   // nullptr: passes
        std::vector<CampoDimension> aCero;
        CampoDimension foco;
    };
    const Caso casos[] = {
        // A sheet of no size comes first and keeps its text: 0 would be no size either.
        {textos("-5", "297", "70", "25,4"), "Error en ANCHO de hoja", {}, AnchoHoja},
        {textos("210", "0", "300", "25,4"), "Error en ALTO de hoja", {}, AltoHoja},
        {textos("210", "297", "220", "25,4"), "Error en ANCHO de etiqueta", {AnchoEtiqueta, AnchoEtiqueta}, AnchoEtiqueta},
        {textos("210", "297", "-1", "25,4"), "Error en ANCHO de etiqueta", {AnchoEtiqueta, AnchoEtiqueta}, AnchoEtiqueta},
        {textos("210", "297", "70", "300"), "Error en ALTO de etiqueta", {AltoEtiqueta, AltoEtiqueta}, AltoEtiqueta},
        {textos("210", "297", "70", "-2"), "Error en ALTO de etiqueta", {AltoEtiqueta, AltoEtiqueta}, AltoEtiqueta},
        {textos("210", "297", "201", "25,4", "0", "0", "5", "5"),
         "Márgenes laterales y ancho de etiqueta mayor que el ancho de la hoja", {MargenIzquierdo, MargenDerecho},
         AnchoEtiqueta},
        {textos("210", "297", "70", "290", "5", "5"),
         "Márgenes superior e inferior y alto de etiqueta mayor que el alto de la hoja", {MargenSuperior, MargenInferior},
         AltoEtiqueta},
        {textos("210", "297", "210", "297"), nullptr, {}, AnchoEtiqueta},   // exactly filling passes
        {textos("210", "297", "200", "25,4", "0", "0", "5", "5"), nullptr, {}, AnchoEtiqueta},
    };
    for (const Caso &c : casos) {
        TextosDimension t = c.t;
        const ResultadoDimensiones r = verificaDimensiones(t);
        if (!c.mensaje) {
            EXPECT_FALSE(r.fallo) << t[AnchoEtiqueta].toStdString();
            EXPECT_EQ(t, c.t);
            continue;
        }
        ASSERT_TRUE(r.fallo) << c.mensaje;
        EXPECT_EQ(r.fallo->mensaje, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(r.fallo->foco, c.foco) << c.mensaje;
        TextosDimension esperado = c.t;
        for (CampoDimension a : c.aCero)
            esperado[a] = QStringLiteral("0");
        EXPECT_EQ(t, esperado) << c.mensaje;
    }
}

// However the fields stand, a failing check sends the focus to a field that
// some value puts right: following the focus with values an operator would
// try, each taken by its field, every state ends in sizes that pass.
TEST(Dimensiones, CadaFalloLlevaAUnCampoQueAlgunValorArregla)
{
    const TextosDimension estados[] = {
        textos("-5", "297", "70", "25,4"),   // the sheet width typed as -5
        textos("0", "0", "70", "25,4"),
        textos("abc", "297", "70", "25,4"),
        textos("210", "-1", "0", "0"),
        textos("210", "297", "-70", "-25,4", "-5", "-5", "-5", "-5"),
        textos("210", "297", "220", "300", "200", "200", "200", "200"),
        textos("10", "10", "70", "25,4", "8,8", "8,8", "8,8", "8,8"),
    };
    const char *const valores[] = {"0", "1", "10", "25,4", "70", "210", "297"};
    for (const TextosDimension &e : estados) {
        SCOPED_TRACE(e[AnchoHoja].toStdString() + " x " + e[AltoHoja].toStdString());
        TextosDimension t = e;
        for (int paso = 0; paso < 8; ++paso) {
            const ResultadoDimensiones r = verificaDimensiones(t);   // zeroes what it names, as the window does
            if (!r.fallo)
                break;
            const CampoDimension campo = r.fallo->foco;
            bool arreglado = false;
            for (const char *v : valores) {
                const QString valor = QString::fromUtf8(v);
                if (rechazoDeCampo(campo, valor))
                    continue;
                TextosDimension u = t;
                u[campo] = valor;
                const ResultadoDimensiones s = verificaDimensiones(u);
                if (!s.fallo || s.fallo->foco != campo || s.fallo->mensaje != r.fallo->mensaje) {
                    t[campo] = valor;
                    arreglado = true;
                    break;
                }
            }
            ASSERT_TRUE(arreglado) << "ningún valor arregla " << nombreCampo(campo) << " tras "
                                   << r.fallo->mensaje.toStdString();
        }
        EXPECT_FALSE(verificaDimensiones(t).fallo);
    }
}

TEST(Dimensiones, MedidasEnTwipsYDesplazamiento)
{
    TextosDimension t = dimensionesPorDefecto();
    const MedidasTwips m = verificaDimensiones(t).medidas;
    EXPECT_DOUBLE_EQ(m.anchoEtiqueta, 3969);
    EXPECT_NEAR(m.altoEtiqueta, 1440.18, 0.001);
    EXPECT_NEAR(m.arriba, 498.96, 0.001);
    EXPECT_DOUBLE_EQ(m.izquierda, 0);
    EXPECT_DOUBLE_EQ(m.anchoHoja, 11907);
    EXPECT_NEAR(m.altoHoja, 16839.9, 0.001);
    EXPECT_EQ(desplazamientoVertical(m.arriba, m.altoEtiqueta), 0);
    // A top margin of 50 mm (2835 twips) brings the label into view: 2835 - (2700 - 1440,18) / 2.
    EXPECT_EQ(desplazamientoVertical(50 * 56.7, m.altoEtiqueta), 2205);
    EXPECT_EQ(maximoDesplazamiento(m.altoHoja), 16840);
    EXPECT_EQ(maximoDesplazamiento(999 * 56.7), 32767);   // beyond what a 16-bit range holds
}

TEST(Dimensiones, ElBordeInferiorDeLaEtiquetaSeLeeDelTextoDeSuAlto)
{
    // "25,4" mm is 1440,18 twips: a 216-twip item must keep its top above 1224,18.
    EXPECT_TRUE(cabeSobreElBorde(1224.17, 216, QStringLiteral("25,4")));
    EXPECT_FALSE(cabeSobreElBorde(1224.18, 216, QStringLiteral("25,4")));
    EXPECT_FALSE(cabeSobreElBorde(1300, 216, QStringLiteral("25.4")));
    EXPECT_TRUE(cabeSobreElBorde(-500, 216, QStringLiteral("25,4")));   // above the label is accepted
    EXPECT_FALSE(cabeSobreElBorde(0, 216, QString()));                  // an empty height counts as 0 mm
}

TEST(Dimensiones, LecturaEnMilimetrosYRedondeo)
{
    const std::pair<double, const char *> casos[] = {{0, "0,0"},        {567, "10,0"},  {1000, "17,64"},
                                                     {1134, "20,0"},    {-198.45, "-3,5"}, {56.7 * 0.05, "0,05"},
                                                     {-0.1, "0,0"}};
    for (const auto &[twips, texto] : casos)
        EXPECT_EQ(textoMilimetros(twips), QString::fromUtf8(texto)) << twips;
    EXPECT_EQ(redondeaPar(11.69), 12);
    EXPECT_EQ(redondeaPar(3.5), 4);
    EXPECT_EQ(redondeaPar(4.5), 4);
    EXPECT_EQ(redondeaPar(-2.5), -2);
    EXPECT_EQ(textoNumero(8.8f), QStringLiteral("8,8"));
    EXPECT_EQ(textoNumero(-0.0f), QStringLiteral("0"));
}

// A layout is stored only with a label of some size and counts the label
// dialog can print; the refusal names the width or the height.
TEST(Dimensiones, SoloSeGuardanEtiquetasConMedidaYCuentasImprimibles)
{
    struct Caso {
        const char *nombre;
        TextosDimension t;
        long long filas, columnas;
        std::optional<CampoDimension> rechazo;
    };
    const Caso casos[] = {
        {"por defecto", dimensionesPorDefecto(), 11, 3, std::nullopt},
        {"extremos de 16 bits", textos("210", "297", "70", "25,4"), 32767, 1, std::nullopt},
        {"ancho cero", textos("210", "297", "0", "25,4"), 12, 0, AnchoEtiqueta},
        {"alto cero", textos("210", "297", "70", "0"), 0, 3, AltoEtiqueta},
        {"ambos cero: el ancho primero", textos("210", "297", "0", "0"), 0, 0, AnchoEtiqueta},
        {"ancho negativo", textos("210", "297", "-70", "25,4"), 12, -3, AnchoEtiqueta},
        {"columnas de más", textos("210", "297", "0,001", "25,4"), 12, 210000, AnchoEtiqueta},
        {"filas de más", textos("210", "297", "70", "25,4"), 32768, 3, AltoEtiqueta},
        // Sizes the checks refuse, whatever the counts: the check's message and field, nothing zeroed.
        {"hoja sin ancho", textos("0", "297", "0", "25,4"), 12, 1, AnchoHoja},
        {"etiqueta más ancha que la hoja", textos("210", "297", "220", "25,4"), 12, 1, AnchoEtiqueta},
        {"márgenes de más", textos("210", "297", "70", "25,4", "0", "0", "150", "0"), 12, 1, AnchoEtiqueta},
    };
    const std::map<CampoDimension, QString> mensajes = {{AnchoEtiqueta, QStringLiteral("Error en ANCHO de etiqueta")},
                                                        {AltoEtiqueta, QStringLiteral("Error en ALTO de etiqueta")},
                                                        {AnchoHoja, QStringLiteral("Error en ANCHO de hoja")}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::optional<RechazoGuardado> r = rechazoAlGuardar(c.t, c.filas, c.columnas);
        ASSERT_EQ(r.has_value(), c.rechazo.has_value());
        if (!r)
            continue;
        EXPECT_EQ(r->campo, *c.rechazo);
        if (std::string(c.nombre) == "márgenes de más")
            EXPECT_EQ(r->mensaje, QStringLiteral("Márgenes laterales y ancho de etiqueta mayor que el ancho de la hoja"));
        else
            EXPECT_EQ(r->mensaje, mensajes.at(*c.rechazo));
    }
}

} // namespace
