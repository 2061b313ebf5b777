// The line boxes' lengths come from the declared sizes of LibroGuardia.

#include "qso/TamanoCampo.h"

#include <gtest/gtest.h>

TEST(TamanoCampo, DeclaredSizeByExactNameElseZero)
{
    const std::vector<db::FieldInfo> def = {db::FieldInfo::text(QStringLiteral("Indicativo"), 15),
                                            db::FieldInfo::text(QStringLiteral("Barra"), 10),
                                            db::FieldInfo::of(QStringLiteral("NumeroQso"), db::FieldType::Long)};
    const std::pair<const char *, int> casos[] = {
        {"Indicativo", 15}, {"Barra", 10}, {"NumeroQso", 4}, {"indicativo", 0}, {"Operador", 0}, {"", 0}};
    for (const auto &[campo, tamano] : casos)
        EXPECT_EQ(qso::TamanoCampo(def, campo), tamano) << campo;
    EXPECT_EQ(qso::TamanoCampo({}, "Indicativo"), 0);
}
