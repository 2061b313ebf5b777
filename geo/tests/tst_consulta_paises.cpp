// The countries editor's database work on the shipped countries template:
// the query grammar, the checks, the writers and the totals.

#include "geo/ConsultaPaises.h"
#include "geo/EdicionPaises.h"
#include "geo/TablasPaises.h"

#include "FixturaPaises.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Like.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace geo;
using callsigns::TipoAviso;

namespace {

struct CasoOperador {
    const char *criterio;
    db::FieldType tipo;
    const char *operador;   // nullptr: no condition
    const char *valor;
};

TEST(AnalizaOperadorConsulta, SigueLaGramaticaDelEditor)
{
    const CasoOperador casos[] = {
        {">EA", db::FieldType::Text, ">", "EA"},
        {">=EA", db::FieldType::Text, ">", "=EA"},    // no ">=": the equals sign is part of the value
        {"<=EA", db::FieldType::Text, "<", "=EA"},
        {"<>EA", db::FieldType::Text, "<>", "EA"},
        {"<EA", db::FieldType::Text, "<", "EA"},
        {"=EA", db::FieldType::Text, "=", "EA"},
        {">", db::FieldType::Text, ">", ""},          // an operator alone still makes a condition
        {"EA*", db::FieldType::Text, "LIKE", "EA*"},
        {"*A", db::FieldType::Text, "LIKE", "*A"},
        {"E*A", db::FieldType::Text, "=", "E*A"},     // a star inside is no wildcard
        {"*14*", db::FieldType::Integer, "=", "14"},  // one star off each end elsewhere
        {"EA4-EA6", db::FieldType::Text, "=", "EA4-EA6"},   // no ranges
        {"", db::FieldType::Text, nullptr, ""},
        {"   ", db::FieldType::Text, nullptr, ""},
    };
    for (const CasoOperador &c : casos) {
        const OperadorConsulta o = AnalizaOperadorConsulta(QString::fromLatin1(c.criterio), c.tipo);
        SCOPED_TRACE(c.criterio);
        EXPECT_EQ(o.condicion, c.operador != nullptr);
        if (c.operador) {
            EXPECT_EQ(o.operador, QString::fromLatin1(c.operador));
            EXPECT_EQ(o.valor, QString::fromLatin1(c.valor));
        }
    }
}

TEST(AnalizaOperadorConsulta, ElPatronEsElDeLaConsultaDelLibro)
{
    // A text criterion with a star at either end is a Like pattern, bound
    // whole as the log book's query binds it: every star in it is the
    // wildcard.
    for (const char *criterio : {"E*6*", "LU#*", "*A", "**", "?[A]*"}) {
        SCOPED_TRACE(criterio);
        CamposPais c{QString::fromLatin1(criterio)};
        db::Condition donde;
        ASSERT_FALSE(ComponeConsultaPaises({db::FieldInfo::text(QStringLiteral("Dxcc"), 16)}, 1, c, donde));
        EXPECT_EQ(donde.sql, db::likeCondition(QStringLiteral("Dxcc"), QString()).sql);
        ASSERT_EQ(donde.params.size(), 1);
        EXPECT_EQ(donde.params[0].toString(), QString::fromLatin1(criterio));
    }
}

TEST(ComponeConsultaPaises, UnCampoEnteroExigeNumero)
{
    const std::vector<db::FieldInfo> def{db::FieldInfo::text(QStringLiteral("Dxcc"), 16),
                                         db::FieldInfo::of(QStringLiteral("Zona"), db::FieldType::Integer)};
    CamposPais c{QStringLiteral("EA*"), QStringLiteral(">1O")};
    db::Condition donde;
    const NegativaPaises n = ComponeConsultaPaises(def, 2, c, donde);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->texto, QStringLiteral("Error en FORMATO NUMERICO"));
    EXPECT_EQ(n->titulo, QStringLiteral("VERIFICAR NUMERO "));
    EXPECT_EQ(n->tipo, TipoAviso::Pregunta);
    EXPECT_EQ(n->caja, 1);

    c[1] = QStringLiteral(">14");
    EXPECT_FALSE(ComponeConsultaPaises(def, 2, c, donde));
    EXPECT_EQ(donde.sql, db::likeCondition(QStringLiteral("Dxcc"), QString()).sql + QStringLiteral(" AND \"Zona\" > ?"));
    EXPECT_EQ(donde.params.value(1).toDouble(), 14.0);
}

