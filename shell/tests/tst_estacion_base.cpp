// Loading the own station and restoring the last band and mode.

#include "shell/EstacionBase.h"

#include "platform/db/Database.h"
#include "platform/pruebas/CarpetaDatos.h"

#include <gtest/gtest.h>

using namespace shell;

namespace {

// Tests how the own station and the last band and mode get from the log database into a Sesion.
// Station tests write one row with ponEstacion, put marker values in the session, call
// CargaEstacionBase and compare both its result and s.estacion. The row must be written before the
// load, and both use the path in s.rutas.RutaLibro, which SetUp points at the test's data folder.
// The QSL tests check first the split of the packed number, then its reading from the Control
// table.
struct Fila {
    QVariant indicativo = QStringLiteral("EA3XYZ");
    QVariant locator = QStringLiteral("JN11CK");
    QVariant waz = QStringLiteral("14");
    QVariant hora = -1;
    QVariant operador = QStringLiteral("Ana");
};

// Deletes before inserting, so the table holds exactly one row however often a test calls this in
// a loop. The country is fixed to ESPAÑA whatever call is given.
void ponEstacion(const QString &rutaLibro, const Fila &f)
{
    db::Database b = db::Database::open(rutaLibro);
    b.execute(QStringLiteral("DELETE FROM EstacionBase"));
    b.execute(QStringLiteral("INSERT INTO EstacionBase (Indicativo, QraLocator, Waz, HoraUtc, Operador, Pais) "
                             "VALUES (?, ?, ?, ?, ?, 'ESPAÑA')"),
              {f.indicativo, f.locator, f.waz, f.hora, f.operador});
}

class EstacionBase : public ::testing::Test {
protected:
    pruebas::CarpetaDatos d;
    Sesion s;
    void SetUp() override { s.rutas = Rutas::porDefecto(d.ruta()); }
};

} // namespace

TEST_F(EstacionBase, CargaLaFilaYSuPais)
{
    ponEstacion(s.rutas.RutaLibro, {});
    const EstacionCargada r = CargaEstacionBase(s);
    EXPECT_TRUE(r.valida);
    EXPECT_FALSE(r.hayAviso);
    EXPECT_EQ(s.estacion.IndicativoEstacionBase, QStringLiteral("EA3XYZ"));
    EXPECT_EQ(s.estacion.DiferenciaHoraUtc, -1);
    // Neither EA nor EU is in the inserted row; the load has to work them out.
    EXPECT_EQ(s.estacion.DxccEstacionBase, QStringLiteral("EA"));
    EXPECT_EQ(s.estacion.ContinenteEstacionBase, QStringLiteral("EU"));
    EXPECT_EQ(s.estacion.PaisEstacionBase, QStringLiteral("ESPAÑA"));
    // Rules out zero first, since the equality below would also hold if neither longitude had been
    // set.
    EXPECT_NE(s.estacion.LongitudPropia, 0.0f);
    EXPECT_EQ(s.estacion.LongitudPropia, s.LongitudOrigen);
    EXPECT_EQ(s.estacion.LatitudPropia, s.LatitudOrigen);
}

TEST_F(EstacionBase, Zonas)
{
    // A range keeps its first zone and one digit is padded to two: "5-6" gives "05". Empty and
    // null both give an empty string.
    const std::pair<QVariant, QString> casos[] = {
        {QStringLiteral("14-15"), QStringLiteral("14")}, {QStringLiteral("5"), QStringLiteral("05")},
        {QStringLiteral("33"), QStringLiteral("33")},    {QStringLiteral("5-6"), QStringLiteral("05")},
        {QString(), QString()},                          {QVariant(), QString()},
    };
    for (const auto &[waz, esperado] : casos) {
        Fila f;
        f.waz = waz;
        ponEstacion(s.rutas.RutaLibro, f);
        // The marker makes the empty cases meaningful: a load that skipped the field would leave
        // "previo" behind.
        s.estacion.WazEstacionBase = QStringLiteral("previo");
        CargaEstacionBase(s);
        EXPECT_EQ(s.estacion.WazEstacionBase, esperado) << waz.toString().toStdString();
    }
}

TEST_F(EstacionBase, CamposVaciosVacianSuValor)
{
    Fila f;
    f.operador = QVariant();
    // Replaces the row's default of -1, so the expected 0 can come only from reading a null hour
    // over the earlier 5.
    f.hora = QVariant();
    ponEstacion(s.rutas.RutaLibro, f);
    s.estacion.OperadorEstacionBase = QStringLiteral("previo");
    s.estacion.DiferenciaHoraUtc = 5;
    CargaEstacionBase(s);
    EXPECT_EQ(s.estacion.OperadorEstacionBase, QString());
    EXPECT_EQ(s.estacion.DiferenciaHoraUtc, 0);
}

