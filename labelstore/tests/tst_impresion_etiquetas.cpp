// The print run as the label dialog's button runs it, on a data folder of
// the shipped files: a refusal shows its box and names the box to focus; a
// run opens the preview of the format's template.

#include "labelstore/ImpresionEtiquetas.h"
#include "platform/db/Database.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/report/VistaPreviaInforme.h"
#include "platform/ui/Mensajes.h"

#include <gtest/gtest.h>

using namespace etiquetas;

TEST(ImpresionEtiquetas, RechazoOVistaPrevia)
{
    pruebas::CarpetaDatos carpeta;
    db::Database libro = db::Database::open(carpeta.fichero(QStringLiteral("Trevian.Mdb")));
    for (int i = 0; i < 5; ++i)
        libro.execute(QStringLiteral("INSERT INTO DatosDirecciones (Nombre, Direccion, Poblacion, Provincia) VALUES (?, 'C/ Sol 1', 'Lugo', 'Lugo')"),
                      {QStringLiteral("Nombre %1").arg(i)});
    const QString almacen = carpeta.fichero(QStringLiteral("AdmRpt.Mdb"));

    PeticionListado p;
    p.modo = ModoEtiquetas::Direcciones;
    p.formato = 1;
    p.colInicial = 3;
    ui::borraAvisos();
    ResultadoImpresion r = imprimeEtiquetas(libro, almacen, p, {});
    EXPECT_EQ(r.vista, nullptr);
    EXPECT_EQ(r.foco, AvisoListado::Caja::ColInicial);
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    EXPECT_EQ(ui::avisosMostrados()[0].titulo, QStringLiteral("VERIFICAR"));
    EXPECT_EQ(ui::avisosMostrados()[0].icono, ui::Icono::Error);

    p.colInicial = 2;
    p.formato = 10;
    ui::borraAvisos();
    r = imprimeEtiquetas(libro, almacen, p, QRect(0, 0, 600, 400));
    ASSERT_NE(r.vista, nullptr);
    EXPECT_TRUE(ui::avisosMostrados().empty());
    EXPECT_EQ(r.vista->motor().informe().nombre(), QStringLiteral("EtiqDir0"));
    EXPECT_EQ(r.vista->motor().datos().filas.size(), 6u);   // one blank, five addresses
    EXPECT_EQ(r.vista->motor().paginas(), 1);
    r.vista->close();

    // A template missing from the store is reported; the listing is left as it was.
    db::Database(db::Database::open(almacen)).execute(QStringLiteral("DELETE FROM Report WHERE Report = 'EtiqDir3'"));
    p.formato = 3;
    ui::borraAvisos();
    r = imprimeEtiquetas(libro, almacen, p, {});
    EXPECT_EQ(r.vista, nullptr);
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    EXPECT_TRUE(ui::avisosMostrados()[0].texto.contains(QStringLiteral("EtiqDir3")));
    EXPECT_EQ(libro.scalar(QStringLiteral("SELECT count(*) FROM ListadoDirecciones")).toInt(), 6);
}
