#include "rig/BaseCat.h"
#include "rig/ComprobadorCat.h"

#include "platform/db/Database.h"
#include "platform/db/Plantillas.h"
#include "platform/pruebas/CarpetaDatos.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace rig;

namespace {

QString copia(const pruebas::CarpetaDatos &c)
{
    return c.fichero(QStringLiteral("KzCat.Mdb"));
}

} // namespace

TEST(BaseCat, LasFilasQueSeEnvianPasanElComprobador)
{
    const QStringList faltas = compruebaFilasCat(db::plantilla(QStringLiteral("KzCat.Mdb")));
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
}

TEST(BaseCat, ElComprobadorNombraModeloOrdenYMarca)
{
    pruebas::CarpetaDatos c;
    const QString f = copia(c);
    {
        db::Database d = db::Database::open(f);
        const std::pair<const char *, const char *> cambios[] = {
            {"UPDATE \"Comandos\" SET \"CmdTx\" = 'FEFE70E003FD' WHERE \"IdEquipo\" = 1 AND \"Cmd\" = 'GET_QRG'", ""},
            {"UPDATE \"Comandos\" SET \"CmdRxOK\" = '' WHERE \"IdEquipo\" = 1 AND \"Cmd\" = 'SEL_VFOB'", ""},
            {"UPDATE \"Comandos\" SET \"CmdTx\" = 'FEFE??E005?????????FD' WHERE \"IdEquipo\" = 2 AND \"Cmd\" = 'SET_VFOA'", ""},
            {"UPDATE \"Comandos\" SET \"CmdTx\" = 'fefe??e004fd' WHERE \"IdEquipo\" = 2 AND \"Cmd\" = 'GET_MODO'", ""},
            {"UPDATE \"Comandos\" SET \"CmdRx\" = 'FEFEE0??' WHERE \"IdEquipo\" = 3 AND \"Cmd\" = 'GET_LIM_QRG'", ""},
            {"UPDATE \"Comandos\" SET \"CmdRx\" = 'FX???????????;' WHERE \"IdEquipo\" = 10 AND \"Cmd\" = 'GET_QRGA'", ""},
            {"UPDATE \"Comandos\" SET \"CmdRx\" = 'IF???????????#;' WHERE \"IdEquipo\" = 11 AND \"Cmd\" = 'GET_INFO'", ""},
            {"UPDATE \"Comandos\" SET \"CmdTx\" = 'FA??????????;' WHERE \"IdEquipo\" = 12 AND \"Cmd\" = 'SET_VFOA'", ""},
            {"UPDATE \"Comandos\" SET \"CmdTx\" = '???????01' WHERE \"IdEquipo\" = 23 AND \"Cmd\" = 'SET_VFOA'", ""},
            {"UPDATE \"Comandos\" SET \"CmdRx\" = '00??????' WHERE \"IdEquipo\" = 27 AND \"Cmd\" = 'GET_INFO'", ""},
            {"INSERT INTO \"Comandos\" (\"IdEquipo\", \"Cmd\", \"CmdTx\", \"CmdRx\") VALUES (24, 'SET_PSK', '0000000007', '')", ""},
        };
        for (const auto &[sql, nada] : cambios)
            d.execute(QString::fromLatin1(sql));
    }
    const QString todo = compruebaFilasCat(f).join(QLatin1Char('\n'));
    const char *esperadas[] = {
        "ICOM IC-7000, GET_QRG: CmdTx sin la marca de dirección \"??\"",
        "ICOM IC-7000, SEL_VFOB: sin CmdRxOK",
        "ICOM IC-7400, SET_VFOA: CmdTx sin la marca de frecuencia \"??????????\"",
        "ICOM IC-7400, GET_MODO: CmdTx carácter \"f\"",
        "ICOM IC-7300, GET_LIM_QRG: CmdRx \"FEFEE0??\" coincide con la respuesta de error",
        "KENWOOD TS-480, GET_QRGA: CmdRx no empieza por \"FA\"",
        "KENWOOD TS-2000, GET_INFO: CmdRx sin los dos \"#\"",
        "KENWOOD TS-590S, SET_VFOA: CmdTx sin la marca de frecuencia \"???????????\"",
        "YAESU FT-817, SET_VFOA: CmdTx sin la marca de frecuencia \"????????\"",
        "YAESU FT-1000 MP, GET_INFO: CmdRx con menos de 2 marcas",
        "YAESU FT-847, SET_PSK: nombre de orden desconocido",
    };
    for (const char *e : esperadas)
        EXPECT_TRUE(todo.contains(QString::fromUtf8(e))) << e << "\n---\n" << todo.toStdString();
}

