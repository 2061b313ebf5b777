#include "Falsos.h"

#include "stations/ConsultasCd.h"
#include "stations/GuiaEstaciones.h"
#include "stations/IndicativosLibro.h"
#include "stations/ResultadoEstaciones.h"

#include "qso/Avisador.h"

#include "platform/db/Database.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "shell/Sesion.h"

#include <gtest/gtest.h>

using namespace stations;

namespace {

QStringList Cajas(std::initializer_list<std::pair<int, QString>> valores)
{
    QStringList c;
    for (int i = 0; i < kCajasEstacion; ++i)
        c << QString();
    for (const auto &[i, v] : valores)
        c[i] = v;
    return c;
}

class Fichas : public ::testing::Test {
protected:
    Fichas() : cd(sesion, &callBook, &hamCall, {}), guia(sesion, cd), resultado(guia)
    {
        sesion.rutas = shell::Rutas::porDefecto(carpeta.ruta());
        sesion.unidades.HayCallBook = true;
        sesion.unidades.RutaCallBook = pruebas::fuentes() + QStringLiteral("/stations/tests/datos/cd/");
        guia.paisDeIndicativo = [](const QString &ind) {
            return ind.startsWith(QStringLiteral("EA")) ? QStringLiteral("ESPAÑA") : QStringLiteral("ESTADOS UNIDOS");
        };
        guia.abre();
        // 20 cards: EA1A..EA1F in MADRID and LUGO, EA3A..EA3F, W1A..W1F, two odd ones.
        const char *provincias[] = {"MADRID", "LUGO"};
        int k = 0;
        for (const char *prefijo : {"EA1", "EA3", "W1"})
            for (char s = 'A'; s <= 'F'; ++s, ++k)
                alta(QString::fromLatin1(prefijo) + QLatin1Char(s),
                     {{7, QString::fromLatin1(prefijo).startsWith(QLatin1Char('W')) ? "ESTADOS UNIDOS" : "ESPAÑA"},
                      {8, QString::fromLatin1(provincias[k % 2])},
                      {1, QStringLiteral("OP%1").arg(k)}});
        alta(QStringLiteral("EI0A"), {{1, QStringLiteral("O'BRIEN")}, {7, QStringLiteral("IRLANDA")}});
        alta(QStringLiteral("K5X"), {{1, QStringLiteral("10")}, {7, QStringLiteral("ALASKA")}});
    }
    void alta(const QString &ind, std::initializer_list<std::pair<int, QString>> valores)
    {
        QStringList c = Cajas(valores);
        c[0] = ind;
        ASSERT_EQ(GrabaEstacionNueva(guia, c), GrabacionFicha::Grabada);
    }
    QStringList indicativos()
    {
        QStringList r;
        if (!resultado.NumeroEstaciones)
            return r;
        resultado.consulta().moveFirst();
        while (!resultado.consulta().eof()) {
            r << resultado.consulta().text(QStringLiteral("Indicativo"));
            resultado.consulta().moveNext();
        }
        resultado.consulta().moveFirst();
        return r;
    }
    QString enTabla(const QString &ind, const QString &campo)
    {
        return guia.baseEstaciones()
            .scalar(QStringLiteral("SELECT \"%1\" FROM Estaciones WHERE Indicativo = ?").arg(campo), {ind})
            .toString();
    }
    ResultadoEstaciones::Consulta consulta(const QStringList &c)
    {
        caja = -1;
        return resultado.ejecuta(c, avisos, caja);
    }

    pruebas::CarpetaDatos carpeta;
    shell::Sesion sesion;
    CallBookFalso callBook;
    HamCallFalso hamCall;
    ConsultasCd cd;
    GuiaEstaciones guia;
    ResultadoEstaciones resultado;
    qso::AvisadorGrabado avisos;
    int caja = -1;
};

} // namespace

