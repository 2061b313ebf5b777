// The address record of the address queue, field by field, and its storing
// through a real log database.

#include "labelprint/ColaEtiquetas.h"
#include "labelprint/DireccionEtiqueta.h"
#include "platform/db/Database.h"
#include "platform/pruebas/CarpetaDatos.h"

#include <gtest/gtest.h>

using namespace etiquetas;

TEST(DireccionEtiqueta, ReglasDelRegistro)
{
    const QString espana = QStringLiteral("ESPAÑA");
    struct Caso {
        const char *nombre;
        FichaDireccion f;
        RegistroDireccion r;
    };
    const QString largo = QStringLiteral("EA1ABC-Juan Antonio de la Fuente y Martinez");
    const std::vector<Caso> casos{
        {"apartado gana a la calle", {"EA1A", "Ana", "123", "C/ Sol 1", "27001", "Lugo", "Lugo", "ESPAÑA"},
         {"EA1A-Ana", QString("P.O.BOX 123"), "27001 Lugo", QString(), QString()}},
        {"provincia distinta", {"EA1A", "Ana", "", "C/ Sol 1", "", "Vigo", "Pontevedra", "ESPAÑA"},
         {"EA1A-Ana", QString("C/ Sol 1"), "Vigo", QString("Pontevedra"), QString()}},
        {"provincia igual con otra caja no es igual", {"EA1A", "", "", "", "", "Lugo", "LUGO", ""},
         {"EA1A-", std::nullopt, "Lugo", QString("LUGO"), std::nullopt}},
        {"extranjero", {"F5XY", "Jean", "", "1 rue", "75001", "", "Paris", "France"},
         {"F5XY-Jean", QString("1 rue"), "75001 ", QString("FRANCE"), std::nullopt}},
        {"nada", {"EA1A", "", "", "", "", "", "", ""}, {"EA1A-", std::nullopt, "", std::nullopt, std::nullopt}},
        {"nombre largo", {"EA1ABC", "Juan Antonio de la Fuente y Martinez", "", "", "", "", "", ""},
         {largo.left(32), std::nullopt, "", std::nullopt, std::nullopt}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(componeDireccion(c.f, espana, 60), c.r);
    }
    EXPECT_EQ(*componeDireccion({"A", "", "", QString(70, 'x'), "", "", "", ""}, espana, 60).direccion,
              QString(60, 'x'));
}

TEST(DireccionEtiqueta, SeGuardaCortadoYSeLeeEnOrden)
{
    pruebas::CarpetaDatos carpeta;
    db::Database libro = db::Database::open(carpeta.fichero(QStringLiteral("Trevian.Mdb")));
    // A post-office box and a foreign country longer than their fields are cut, not refused.
    guardaDireccion(libro, {"ZL2B", "Bob", QString(70, '9'), "", "", "Auckland", "", QString(40, 'Z')},
                    QStringLiteral("ESPAÑA"));
    guardaDireccion(libro, {"EA1A", "Ana", "", "C/ Sol", "27001", "Lugo", "Lugo", "ESPAÑA"}, QStringLiteral("ESPAÑA"));
    const auto cola = leeCola(libro, ModoEtiquetas::Direcciones, {});
    ASSERT_EQ(cola.size(), 2u);
    EXPECT_EQ(cola[0].value("Nombre"), QStringLiteral("EA1A-Ana"));
    EXPECT_EQ(cola[0].value("Provincia"), QString());
    EXPECT_EQ(cola[1].value("Direccion").size(), 60);
    EXPECT_EQ(cola[1].value("Provincia"), QString(30, 'Z'));
    vaciaCola(libro, ModoEtiquetas::Direcciones);
    EXPECT_EQ(cuentaCola(libro, ModoEtiquetas::Direcciones), 0);
}
