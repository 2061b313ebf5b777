#include "platform/callbook/CallBookFichero.h"
#include "platform/callbook/FicheroExportado.h"
#include "platform/callbook/HamCallFichero.h"
#include "platform/callbook/Unidades.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace callbook;

namespace {

void escribe(const QString &ruta, const QByteArray &contenido)
{
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenido);
}

QByteArray raiz(const QTemporaryDir &d) { return QFile::encodeName(d.path() + QLatin1Char('/')); }

} // namespace

// The binary search must find every line of a large sorted export, at its
// edges too, and nothing that is not there; CR LF line ends are accepted.
TEST(FicheroExportado, BusquedaEnFicheroGrande)
{
    QTemporaryDir d;
    QByteArray texto = "KZ40-CALLBOOK 1\r\n# exportado para pruebas\r\n";
    QList<QByteArray> indicativos;
    for (int i = 0; i < 20000; ++i)
        indicativos << "EA" + QByteArray::number(100000 + i * 3);
    for (const QByteArray &ind : indicativos)
        texto += ind + "\t2=NOMBRE " + ind + "\r\n";
    const QString ruta = d.filePath(QStringLiteral("c.txt"));
    escribe(ruta, texto);

    std::vector<CampoExportado> campos;
    for (int i : {0, 1, 777, 9999, 19998, 19999}) {
        ASSERT_EQ(buscaIndicativo(ruta, "KZ40-CALLBOOK 1", indicativos[i].toLower(), campos), Busqueda::Encontrado)
            << indicativos[i].constData();
        ASSERT_EQ(campos.size(), 1u);
        EXPECT_EQ(campos[0].codigo, 2);
        EXPECT_EQ(campos[0].texto, QStringLiteral("NOMBRE ") + QString::fromLatin1(indicativos[i]));
    }
    for (const char *falta : {"EA100001", "AA1A", "ZZ9Z", "EA9", ""})
        EXPECT_EQ(buscaIndicativo(ruta, "KZ40-CALLBOOK 1", falta, campos), Busqueda::NoEncontrado) << falta;
    EXPECT_EQ(buscaIndicativo(ruta, "KZ40-HAMCALL 1", "EA100000", campos), Busqueda::Ilegible);
    EXPECT_EQ(buscaIndicativo(d.filePath(QStringLiteral("no.txt")), "KZ40-CALLBOOK 1", "EA100000", campos),
              Busqueda::Ilegible);
}

TEST(CallBookFichero, RespuestaYEstados)
{
    QTemporaryDir d;
    CallBookFichero cb;
    qint16 a = -1, b = -1;
    cb.sCheckDatabaseFormat(raiz(d), a, b);
    EXPECT_FALSE(a == 0 && b == 0);

    QByteArray respuesta(kRespuestaCallBook, '\0');
    qint16 estado = -1;
    cb.sGetCallInfo(raiz(d), "EA4XX", respuesta, estado);
    EXPECT_EQ(estado, EstadoRetirado);   // nothing on the medium: as a removed disc

    // Folder names in another case, as media written elsewhere carry them.
    escribe(d.filePath(QStringLiteral("DATA/CALLBOOK.TXT")),
            "KZ40-CALLBOOK 1\n"
            "EA4XX\t2=PEÑA\x01GIL,C/ MAYOR 1,28001 MADRID,MADRID\t17=Spain\t40=ignorado\t18=0\n"
            "W1AW\t2=" + QByteArray(600, 'X') + "\n");
    cb.sCheckDatabaseFormat(raiz(d), a, b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);

    cb.sGetCallInfo(raiz(d), "ea4xx", respuesta, estado);
    ASSERT_EQ(estado, EstadoEncontrado);
    ASSERT_EQ(respuesta.size(), kRespuestaCallBook);
    const QByteArray esperado = QByteArray("\x02PE\xD1" "AGIL,C/ MAYOR 1,28001 MADRID,MADRID\x11Spain\x12" "0");
    EXPECT_EQ(respuesta.left(esperado.size()), esperado);
    EXPECT_EQ(respuesta.at(esperado.size()), '\0');

    cb.sGetCallInfo(raiz(d), "W1AW", respuesta, estado);
    EXPECT_EQ(estado, EstadoEncontrado);
    EXPECT_EQ(respuesta.size(), kRespuestaCallBook);   // a long entry never grows the area
    EXPECT_EQ(respuesta.at(kRespuestaCallBook - 1), 'X');

    cb.sGetCallInfo(raiz(d), "K1ABC", respuesta, estado);
    EXPECT_EQ(estado, EstadoNoEncontrado);
}

