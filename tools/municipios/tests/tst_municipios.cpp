// The municipalities data: name forms, the text reader, the loader, and the
// shipped Municip.mdb checked against data/municipios.

#include "tools/municipios/DatosMunicipios.h"
#include "tools/municipios/NombresMunicipios.h"

#include "callsigns/Codificador.h"
#include "callsigns/Locator.h"
#include "callsigns/Municipios.h"

#include "platform/db/Database.h"
#include "platform/db/Plantillas.h"
#include "platform/pruebas/CarpetaDatos.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace municipios;

namespace {

QString fuente(const QString &relativa)
{
    return QDir(pruebas::fuentes()).filePath(relativa);
}

void escribe(const QString &fichero, const QString &texto)
{
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.toUtf8());
}

// Locator of a position in decimal degrees, as the program works it out.
QString locator(double lat, double lon)
{
    return callsigns::CalculaLocator(float(lon * 3600), float(lat * 3600));
}

double grados(const QVariant &texto)
{
    return texto.toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// A new, empty Municip.mdb made from the shipped schema.
db::Database baseVacia(const QTemporaryDir &dir)
{
    QFile sql(fuente(QStringLiteral("data/plantillas/Municip.sql")));
    EXPECT_TRUE(sql.open(QIODevice::ReadOnly));
    db::Database base = db::Database::create(dir.filePath(QStringLiteral("Municip.mdb")));
    base.executeScript(QString::fromUtf8(sql.readAll()));
    return base;
}

} // namespace

// ---- names ----------------------------------------------------------------

