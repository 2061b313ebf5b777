// The row rules of the list dialogs without widgets: seeds, points, the
// duplicate test, the special-station leave rules and checks, the widths
// taken from the contests template.

#include "contestlists/ReglasListas.h"

#include "platform/db/Database.h"
#include "platform/pruebas/CarpetaDatos.h"

#include <gtest/gtest.h>

using namespace contestlists;

namespace {
FilaEspecial fila(std::initializer_list<const char *> v)
{
    FilaEspecial f;
    size_t i = 0;
    for (const char *s : v)
        f[i++] = QString::fromUtf8(s);
    return f;
}
} // namespace

TEST(ReglasListas, Semillas)
{
    const QStringList &p = SemillaProvincias();
    ASSERT_EQ(p.size(), 52);
    EXPECT_EQ(p.first(), "AV");
    EXPECT_EQ(p.at(16), "BI");   // first of EA2
    EXPECT_EQ(p.last(), "ML");
    EXPECT_EQ(QSet<QString>(p.begin(), p.end()).size(), 52);
    EXPECT_EQ(SemillaDistritos(), (QStringList{"EA1", "EA2", "EA3", "EA4", "EA5", "EA6", "EA7", "EA8", "EA9"}));
}

TEST(ReglasListas, PuntosSoloEnterosDe1a99)
{
    for (const char *bien : {"1", "5", "99", "07"})
        EXPECT_TRUE(PuntosValidos(QString::fromLatin1(bien))) << bien;
    // ".5" passed a locale number test and was stored as 0, turning a
    // fixed-points row into a per-reference one.
    for (const char *mal : {"", "0", "00", ".5", "1,5", "-1", "1e1", " 5", "100", "A"})
        EXPECT_FALSE(PuntosValidos(QString::fromLatin1(mal))) << mal;
}

TEST(ReglasListas, ElementoNoRegistradoComparaElTextoExacto)
{
    const QStringList l{"5", "M", "SA"};
    EXPECT_TRUE(ElementoNoRegistrado("05", l, 3, -1));
    EXPECT_FALSE(ElementoNoRegistrado("M", l, 3, -1));
    EXPECT_TRUE(ElementoNoRegistrado("m", l, 3, -1));
    EXPECT_TRUE(ElementoNoRegistrado("SA", l, 3, 2));    // the entry being modified keeps its code
    EXPECT_FALSE(ElementoNoRegistrado("M", l, 3, 2));
    EXPECT_TRUE(ElementoNoRegistrado("SA", l, 2, -1));   // only the working count is searched
}

TEST(ReglasListas, SalidaDeCeldasEspeciales)
{
    struct Caso { FilaEspecial antes; int columna; bool editando; FilaEspecial despues; };
    const Caso casos[] = {
        {fila({"EA4URE", "EA", "EA4", "M", "*", "", "3"}), cEstacion, true, fila({"EA4URE", "*", "*", "*", "*", "", "*"})},
        {fila({"", "*", "*", "*", "*", "", "*"}), cEstacion, true, fila({"*", "*", "*", "*", "*", "", "*"})},
        {fila({"EA4URE", "EA", "*", "*", "*", "", "*"}), cPrefijo, true, fila({"*", "EA", "*", "*", "*", "", "*"})},
        {fila({"X", "*", "EA4", "M", "*", "", "*"}), cDistrito, true, fila({"*", "*", "EA4", "*", "*", "", "*"})},
        {fila({"X", "*", "EA4", "M", "*", "", "3"}), cProvincia, true, fila({"*", "*", "*", "M", "*", "", "*"})},
        {fila({"X", "*", "EA4", "M", "*", "", "3"}), cProvincia, false, fila({"X", "*", "EA4", "M", "*", "", "3"})},
        {fila({"*", "*", "*", "*", "", "", "*"}), cBanda, true, fila({"*", "*", "*", "*", "*", "", "*"})},
        {fila({"*", "*", "*", "*", "*", "3", "5"}), cPuntos, false, fila({"*", "*", "*", "*", "*", "3", "*"})},
        {fila({"X", "*", "*", "M", "*", "3", "5"}), cPuntosRef, false, fila({"*", "*", "*", "*", "*", "", "5"})},
        {fila({"*", "*", "*", "*", "*", "3", ""}), cPuntosRef, false, fila({"*", "*", "*", "*", "*", "3", "*"})},
    };
    for (const Caso &c : casos) {
        FilaEspecial f = c.antes;
        SalidaCeldaEspecial(f, c.columna, c.editando);
        EXPECT_EQ(f, c.despues) << "columna " << c.columna << " " << c.antes[0].toStdString();
    }
}

