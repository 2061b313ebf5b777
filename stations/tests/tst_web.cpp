#include "stations/ConsultaWeb.h"
#include "stations/EstadosWeb.h"
#include "stations/PaginaWeb.h"

#include "platform/db/Database.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "shell/Sesion.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace stations;

// ---------------------------------------------------------------- the page

namespace {

struct Analisis {
    bool ok;
    shell::ResultadoBusqueda r;
    QString locator;
};

Analisis analiza(const QString &pagina)
{
    Analisis a;
    a.ok = AnalizaPaginaCallbook(pagina, a.r, a.locator);
    return a;
}

} // namespace

TEST(PaginaWeb, EtiquetasYValores)
{
    const Analisis a = analiza(QStringLiteral(
        "HTTP/1.0 200 OK\r\n\r\n<table><tr><td>Name</td><td>OPERADOR UNO</td></tr>"
        "<tr><td>Addr1</td><td>C/ MAYOR 1</td></tr><tr><td>Addr2</td><td> MADRID (MADRID) 28001, </td></tr>"
        "<tr><td>Grid</td><td>in80dk</td></tr></table>"));
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.r.ResultadoOperador, QStringLiteral("OPERADOR UNO"));
    EXPECT_EQ(a.r.ResultadoDireccion, QStringLiteral("C/ MAYOR 1"));
    EXPECT_EQ(a.r.ResultadoProvincia, QStringLiteral("MADRID"));
    EXPECT_EQ(a.r.ResultadoCodigoPostal, QStringLiteral("MADRID 28001"));
    EXPECT_EQ(a.r.ResultadoPoblacion, QString());
    EXPECT_EQ(a.locator, QStringLiteral("IN80DK"));
}

TEST(PaginaWeb, CasosDelValorAddr2YEtiquetasQueFaltan)
{
    Analisis a = analiza(QStringLiteral("<td>Name</td><td>X</td><td>Addr1</td><td>Y</td><td>Addr2</td><td>SPRINGFIELD, IL 62701</td>"));
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.r.ResultadoCodigoPostal, QStringLiteral("SPRINGFIELD, IL 62701"));
    EXPECT_EQ(a.r.ResultadoProvincia, QString());

    a = analiza(QStringLiteral("<td>Name</td><td>X</td><td>Addr1</td><td>Y</td><td>Addr2</td><td>A) B (C</td>"));
    EXPECT_EQ(a.r.ResultadoCodigoPostal, QStringLiteral("A) B (C"));   // ")" before "(": left whole

    // A missing label ends the search: Grid after a missing Addr2 is not read.
    a = analiza(QStringLiteral("<td>Name</td><td>X</td><td>Addr1</td><td>Y</td><td>Grid</td><td>IN80</td>"));
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(a.r.ResultadoDireccion, QStringLiteral("Y"));
    EXPECT_EQ(a.locator, QString());

    // Without "Name" nothing after it counts, though the other labels are there.
    a = analiza(QStringLiteral("<td>Addr1</td><td>C/ MAYOR</td><td>Addr2</td><td>28001</td><td>Grid</td><td>IN80</td>"));
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.r.ResultadoDireccion, QString());
    EXPECT_EQ(a.locator, QString());

    // A label whose value has no "<" after it is missing.
    a = analiza(QStringLiteral("<td>Name</td><td>SIN CIERRE"));
    EXPECT_FALSE(a.ok);

    EXPECT_FALSE(analiza(QStringLiteral("<td>Name</td><td>X</td> EA1XX is not in our database")).ok);

    // Past the addressable part of the page a label counts as missing.
    a = analiza(QString(kPosicionMaximaPagina, QLatin1Char(' ')) + QStringLiteral("<td>Name</td><td>TARDE</td>"));
    EXPECT_FALSE(a.ok);
    a = analiza(QString(kPosicionMaximaPagina - 100, QLatin1Char(' ')) + QStringLiteral("<td>Name</td><td>A TIEMPO</td>"));
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(a.r.ResultadoOperador, QStringLiteral("A TIEMPO"));
}

