// The fixed rules of the entry boxes: Enter and arrow orders, help lines,
// maximum lengths and the QSL-manager note.

#include "qso/OrdenCajas.h"

#include "platform/db/Field.h"

#include <gtest/gtest.h>

#include <vector>

using namespace qso;

TEST(OrdenCajas, EnterWalksTheWholeCycleAndUpWalksItBack)
{
    const std::vector<int> ciclo = {1,  2,  3,  4,  38, 5,  6,  34, 7,  8,  9,  10, 11, 12, 13, 16, 17,
                                    18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 35, 36, 37, 32,
                                    33, 14, 15, 31};
    for (size_t i = 0; i < ciclo.size(); ++i) {
        const int siguiente = ciclo[(i + 1) % ciclo.size()];
        EXPECT_EQ(SiguienteCajaQso(ciclo[i], false), siguiente) << "Enter en " << ciclo[i];
        EXPECT_EQ(CajaAnteriorQso(siguiente, false), ciclo[i]) << "Arriba en " << siguiente;
    }
    // A query by example passes through the number box.
    EXPECT_EQ(SiguienteCajaQso(31, true), 0);
    EXPECT_EQ(SiguienteCajaQso(0, true), 1);
    EXPECT_EQ(CajaAnteriorQso(1, true), 0);
    EXPECT_EQ(CajaAnteriorQso(0, true), 31);
}

TEST(OrdenCajas, StationEnterCycleNeverReturnsToTheCallsign)
{
    const std::vector<int> ciclo = {1, 2, 6, 5, 8, 7, 9, 4, 12, 3, 11, 10};
    EXPECT_EQ(SiguienteCajaEstacion(0), 1);
    for (size_t i = 0; i < ciclo.size(); ++i)
        EXPECT_EQ(SiguienteCajaEstacion(ciclo[i]), ciclo[(i + 1) % ciclo.size()]);
}

TEST(OrdenCajas, HelpLinesAndTheirWindowPrefix)
{
    EXPECT_EQ(AyudaCajaQso(4), QStringLiteral("Indicativo de llamada del CORRESPONSAL"));
    EXPECT_EQ(AyudaCajaQso(33), QStringLiteral("Prefijo DXCC del Pais de la Estación del Corresponsal"));
    EXPECT_TRUE(AyudaCajaQso(34).isEmpty());
    EXPECT_EQ(PrefijoAyuda(QStringLiteral("FLibroG"), {}), QStringLiteral("Libro de Guardia-"));
    EXPECT_EQ(PrefijoAyuda(QStringLiteral("FQsos"), {}), QStringLiteral("Ruedas-"));
    EXPECT_EQ(PrefijoAyuda(QStringLiteral("FLogConcurso2"), QStringLiteral("CQ WW")), QStringLiteral("CQ WW-"));
}

TEST(OrdenCajas, LengthsFollowTheFieldTypesAndTheQueryMargin)
{
    std::vector<db::FieldInfo> def(34, db::FieldInfo::text(QStringLiteral("X"), 8));
    def[0] = db::FieldInfo::of(QStringLiteral("NumeroQso"), db::FieldType::Long);
    def[2] = db::FieldInfo::of(QStringLiteral("FechaQso"), db::FieldType::Date);
    def[4] = db::FieldInfo::text(QStringLiteral("Indicativo"), 15);
    def[20] = db::FieldInfo::of(QStringLiteral("NumeralRecibido"), db::FieldType::Integer);
    def[31] = db::FieldInfo::of(QStringLiteral("Notas"), db::FieldType::Memo);
    def.push_back(db::FieldInfo::text(QStringLiteral("Barra"), 10));
    std::array<int, 39> actuales;
    actuales.fill(999);

    const auto l0 = LongitudesCajasQso(def, 0, actuales);
    EXPECT_EQ(l0[0], 11);
    EXPECT_EQ(l0[2], 10);
    EXPECT_EQ(l0[4], 25);   // call and designator
    EXPECT_EQ(l0[5], 8);
    EXPECT_EQ(l0[20], 4);   // fixed length wins over the Integer rule
    EXPECT_EQ(l0[31], 999); // a Memo keeps its length
    EXPECT_EQ(l0[35], 12);

    const auto l2 = LongitudesCajasQso(def, 2, actuales);
    EXPECT_EQ(l2[0], 23);
    EXPECT_EQ(l2[2], 22);
    EXPECT_EQ(l2[4], 17);
    EXPECT_EQ(l2[20], 6);
    EXPECT_EQ(l2[38], 12);

    EXPECT_EQ(LongitudCajaEstacion(db::FieldInfo::of(QStringLiteral("N"), db::FieldType::Integer), 2), 7);
    EXPECT_EQ(LongitudCajaEstacion(db::FieldInfo::of(QStringLiteral("N"), db::FieldType::Double), 2), 13);
    EXPECT_EQ(LongitudCajaEstacion(db::FieldInfo::of(QStringLiteral("N"), db::FieldType::Date), 2), 12);
}

TEST(OrdenCajas, QslManagerNote)
{
    const struct {
        const char *notas, *manager, *resultado;
    } casos[] = {
        {"", "EA4XX", "QslManager EA4XX"},
        {"VIA BURO", "EA4XX", "QslManager EA4XX.-VIA BURO"},
        {"qslmanager F5AB", "EA4XX", "qslmanager F5AB"},
        {"VIA BURO", "", "VIA BURO"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(NotaQslManager(QString::fromLatin1(c.notas), QString::fromLatin1(c.manager), 60),
                  QString::fromLatin1(c.resultado));
    EXPECT_EQ(NotaQslManager(QStringLiteral("ABCDEFGHIJ"), QStringLiteral("EA4XX"), 20), QStringLiteral("QslManager EA4XX.-AB"));
}