TEST(BaseCat, LecturasDeLasTablas)
{
    pruebas::CarpetaDatos c;
    const QString f = copia(c);
    const auto control = leeControl(f);
    ASSERT_TRUE(control);
    EXPECT_EQ(control->MarcaActual, QStringLiteral("Sin CAT"));
    const auto e = leeEquipo(f, QStringLiteral("ICOM"), QStringLiteral("IC-7000"));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Direccion, QStringLiteral("70"));
    EXPECT_FALSE(leeEquipo(f, QStringLiteral("ICOM"), QStringLiteral("IC-9999")));
    // The name is a value, never SQL text.
    EXPECT_FALSE(leeEquipo(f, QStringLiteral("ICOM' OR '1'='1"), QStringLiteral("x")));
    const auto fila = leeComando(f, e->IdEquipo, QStringLiteral("GET_QRG"));
    ASSERT_TRUE(fila);
    EXPECT_EQ(fila->CmdTx, QStringLiteral("FEFE??E003FD"));
    EXPECT_FALSE(leeComando(f, e->IdEquipo, QStringLiteral("GET_NADA")));

    // More than 17 modes: only the first 17 in table order.
    {
        db::Database d = db::Database::open(f);
        for (int i = 0; i < 20; ++i)
            d.execute(QStringLiteral("INSERT INTO \"Modos\" VALUES (1, ?, ?)"), {QStringLiteral("X%1").arg(i), QStringLiteral("%1").arg(i + 20)});
    }
    const auto modos = leeModos(f, 1);
    ASSERT_EQ(modos.size(), 17u);
    EXPECT_EQ(modos.front().Modo, QStringLiteral("LSB"));
    EXPECT_EQ(modos.back().Modo, QStringLiteral("X8"));
}

TEST(BaseCat, CreaCamposMemoriasSoloSiFaltaLaPrimera)
{
    pruebas::CarpetaDatos c;
    const QString f = copia(c);
    {
        db::Database d = db::Database::open(f);   // an older file, without the memories
        for (int n = 1; n <= 12; ++n)
            d.deleteField(QStringLiteral("Control"), QStringLiteral("MemCat%1").arg(n));
    }
    CreaCamposMemoriasCat(f);
    {
        db::Database d = db::Database::open(f);
        ASSERT_TRUE(d.hasField(QStringLiteral("Control"), QStringLiteral("MemCat12")));
        const auto campo = d.field(QStringLiteral("Control"), QStringLiteral("MemCat7"));
        EXPECT_EQ(campo->size, 10);
        EXPECT_TRUE(campo->allowZeroLength);
        d.deleteField(QStringLiteral("Control"), QStringLiteral("MemCat12"));
    }
    CreaCamposMemoriasCat(f);   // MemCat1 is there: nothing is added
    db::Database d = db::Database::open(f);
    EXPECT_FALSE(d.hasField(QStringLiteral("Control"), QStringLiteral("MemCat12")));
    EXPECT_TRUE(d.hasField(QStringLiteral("Control"), QStringLiteral("MemCat11")));
}

TEST(BaseCat, PatronesDeRespuesta)
{
    EXPECT_TRUE(coincide(QStringLiteral("FEFEE070FBFD"), QStringLiteral("FEFEE0??FBFD")));
    EXPECT_TRUE(coincide(QStringLiteral("FA00014200000;resto"), QStringLiteral("FA???????????;")));
    EXPECT_TRUE(coincide(QStringLiteral("?;"), QStringLiteral("[?];")));
    EXPECT_FALSE(coincide(QStringLiteral("E;"), QStringLiteral("[?];")));
    EXPECT_TRUE(coincide(QStringLiteral("IF5"), QStringLiteral("IF#")));
    EXPECT_FALSE(coincide(QStringLiteral("IFX"), QStringLiteral("IF#")));
}