// Exports saved by editors that put a UTF-8 byte-order mark before the tag
// are recognised and searched like any other, by both libraries.
TEST(FicheroExportado, MarcaDeOrdenDeBytes)
{
    QTemporaryDir d;
    escribe(d.filePath(QStringLiteral("data/Callbook.txt")),
            "\xEF\xBB\xBFKZ40-CALLBOOK 1\r\nAA1A\t2=PRIMERO\r\nEA4XX\t2=PE\xC3\x91" "A,MADRID\t17=Spain\r\n");
    const QString ruta = d.filePath(QStringLiteral("data/Callbook.txt"));
    EXPECT_TRUE(tieneFormato(ruta, "KZ40-CALLBOOK 1"));
    std::vector<CampoExportado> campos;
    ASSERT_EQ(buscaIndicativo(ruta, "KZ40-CALLBOOK 1", "AA1A", campos), Busqueda::Encontrado);
    EXPECT_EQ(campos.at(0).texto, QStringLiteral("PRIMERO"));

    CallBookFichero cb;
    qint16 a = -1, b = -1;
    cb.sCheckDatabaseFormat(raiz(d), a, b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    QByteArray respuesta(kRespuestaCallBook, '\0');
    qint16 estado = -1;
    cb.sGetCallInfo(raiz(d), "EA4XX", respuesta, estado);
    ASSERT_EQ(estado, EstadoEncontrado);
    EXPECT_TRUE(respuesta.startsWith("\x02PE\xD1" "A,MADRID"));

    escribe(d.filePath(QStringLiteral("HAM0/Hamcall.txt")), "\xEF\xBB\xBFKZ40-HAMCALL 1\nEA4XX\t184=PE\xC3\x91" "A\n");
    HamCallFichero hc;
    QByteArray area(kAreaHamCall, '\0');
    EXPECT_GE(hc.LookupCallSign(QFile::encodeName(carpetaHamCall(d.path() + QLatin1Char('/'))), "EA4XX",
                                kLongitudHamCall, area), 0);
    EXPECT_TRUE(area.startsWith("\xB8PENA"));
}

TEST(HamCallFichero, MarcasYTexto)
{
    QTemporaryDir d;
    escribe(d.filePath(QStringLiteral("ham0/hamcall.txt")),
            "KZ40-HAMCALL 1\n"
            "EA1XX\t184=JOSÉ\t191=A CORUÑA\t202=in53\t100=fuera de rango\n"
            "W1AW\t184=" + QByteArray(300, 'Y') + "\n");
    const QString carpeta = carpetaHamCall(d.path() + QLatin1Char('/'));
    ASSERT_FALSE(carpeta.isEmpty());
    EXPECT_TRUE(carpeta.endsWith(QStringLiteral("ham0/")));

    HamCallFichero hc;
    QByteArray area(kAreaHamCall, '\0');
    ASSERT_GE(hc.LookupCallSign(QFile::encodeName(carpeta), "EA1XX", kLongitudHamCall, area), 0);
    const QByteArray esperado("\xB8JOSE\xBF" "A CORUNA\xCAin53");
    EXPECT_EQ(area.left(esperado.size()), esperado);
    EXPECT_EQ(area.at(esperado.size()), '\0');

    area.fill('\0');
    ASSERT_GE(hc.LookupCallSign(QFile::encodeName(carpeta), "W1AW", kLongitudHamCall, area), 0);
    EXPECT_EQ(area.size(), kAreaHamCall);
    EXPECT_EQ(area.at(kLongitudHamCall - 1), 'Y');
    EXPECT_EQ(area.at(kLongitudHamCall), '\0');   // never past the announced length

    EXPECT_LT(hc.LookupCallSign(QFile::encodeName(carpeta), "K1ABC", kLongitudHamCall, area), 0);
    EXPECT_LT(hc.LookupCallSign(raiz(d), "EA1XX", kLongitudHamCall, area), 0);
}

TEST(Unidades, DeteccionDeHamCallYMapas)
{
    QTemporaryDir d;
    const QString r = d.path() + QLatin1Char('/');
    EXPECT_TRUE(carpetaHamCall(r).isEmpty());
    EXPECT_TRUE(carpetaMapas(r).isEmpty());

    escribe(d.filePath(QStringLiteral("HAM0")), "un fichero, no una carpeta");
    EXPECT_TRUE(carpetaHamCall(r).isEmpty());

    escribe(d.filePath(QStringLiteral("KzMapas/GeoMapas.mdb")), "esto no es una base de datos");
    EXPECT_TRUE(carpetaMapas(r).isEmpty());
    QFile::remove(d.filePath(QStringLiteral("KzMapas/GeoMapas.mdb")));
    db::Database::create(d.filePath(QStringLiteral("KzMapas/GeoMapas.mdb"))).close();
    EXPECT_EQ(carpetaMapas(r), r + QStringLiteral("KzMapas/"));

    for (const QString &m : puntosDeMontaje())
        EXPECT_TRUE(m.endsWith(QLatin1Char('/'))) << m.toStdString();
}