TEST(NombresMunicipios, FormasDeLaListaIne)
{
    const struct { const char *ine; QStringList formas; } casos[] = {
        {"Madrid", {"MADRID"}},
        {"Coruña, A", {"A CORUÑA"}},
        {"Alfàs del Pi, l'", {"L'ALFAS DEL PI"}},
        {"Palmas de Gran Canaria, Las", {"LAS PALMAS DE GRAN CANARIA"}},
        {"Alicante/Alacant", {"ALICANTE", "ALACANT"}},
        {"Fondó de les Neus, el/Hondón de las Nieves", {"EL FONDO DE LES NEUS", "HONDON DE LAS NIEVES"}},
        {"Noáin (Valle de Elorz)/Noain (Elortzibar)", {"NOAIN VALLE DE ELORZ", "NOAIN ELORTZIBAR"}},
        // A comma before something that is no article belongs to the name.
        {"Cruïlles, Monells i Sant Sadurní de l'Heura", {"CRUILLES MONELLS I SANT SADURNI DE L'HEURA"}},
        {"Güímar", {"GÜIMAR"}},
        {"Vitoria-Gasteiz", {"VITORIA-GASTEIZ"}},
        {"Donostia/San Sebastián", {"DONOSTIA", "SAN SEBASTIAN"}},
        {"València/Valencia", {"VALENCIA"}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(formasIne(QString::fromUtf8(c.ine)), c.formas) << c.ine;
}

TEST(NombresMunicipios, FormasDeUnLugar)
{
    const struct { const char *nombre; QStringList formas; } casos[] = {
        {"A Coruña", {"A CORUÑA"}},
        {"Gasteiz / Vitoria", {"GASTEIZ", "VITORIA"}},
        {"Xeraco,Jaraco", {"XERACO", "JARACO"}},
        {"Quart d’Onyar", {"QUART D'ONYAR"}},
        {"Sant Pere, Santa Caterina i La Ribera", {"SANT PERE SANTA CATERINA I LA RIBERA"}},
        {"Sants-Montjuïc", {"SANTS-MONTJUIC"}},
        {"L'Alcúdia de Crespìns", {"L'ALCUDIA DE CRESPINS"}},
        {" / ", {}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(formasLugar(QString::fromUtf8(c.nombre)), c.formas) << c.nombre;
}

// ---- reading the text ---------------------------------------------------------

// Municipalities placed at their province capital (origen "P": no place of
// their own in any source) stay rare, so distances and maps mean something.
TEST(DatosMunicipios, PocasPosicionesDeCapital)
{
    QFile f(fuente(QStringLiteral("data/municipios/municipios.tsv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    int filas = 0, capital = 0;
    f.readLine();
    while (!f.atEnd()) {
        const QList<QByteArray> campos = f.readLine().trimmed().split('\t');
        ASSERT_EQ(campos.size(), 6);
        ++filas;
        if (campos[5] == "P")
            ++capital;
    }
    EXPECT_EQ(filas, 8131);
    EXPECT_LT(capital * 100, filas * 5) << capital << " de " << filas;
    RecordProperty("posiciones_de_capital", capital);
}

TEST(LecturaMunicipios, RechazaLineasMalas)
{
    QTemporaryDir dir;
    const QString cab = QStringLiteral("prov\tcodigo\tnombre\tlatitud\tlongitud\torigen\n");
    const struct { const char *linea; const char *motivo; } casos[] = {
        {"28\t28079\tMadrid\t40.4165\n", "faltan columnas"},
        {"53\t53001\tX\t40\t-3\tC\n", "provincia no válida"},
        {"28\t08019\tX\t40\t-3\tC\n", "código no válido"},
        {"28\t2807\tX\t40\t-3\tC\n", "código no válido"},
        {"28\t28079\t(),\t40\t-3\tC\n", "nombre vacío"},
        {"28\t28079\tMadrid\t90.5\t-3\tC\n", "latitud no válida"},
        {"28\t28079\tMadrid\t40,4\t-3\tC\n", "latitud no válida"},
        {"28\t28079\tMadrid\t40\t\tC\n", "longitud no válida"},
        {"28\t28079\tMadrid\t40\t-180.1\tC\n", "longitud no válida"},
    };
    for (const auto &c : casos) {
        const QString f = dir.filePath(QStringLiteral("m.tsv"));
        escribe(f, cab + QStringLiteral("28\t28001\tAcebeda, La\t41.08\t-3.62\tC\n") + QString::fromUtf8(c.linea));
        try {
            leeLugares(f);
            ADD_FAILURE() << "aceptada: " << c.linea;
        } catch (const ErrorDatos &e) {
            EXPECT_TRUE(e.mensaje.contains(QString::fromUtf8(c.motivo))) << e.mensaje.toStdString();
            EXPECT_TRUE(e.mensaje.contains(f + QStringLiteral(":3"))) << e.mensaje.toStdString();
        }
    }
    EXPECT_THROW(leeLugares(dir.filePath(QStringLiteral("no-existe.tsv"))), ErrorDatos);
}

// ---- loading ------------------------------------------------------------------

TEST(GrabaMunicipios, PoblacionesUnicasYFilaPropiaPrimero)
{
    QTemporaryDir dir;
    db::Database base = baseVacia(dir);
    const std::vector<Lugar> mun = {
        {"03", "03014", "Alicante/Alacant", "38.34517", "-0.48149"},
        {"03", "03065", "Elche/Elx", "38.26218", "-0.70107"},
    };
    const std::vector<Lugar> lug = {
        {"03", "03065", "La Hoya", "38.2", "-0.7"},
        {"03", "03014", "Alacant", "38.3", "-0.4"},  // the municipality's second name
        {"03", "03014", "Elche", "38.3", "-0.4"},    // the name of another municipality
        {"03", "03014", "Tabarca / Nova Tabarca", "38.16", "-0.47"},
    };
    const Recuento r = grabaMunicipios(base, mun, lug);
    EXPECT_EQ(r.municipios, 2);

    // Municipality rows first, then second names, then places; repeats
    // skipped. Only a municipality's own row has a code; every row has the
    // municipality it belongs to.
    const auto filas = base.rows(
        QStringLiteral("SELECT Poblacion, Codigo, CodigoMunicipio, Latitud FROM Poblaciones ORDER BY rowid"));
    QStringList vistas;
    for (const auto &f : filas) {
        QString nombre, codigo, municipio;
        callsigns::DecodificaTexto(nombre, f[0].toString());
        callsigns::DecodificaTextoInverso(codigo, f[1].toString());
        callsigns::DecodificaTextoInverso(municipio, f[2].toString());
        vistas << nombre + QLatin1Char('/') + codigo + QLatin1Char('/') + municipio + QLatin1Char('/') + f[3].toString();
    }
    EXPECT_EQ(vistas.join(QLatin1String(", ")).toStdString(),
              "ALICANTE/03014/03014/38,34517, ELCHE/03065/03065/38,26218, ALACANT//03014/38,34517, "
              "ELX//03065/38,26218, LA HOYA//03065/38,2, TABARCA//03014/38,16, NOVA TABARCA//03014/38,16");
    EXPECT_EQ(r.poblaciones, vistas.size());
}

TEST(GrabaMunicipios, FallosDejanLaBaseVacia)
{
    const struct { std::vector<Lugar> mun, lug; const char *motivo; } casos[] = {
        {{{"03", "03014", "Elda", "38", "-0.4"}, {"03", "03066", "Elda", "38", "-0.4"}}, {}, "Dos municipios"},
        {{{"03", "03014", "Elda", "38", "-0.4"}, {"03", "03014", "Elx", "38", "-0.4"}}, {}, "repetido"},
        {{{"03", "03014", "Elda", "38", "-0.4"}}, {{"03", "03999", "Nadie", "38", "-0.4"}}, "no está en la lista"},
        {{{"03", "03014", "Elda", "38", "-0.4"}, {"03", "03015", " / ", "38", "-0.4"}}, {}, "sin nombre"},
        {{{"03", "03014", "Elda", "38", "-0.4"}}, {{"03", "03014", QString(51, QLatin1Char('X')), "38", "-0.4"}},
         "más de 50"},
    };
    for (const auto &c : casos) {
        QTemporaryDir dir;
        db::Database base = baseVacia(dir);
        try {
            grabaMunicipios(base, c.mun, c.lug);
            ADD_FAILURE() << "aceptado: " << c.motivo;
        } catch (const ErrorDatos &e) {
            EXPECT_TRUE(e.mensaje.contains(QString::fromUtf8(c.motivo))) << e.mensaje.toStdString();
        }
        EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM Municipios")).toInt(), 0);
        EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM Poblaciones")).toInt(), 0);
    }
}

// ---- the shipped database -----------------------------------------------------

class MunicipMdb : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        fuenteMun = new std::vector<Lugar>(leeLugares(fuente(QStringLiteral("data/municipios/municipios.tsv"))));
    }
    static void TearDownTestSuite()
    {
        delete fuenteMun;
        fuenteMun = nullptr;
    }

    void SetUp() override
    {
        base.emplace(db::Database::open(db::plantilla(QStringLiteral("Municip.mdb")), db::OpenMode::ReadOnly));
    }

    struct Fila {
        QString codigo, municipio, prov;   // municipio: the code of the municipality a town belongs to
        double lat = 0, lon = 0;
        bool hallada = false;
    };
    // A name looked up as the program does: by the scrambled name, within a province.
    Fila busca(const QString &tabla, const QString &campo, const QString &nombre, const QString &prov)
    {
        Fila f;
        const QString municipio =
            tabla == QLatin1String("Poblaciones") ? QStringLiteral("CodigoMunicipio") : QStringLiteral("Codigo");
        const auto filas = base->rows(QStringLiteral("SELECT Codigo, Prov, Latitud, Longitud, %3 FROM %1 "
                                                     "WHERE %2 = ? AND Prov = ?").arg(tabla, campo, municipio),
                                      {callsigns::codifica(nombre), prov});
        if (filas.empty())
            return f;
        callsigns::DecodificaTextoInverso(f.codigo, filas[0][0].toString());
        f.prov = filas[0][1].toString();
        f.lat = grados(filas[0][2]);
        f.lon = grados(filas[0][3]);
        callsigns::DecodificaTextoInverso(f.municipio, filas[0][4].toString());
        f.hallada = true;
        return f;
    }

    static std::vector<Lugar> *fuenteMun;
    std::optional<db::Database> base;
};
std::vector<Lugar> *MunicipMdb::fuenteMun = nullptr;

TEST_F(MunicipMdb, GuardaCadaMunicipioDeLaFuente)
{
    const auto filas = base->rows(QStringLiteral("SELECT Codigo, Prov, Latitud, Longitud FROM Municipios"));
    ASSERT_EQ(filas.size(), fuenteMun->size());
    QHash<QString, const Lugar *> porCodigo;
    for (const Lugar &l : *fuenteMun)
        porCodigo.insert(l.codigo, &l);
    QSet<QString> vistos;
    for (const auto &f : filas) {
        QString codigo;
        callsigns::DecodificaTextoInverso(codigo, f[0].toString());
        const Lugar *l = porCodigo.value(codigo);
        ASSERT_NE(l, nullptr) << codigo.toStdString();
        EXPECT_FALSE(vistos.contains(codigo)) << codigo.toStdString();
        vistos.insert(codigo);
        EXPECT_EQ(f[1].toString(), l->prov);
        EXPECT_EQ(f[2].toString(), gradosAlmacenados(l->latitud));
        EXPECT_EQ(f[3].toString(), gradosAlmacenados(l->longitud));
    }
}

TEST_F(MunicipMdb, BuscaPorNombreCodigoYLocator)
{
    // codigo: the row's own code, empty for a town that is not a municipality;
    // municipio: the municipality the row belongs to.
    const struct { const char *tabla, *campo, *nombre, *prov, *codigo, *municipio, *locator; } casos[] = {
        {"Municipios", "Municipio", "MADRID", "28", "28079", "28079", "IN80DJ"},
        {"Municipios", "Municipio", "A CORUÑA", "15", "15030", "15030", "IN53TI"},
        {"Municipios", "Municipio", "a coruña", "15", "15030", "15030", "IN53TI"},   // typed in lower case
        {"Municipios", "Municipio", "L'HOSPITALET DE LLOBREGAT", "08", "08101", "08101", "JN11BI"},
        {"Municipios", "Municipio", "ARAMAIO", "01", "01003", "01003", "IN83RB"},   // no GeoNames place: its namesake
        {"Municipios", "Municipio", "BERNEDO", "01", "01016", "01016", "IN82SP"},    // a place of cities500
        {"Municipios", "Municipio", "SOMOSIERRA", "28", "28143", "28143", "IN81FD"}, // a village of its own
        {"Poblaciones", "Poblacion", "MADRID", "28", "28079", "28079", "IN80DJ"},
        {"Poblaciones", "Poblacion", "SAN SEBASTIAN", "20", "", "20069", "IN93AH"}, // second official name
        {"Poblaciones", "Poblacion", "LEZAMA", "01", "", "01002", "IN83MA"},    // a place of Amurrio
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const Fila f = busca(QString::fromUtf8(c.tabla), QString::fromUtf8(c.campo), QString::fromUtf8(c.nombre),
                             QString::fromUtf8(c.prov));
        ASSERT_TRUE(f.hallada);
        EXPECT_EQ(f.codigo.toStdString(), c.codigo);
        EXPECT_EQ(f.municipio.toStdString(), c.municipio);
        EXPECT_EQ(locator(f.lat, f.lon), QString::fromUtf8(c.locator));
    }
    EXPECT_FALSE(busca(QStringLiteral("Municipios"), QStringLiteral("Municipio"), QStringLiteral("MADRID"),
                       QStringLiteral("15")).hallada);
}

// Each municipality has one town row of its own, the only town row with a
// code, equal to its Municipios row; every other town has an empty code and
// belongs to a municipality of its province; town names are unique in their
// province, and every stored name comes back from the scrambler as it went in.
TEST_F(MunicipMdb, PoblacionesCoherentesConMunicipios)
{
    QHash<QString, QVariantList> municipio;   // stored code -> Municipio, Prov, Latitud, Longitud
    for (const auto &f : base->rows(QStringLiteral("SELECT Codigo, Municipio, Prov, Latitud, Longitud FROM Municipios")))
        municipio.insert(f[0].toString(), f.mid(1));

    QSet<QString> primeraVista;
    QSet<QString> nombres;
    int otras = 0;
    for (const auto &f : base->rows(QStringLiteral("SELECT Codigo, Poblacion, Prov, Latitud, Longitud, CodigoMunicipio "
                                                   "FROM Poblaciones ORDER BY rowid"))) {
        const QString codigo = f[0].toString();
        const QString suyo = f[5].toString();
        ASSERT_TRUE(municipio.contains(suyo)) << f[1].toString().toStdString();
        EXPECT_EQ(f[2], municipio.value(suyo)[1]) << f[1].toString().toStdString();
        if (codigo.isEmpty()) {
            ++otras;
        } else {
            EXPECT_EQ(codigo, suyo);
            EXPECT_FALSE(primeraVista.contains(codigo)) << f[1].toString().toStdString();
            primeraVista.insert(codigo);
            EXPECT_EQ(f.mid(1, 4), municipio.value(codigo));
        }
        const QString clave = f[2].toString() + QLatin1Char('|') + f[1].toString();
        EXPECT_FALSE(nombres.contains(clave)) << clave.toStdString();
        nombres.insert(clave);

        QString nombre;
        callsigns::DecodificaTexto(nombre, f[1].toString());
        EXPECT_EQ(callsigns::codifica(nombre), f[1].toString()) << nombre.toStdString();
        EXPECT_EQ(nombre, nombre.simplified());
        EXPECT_FALSE(nombre.isEmpty() || nombre.contains(QLatin1Char('(')) || nombre != nombre.toUpper());
    }
    EXPECT_EQ(primeraVista.size(), municipio.size());
    EXPECT_GT(otras, 0);
}

// The program's own look-ups over the shipped file.
TEST_F(MunicipMdb, ConsultasDelProgramaLaEncuentran)
{
    const QString ruta = base->path();
    const struct { const char *nombre, *provincia, *codigo; } municipios[] = {
        {"MADRID", "MADRID", "28079"},
        {"Madrid", "", "28079"},
        {"A CORUÑA", "A CORUÑA", "15030"},
        {"A CORUÑA", "LA CORUÑA", "15030"},
        {"SOMOSIERRA", "MADRID", "28143"},
        // Typed with accents or in small letters: the stored form.
        {"Córdoba", "CORDOBA", "14021"},
        {"ávila", "", "05019"},
        {"Cáceres", "CACERES", "10037"},
        {"a coruña", "", "15030"},
    };
    for (const auto &c : municipios) {
        QString nombre = QString::fromUtf8(c.nombre), codigo;
        callsigns::ObtieneCodigoMunicipio(ruta, nombre, codigo, QString::fromUtf8(c.provincia));
        EXPECT_EQ(codigo, QString::fromUtf8(c.codigo)) << c.nombre;
    }

    // A town gives its municipality's code, and the code its municipality's name.
    QString pueblo = QStringLiteral("Lezama"), codigo;
    callsigns::ObtieneCodigoPoblacion(ruta, QStringLiteral("EA"), pueblo, codigo, QStringLiteral("ALAVA"));
    EXPECT_EQ(codigo, QStringLiteral("01002"));
    QString municipio;
    callsigns::CompruebaMunicipio(ruta, municipio, codigo);
    EXPECT_EQ(municipio, QStringLiteral("AMURRIO"));

    municipio.clear();
    callsigns::CompruebaMunicipio(ruta, municipio, QStringLiteral("15030"));
    EXPECT_EQ(municipio, QStringLiteral("A CORUÑA"));

    // Unknown names: a code some row has is cleared, through ClaveCodigo of each table.
    QString nadie = QStringLiteral("NINGUNO"), usado = QStringLiteral("28079");
    callsigns::ObtieneCodigoMunicipio(ruta, nadie, usado, QString());
    EXPECT_EQ(usado, QString());
    usado = QStringLiteral("28079");
    callsigns::ObtieneCodigoPoblacion(ruta, QStringLiteral("EA"), nadie, usado, QString());
    EXPECT_EQ(usado, QString());
    QString libre = QStringLiteral("28999");
    callsigns::ObtieneCodigoPoblacion(ruta, QStringLiteral("EA"), nadie, libre, QString());
    EXPECT_EQ(libre, QStringLiteral("28999"));
}
