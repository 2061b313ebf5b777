// The station card's web look-up in the contest log offscreen, against a
// loopback service: the states it runs in, the window's keys and buttons
// while it runs and after, and a cancel that leaves nothing behind.

#include "contestlog/tests/FixturaLogConcurso.h"

#include "qso/ControlesRegistro.h"
#include "stations/ConsultaWebVentana.h"
#include "stations/FichaVentana.h"
#include "stations/tests/BotonIluminado.h"
#include "stations/TextosFicha.h"
#include "stations/tests/ServicioWebPrueba.h"

#include <QTcpSocket>

using contestlog::FLogConcurso;

namespace {

class WebConcurso : public pruebaslog::FixturaLogConcurso {
protected:
    void configura(const QString &servidor)
    {
        libro().execute(QStringLiteral("UPDATE Control SET ServidorConsultaWeb = ?"), {servidor});
    }
    QList<QPushButton *> fuentes()
    {
        return {v->baseLocal(), v->callBook(), v->hamCall(), v->fichaWeb()};
    }
    bool esperaModo(const char *modo)
    {
        return QTest::qWaitFor([this, modo] { return v->ModoOperacionConcurso == QLatin1String(modo); }, 5000);
    }
    stations::ConsultaWebVentana *web() { return v->findChild<stations::ConsultaWebVentana *>(); }
};

TEST_F(WebConcurso, EnAltaCorreConLasTeclasApagadasYVuelveAAltaConLaFicha)
{
    pruebasweb::ServicioWeb servicio([](QTcpSocket *s, int) {
        s->write(pruebasweb::kPaginaJuan);
        s->disconnectFromHost();
    });
    const qint64 n = define(QStringLiteral("WEB"));
    qsos(n, 2);
    configura(servicio.direccion());
    ASSERT_NE(abre(n), nullptr);
    QTest::keyClicks(v->celdaActual(QStringLiteral("Indicativo")), QStringLiteral("EA4ABC"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(v->fichaWeb()->text(), QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(v->fichaWeb()->isEnabled());
    const bool libro = v->boton(FLogConcurso::Libro)->isEnabled();
    const bool mapas = v->controles().mapas->isEnabled();

    v->fichaWeb()->click();
    EXPECT_EQ(v->ModoOperacionConcurso, QStringLiteral("FichaWeb1"));
    for (FLogConcurso::Boton b : {FLogConcurso::Aceptar, FLogConcurso::Libro})
        EXPECT_FALSE(v->boton(b)->isEnabled()) << b;
    EXPECT_FALSE(v->controles().mapas->isEnabled());
    EXPECT_TRUE(v->boton(FLogConcurso::Cancelar)->isEnabled());
    for (QPushButton *b : fuentes())
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(foco(), QStringLiteral("RsRecibido_2"));
    tecla(Qt::Key_F12);   // the window's keys are off: nothing is stored
    EXPECT_EQ(v->TotalQsosConcurso, 2);
    EXPECT_EQ(v->ModoOperacionConcurso, QStringLiteral("FichaWeb1"));

    ASSERT_TRUE(esperaModo("ALTA"));
    ASSERT_EQ(servicio.peticiones.size(), 1);
    EXPECT_TRUE(servicio.peticiones[0].contains("/detail/EA4ABC HTTP/1.0\r\n\r\n"));
    EXPECT_EQ(v->text2(stations::CampoOperador)->text(), QStringLiteral("JUAN PEREZ"));
    EXPECT_EQ(v->controles().mapas->isEnabled(), mapas);
    // The page came: back on the callsign, which waits for its Enter as
    // when it was first entered.
    EXPECT_EQ(foco(), QStringLiteral("Indicativo_2"));
    EXPECT_FALSE(v->boton(FLogConcurso::Aceptar)->isEnabled());
    tecla(Qt::Key_Return);
    EXPECT_EQ(v->text2(stations::CampoOperador)->text(), QStringLiteral("JUAN PEREZ"));
    ASSERT_EQ(servicio.peticiones.size(), 1);   // the same callsign is not looked up again
    EXPECT_TRUE(v->boton(FLogConcurso::Aceptar)->isEnabled());
    EXPECT_EQ(v->boton(FLogConcurso::Libro)->isEnabled(), libro);
    for (QPushButton *b : fuentes())
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(stations::BotonIluminado(v->fichaWeb()));
    // The keys work again: F12 stores the QSO.
    v->celdaActual(QStringLiteral("NumeralRecibido"))->setText(QStringLiteral("5"));
    v->celdaActual(QStringLiteral("PuntosRecibidos"))->setText(QStringLiteral("1"));
    tecla(Qt::Key_F12);
    ASSERT_TRUE(avisos.avisos.empty()) << avisos.avisos.back().texto.toStdString();
    EXPECT_EQ(v->TotalQsosConcurso, 3);
}

// The local guide and the two CDs answer within their click; whatever they
// find, the entry goes on at the report received.
TEST_F(WebConcurso, TrasLaGuiaOUnDiscoLaEntradaSigueEnElRstRecibido)
{
    const qint64 n = define(QStringLiteral("FUENTES"));
    ASSERT_NE(abre(n), nullptr);
    QTest::keyClicks(v->celdaActual(QStringLiteral("Indicativo")), QStringLiteral("EA4ABC"));
    tecla(Qt::Key_Return);
    for (QPushButton *b : {v->baseLocal(), v->callBook(), v->hamCall()}) {
        SCOPED_TRACE(b->objectName().toStdString());
        ASSERT_TRUE(b->isEnabled());
        v->celdaActual(QStringLiteral("RsEnviado"))->setFocus();
        b->click();
        EXPECT_EQ(foco(), QStringLiteral("RsRecibido_0"));
        EXPECT_EQ(v->ModoOperacionConcurso, QStringLiteral("ALTA"));
    }
}

TEST_F(WebConcurso, AlModificarCancelarCierraLaConsultaYUnaRespuestaTardiaNoCambiaNada)
{
    QList<QTcpSocket *> pendientes;
    pruebasweb::ServicioWeb servicio([&pendientes](QTcpSocket *s, int) { pendientes << s; });
    const qint64 n = define(QStringLiteral("WEB"));
    qsos(n, 2);
    configura(servicio.direccion());
    ASSERT_NE(abre(n), nullptr);
    tecla(Qt::Key_Up);
    tecla(Qt::Key_F3);
    ASSERT_EQ(v->ModoOperacionConcurso, QStringLiteral("MODIFICAR"));
    ASSERT_TRUE(v->fichaWeb()->isEnabled());
    const QString operador = v->text2(stations::CampoOperador)->text();

    v->fichaWeb()->click();
    EXPECT_EQ(v->ModoOperacionConcurso, QStringLiteral("FichaWeb2"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pendientes.isEmpty(); }, 5000));
    tecla(Qt::Key_Escape);   // keys off: Esc does not reach the window
    EXPECT_EQ(v->ModoOperacionConcurso, QStringLiteral("FichaWeb2"));
    v->boton(FLogConcurso::Cancelar)->click();
    EXPECT_EQ(v->ModoOperacionConcurso, QStringLiteral("MODIFICAR"));
    EXPECT_FALSE(web()->enCurso());
    EXPECT_TRUE(v->boton(FLogConcurso::Aceptar)->isEnabled());
    EXPECT_TRUE(v->fichaWeb()->isEnabled());
    EXPECT_EQ(foco(), QStringLiteral("RsRecibido_1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return servicio.cierres == 1; }, 5000));
    pendientes[0]->write(pruebasweb::kPaginaJuan);
    QTest::qWait(50);
    EXPECT_EQ(v->text2(stations::CampoOperador)->text(), operador);
    EXPECT_EQ(v->ModoOperacionConcurso, QStringLiteral("MODIFICAR"));

    // Without a service: a message and the window as it was.
    configura(QString());
    avisos.borra();
    v->fichaWeb()->click();
    ASSERT_EQ(avisos.avisos.size(), 1u);
    EXPECT_EQ(avisos.avisos[0].titulo, QStringLiteral("ADVERTENCIA"));
    EXPECT_EQ(v->ModoOperacionConcurso, QStringLiteral("MODIFICAR"));
    EXPECT_TRUE(v->fichaWeb()->isEnabled());
    EXPECT_TRUE(v->boton(FLogConcurso::Aceptar)->isEnabled());
}

} // namespace
