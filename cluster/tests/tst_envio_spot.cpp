// Handing a spot to the cluster client: a stand-in client served from a
// thread of its own, as the real one would be from its own program.

#include "cluster/EnvioSpot.h"

#include "../../platform/dde/tests/Comun.h"
#include "../../platform/dde/tests/ServidorEnHilo.h"

using namespace cluster;
using Llegada = ServidorEnHilo::Llegada;

namespace {

class EnvioSpot : public ConCarpetaPropia {};

const QString kSpot = TextoSpot(QStringLiteral("EA4ZZ"), QStringLiteral("14019.9"), QStringLiteral("cq test"));

} // namespace

TEST_F(EnvioSpot, TheTextIsCallFrequencyAndComment)
{
    EXPECT_EQ(kSpot, QStringLiteral("EA4ZZ 14019.9 cq test"));
    EXPECT_EQ(TextoSpot(QStringLiteral("EA4ZZ"), QStringLiteral("7010.0"), QString()), QStringLiteral("EA4ZZ 7010.0 "));
}

TEST_F(EnvioSpot, TheClusterKindDecides)
{
    const struct {
        const char *tipo;
        bool enviado;
        const char *mensaje;
    } casos[] = {
        {"", false, "No hay ningún CLUSTER conectado. MAXIMIZE el KzClusvar, seleccione un CLUSTER y proceda a conectarlo"},
        {"WEB", false,
         "El tipo de CLUSTER es de página WEB y no se pueden enviar SPOT. Desconecte el CLUSTER y conéctese a un "
         "CLUSTER Telnet o TNC"},
        {"TELNET", true, "El comunicado de DX ha sido enviado al Cluster"},
        {"TNC", true, "El comunicado de DX ha sido enviado al Cluster"},
    };
    for (const auto &c : casos) {
        ServidorEnHilo cliente(QStringLiteral("KzClusvar"),
                               {{"DxTopic", {{"ItemTipoCluster", QString::fromUtf8(c.tipo)}, {"DxItem", ""}}}});
        ASSERT_TRUE(cliente.escuchando()) << cliente.error().toStdString();
        EnviadorSpot enviador(3000);
        const ResultadoEnvio r = enviador.envia(kSpot);
        EXPECT_EQ(r.enviado, c.enviado) << c.tipo;
        EXPECT_EQ(r.mensaje, QString::fromUtf8(c.mensaje)) << c.tipo;
        const QList<Llegada> llegadas = cliente.espera(1, c.enviado ? 5000 : 200);
        if (c.enviado)
            EXPECT_EQ(llegadas, (QList<Llegada>{{"DxTopic", "DxItem", kSpot}})) << c.tipo;
        else
            EXPECT_TRUE(llegadas.isEmpty()) << c.tipo;
    }
}

TEST_F(EnvioSpot, NoClientOrARefusedPokeIsNeverASentSpot)
{
    const QString noEjecuta = QStringLiteral("No se está ejecutando el KzClusvar. Salga y active el CLUSTER");
    EnviadorSpot enviador(1000);
    ResultadoEnvio r = enviador.envia(kSpot);
    EXPECT_FALSE(r.enviado);
    EXPECT_EQ(r.mensaje, noEjecuta);

    // A client that serves the kind but takes no spot.
    ServidorEnHilo cliente(QStringLiteral("KzClusvar"), {{"DxTopic", {{"ItemTipoCluster", "TELNET"}}}});
    ASSERT_TRUE(cliente.escuchando());
    r = enviador.envia(kSpot);
    EXPECT_FALSE(r.enviado);
    EXPECT_EQ(r.mensaje, noEjecuta);
}