namespace {

// A page with the control characters written in (NUL included).
template <size_t N>
QString texto(const char16_t (&s)[N])
{
    return QString::fromUtf16(s, qsizetype(N - 1));
}

bool conControles(const QString &t)
{
    for (const QChar c : t)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
            return true;
    return false;
}

} // namespace

// What the page gives fills the card's boxes and may be stored: no control
// character (C0, C1, DEL) of a hostile page reaches any value.
TEST(PaginaWeb, ValoresSinCaracteresDeControl)
{
    struct Caso {
        const char *nombre;
        QString pagina;
        const char16_t *operador, *direccion, *codigoPostal, *provincia, *locator;
    };
    const Caso casos[] = {
        {"basura y etiquetas rotas", texto(u"\u0001\u0002<html>\u001b[2J basura Name<<<<>>>\u0000\u00ff<Grid<"),
         u">>\u00ff", u"", u"", u"", u""},
        {"controles dentro de los valores",
         texto(u"<td>Name</td><td>JUAN\u007f PEREZ\t</td><td>Addr1</td><td>C/ MAYOR\u0085 1\r\n</td>"
               u"<td>Addr2</td><td>\u000b MADRID\u0007 (MADRID)\u0000 28001,\u001f</td>"
               u"<td>Grid</td><td>in80\u001bdk\u009f</td>"),
         u"JUAN PEREZ", u"C/ MAYOR 1", u"MADRID 28001", u"MADRID", u"IN80DK"},
        {"un valor de controles solos", texto(u"<td>Name</td><td>\u0001\u009f\u007f</td>"), u"", u"", u"", u"", u""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const Analisis a = analiza(c.pagina);
        EXPECT_TRUE(a.ok);
        EXPECT_EQ(a.r.ResultadoOperador, QString::fromUtf16(c.operador));
        EXPECT_EQ(a.r.ResultadoDireccion, QString::fromUtf16(c.direccion));
        EXPECT_EQ(a.r.ResultadoCodigoPostal, QString::fromUtf16(c.codigoPostal));
        EXPECT_EQ(a.r.ResultadoProvincia, QString::fromUtf16(c.provincia));
        EXPECT_EQ(a.locator, QString::fromUtf16(c.locator));
        for (const QString &v : {a.r.ResultadoOperador, a.r.ResultadoDireccion, a.r.ResultadoCodigoPostal,
                                 a.r.ResultadoProvincia, a.locator})
            EXPECT_FALSE(conControles(v)) << v.toStdString();
    }
}

TEST(PaginaWeb, BuscaEtiquetaHtml)
{
    const QString p = QStringLiteral("<b>Name</b></td><td>UNO</td>");
    int posicion = 1, inicio = 0;
    ASSERT_TRUE(BuscaEtiquetaHtml(p, posicion, inicio, QStringLiteral("Name<")));
    EXPECT_EQ(p.mid(inicio - 1, posicion - inicio), QStringLiteral("UNO"));
    EXPECT_EQ(p.at(posicion - 1), QLatin1Char('<'));
    EXPECT_FALSE(BuscaEtiquetaHtml(p, posicion, inicio, QStringLiteral("Grid<")));
    EXPECT_EQ(posicion, 0);
    EXPECT_FALSE(BuscaEtiquetaHtml(p, posicion, inicio, QStringLiteral("Name<")));   // start 0 fails
}

// ------------------------------------------------------- request and setting

TEST(ConsultaWeb, PeticionYComprobaciones)
{
    const ServidorWeb s = ServidorWeb::desdeTexto(QStringLiteral("consulta.example"));
    ASSERT_TRUE(s.valido());
    EXPECT_EQ(s.puerto, 80);
    EXPECT_EQ(PeticionWeb(s, QStringLiteral("EA1XX")),
              QByteArray("GET http://consulta.example/detail/EA1XX HTTP/1.0\r\n\r\n"));
    EXPECT_EQ(PeticionWeb(ServidorWeb::desdeTexto(QStringLiteral("127.0.0.1:8080")), QStringLiteral("F/EA1xx")),
              QByteArray("GET http://127.0.0.1:8080/detail/F%2FEA1xx HTTP/1.0\r\n\r\n"));

    for (const char *bueno : {"EA1XX", "ea1xx/p", "F/EA1XX", "", "3D2AG/P"})
        EXPECT_TRUE(IndicativoValidoWeb(QString::fromLatin1(bueno))) << bueno;
    for (const char *malo : {"EA1XX HTTP/1.1\r\nHost: x", "EA1XX?a=b", "../admin", "EA1 XX", "EA1%0D", "EÑ1XX"})
        EXPECT_FALSE(IndicativoValidoWeb(QString::fromUtf8(malo))) << malo;

    for (const char *malo : {"", "host/ruta", "host:0", "host:70000", "a b", "host\r\nX: y", "-host"})
        EXPECT_FALSE(ServidorWeb::desdeTexto(QString::fromLatin1(malo)).valido()) << malo;
}

TEST(ConsultaWeb, ServidorDeLaConfiguracion)
{
    pruebas::CarpetaDatos carpeta;
    db::Database libro = db::Database::open(carpeta.fichero(QStringLiteral("Trevian.Mdb")));
    EXPECT_EQ(LeeServidorConsultaWeb(libro), QString());   // shipped empty: no built-in host
    libro.execute(QStringLiteral("UPDATE Control SET ServidorConsultaWeb = ?"), {QStringLiteral(" qrz.local:8080 ")});
    EXPECT_EQ(LeeServidorConsultaWeb(libro), QStringLiteral("qrz.local:8080"));

    db::Database viejo = db::Database::create(carpeta.fichero(QStringLiteral("Viejo.Mdb")));
    viejo.executeScript(QStringLiteral("CREATE TABLE Control (UltimoQso INTEGER); INSERT INTO Control VALUES (0);"));
    EXPECT_EQ(LeeServidorConsultaWeb(viejo), QString());   // a book made before the setting existed
}

TEST(EstadosWeb, EstadosDuranteYDespues)
{
    struct Caso { VentanaWeb v; const char *antes, *durante, *despues; };
    const Caso casos[] = {
        {VentanaWeb::Estaciones, "MODIFICAR", "FichaWeb1", "MODIFICAR"},
        {VentanaWeb::Estaciones, "", "FichaWeb2", ""},
        {VentanaWeb::Estaciones, "CONSULTA", "FichaWeb2", ""},
        {VentanaWeb::Libro, "ALTA", "DatosWeb1", "ALTA"},
        {VentanaWeb::Libro, "MODIFICAR", "DatosWeb2", "MODIFICAR"},
        {VentanaWeb::Libro, "CONSULTA", "DatosWeb3", ""},
        {VentanaWeb::Libro, "", "DatosWeb3", ""},
        {VentanaWeb::Libro, "CLUSTER", "DatosWeb4", "CLUSTER"},
        {VentanaWeb::Ruedas, "ALTA", "FichaWeb1", "ALTA"},
        {VentanaWeb::Ruedas, "MODIFICAR", "FichaWeb2", "MODIFICAR"},
        {VentanaWeb::Ruedas, "CLUSTER", "CLUSTER", "CLUSTER"},
        {VentanaWeb::Concurso, "ALTA", "FichaWeb1", "ALTA"},
        {VentanaWeb::Concurso, "MODIFICAR", "FichaWeb2", "MODIFICAR"},
    };
    for (const Caso &k : casos) {
        const QString durante = EstadoConsultaWeb(k.v, QString::fromLatin1(k.antes));
        EXPECT_EQ(durante, QString::fromLatin1(k.durante)) << k.antes;
        EXPECT_EQ(EstadoTrasConsultaWeb(k.v, durante), QString::fromLatin1(k.despues)) << k.antes;
    }
    // Cancel in the stations window already restored the state: a late end changes nothing.
    EXPECT_EQ(EstadoTrasConsultaWeb(VentanaWeb::Estaciones, QStringLiteral("ALTA")), QStringLiteral("ALTA"));
}

// ------------------------------------------------ the conversation on loopback

namespace {

// A loopback service that records the request and answers as told.
class Servicio : public QObject {
public:
    using Respuesta = std::function<void(QTcpSocket *)>;
    explicit Servicio(Respuesta r) : respuesta_(std::move(r))
    {
        EXPECT_TRUE(servidor_.listen(QHostAddress::LocalHost));
        connect(&servidor_, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *s = servidor_.nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, this, [this, s] {
                peticion += s->readAll();
                if (peticion.endsWith("\r\n\r\n"))
                    respuesta_(s);
            });
        });
    }
    ServidorWeb direccion() const
    {
        return ServidorWeb::desdeTexto(QStringLiteral("127.0.0.1:%1").arg(servidor_.serverPort()));
    }
    QByteArray peticion;

private:
    QTcpServer servidor_;
    Respuesta respuesta_;
};

