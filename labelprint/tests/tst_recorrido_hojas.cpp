// The sheet walk: where every record of a queue lands, and that the preview,
// one printed sheet and every printed sheet agree on it.

#include "labelprint/RecorridoHojas.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace etiquetas;

namespace {

// Runs the walk and notes a (sheet, row, column) for each record, so that entry i of the result is
// the place of record i. With nuevaLlamada at -1 no index lies below it and runs are never cut.
std::vector<std::tuple<int, int, int>> posiciones(const ParametrosHoja &p, int registros, int &hojas,
                                                  int porEtiqueta = 1, int nuevaLlamada = -1)
{
    std::vector<std::tuple<int, int, int>> r;
    hojas = recorreHojas(p, registros, [&](int indice, const PosicionEtiqueta &pos) {
        // A label's run of records stops where another call begins.
        int ultimo = std::min(indice + porEtiqueta - 1, registros - 1);
        // With 5 records a label and a new call at 7, the label starting at 5 would reach 7; it is
        // cut to 6, and record 7 starts the next label.
        if (indice < nuevaLlamada && ultimo >= nuevaLlamada)
            ultimo = nuevaLlamada - 1;
        for (int i = indice; i <= ultimo; ++i)
            r.emplace_back(pos.hoja, pos.fila, pos.columna);
        // The walk goes on from the record after this one.
        return ultimo;
    });
    return r;
}

// 11 rows by 3 columns, 33 places when both edge rows are used.
ParametrosHoja hoja113(int fila = 1, int col = 1, const char *primera = "SI", const char *ultima = "SI")
{
    return ParametrosHoja{11, 3, fila, col, QString::fromLatin1(primera), QString::fromLatin1(ultima)};
}

} // namespace

TEST(RecorridoHojas, CasosDeBorde)
{
    struct Caso {
        const char *nombre;
        ParametrosHoja p;
        int registros;
        int porEtiqueta;
        int hojas;
        std::vector<std::pair<int, std::tuple<int, int, int>>> esperados;   // record -> (sheet, row, column)
    };
    // For start 3/2 the first sheet has 2 places left in row 3 and 24 in rows 4 to 11, so record
    // 26 opens sheet 2 at row 1. With both edge rows off a sheet holds 9 x 3 = 27. An empty queue
    // still counts one sheet.
    const std::vector<Caso> casos{
        {"33 llenan una hoja", hoja113(), 33, 1, 1, {{0, {1, 1, 1}}, {32, {1, 11, 3}}}},
        {"la 34 abre la segunda", hoja113(), 34, 1, 2, {{33, {2, 1, 1}}}},
        {"inicio 3/2 solo en la primera", hoja113(3, 2), 40, 1, 2,
         {{0, {1, 3, 2}}, {1, {1, 3, 3}}, {2, {1, 4, 1}}, {25, {1, 11, 3}}, {26, {2, 1, 1}}}},
        {"primera NO y fila 2", hoja113(2, 1, "NO"), 31, 1, 2, {{0, {1, 2, 1}}, {29, {1, 11, 3}}, {30, {2, 2, 1}}}},
        {"ultima NO", hoja113(1, 1, "SI", "NO"), 31, 1, 2, {{29, {1, 10, 3}}, {30, {2, 1, 1}}}},
        {"ambas NO", hoja113(1, 1, "NO", "NO"), 28, 1, 2, {{0, {1, 2, 1}}, {26, {1, 10, 3}}, {27, {2, 2, 1}}}},
        {"fila 0 es la primera", hoja113(0, 0, "NO"), 1, 1, 1, {{0, {1, 2, 1}}}},
        {"columna negativa es la 1", hoja113(1, -4), 1, 1, 1, {{0, {1, 1, 1}}}},
        {"termina en la ultima plaza", hoja113(), 66, 1, 2, {{65, {2, 11, 3}}}},
        {"cola vacia", hoja113(), 0, 1, 1, {}},
        {"varios QSO 7+1", ParametrosHoja{1, 2, 1, 1, "SI", "SI"}, 8, 5, 2,
         {{0, {1, 1, 1}}, {4, {1, 1, 1}}, {5, {1, 1, 2}}, {6, {1, 1, 2}}, {7, {2, 1, 1}}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        int hojas = 0;
        const auto r = posiciones(c.p, c.registros, hojas, c.porEtiqueta, c.porEtiqueta > 1 ? 7 : -1);
        EXPECT_EQ(hojas, c.hojas);
        // No record may be lost or placed twice.
        EXPECT_EQ(int(r.size()), c.registros);
        for (const auto &[registro, pos] : c.esperados)
            EXPECT_EQ(r.at(size_t(registro)), pos) << "registro " << registro;
    }
}

// A true result is a refusal: the grid leaves no usable place on any sheet. Three rows with both
// edges off still leave row 2, so that one passes.
TEST(RecorridoHojas, RecorridosSinFinRechazados)
{
    EXPECT_TRUE(compruebaHojas(ParametrosHoja{1, 2, 1, 1, "NO", "SI"}));
    EXPECT_TRUE(compruebaHojas(ParametrosHoja{2, 0, 1, 1, "SI", "SI"}));
    EXPECT_TRUE(compruebaHojas(ParametrosHoja{2, 2, 1, 1, "NO", "NO"}));
    EXPECT_FALSE(compruebaHojas(ParametrosHoja{3, 1, 1, 1, "NO", "NO"}));
    EXPECT_FALSE(compruebaHojas(ParametrosHoja{1, 1, 1, 1, "SI", "SI"}));
    // A first sheet with no room (start row below the last one used) still ends.
    int hojas = 0;
    // Row 5 does not exist on a sheet of 3 rows: the first sheet stays blank but is counted, and
    // both records land on the second.
    const auto r = posiciones(ParametrosHoja{3, 1, 5, 1, "SI", "SI"}, 2, hojas);
    EXPECT_EQ(hojas, 2);
    EXPECT_EQ(r[0], std::make_tuple(2, 1, 1));
}
