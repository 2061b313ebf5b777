// The lists a contest keeps beside its definition: loading, storing for a
// new contest, bringing stored rows in line on a modification, deleting and
// copying, on a real contests database made from the template.

#include "contestlists/TablasListas.h"

#include "platform/db/Database.h"
#include "platform/pruebas/CarpetaDatos.h"

#include <gtest/gtest.h>

using namespace contestlists;

namespace {

class Listas : public ::testing::Test {
protected:

    int cuenta(const QString &tabla, qint64 numero)
    {
        return b.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NumeroOrden = ?").arg(tabla), {numero}).toInt();
    }
    std::vector<QVariantList> filas(const QString &sql, qint64 numero)
    {
        return b.rows(sql, {numero});
    }
    static OpcionesListas todas()
    {
        OpcionesListas o;
        o.CadaProv = o.ExcluirProv = o.CadaDistrito = o.ExcluirDistrito = true;
        o.CadaPais = o.ExcluirPais = o.CadaCq = o.ExcluirCq = o.CadaPrefijo = o.ExcluirPrefijo = true;
        o.RecibePuntos = QStringLiteral("SI");
        return o;
    }
    static ListasConcurso ejemplo()
    {
        ListasConcurso l;
        l.ListaProv = {"AV", "GC", "M"};
        l.ListaExProv = {"", "SI", ""};
        l.ListaDistritos = {"EA4", "EA*"};
        l.ListaExDistritos = {"SI", ""};
        l.ListaExPaises = {"CT"};
        l.ListaExZonasCq = {"14"};
        l.ListaExPrefijos = {"EA8"};
        l.ListaEstEsp = {"EA4URE", "ED1"};
        l.ListaPreEsp = {"*", "*"};
        l.ListaDistEsp = {"*", "*"};
        l.ListaProvEsp = {"M", "*"};
        l.ListaBandaEsp = {"*", "40"};
        l.ListaPuntosEsp = {"", "5"};
        l.ListaPuntosRefEsp = {"3", "*"};
        return l;
    }

    pruebas::CarpetaDatos datos;
    db::Database b = db::Database::open(datos.fichero(QStringLiteral("Concurso.Mdb")));
};

} // namespace

TEST_F(Listas, GrabarYCargarDevuelveLoMismo)
{
    ListasConcurso l = ejemplo();
    GrabaListas(b, 7, todas(), l);
    EXPECT_EQ(l, ejemplo());
    EXPECT_EQ(CargaListas(b, 7), ejemplo());
    // A special station without points is stored as 0 and loads as an empty item.
    EXPECT_EQ(filas(QStringLiteral("SELECT Puntos FROM ListaEspeciales WHERE NumeroOrden = ?"), 7)[0][0].toInt(), 0);
    EXPECT_EQ(CargaListas(b, 8), ListasConcurso{});
}

TEST_F(Listas, OpcionesApagadasVacianLasListasYNoGrabanFilas)
{
    // Per case: options off, the lists that must come back empty.
    OpcionesListas o = todas();
    o.CadaProv = false;                      // provinces: no multiplier
    o.ExcluirPais = false;                   // countries: multiplier but no exclusion
    o.CadaCq = false;                        // zones: exclusion but no multiplier
    o.ExcluirProv = false;                   // irrelevant once provinces are off
    o.ExcluirDistrito = false;               // districts stay, their "SI" is wiped
    o.RecibePuntos = QStringLiteral("NO");   // no special stations
    ListasConcurso l = ejemplo();
    GrabaListas(b, 3, o, l);
    EXPECT_TRUE(l.ListaProv.isEmpty());
    EXPECT_TRUE(l.ListaExPaises.isEmpty());
    EXPECT_TRUE(l.ListaExZonasCq.isEmpty());
    EXPECT_TRUE(l.ListaEstEsp.isEmpty() && l.ListaPuntosRefEsp.isEmpty());
    EXPECT_EQ(l.ListaExDistritos, (QStringList{"", ""}));
    EXPECT_EQ(l.ListaExPrefijos, QStringList{"EA8"});
    EXPECT_EQ(cuenta("ListaProv", 3), 0);
    EXPECT_EQ(cuenta("ListaPaises", 3), 0);
    EXPECT_EQ(cuenta("ListaCq", 3), 0);
    EXPECT_EQ(cuenta("ListaEspeciales", 3), 0);
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT COUNT(*) FROM ListaDistritos WHERE NumeroOrden = 3 AND DistritoExcluido <> 0"))
                  .toInt(),
              0);
}