struct Espera {
    explicit Espera(ConsultaWeb &c) : terminada(&c, &ConsultaWeb::terminada), fallida(&c, &ConsultaWeb::fallida) {}
    bool algo(int ms = 5000)
    {
        return QTest::qWaitFor([this] { return terminada.count() + fallida.count() > 0; }, ms);
    }
    QSignalSpy terminada;
    QSignalSpy fallida;
};

} // namespace

TEST(ConsultaWeb, PaginaEnTrozos)
{
    Servicio servicio([](QTcpSocket *s) {
        const QList<QByteArray> trozos = {"HTTP/1.0 200 OK\r\n\r\n<td>Na", "me</td><td>JOS\xC9 ",
                                          "GIL</td><td>Addr1</td><td>-</td><td>Addr2</td><td>-</td><td>Grid</td><td>IN80dk</td>"};
        for (int i = 0; i < trozos.size(); ++i)
            QTimer::singleShot(30 * (i + 1), s, [s, t = trozos[i]] { s->write(t); s->flush(); });
        QTimer::singleShot(30 * (trozos.size() + 1), s, [s] { s->disconnectFromHost(); });
    });
    ConsultaWeb consulta;
    Espera espera(consulta);
    ASSERT_EQ(consulta.inicia(servicio.direccion(), QStringLiteral("EA1XX/P")), ConsultaWeb::Inicio::Iniciada);
    EXPECT_EQ(consulta.inicia(servicio.direccion(), QStringLiteral("EA2YY")), ConsultaWeb::Inicio::Ocupada);
    ASSERT_TRUE(espera.algo());
    ASSERT_EQ(espera.terminada.count(), 1);
    EXPECT_EQ(servicio.peticion,
              "GET http://" + servicio.direccion().host.toLatin1() + ':' +
                  QByteArray::number(servicio.direccion().puerto) + "/detail/EA1XX%2FP HTTP/1.0\r\n\r\n");
    EXPECT_EQ(espera.terminada[0][0].toString(), QStringLiteral("EA1XX/P"));
    const QString pagina = espera.terminada[0][1].toString();
    EXPECT_TRUE(pagina.startsWith(QStringLiteral("HTTP/1.0 200 OK")));
    shell::ResultadoBusqueda r;
    QString locator;
    ASSERT_TRUE(AnalizaPaginaCallbook(pagina, r, locator));
    EXPECT_EQ(r.ResultadoOperador, QStringLiteral("JOSÉ GIL"));
    EXPECT_EQ(locator, QStringLiteral("IN80DK"));
    EXPECT_FALSE(consulta.ocupada());   // the next look-up may start
}