TEST_F(Fichas, ConsultaPorEjemplo)
{
    using C = ResultadoEstaciones::Consulta;
    struct Caso {
        const char *nombre;
        QStringList cajas;
        QStringList esperados;   // in order; empty: nothing found
    } casos[] = {
        {"EA1* y MADRID", Cajas({{0, "EA1*"}, {8, "MADRID"}}), {"EA1A", "EA1C", "EA1E"}},
        {"rango EA1|EA3", Cajas({{0, "EA1|EA3"}}), {"EA1A", "EA1B", "EA1C", "EA1D", "EA1E", "EA1F"}},
        {">5 como texto: 10 queda fuera", Cajas({{1, ">5"}}), {"EA1A", "EA1B", "EA1C", "EA1D", "EA1E", "EA1F", "EA3A", "EA3B",
                                               "EA3C", "EA3D", "EA3E", "EA3F", "EI0A", "W1A", "W1B", "W1C", "W1D",
                                               "W1E", "W1F"}},
        {"apóstrofo", Cajas({{1, "O'BRIEN"}}), {"EI0A"}},
        {"solo blancos", Cajas({{0, "   "}, {1, "=O'BRIEN"}}), {"EI0A"}},
        {"la caja 12 no cuenta", Cajas({{12, "99999"}, {0, "K5X"}}), {"K5X"}},
        {"nada", Cajas({{0, "ZZ9ZZ"}}), {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const C r = consulta(c.cajas);
        EXPECT_EQ(r, c.esperados.isEmpty() ? C::NingunaFicha : C::Encontradas);
        EXPECT_EQ(indicativos(), c.esperados);
        EXPECT_EQ(resultado.NumeroEstaciones, c.esperados.size());
    }
    // All blank: every card, in callsign order.
    EXPECT_EQ(consulta(Cajas({})), C::Encontradas);
    EXPECT_EQ(resultado.NumeroEstaciones, 20);
    EXPECT_EQ(indicativos().first(), QStringLiteral("EA1A"));
    EXPECT_EQ(resultado.CondicionConsulta, QStringLiteral("SELECT * FROM \"Estaciones\""));
}

TEST_F(Fichas, RangoIncompletoSeRechazaYGuardaLaConsultaAnterior)
{
    ASSERT_EQ(consulta(Cajas({{0, "EA3*"}})), ResultadoEstaciones::Consulta::Encontradas);
    const QString antes = resultado.CondicionConsulta;
    avisos.borra();
    EXPECT_EQ(consulta(Cajas({{0, "|EA3"}})), ResultadoEstaciones::Consulta::Rechazada);
    EXPECT_EQ(caja, 0);
    EXPECT_FALSE(avisos.avisos.empty());
    EXPECT_EQ(resultado.CondicionConsulta, antes);
    EXPECT_EQ(resultado.NumeroEstaciones, 6);
}

TEST_F(Fichas, LaFichaDelCallBookSeGuardaUnaVez)
{
    callBook.entradas["VK2ZZ"] = campoCb(2, "BRUCE,1 GEORGE ST,2000 SYDNEY,NSW") + campoCb(17, "Australia");
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_EQ(consulta(Cajas({{0, "VK2ZZ"}})), ResultadoEstaciones::Consulta::Encontradas);
        EXPECT_EQ(indicativos(), QStringList{"VK2ZZ"});
    }
    EXPECT_EQ(guia.baseEstaciones().scalar(QStringLiteral("SELECT count(*) FROM Estaciones")).toInt(), 21);
    // A card the guide holds stays as it is, whatever the disc says.
    callBook.entradas["EA1A"] = campoCb(2, "OTRO,CALLE,28001 MADRID,MADRID") + campoCb(17, "Spain");
    consulta(Cajas({{0, "EA1A"}}));
    EXPECT_EQ(enTabla("EA1A", "Operador"), QStringLiteral("OP0"));
}

TEST_F(Fichas, OrdenYRecorridoSinVuelta)
{
    consulta(Cajas({{0, "EA1*"}}));
    EXPECT_FALSE(resultado.ordena(QStringLiteral("NoEsCampo")));
    ASSERT_TRUE(resultado.ordena(QStringLiteral("provincia")));
    EXPECT_EQ(indicativos(), (QStringList{"EA1B", "EA1D", "EA1F", "EA1A", "EA1C", "EA1E"}));
    EXPECT_TRUE(resultado.SqlActual.endsWith(QStringLiteral("ORDER BY \"Provincia\", \"Indicativo\"")));
    EXPECT_EQ(resultado.mueve(-1), ResultadoEstaciones::Movimiento::Principio);
    EXPECT_EQ(resultado.indicativo(), QStringLiteral("EA1B"));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(resultado.mueve(1), ResultadoEstaciones::Movimiento::Movida);
    EXPECT_EQ(resultado.mueve(1), ResultadoEstaciones::Movimiento::Final);
    EXPECT_EQ(resultado.indicativo(), QStringLiteral("EA1E"));
    // Ordering by country over every card: by country, then callsign.
    consulta(Cajas({}));
    ASSERT_TRUE(resultado.ordena(QStringLiteral("Pais")));
    EXPECT_EQ(indicativos().mid(0, 2), (QStringList{"K5X", "EA1A"}));
    EXPECT_EQ(indicativos().last(), QStringLiteral("EI0A"));
}

TEST_F(Fichas, CodigoPostalYDme)
{
    struct Caso {
        const char *indicativo, *codigoPostal, *dme;
        const char *cajaCp, *cajaPoblacion, *cajaDme, *guardado;
    } casos[] = {
        {"EA3ZZ", "08001-BARCELONA", "", "08001", "BARCELONA", "", "08001-BARCELONA"},
        {"EA4ZZ", "12345", "", "12345", "", "", "12345-"},
        {"EA5ZZ", "MADRID", "280796", "", "MADRID", "28079", "MADRID"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.indicativo);
        guia.baseEstaciones().execute(
            QStringLiteral("INSERT INTO Estaciones (Indicativo, Codigo_Postal, CodigoMunicipio) VALUES (?, ?, ?)"),
            {QString::fromLatin1(c.indicativo), QString::fromLatin1(c.codigoPostal), QString::fromLatin1(c.dme)});
        ASSERT_EQ(consulta(Cajas({{0, c.indicativo}})), ResultadoEstaciones::Consulta::Encontradas);
        const QStringList cajas = resultado.cajas();
        EXPECT_EQ(cajas[CajaCodigoPostal], QString::fromLatin1(c.cajaCp));
        EXPECT_EQ(cajas[CampoCodigoPostal], QString::fromLatin1(c.cajaPoblacion));
        EXPECT_EQ(cajas[CampoCodigoMunicipio], QString::fromLatin1(c.cajaDme));
        EXPECT_EQ(resultado.grabaModificada(cajas), GrabacionFicha::Grabada);
        EXPECT_EQ(enTabla(c.indicativo, "Codigo_Postal"), QString::fromLatin1(c.guardado));
        EXPECT_EQ(enTabla(c.indicativo, "CodigoMunicipio"), QString::fromLatin1(c.cajaDme));
    }
}

TEST_F(Fichas, AltaModificacionYBorrado)
{
    EXPECT_EQ(GrabaEstacionNueva(guia, Cajas({{0, "  "}})), GrabacionFicha::IndicativoVacio);
    EXPECT_EQ(GrabaEstacionNueva(guia, Cajas({{0, "EA1A"}, {1, "OTRO"}})), GrabacionFicha::Duplicado);
    EXPECT_EQ(enTabla("EA1A", "Operador"), QStringLiteral("OP0"));
    // Postcode and town longer than the field together: refused, not cut.
    const QString larga(45, QLatin1Char('X'));
    EXPECT_EQ(GrabaEstacionNueva(guia, Cajas({{0, "EA9Z"}, {12, "51001"}, {4, larga}})),
              GrabacionFicha::CodigoPostalLargo);
    EXPECT_TRUE(enTabla("EA9Z", "Indicativo").isEmpty());
    EXPECT_EQ(GrabaEstacionNueva(guia, Cajas({{0, "EA9Z"}, {12, "51001"}, {4, "CEUTA"}})), GrabacionFicha::Grabada);
    EXPECT_EQ(enTabla("EA9Z", "Codigo_Postal"), QStringLiteral("51001-CEUTA"));

    consulta(Cajas({{0, "EA9Z"}}));
    QStringList c = resultado.cajas();
    c[0] = QStringLiteral("EA9ZZZ");   // the key is never written
    c[1] = QStringLiteral("NUEVO");
    c[4] = larga;
    EXPECT_EQ(resultado.grabaModificada(c), GrabacionFicha::CodigoPostalLargo);
    EXPECT_EQ(enTabla("EA9Z", "Codigo_Postal"), QStringLiteral("51001-CEUTA"));
    c[4] = QStringLiteral("MELILLA");
    EXPECT_EQ(resultado.grabaModificada(c), GrabacionFicha::Grabada);
    EXPECT_EQ(enTabla("EA9Z", "Operador"), QStringLiteral("NUEVO"));
    EXPECT_EQ(enTabla("EA9Z", "Codigo_Postal"), QStringLiteral("51001-MELILLA"));

    resultado.borra();
    EXPECT_TRUE(enTabla("EA9Z", "Indicativo").isEmpty());
    EXPECT_EQ(resultado.NumeroEstaciones, 0);
    EXPECT_EQ(resultado.grabaModificada(c), GrabacionFicha::SinFicha);
    EXPECT_EQ(TextoNumEstaciones(12), QStringLiteral("Nº Estaciones  12"));
}

TEST(IndicativosLibro, CadaIndicativoUnaVezContandoFilas)
{
    pruebas::CarpetaDatos carpeta;
    const QString ruta = shell::Rutas::porDefecto(carpeta.ruta()).RutaLibro;
    IndicativosLibro estado;
    QString ind;
    qint32 total = 0, contador = 0;
    EXPECT_FALSE(SiguienteIndicativoLibro(estado, ind, total, contador, ruta));   // empty log
    EXPECT_FALSE(estado.abierta);
    EXPECT_FALSE(SiguienteIndicativoLibro(estado, ind, total, contador, carpeta.fichero("NoExiste.Mdb")));
    {
        db::Database libro = db::Database::open(ruta);
        int n = 0;
        for (const char *i : {"B", "A", "A"})
            libro.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, Indicativo) VALUES (?, ?)"),
                          {++n, QString::fromLatin1(i)});
    }
    QStringList vistos;
    while (SiguienteIndicativoLibro(estado, ind, total, contador, ruta))
        vistos << ind;
    EXPECT_EQ(vistos, (QStringList{"A", "B"}));
    EXPECT_EQ(contador, 3);
    EXPECT_EQ(total, 3);
    EXPECT_TRUE(estado.abierta);
    EXPECT_FALSE(estado.base.has_value());
}