TEST_F(Listas, ActualizarConservaQuitaYAnadeSoloLoDeEseConcurso)
{
    ListasConcurso l = ejemplo();
    GrabaListas(b, 5, todas(), l);
    ListasConcurso otro = ejemplo();
    GrabaListas(b, 6, todas(), otro);

    // GC loses its exclusion (option off), AV is removed, BU is added twice.
    l.ListaProv = {"GC", "M", "BU", "BU"};
    l.ListaExProv = {"SI", "", "", ""};
    OpcionesListas o = todas();
    o.ExcluirProv = false;
    o.RecibePuntos = QStringLiteral("SI");
    l.ListaEstEsp = {"EF4"};
    l.ListaPreEsp = l.ListaDistEsp = l.ListaProvEsp = l.ListaBandaEsp = l.ListaPuntosRefEsp = {"*"};
    l.ListaPuntosEsp = {"2"};
    ActualizaListas(b, 5, o, l);

    const auto prov = filas(QStringLiteral("SELECT CodigoProv, ProvExcluida FROM ListaProv WHERE NumeroOrden = ? "
                                           "ORDER BY rowid"),
                            5);
    ASSERT_EQ(prov.size(), 3u);
    EXPECT_EQ(prov[0][0].toString(), "GC");
    EXPECT_FALSE(prov[0][1].toBool());
    EXPECT_EQ(prov[1][0].toString(), "M");
    EXPECT_EQ(prov[2][0].toString(), "BU");
    EXPECT_EQ(l.ListaExProv, (QStringList{"", "", "", ""}));
    EXPECT_EQ(cuenta("ListaEspeciales", 5), 1);
    // Contest 6 keeps every row.
    EXPECT_EQ(CargaListas(b, 6), ejemplo());
}

TEST_F(Listas, ActualizarSinExclusionBorraLasFilasDePaises)
{
    ListasConcurso l = ejemplo();
    GrabaListas(b, 5, todas(), l);
    OpcionesListas o = todas();
    o.ExcluirPais = false;   // CadaPais stays set
    o.CadaProv = false;
    ActualizaListas(b, 5, o, l);
    EXPECT_EQ(cuenta("ListaPaises", 5), 0);
    EXPECT_EQ(cuenta("ListaProv", 5), 0);
    EXPECT_TRUE(l.ListaProv.isEmpty() && l.ListaExProv.isEmpty());
}

TEST_F(Listas, BorrarYCopiar)
{
    ListasConcurso l = ejemplo();
    GrabaListas(b, 5, todas(), l);
    b.execute(QStringLiteral("INSERT INTO ResumenCabrillo (NumeroOrden, Concurso) VALUES (5, 'CQ-WW-SSB')"));
    b.execute(QStringLiteral("INSERT INTO ResumenCabrillo (NumeroOrden, Concurso) VALUES (5, 'SEGUNDA')"));

    CopiaListasConcurso(b, 5, 9);
    EXPECT_EQ(CargaListas(b, 9), ejemplo());
    ASSERT_EQ(cuenta("ResumenCabrillo", 9), 1);
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT Concurso FROM ResumenCabrillo WHERE NumeroOrden = 9")).toString(),
              "CQ-WW-SSB");

    // ConfiguracionCw does not exist yet in a new book: deleting skips it.
    BorraListasConcurso(b, 5);
    for (const char *t : {"ListaProv", "ListaDistritos", "ListaPaises", "ListaCq", "ListaPrefijos",
                             "ListaEspeciales", "ResumenCabrillo"})
        EXPECT_EQ(cuenta(QString::fromLatin1(t), 5), 0) << t;
    EXPECT_EQ(CargaListas(b, 9), ejemplo());

    // A name outside the fixed list deletes nothing.
    BorraListaConcurso(b, QStringLiteral("Concursos; DROP TABLE ListaProv"), 9);
    BorraListaConcurso(b, QStringLiteral("ListaInexistente"), 9);
    EXPECT_TRUE(b.hasTable(QStringLiteral("ListaProv")));
    EXPECT_EQ(cuenta("ListaProv", 9), 3);
}

TEST_F(Listas, NulosCarganComoVacioOAsterisco)
{
    b.execute(QStringLiteral("INSERT INTO ListaEspeciales (NumeroOrden, Estacion, Prefijo, Distrito, Provincia, "
                             "Puntos, Banda, PuntosRef) VALUES (4, 'ED4', '*', '*', '*', 2, NULL, '')"));
    b.execute(QStringLiteral("INSERT INTO ListaProv (NumeroOrden, CodigoProv, ProvExcluida) VALUES (4, 'M', NULL)"));
    b.execute(QStringLiteral("INSERT INTO ListaProv (NumeroOrden, CodigoProv, ProvExcluida) VALUES (4, 'TO', 1)"));
    const ListasConcurso l = CargaListas(b, 4);
    EXPECT_EQ(l.ListaBandaEsp, QStringList{"*"});
    EXPECT_EQ(l.ListaPuntosRefEsp, QStringList{"*"});
    EXPECT_EQ(l.ListaPuntosEsp, QStringList{"2"});
    EXPECT_EQ(l.ListaExProv, (QStringList{"", "SI"}));
}