TEST(ConsultaWeb, NoEncontradoYErrorDeConexion)
{
    Servicio servicio([](QTcpSocket *s) {
        s->write("HTTP/1.0 200 OK\r\n\r\nEA9ZZ is not in our database");
        s->disconnectFromHost();
    });
    ConsultaWeb consulta;
    {
        Espera espera(consulta);
        ASSERT_EQ(consulta.inicia(servicio.direccion(), QStringLiteral("EA9ZZ")), ConsultaWeb::Inicio::Iniciada);
        ASSERT_TRUE(espera.algo());
        ASSERT_EQ(espera.terminada.count(), 1);
        shell::ResultadoBusqueda r;
        QString locator;
        EXPECT_FALSE(AnalizaPaginaCallbook(espera.terminada[0][1].toString(), r, locator));
    }
    // A port where nobody listens: the connection is refused.
    QTcpServer cerrado;
    ASSERT_TRUE(cerrado.listen(QHostAddress::LocalHost));
    const quint16 puerto = cerrado.serverPort();
    cerrado.close();
    Espera espera(consulta);
    ASSERT_EQ(consulta.inicia(ServidorWeb::desdeTexto(QStringLiteral("127.0.0.1:%1").arg(puerto)),
                              QStringLiteral("EA1XX")),
              ConsultaWeb::Inicio::Iniciada);
    ASSERT_TRUE(espera.algo());
    ASSERT_EQ(espera.fallida.count(), 1);
    EXPECT_EQ(espera.fallida[0][1].value<ConsultaWeb::Fallo>(), ConsultaWeb::Fallo::Conexion);
    EXPECT_FALSE(consulta.ocupada());
}