TEST(ReglasListas, VerificaEspecial)
{
    const std::vector<BandaConcurso> bandas{{"40", true}, {"80", false}};
    struct Caso { FilaEspecial f; const char *texto; const char *titulo; int columna; };
    const Caso casos[] = {
        {fila({"*", "*", "*", "*", "*", "", "*"}), "La configuración no es correcta ", "VERIFICAR ESTACIONES ESPECIALES", cEstacion},
        {fila({"*", "*", "*", "*", "40", "", "*"}), "Faltan los puntos", "VERIFICAR ESTACIONES ESPECIALES", cPuntos},
        {fila({"*", "*", "*", "*", "80", "3", "*"}), "Banda no permitida o no existente", "ERROR EN BANDA", cBanda},
        {fila({"*", "*", "*", "*", "20", "3", "*"}), "Banda no permitida o no existente", "ERROR EN BANDA", cBanda},
        {fila({"EA4URE", "*", "*", "*", "*", "0", "*"}), "El valor de los puntos debe ser númerico y mayor de 0", "VERIFICAR ESTACIONES ESPECIALES", cPuntos},
        {fila({"EA4URE", "*", "*", "*", "*", ".5", "*"}), "El valor de los puntos debe ser númerico y mayor de 0", "VERIFICAR ESTACIONES ESPECIALES", cPuntos},
        {fila({"*", "*", "*", "*", "*", "", "0"}), "El valor de los puntos por referencia debe ser númerico y mayor de 0", "VERIFICAR ESTACIONES ESPECIALES", cPuntosRef},
        {fila({"*", "*", "*", "*", "*", "", "5"}), nullptr, nullptr, -1},   // only points per reference
        {fila({"EA4URE", "*", "*", "*", "40", "3", "*"}), nullptr, nullptr, -1},
    };
    for (const Caso &c : casos) {
        const auto r = VerificaEspecial(c.f, bandas);
        if (!c.texto) {
            EXPECT_FALSE(r) << r->texto.toStdString();
            continue;
        }
        ASSERT_TRUE(r) << c.texto;
        EXPECT_EQ(r->texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(r->titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(r->columna, c.columna);
    }
    FilaEspecial f = fila({"EA4URE", "EA", "EA4", "M", "*", "3", "5"});
    NormalizaFilaEspecial(f);
    EXPECT_EQ(f, fila({"EA4URE", "*", "*", "*", "*", "3", "*"}));
    f = fila({"*", "*", "EA4", "M", "*", "3", "5"});
    NormalizaFilaEspecial(f);
    EXPECT_EQ(f, fila({"*", "*", "EA4", "*", "*", "", "5"}));
}

TEST(ReglasListas, AnchosDeLaPlantilla)
{
    pruebas::CarpetaDatos datos;
    db::Database b = db::Database::open(datos.fichero(QStringLiteral("Concurso.Mdb")));
    struct Caso { const char *tabla, *campo; int esperado; };
    const Caso casos[] = {{"ListaEspeciales", "Estacion", 10}, {"ListaEspeciales", "Banda", 6},
                          {"ListaEspeciales", "Puntos", 11},    {"ListaProv", "ProvExcluida", 2},
                          {"ListaProv", "CodigoProv", 10},      {"ListaProv", "NoExiste", 7}};
    for (const Caso &c : casos) {
        int l = 7;
        VerLongitudTipoCampo(b, QString::fromLatin1(c.tabla), QString::fromLatin1(c.campo), l);
        EXPECT_EQ(l, c.esperado) << c.tabla << "." << c.campo;
    }
}
