// The spot sender dialog against a stand-in cluster client served from a
// thread of its own.

#include "cluster/FEnviaSpot.h"

#include "../../platform/dde/tests/Comun.h"
#include "../../platform/dde/tests/ServidorEnHilo.h"

#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using cluster::FEnviaSpot;
using Llegada = ServidorEnHilo::Llegada;

namespace {

class EnviaSpotVentana : public ConCarpetaPropia {
protected:
    void SetUp() override
    {
        ConCarpetaPropia::SetUp();
        ui::borraAvisos();
    }
    std::unique_ptr<FEnviaSpot> abre(const QString &estacion, const QString &frecuencia)
    {
        auto d = std::make_unique<FEnviaSpot>(estacion, frecuencia, nullptr, 3000);
        d->show();
        QApplication::setActiveWindow(d.get());
        (void)QTest::qWaitForWindowActive(d.get());
        return d;
    }
};

TEST_F(EnviaSpotVentana, LoadFocusAndTyping)
{
    const struct {
        const char *estacion, *frecuencia;
        const char *foco, *frecuenciaVista;
    } casos[] = {
        {"EA4ZZ", "", "Frecuencia", ""},
        {"", "", "EstacionDx", ""},
        {"  EA4ZZ ", "14.195.000", "Comentario", "14195.0"},
        {"EA4ZZ", "144.300.050", "Comentario", "144300.0"},
    };
    for (const auto &c : casos) {
        auto d = abre(QString::fromLatin1(c.estacion), QString::fromLatin1(c.frecuencia));
        EXPECT_EQ(d->estacionDx()->text(), QString::fromLatin1(c.estacion).trimmed());
        EXPECT_EQ(d->frecuencia()->text(), QString::fromLatin1(c.frecuenciaVista));
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.foco)) << c.estacion;
    }
    // Call and frequency are typed in capitals, the comment as typed; Enter walks round.
    auto d = abre(QString(), QString());
    QTest::keyClicks(d->estacionDx(), QStringLiteral("ea4zz"));
    QTest::keyClick(d->estacionDx(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d->frecuencia());
    QTest::keyClicks(d->frecuencia(), QStringLiteral("7010.0"));
    QTest::keyClick(d->frecuencia(), Qt::Key_Return);
    QTest::keyClicks(d->comentario(), QStringLiteral("cq test"));
    QTest::keyClick(d->comentario(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d->estacionDx());
    EXPECT_EQ(d->estacionDx()->text(), QStringLiteral("EA4ZZ"));
    EXPECT_EQ(d->comentario()->text(), QStringLiteral("cq test"));
    // Esc with Ctrl held does nothing; Esc alone closes.
    QTest::keyClick(d->estacionDx(), Qt::Key_Escape, Qt::ControlModifier);
    EXPECT_TRUE(d->isVisible());
    QTest::keyClick(d->estacionDx(), Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
}

TEST_F(EnviaSpotVentana, MissingFieldsWebClusterAndASentSpot)
{
    auto d = abre(QString(), QString());
    d->aceptar()->click();
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    EXPECT_EQ(ui::avisosMostrados()[0].texto, QStringLiteral("Falta el INDICATIVO de la Estacion DX"));
    EXPECT_EQ(ui::avisosMostrados()[0].titulo, QStringLiteral("Verificar indicativo"));
    EXPECT_EQ(QApplication::focusWidget(), d->estacionDx());
    d->estacionDx()->setText(QStringLiteral("EA4ZZ"));
    d->aceptar()->click();
    EXPECT_EQ(ui::avisosMostrados().back().texto, QStringLiteral("Falta la FRECUENCIA de la Estacion DX"));
    EXPECT_EQ(QApplication::focusWidget(), d->frecuencia());
    d->frecuencia()->setText(QStringLiteral("14019.9"));

    // Nobody running.
    ui::borraAvisos();
    d->aceptar()->click();
    EXPECT_EQ(ui::avisosMostrados().back().texto,
              QStringLiteral("No se está ejecutando el KzClusvar. Salga y active el CLUSTER"));
    EXPECT_EQ(QApplication::focusWidget(), d->cancelar());
    {
        ServidorEnHilo web(QStringLiteral("KzClusvar"), {{"DxTopic", {{"ItemTipoCluster", "WEB"}, {"DxItem", ""}}}});
        ASSERT_TRUE(web.escuchando()) << web.error().toStdString();
        d->aceptar()->click();
        EXPECT_TRUE(ui::avisosMostrados().back().texto.startsWith(QStringLiteral("El tipo de CLUSTER es de página WEB")))
            << ui::avisosMostrados().back().texto.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), d->cancelar());
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(web.espera(1, 200).isEmpty());
    }
    // A Telnet cluster: the exact text, an empty comment leaving its blank; F12 sends.
    ServidorEnHilo telnet(QStringLiteral("KzClusvar"), {{"DxTopic", {{"ItemTipoCluster", "TELNET"}, {"DxItem", ""}}}});
    ASSERT_TRUE(telnet.escuchando());
    d->estacionDx()->setFocus();
    QTest::keyClick(d->estacionDx(), Qt::Key_F12);
    EXPECT_EQ(telnet.espera(1), (QList<Llegada>{{"DxTopic", "DxItem", "EA4ZZ 14019.9 "}}));
    EXPECT_EQ(ui::avisosMostrados().back().texto, QStringLiteral("El comunicado de DX ha sido enviado al Cluster"));
    EXPECT_EQ(QApplication::focusWidget(), d->aceptar());
    EXPECT_TRUE(d->isVisible());
}

} // namespace