TEST(ConsultaWeb, RespuestaInterminableYPaginaDemasiadoGrande)
{
    Servicio lento([](QTcpSocket *s) { s->write("HTTP/1.0 200 OK\r\n\r\n<td>Name</td><td>"); });   // never closes
    ConsultaWeb consulta;
    consulta.setTiempoMaximo(300);
    {
        Espera espera(consulta);
        ASSERT_EQ(consulta.inicia(lento.direccion(), QStringLiteral("EA1XX")), ConsultaWeb::Inicio::Iniciada);
        ASSERT_TRUE(espera.algo());
        ASSERT_EQ(espera.fallida.count(), 1);
        EXPECT_EQ(espera.fallida[0][1].value<ConsultaWeb::Fallo>(), ConsultaWeb::Fallo::TiempoAgotado);
        EXPECT_EQ(espera.terminada.count(), 0);
    }
    Servicio grande([](QTcpSocket *s) {
        auto *t = new QTimer(s);
        QObject::connect(t, &QTimer::timeout, s, [s] { s->write(QByteArray(8192, 'x')); });
        t->start(1);
    });
    consulta.setTiempoMaximo(5000);
    consulta.setTamanoMaximo(64 * 1024);
    Espera espera(consulta);
    ASSERT_EQ(consulta.inicia(grande.direccion(), QStringLiteral("EA1XX")), ConsultaWeb::Inicio::Iniciada);
    ASSERT_TRUE(espera.algo());
    ASSERT_EQ(espera.fallida.count(), 1);
    EXPECT_EQ(espera.fallida[0][1].value<ConsultaWeb::Fallo>(), ConsultaWeb::Fallo::PaginaDemasiadoGrande);
}

TEST(ConsultaWeb, CancelarCierraYNoLlegaNadaDespues)
{
    Servicio servicio([](QTcpSocket *s) {
        QTimer::singleShot(200, s, [s] {
            s->write("<td>Name</td><td>TARDE</td>");
            s->disconnectFromHost();
        });
    });
    ConsultaWeb consulta;
    Espera espera(consulta);
    ASSERT_EQ(consulta.inicia(servicio.direccion(), QStringLiteral("EA1XX")), ConsultaWeb::Inicio::Iniciada);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !servicio.peticion.isEmpty(); }, 5000));
    consulta.cancela();
    EXPECT_FALSE(consulta.ocupada());
    QTest::qWait(400);
    EXPECT_EQ(espera.terminada.count(), 0);
    EXPECT_EQ(espera.fallida.count(), 0);

    EXPECT_EQ(consulta.inicia(ServidorWeb{}, QStringLiteral("EA1XX")), ConsultaWeb::Inicio::SinServidor);
    EXPECT_EQ(consulta.inicia(servicio.direccion(), QStringLiteral("EA1XX HTTP/1.1\r\nX: y")),
              ConsultaWeb::Inicio::IndicativoNoValido);
    EXPECT_FALSE(consulta.ocupada());
}