// The shipped countries template, copied for each test.
class PlantillaPaises : public ::testing::Test {
protected:
    void SetUp() override
    {
        ruta = pruebaspaises::copiaPlantillaPaises(dir.path());
        t.emplace(ruta);
    }
    // Keys of the rows a country query on `cajas` finds.
    QStringList consulta(Panel p, const QStringList &cajas, int campo = 0)
    {
        int n = -1;
        EXPECT_FALSE(EjecutaConsulta(*t, p, cajas, n));
        QStringList claves;
        for (int i = 0; i < n; ++i) {
            if (i > 0) {
                EXPECT_TRUE(t->mueve(p, true));
            }
            claves << t->fila(p).value(campo);
        }
        if (n > 0) {
            EXPECT_FALSE(t->mueve(p, true));
        }
        return claves;
    }
    QStringList todas(const QString &sql)
    {
        QStringList out;
        for (const QVariantList &f : t->base().rows(sql))
            out << f.value(0).toString();
        return out;
    }

    QTemporaryDir dir;
    QString ruta;
    std::optional<TablasPaises> t;
};

TEST_F(PlantillaPaises, ConsultasDeEjemplo)
{
    EXPECT_EQ(consulta(Panel::Paises, {QStringLiteral("EA*")}),
              (QStringList{QStringLiteral("EA"), QStringLiteral("EA6"), QStringLiteral("EA8"), QStringLiteral("EA9")}));

    const QStringList claves = todas(QStringLiteral("SELECT Dxcc FROM Dxcc"));
    QStringList acabanEnA, mayores;
    for (const QString &k : claves) {
        if (k.endsWith(QLatin1Char('A'), Qt::CaseInsensitive))
            acabanEnA << k;
        if (k.toUpper() > QStringLiteral("EA"))
            mayores << k;
    }
    EXPECT_GT(acabanEnA.size(), 10);
    EXPECT_EQ(consulta(Panel::Paises, {QStringLiteral("*A")}), acabanEnA);
    EXPECT_EQ(consulta(Panel::Paises, {QStringLiteral(">EA")}), mayores);
    // A lone operator compares with Null: nothing.
    EXPECT_TRUE(consulta(Panel::Paises, {QStringLiteral(">")}).isEmpty());
    EXPECT_EQ(t->numero(Panel::Paises), 0);
    // Every box empty: every country, in table order.
    EXPECT_EQ(consulta(Panel::Paises, {}), claves);

    // A name holding a quote, found as typed and in other case.
    for (const QString &nombre : {QStringLiteral("COTE D'IVOIRE"), QStringLiteral("cote d'ivoire")})
        EXPECT_EQ(consulta(Panel::Paises, {QString(), nombre}), QStringList{QStringLiteral("TU")});
    EXPECT_EQ(consulta(Panel::Paises, {QString(), QStringLiteral("*'*")}), QStringList{QStringLiteral("TU")});

    // A star inside the pattern is the wildcard too: E6 and EA6, no other.
    EXPECT_EQ(consulta(Panel::Paises, {QStringLiteral("E*6*")}),
              (QStringList{QStringLiteral("E6"), QStringLiteral("EA6")}));
    // District patterns hold Jet's own wildcards: as in the log book's
    // query, "[#]" is a "#" and "#" a digit.
    const QStringList lu = consulta(Panel::Regiones, {QStringLiteral("LU[#]*")});
    EXPECT_EQ(lu, todas(QStringLiteral("SELECT Prefijo FROM Regiones WHERE substr(Prefijo, 1, 3) = 'LU#'")));
    EXPECT_GT(lu.size(), 5);
    EXPECT_TRUE(consulta(Panel::Regiones, {QStringLiteral("LU#*")}).isEmpty());
    EXPECT_TRUE(consulta(Panel::Regiones, {QStringLiteral("LU1*")}).isEmpty());
    // Conditions on several boxes all hold; zones compare as text.
    EXPECT_EQ(consulta(Panel::Regiones, {QString(), QStringLiteral("LU"), QString(), QString(), QString(),
                                         QStringLiteral("13"), QStringLiteral("16")}),
              todas(QStringLiteral("SELECT Prefijo FROM Regiones WHERE Dxcc = 'LU' AND Waz = '13' AND Itu = '16'")));
}

TEST_F(PlantillaPaises, LosFilasDeUnPaisYElRecorrido)
{
    EXPECT_EQ(t->cargaDePais(Panel::Prefijos, QStringLiteral("EA")),
              todas(QStringLiteral("SELECT Prefijo FROM Prefijos WHERE Dxcc = 'EA'")).size());
    EXPECT_EQ(t->fila(Panel::Prefijos).value(1), QStringLiteral("EA"));
    EXPECT_FALSE(t->mueve(Panel::Prefijos, false));   // before the first: stays
    const QString primero = t->fila(Panel::Prefijos).value(0);
    EXPECT_TRUE(t->mueve(Panel::Prefijos, true));
    EXPECT_NE(t->fila(Panel::Prefijos).value(0), primero);
    t->anulaNumeros();
    EXPECT_EQ(t->numero(Panel::Prefijos), 0);
}