TEST_F(EstacionBase, RechazosYSusMensajes)
{
    struct Caso {
        const char *nombre;
        bool conFila;
        QVariant indicativo;
        QVariant locator;
        bool valida;
        // Empty means that no notice is expected. The title cannot tell this, as the case without
        // a row has a message but no title.
        QString mensaje;
        QString titulo;
        QString dxcc;   // loaded even when refused
    };
    const QString errLocator = QStringLiteral("ERROR en QRA LOCATOR de la Estación Base");
    const QString tituloLocator = QStringLiteral("VERIFICAR QRA LOCATOR");
    // Four or six characters pass, five do not, and lowercase is refused. With both faults, "#"
    // and "JN11C", the locator message wins over the country one.
    const Caso casos[] = {
        {"locator de 4", true, QStringLiteral("EA3XYZ"), QStringLiteral("JN11"), true, {}, {}, QStringLiteral("EA")},
        {"locator de 5", true, QStringLiteral("EA3XYZ"), QStringLiteral("JN11C"), false, errLocator, tituloLocator, QStringLiteral("EA")},
        {"minusculas", true, QStringLiteral("EA3XYZ"), QStringLiteral("jn11ck"), false, errLocator, tituloLocator, QStringLiteral("EA")},
        {"vacio", true, QStringLiteral("EA3XYZ"), QVariant(), false, errLocator, tituloLocator, QStringLiteral("EA")},
        {"sin pais", true, QStringLiteral("#"), QStringLiteral("JN11CK"), false, AvisoSinPais(QStringLiteral("#")),
         QStringLiteral("VERIFICAR INDICATIVO"), QStringLiteral("-")},
        {"sin indicativo", true, QString(), QStringLiteral("JN11CK"), false,
         QStringLiteral("La Estación Base no tiene indicativo.\n\nEscríbalo con la opción 'Seleccionar o Crear Libro "
                        "de G.'"),
         QStringLiteral("VERIFICAR INDICATIVO"), QStringLiteral("-")},
        {"sin pais ni locator", true, QStringLiteral("#"), QStringLiteral("JN11C"), false, errLocator, tituloLocator,
         QStringLiteral("-")},
        {"sin fila", false, {}, {}, false, kSinLibroGuardia, {}, QStringLiteral("-")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.conFila) {
            Fila f;
            f.indicativo = c.indicativo;
            f.locator = c.locator;
            ponEstacion(s.rutas.RutaLibro, f);
        } else {
            // The row of the previous case is still in the file, so it has to go.
            db::Database::open(s.rutas.RutaLibro).execute(QStringLiteral("DELETE FROM EstacionBase"));
        }
        // All cases share one session; clearing it stops values of one case from passing the next.
        s.estacion = {};
        s.estacion.IndicativoEstacionBase = c.conFila ? QString() : QStringLiteral("#");
        // "EA" must therefore come from the load, even in the cases it refuses.
        s.estacion.DxccEstacionBase = QStringLiteral("-");
        const EstacionCargada r = CargaEstacionBase(s);
        EXPECT_EQ(r.valida, c.valida);
        EXPECT_EQ(r.hayAviso, !c.mensaje.isEmpty());
        EXPECT_EQ(r.aviso.texto, c.mensaje);
        EXPECT_EQ(r.aviso.titulo, c.titulo);
        EXPECT_EQ(s.estacion.DxccEstacionBase, c.dxcc);
    }
}

TEST(UltimaQsl, Decodificacion)
{
    struct Caso {
        int valor, banda, modo;
    };
    // Hundreds give the band and the rest the mode, each falling back to 4 on its own: 1203 gives
    // 4 and 3, 520 gives 5 and 4. Band 11 is accepted in 1117 but 1150 expects 4, which fits
    // rounding 11.5 up to 12, not truncating.
    const Caso casos[] = {
        {1203, 4, 3}, {520, 5, 4}, {1117, 11, 17}, {404, 4, 4}, {0, 0, 0}, {1317, 4, 17}, {-505, 4, 4}, {1150, 4, 4},
    };
    for (const Caso &c : casos) {
        // No case expects -9, so an output left unwritten shows up.
        int banda = -9, modo = -9;
        decodificaUltimaQsl(c.valor, banda, modo);
        EXPECT_EQ(banda, c.banda) << c.valor;
        EXPECT_EQ(modo, c.modo) << c.valor;
    }
}

TEST(UltimaQsl, LeeLaUltimaFilaDeControl)
{
    pruebas::CarpetaDatos d;
    Sesion s;
    s.rutas = Rutas::porDefecto(d.ruta());
    {
        // The inner block ends this connection before LeeUltimaQsl reads the file.
        db::Database b = db::Database::open(s.rutas.RutaLibro);
        b.execute(QStringLiteral("INSERT INTO Control (UltimoQso, UltimaQsl) VALUES (0, 1117)"));
    }
    LeeUltimaQsl(s);
    // 11 and 17 both differ from the fallback 4, so a default cannot pass for the stored value.
    EXPECT_EQ(s.IndiceBandaActual, 11);
    EXPECT_EQ(s.IndiceModoActual, 17);
}