struct CasoCheck {
    Panel panel;
    QStringList cajas;
    const char *texto;    // nullptr: passes
    const char *titulo;
    TipoAviso tipo;
    int caja;
};

TEST(VerificaDatos, ComprobacionesEnOrden)
{
    const char *blanco = "Este campo no se puede dejar en blanco";
    const char *formato = "Error en FORMATO NUMERICO";
    const char *latitud = "La Latitud debe estar entre los márgenes de -90 y +90 grados";
    const char *longitud = "La Longitud debe estar entre los márgenes de -180 y +180 grados";
    auto pais = [](const char *lat, const char *lon, const char *waz = "14") {
        return QStringList{QStringLiteral("XX1"), QStringLiteral("Isla"), QString::fromUtf8(lat),
                           QString::fromUtf8(lon), QString::fromUtf8(waz), QStringLiteral("37"), QStringLiteral("EU")};
    };
    auto region = [](const char *lat, const char *lon) {
        return QStringList{QStringLiteral("XX1A*"), QStringLiteral("XX1"), QStringLiteral("Norte"),
                           QString::fromUtf8(lat), QString::fromUtf8(lon), QStringLiteral("14"), QStringLiteral("37"),
                           QStringLiteral("EU")};
    };
    QStringList sinPais = pais("40", "3");
    sinPais[1] = QStringLiteral("   ");
    QStringList sinContinente = pais("40", "3");
    sinContinente[6].clear();
    const CasoCheck casos[] = {
        {Panel::Paises, pais("40", "3"), nullptr, nullptr, TipoAviso::Error, -1},
        {Panel::Paises, sinPais, blanco, "VERIFICAR CAMPO", TipoAviso::Error, 1},
        {Panel::Paises, sinContinente, blanco, "VERIFICAR CAMPO", TipoAviso::Error, 6},
        {Panel::Paises, pais("4O", "3"), formato, "VERIFICAR NUMERO ", TipoAviso::Pregunta, 2},
        {Panel::Paises, pais("90", "-180"), nullptr, nullptr, TipoAviso::Error, -1},
        {Panel::Paises, pais("-90", "180"), nullptr, nullptr, TipoAviso::Error, -1},
        {Panel::Paises, pais("90,1", "3"), latitud, "VERIFICAR LATITUD", TipoAviso::Error, 2},
        {Panel::Paises, pais("40", "180,5"), longitud, "VERIFICAR LATITUD", TipoAviso::Error, 3},
        {Panel::Paises, pais("40", "3.5.1"), formato, "VERIFICAR NUMERO ", TipoAviso::Pregunta, 3},
        {Panel::Paises, pais("95", "abc"), latitud, "VERIFICAR LATITUD", TipoAviso::Error, 2},
        {Panel::Paises, pais("40", "3", "ZZ"), nullptr, nullptr, TipoAviso::Error, -1},   // zones are only required
        {Panel::Prefijos, {QStringLiteral("XX9"), QStringLiteral(" ")}, blanco, "VERIFICAR CAMPO", TipoAviso::Error, 1},
        {Panel::Prefijos, {QStringLiteral("XX9"), QStringLiteral("XX1")}, nullptr, nullptr, TipoAviso::Error, -1},
        {Panel::Regiones, region("-91", "3"), latitud, "VERIFICAR LATITUD", TipoAviso::Error, 3},
        {Panel::Regiones, region("40", "-181"), longitud, "VERIFICAR LATITUD", TipoAviso::Error, 4},
        {Panel::Regiones, region("40", "x"), formato, "VERIFICAR NUMERO ", TipoAviso::Pregunta, 4},
    };
    for (const CasoCheck &c : casos) {
        SCOPED_TRACE(c.cajas.join(QLatin1Char('|')).toStdString());
        CamposPais campos;
        const NegativaPaises n = VerificaDatos(c.panel, c.cajas, campos);
        ASSERT_EQ(bool(n), c.texto != nullptr);
        if (!n)
            continue;
        EXPECT_EQ(n->texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(n->titulo, QString::fromLatin1(c.titulo));
        EXPECT_EQ(n->tipo, c.tipo);
        EXPECT_EQ(n->caja, c.caja);
    }

    // The first point of a coordinate becomes a comma in what is stored.
    CamposPais campos;
    EXPECT_FALSE(VerificaDatos(Panel::Paises, pais("40.5", "-3,25"), campos));
    EXPECT_EQ(campos[2], QStringLiteral("40,5"));
    EXPECT_EQ(campos[3], QStringLiteral("-3,25"));
    EXPECT_FALSE(VerificaDatos(Panel::Regiones, region("-34.6", "-58.4"), campos));
    EXPECT_EQ(campos[3], QStringLiteral("-34,6"));
    EXPECT_EQ(campos[4], QStringLiteral("-58,4"));
}

TEST_F(PlantillaPaises, AltasYSusNegativas)
{
    const QStringList nuevo{QStringLiteral("XX1"), QStringLiteral("Isla Nueva"), QStringLiteral("10.5"),
                            QStringLiteral("-20"), QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("AF")};
    EXPECT_FALSE(Alta(*t, Panel::Paises, nuevo));
    const auto fila = t->base().rows(QStringLiteral("SELECT * FROM Dxcc WHERE Dxcc = 'XX1'"));
    ASSERT_EQ(fila.size(), 1u);
    EXPECT_EQ(fila[0].value(1).toString(), QStringLiteral("Isla Nueva"));
    EXPECT_EQ(fila[0].value(2).toString(), QStringLiteral("10,5"));
    for (int i = 7; i < fila[0].size(); ++i)   // no marks and no Usuario
        EXPECT_TRUE(db::isNull(fila[0][i])) << i;

    struct Caso {
        Panel panel;
        QStringList cajas;
        const char *texto;
        const char *titulo;
        int caja;
    };
    QStringList comoPrefijo = nuevo;
    comoPrefijo[0] = QStringLiteral("eb");   // a prefix of Spain, in other case
    const Caso negativas[] = {
        {Panel::Paises, nuevo, "El Prefijo Dxcc ya existe", "VERIFICAR PAIS", 0},
        {Panel::Paises, comoPrefijo, "El Prefijo Dxcc ya existe como prefijo de otro pais", "VERIFICAR PAIS", 0},
        {Panel::Prefijos, {QStringLiteral("AM"), QStringLiteral("XX1")}, "El Prefijo ya está asignado",
         "VERIFICAR PREFIJO", 0},
        {Panel::Prefijos, {QStringLiteral("QQ9"), QStringLiteral("QQ")}, "El Pais Dxcc al que se asigna el prefijo NO EXISTE",
         "VERIFICAR PAIS", 1},
        {Panel::Regiones,
         {QStringLiteral("QQ1*"), QStringLiteral("QQ"), QStringLiteral("Norte"), QStringLiteral("1"), QStringLiteral("1"),
          QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("EU")},
         "El Pais Dxcc al que se asigna el Distrito NO EXISTE", "VERIFICAR PAIS", 1},
    };
    const int antes = t->base().scalar(QStringLiteral("SELECT count(*) FROM Prefijos")).toInt();
    for (const Caso &c : negativas) {
        const NegativaPaises n = Alta(*t, c.panel, c.cajas);
        ASSERT_TRUE(n) << c.texto;
        EXPECT_EQ(n->texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(n->titulo, QString::fromLatin1(c.titulo));
        EXPECT_EQ(n->tipo, TipoAviso::Informacion);
        EXPECT_EQ(n->caja, c.caja);
    }
    EXPECT_EQ(t->base().scalar(QStringLiteral("SELECT count(*) FROM Prefijos")).toInt(), antes);

    // Two districts with one pattern are both stored.
    const QStringList distrito{QStringLiteral("XX1A*"), QStringLiteral("XX1"), QStringLiteral("Norte"),
                               QStringLiteral("10"), QStringLiteral("-20"), QStringLiteral("11"), QStringLiteral("12"),
                               QStringLiteral("AF")};
    EXPECT_FALSE(Alta(*t, Panel::Regiones, distrito));
    EXPECT_FALSE(Alta(*t, Panel::Regiones, distrito));
    EXPECT_EQ(t->base().scalar(QStringLiteral("SELECT count(*) FROM Regiones WHERE Dxcc = 'XX1'")).toInt(), 2);
}

TEST_F(PlantillaPaises, ModificarYBorrarUnaFilaPerdidaEsUnError)
{
    ASSERT_EQ(t->cargaDePais(Panel::Paises, QStringLiteral("TU")), 1);
    QStringList cajas = t->fila(Panel::Paises);
    cajas[1] = QStringLiteral("Costa de Marfil");
    EXPECT_FALSE(Modifica(*t, Panel::Paises, cajas));
    EXPECT_EQ(t->base().scalar(QStringLiteral("SELECT Pais FROM Dxcc WHERE Dxcc = 'TU'")).toString(),
              QStringLiteral("Costa de Marfil"));

    // Another connection deletes the row: modifying and deleting it fail
    // and write nothing.
    db::Database::open(ruta).execute(QStringLiteral("DELETE FROM Dxcc WHERE Dxcc = 'TU'"));
    cajas[1] = QStringLiteral("Otra");
    EXPECT_THROW(Modifica(*t, Panel::Paises, cajas), db::Error);
    EXPECT_THROW(Borra(*t, Panel::Paises), db::Error);
    EXPECT_FALSE(t->base().inTransaction());
    EXPECT_EQ(t->base().scalar(QStringLiteral("SELECT count(*) FROM Dxcc WHERE Pais = 'Otra'")).toInt(), 0);

    // A value longer than its field is refused, not cut, and nothing changes.
    ASSERT_EQ(t->cargaDePais(Panel::Paises, QStringLiteral("EA")), 1);
    cajas = t->fila(Panel::Paises);
    cajas[1] = QString(41, QLatin1Char('X'));
    EXPECT_THROW(Modifica(*t, Panel::Paises, cajas), db::Error);
    EXPECT_FALSE(t->base().inTransaction());
    EXPECT_EQ(t->base().scalar(QStringLiteral("SELECT Pais FROM Dxcc WHERE Dxcc = 'EA'")).toString(),
              QStringLiteral("SPAIN"));
}

// A modified row keeps its key as stored, in each panel, whatever the key's
// box brings (it takes no key in a modification): the rest of the row is
// rewritten and no row of another key appears.
TEST_F(PlantillaPaises, ModificarConservaLaClaveDeCadaPanel)
{
    const struct {
        Panel panel;
        const char *tabla;
        int campo;   // a field rewritten, and the text it gets
        const char *nuevo;
    } casos[] = {
        {Panel::Paises, "Dxcc", 1, "ESPAÑA"},
        {Panel::Prefijos, "Prefijos", 1, "EA"},
        {Panel::Regiones, "Regiones", 2, "NORTE"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tabla);
        ASSERT_GT(t->cargaDePais(c.panel, QStringLiteral("EA")), 0);
        QStringList cajas = t->fila(c.panel);
        const QString clave = cajas[0];
        const int filas = t->base().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(c.tabla))).toInt();
        cajas[0] = clave + QStringLiteral("12");
        cajas[c.campo] = QString::fromUtf8(c.nuevo);
        EXPECT_FALSE(Modifica(*t, c.panel, cajas));
        const QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(QLatin1String(c.tabla),
                                                                                        db::quoteIdent(t->definicion(c.panel)[0].name));
        EXPECT_EQ(t->base().scalar(sql, {clave}).toInt(), 1);
        EXPECT_EQ(t->base().scalar(sql, {cajas[0]}).toInt(), 0);
        EXPECT_EQ(t->base().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(c.tabla))).toInt(), filas);
        EXPECT_EQ(t->fila(c.panel).value(c.campo), QString::fromUtf8(c.nuevo));
    }
}

TEST(TotalesPaises, MarcasDeTrabajadoYConfirmado)
{
    QTemporaryDir dir;
    const QString ruta = pruebaspaises::creaBasePaises(dir.path());
    {
        db::Database base = db::Database::open(ruta);
        for (const char *k : {"A1", "A2", "A3", "A4", "A5"})
            pruebaspaises::anadePais(base, QString::fromLatin1(k), QStringLiteral("Pais"));
        base.execute(QStringLiteral("UPDATE Dxcc SET Banda14Cw = 'T' WHERE Dxcc = 'A1'"));
        base.execute(QStringLiteral("UPDATE Dxcc SET Banda14Datos = 'C' WHERE Dxcc = 'A2'"));
        base.execute(QStringLiteral("UPDATE Dxcc SET Usuario = 'U' WHERE Dxcc = 'A3'"));
        base.execute(QStringLiteral("UPDATE Dxcc SET Banda1Cw = 'T', Banda3Fonia = 'T', Banda7Datos = 'C', "
                                    "Banda9Cw = 'T' WHERE Dxcc = 'A4'"));
        base.execute(QStringLiteral("UPDATE Dxcc SET Banda2Cw = '' WHERE Dxcc = 'A5'"));
    }
    TablasPaises t(ruta);
    const TotalesPaises tot = t.totales();
    EXPECT_EQ(tot.trabajados, 3);
    EXPECT_EQ(tot.confirmados, 2);

    QTemporaryDir vacia;
    EXPECT_EQ(TablasPaises(pruebaspaises::creaBasePaises(vacia.path())).totales().trabajados, 0);
}

} // namespace
