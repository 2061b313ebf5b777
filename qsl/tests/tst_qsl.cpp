// The QSL outputs over a real book: card texts, the already-sent check, the
// stamps and their transaction, the label queue, the eQSL file and the card
// pages printed to PDF.

#include "qsl/AreaImpresion.h"
#include "qsl/CeldasQslUser.h"
#include "qsl/EscritorEqsl.h"
#include "qsl/SalidasQsl.h"
#include "qsl/tests/PruebaQsl.h"

#include "callsigns/ContextoPaises.h"
#include "logbook/EscritorAdif.h"
#include "platform/db/FilasIlegibles.h"
#include "platform/db/Recordset.h"
#include "platform/print/ImpresoraPdf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qsl;

namespace {

const QDate kHoy(2026, 12, 16);

struct Corrida : pruebaqsl::Carpeta {
    callsigns::ContextoPaises paises;
    etiquetas::PaginasQsl paginas;
    Corrida() { paises.abre(sesion.rutas.RutaPaises); }
    ContextoQsl contexto(bool noMisma = false, const QString &nota = {})
    {
        ContextoQsl c{libro, paises};
        c.indicativoLibro = sesion.IndicativoLibro;
        c.locatorPropio = sesion.estacion.LocatorEstacionBase;
        c.hoy = kHoy;
        c.noQslMismaBanda = noMisma;
        c.nota = nota;
        return c;
    }
    db::Recordset seleccion() { return libro.openDynaset(QStringLiteral("LibroGuardia"), {}, {}, QStringLiteral("NumeroQso")); }
    int estampados()
    {
        return libro.scalar(QStringLiteral("SELECT count(*) FROM LibroGuardia WHERE FechaEnvioQsl IS NOT NULL")).toInt();
    }
};

// A PDF printer whose later sheets fail: the card `falla` (1-based) cannot start.
class ImpresoraQueFalla : public impresion::ImpresoraPdf {
public:
    ImpresoraQueFalla(const QString &f, int falla) : ImpresoraPdf(f), falla_(falla) {}
    bool nuevaPagina() override { return ++hoja_ < falla_ && ImpresoraPdf::nuevaPagina(); }

private:
    int falla_;
    int hoja_ = 1;
};

// An ADIF reader of our own, independent of the writer: items and records.
std::vector<std::map<QString, QString>> leeAdif(const QByteArray &bytes, bool &conCabecera)
{
    const QString t = QString::fromLatin1(bytes);
    int i = 0;
    conCabecera = false;
    const int eoh = t.indexOf(QLatin1String("<EOH>"), 0, Qt::CaseInsensitive);
    if (eoh >= 0) {
        conCabecera = true;
        i = eoh + 5;
    }
    std::vector<std::map<QString, QString>> registros(1);
    static const QRegularExpression item(QStringLiteral("<([A-Za-z_]+)(?::(\\d+))?>"));
    while (true) {
        const QRegularExpressionMatch m = item.match(t, i);
        if (!m.hasMatch())
            break;
        const QString nombre = m.captured(1).toUpper();
        i = m.capturedEnd();
        if (nombre == QLatin1String("EOR")) {
            registros.emplace_back();
            continue;
        }
        const int n = m.captured(2).toInt();
        registros.back()[nombre] = t.mid(i, n);
        i += n;
    }
    registros.pop_back();
    return registros;
}

QString textoPdf(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int paginasPdf(const QString &pdf) { return textoPdf(pdf).count(QLatin1Char('\f')); }

} // namespace

TEST(TextosQsl, IndicativoBandaYConcurso)
{
    struct {
        const char *indicativo, *barra, *esperado;
    } llamadas[] = {{"EA1AA", "", "EA1AA"},       {"EA1AA", "P/", "EA1AA/P"},   {"EA1AA", "EA8/", "EA8/EA1AA"},
                    {"EA1AA", "/3", "EA1AA/3"},   {"EA-1AA", "", "EAAA"},       {"EA1AA-B", "/P", "EA1AA/P"},
                    {"EA1AA-", "", "EA1AA"}};
    for (const auto &c : llamadas)
        EXPECT_EQ(indicativoTrabajado(QString::fromLatin1(c.indicativo), QString::fromLatin1(c.barra)),
                  QString::fromLatin1(c.esperado))
            << c.indicativo << " " << c.barra;

    struct {
        const char *via, *tarjeta, *usuario;
    } vias[] = {{"SAT", "435/145-AO-7", "435/145 (SAT)"}, {"REP", "144 (REP)", "144 (REP)"},
                {"MS", "144 (MS)", "144 (MS)"},          {"EME", "144 (EME)", "144 (EME)"},
                {"TR", "144 (TR)", "144 (TR)"},          {"rep", "144", "144"},
                {"N", "144", "144"},                     {"", "144", "144"}};
    for (const auto &v : vias) {
        QsoQsl q;
        q.banda = QStringLiteral("144");
        q.qsoVia = QString::fromLatin1(v.via);
        q.entradaSat = QStringLiteral("435");
        q.salidaSat = QStringLiteral("145");
        q.satelite = QStringLiteral("AO-7");
        EXPECT_EQ(textoBanda(q, SoporteBanda::Tarjeta), QString::fromLatin1(v.tarjeta)) << v.via;
        EXPECT_EQ(textoBanda(q, SoporteBanda::Usuario), QString::fromLatin1(v.usuario)) << v.via;
    }
    QsoQsl sat;
    sat.qsoVia = QStringLiteral("SAT");
    EXPECT_EQ(textoBanda(sat, SoporteBanda::Tarjeta), QStringLiteral("/-"));

    struct {
        const char *numeral, *literal, *puntos, *n, *l, *p;
    } cifras[] = {{"7", "ABC", "12", "0007", "ABC", "0012"}, {"0", "-", "", "----", "----", "----"},
                  {"", "", "0", "----", "", "----"},         {"12345", "X", "3", "12345", "X", "0003"}};
    for (const auto &c : cifras) {
        QsoQsl q;
        q.numeralEnviado = QString::fromLatin1(c.numeral);
        q.literalEnviado = QString::fromLatin1(c.literal);
        q.puntosEnviados = QString::fromLatin1(c.puntos);
        const CifrasConcurso r = cifrasConcurso(q);
        EXPECT_EQ(r.numeral, QString::fromLatin1(c.n));
        EXPECT_EQ(r.literal, QString::fromLatin1(c.l));
        EXPECT_EQ(r.puntos, QString::fromLatin1(c.p));
    }

    // The dates written by hand read as the library formats them, at the
    // edges of the years it covers and beyond them.
    const QDate fechas[] = {QDate(2024, 3, 5), QDate(1999, 12, 31), QDate(2000, 1, 1), QDate(1, 1, 1),
                            QDate(999, 7, 9),  QDate(9999, 12, 31), QDate(10000, 1, 2), QDate(-44, 3, 15), QDate()};
    for (const QDate &d : fechas) {
        EXPECT_EQ(fechaCorta(d), d.toString(QStringLiteral("dd-MM-yy"))) << d.year();
        EXPECT_EQ(logbook::EscritorAdif::fechaAdif(d), d.toString(QStringLiteral("yyyyMMdd"))) << d.year();
    }
    EXPECT_EQ(fechaCorta(QDate(2024, 3, 5)), QStringLiteral("05-03-24"));
}

TEST(AreaImpresion, LimitesMensajesYOrden)
{
    struct {
        const char *alto, *ancho;
        bool ok;
        CampoArea foco;
        const char *mensaje;
    } casos[] = {
        {"7", "10", true, CampoArea::Alto, ""},
        {"10,5", "14,84", true, CampoArea::Alto, ""},
        {"10.50", "14.84", true, CampoArea::Alto, ""},
        {"10,51", "12", false, CampoArea::Alto, "Sobrepasado el alto Máximo"},
        {"6,99", "12", false, CampoArea::Alto, "Sobrepasado el alto Mínimo"},
        {"9", "14,85", false, CampoArea::Ancho, "Sobrepasado el ancho Máximo"},
        {"9", "9,99", false, CampoArea::Ancho, "Sobrepasado el ancho Mínimo"},
        {"11", "20", false, CampoArea::Alto, "Sobrepasado el alto Máximo"},   // height first
        {"abc", "20", false, CampoArea::Alto, ""},                            // a bare beep
        {"9", "x", false, CampoArea::Ancho, ""},
        {"99999999999999999999", "12", false, CampoArea::Alto, "Sobrepasado el alto Máximo"},   // not 0
        {"9", "99999999999999999999", false, CampoArea::Ancho, "Sobrepasado el ancho Máximo"},
    };
    for (const auto &c : casos) {
        const ResultadoArea r = VerificaAreaImpresion(QString::fromUtf8(c.alto), QString::fromUtf8(c.ancho));
        EXPECT_EQ(r.ok, c.ok) << c.alto << " x " << c.ancho;
        if (!c.ok) {
            EXPECT_EQ(r.foco, c.foco) << c.alto << " x " << c.ancho;
            EXPECT_EQ(r.mensaje, QString::fromUtf8(c.mensaje)) << c.alto << " x " << c.ancho;
        }
    }
    const ResultadoArea r = VerificaAreaImpresion(QStringLiteral("10,50"), QStringLiteral("x"));
    EXPECT_EQ(r.textoAlto, QStringLiteral("10,5"));   // rewritten as the number read
    EXPECT_EQ(r.textoAncho, QStringLiteral("x"));
    EXPECT_EQ(textoCm(5953.5), QStringLiteral("10,50"));
    // A number whose plain form would need an exponent is shown as typed.
    EXPECT_EQ(VerificaAreaImpresion(QStringLiteral("99999999999999999999"), QStringLiteral("12")).textoAlto,
              QStringLiteral("99999999999999999999"));
}

TEST(CeldasQslUser, ReglasYMensajes)
{
    const QString alto = QStringLiteral("10,5"), ancho = QStringLiteral("14,85");
    struct {
        CeldaQslUser celda;
        const char *texto;
        bool ok;
        const char *muestra, *mensaje, *titulo;
    } casos[] = {
        {CeldaQslUser::Alto, "12,78", true, "12,78", "", ""},
        {CeldaQslUser::Alto, "12,79", false, "", "El alto de la Qsl no está entre los limites permitidos (7,5 - 12,78) ", "Comprobar Alto"},
        {CeldaQslUser::Alto, "7.5", true, "7,5", "", ""},
        {CeldaQslUser::Ancho, "16,93", true, "16,93", "", ""},
        {CeldaQslUser::Ancho, "16,94", false, "", "El Ancho de la Qsl no está entre los limites permitidos (7,5 - 16,93) ", "Comprobar Ancho"},
        {CeldaQslUser::Col, "14,85", true, "14,85", "", ""},
        {CeldaQslUser::Col, "-1", false, "", "La posicion de la columna excede el ancho de la QSL", "Comprobar colunna"},
        {CeldaQslUser::Fila, "10,6", false, "", "La posicion de la Fila excede el alto de la QSL", "Comprobar fila"},
        {CeldaQslUser::Fila, "x", false, "", "", ""},
        {CeldaQslUser::Color, "-1", false, "", "El número de color excede los limites ( 0 a 15 ) ", "Comprobar color"},
        {CeldaQslUser::Color, "16", false, "", "El número de color excede los limites ( 0 a 15 )", "Comprobar color"},
        {CeldaQslUser::Color, "A", false, "", "", ""},
        {CeldaQslUser::Color, "3,6", true, "4", "", ""},
        {CeldaQslUser::Font, "6", true, "6", "", ""},
        {CeldaQslUser::Font, "60", true, "60", "", ""},
        {CeldaQslUser::Font, "5,9", false, "", "Font excede los limites ( 6 a 60) ", "Comprobar Font"},
        {CeldaQslUser::Font, "60,1", false, "", "Font excede los limites ( 6 a 60) ", "Comprobar Font"},
        {CeldaQslUser::Imprimir, "", false, "", "", ""},
        {CeldaQslUser::Imprimir, "S", false, "", "Solo se admite 'SI' ó 'NO'", "Comprobar Imprimir"},
        {CeldaQslUser::Imprimir, " NO ", true, "NO", "", ""},
    };
    for (const auto &c : casos) {
        const ResultadoCelda r = verificaCelda(c.celda, QString::fromUtf8(c.texto), alto, ancho);
        EXPECT_EQ(r.ok, c.ok) << c.texto;
        EXPECT_EQ(r.mensaje, QString::fromUtf8(c.mensaje)) << c.texto;
        EXPECT_EQ(r.titulo, QString::fromUtf8(c.titulo)) << c.texto;
        if (c.ok)
            EXPECT_EQ(r.texto, QString::fromUtf8(c.muestra)) << c.texto;
    }
    // At Aceptar: equal passes, the row message has its own capital "Alto".
    const FallaPosicion bien = VerificaPosicionesQslUser({{"14,85", "10,5"}}, alto, ancho);
    EXPECT_EQ(bien.linea, -1);
    const FallaPosicion mal = VerificaPosicionesQslUser({{"1", "1"}, {"2", "10,6"}}, alto, ancho);
    EXPECT_EQ(mal.linea, 1);
    EXPECT_EQ(mal.mensaje, QStringLiteral("La posicion de la Fila excede el Alto de la QSL"));
    EXPECT_EQ(mal.titulo, QStringLiteral("Comprobar Fila"));
}

TEST(CorridaQsl, NoQslMismaBandaVeLosSellosDeLaCorrida)
{
    Corrida c;
    for (int i = 0; i < 3; ++i)
        c.anadeQso();
    const int otro = c.anadeQso({{"Banda", "7"}});
    for (bool noMisma : {true, false}) {
        c.libro.execute(QStringLiteral("UPDATE LibroGuardia SET FechaEnvioQsl = NULL, PideQsl = 'S'"));
        db::Recordset s = c.seleccion();
        const ResultadoCorrida r = almacenaEtiquetasQsl(c.contexto(noMisma), s);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.hechos, noMisma ? 2 : 4);
        EXPECT_EQ(r.yaEnviados, noMisma ? 2 : 0);
        EXPECT_EQ(c.campo(1, "FechaEnvioQsl").toDateTime().date(), kHoy);
        EXPECT_TRUE(c.campo(1, "PideQsl").isNull());
        EXPECT_EQ(c.campo(2, "PideQsl").isNull(), !noMisma);   // refused: untouched
        EXPECT_EQ(c.campo(otro, "FechaEnvioQsl").toDateTime().date(), kHoy);
        // A second run with the box ticked handles nothing.
        db::Recordset otra = c.seleccion();
        EXPECT_EQ(almacenaEtiquetasQsl(c.contexto(true), otra).hechos, 0);
    }
}

TEST(ColaQsl, FilasCampoACampo)
{
    Corrida c;
    c.anadeQso({{"Indicativo", "EA1ABC-B"}, {"Barra", "P/"}, {"Base", "/P"}, {"QslManager", "EA5XX"},
                {"QsoVia", "REP"}, {"Banda", "144"}, {"Concurso", "CQ WW"}, {"NumeralEnviado", 12},
                {"NumeralRecibido", 34}, {"LiteralEnviado", "AB"}, {"PuntosEnviados", 3}});
    c.anadeQso({{"Indicativo", "VERYLONGCALLSIGN12345"}, {"IndicativoPropio", "EA4YY"}, {"Base", "FIJA"},
                {"FechaQso", QVariant()}, {"QsoVia", "SAT"}, {"NumeralEnviado", 5}});
    db::Recordset s = c.seleccion();
    ASSERT_TRUE(almacenaEtiquetasQsl(c.contexto(), s).ok);
    const auto filas = c.libro.rows(QStringLiteral(
        "SELECT EstacionBase, DatoNumQso, DatoQso, DatoManager, DatoFecha, DatoHora, DatoBanda, DatoModo, DatoRst, "
        "DatoConcurso, DatoNumeralEnviado, DatoNumeralRecibido, DatoLiteralEnviado, DatoLiteralRecibido "
        "FROM DatosEtiquetasQsl ORDER BY DatoNumQso"));
    ASSERT_EQ(filas.size(), 2u);
    const QStringList primera{"EA4ZZ/P", "1", "EA1ABC/P", "EA5XX", "05-03-24", "10:15", "144 (REP)", "SSB", "59",
                              "CQ WW", "12", "34", "AB", "3"};
    for (int i = 0; i < primera.size(); ++i)
        EXPECT_EQ(filas[0][i].toString(), primera[i]) << i;
    EXPECT_EQ(filas[1][0].toString(), QStringLiteral("EA4YY"));
    EXPECT_EQ(filas[1][2].toString(), QStringLiteral("VERYLONGCALLSIGN1234"));   // cut to 20
    EXPECT_TRUE(filas[1][4].isNull());                                           // no date: Null
    EXPECT_EQ(filas[1][6].toString(), QStringLiteral("/-"));
    for (int i = 9; i < 14; ++i)
        EXPECT_EQ(filas[1][i].toString(), QString()) << i;   // no contest: all five empty
}

TEST(Eqsl, FicheroDoradoNuevoYDespuesAnadido)
{
    Corrida c;
    QTemporaryDir dir;
    c.anadeQso({{"Indicativo", "EA1ABC"}, {"Barra", "P/"}, {"QslManager", "EA5XX"}, {"Notas", "Gracias"},
                {"NumeralEnviado", 7}, {"NumeralRecibido", 21}});
    c.anadeQso({{"Indicativo", "F5-XABC"}, {"Banda", "902"}, {"Modo", "FM"}, {"RsEnviado", QVariant()}});
    c.anadeQso({{"Indicativo", "G4XYZ"}, {"Banda", "5"}, {"Notas", "Señal débil"}});   // outside the table
    c.anadeQso({{"Indicativo", "G4NOD"}, {"HoraQso", QVariant()}});                     // no time: left out
    {
        db::Recordset s = c.seleccion();
        const ResultadoCorrida r = exportaEqsl(c.contexto(), s, dir.path(), false);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.hechos, 3);
        EXPECT_EQ(r.omitidos, 1);
        EXPECT_TRUE(c.campo(4, "FechaEnvioQsl").isNull());
    }
    c.libro.execute(QStringLiteral("DELETE FROM LibroGuardia WHERE NumeroQso <> 3"));
    {
        db::Recordset s = c.seleccion();
        ASSERT_TRUE(exportaEqsl(c.contexto(false, QStringLiteral("Tnx QSO áé")), s, dir.path(), true).ok);
    }
    QFile f(QDir(dir.path()).filePath(QStringLiteral("eQSL.Adi")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray escrito = f.readAll();
    QFile d(QStringLiteral(KZ40_DATOS_QSL "/eqsl/eQSL.Adi"));
    const QByteArray dorado = d.open(QIODevice::ReadOnly) ? d.readAll() : QByteArray();
    if (escrito != dorado) {
        QFile salida(QStringLiteral("eQSL.actual.Adi"));
        if (salida.open(QIODevice::WriteOnly))
            salida.write(escrito);
    }
    EXPECT_EQ(escrito, dorado);

    bool cabecera = false;
    const auto registros = leeAdif(escrito, cabecera);
    EXPECT_TRUE(cabecera);
    ASSERT_EQ(registros.size(), 4u);
    EXPECT_EQ(registros[0].at("CALL"), QStringLiteral("EA1ABC/P"));
    EXPECT_EQ(registros[0].at("COMMENT"), QStringLiteral("Gracias"));
    EXPECT_EQ(registros[1].at("CALL"), QStringLiteral("F5ABC"));
    EXPECT_EQ(registros[1].at("BAND"), QStringLiteral("33CM"));
    EXPECT_EQ(registros[1].count("RST_SENT"), 0u);
    EXPECT_EQ(registros[2].at("BAND"), QStringLiteral("60M"));
    EXPECT_EQ(registros[3].at("COMMENT"), QString::fromLatin1(QStringLiteral("Tnx QSO áé").toLatin1()));
    EXPECT_EQ(registros[3].at("TIME_ON"), QStringLiteral("1015"));
}

TEST(Eqsl, FicheroQueNoSePuedeEscribirNoMarcaNada)
{
    Corrida c;
    QTemporaryDir dir;
    c.anadeQso();
    // A folder that is not there, and an "eQSL.Adi" that is a folder: the
    // file cannot be made or replaced.
    const QString falta = QDir(dir.path()).filePath(QStringLiteral("no/existe"));
    QDir(dir.path()).mkpath(QStringLiteral("ocupado/eQSL.Adi"));
    const QString ocupado = QDir(dir.path()).filePath(QStringLiteral("ocupado"));
    for (const QString &carpeta : {falta, ocupado})
        for (bool anadir : {false, true}) {
            SCOPED_TRACE(carpeta.toStdString() + (anadir ? " +" : ""));
            db::Recordset s = c.seleccion();
            const ResultadoCorrida r = exportaEqsl(c.contexto(), s, carpeta, anadir);
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.error.contains(QStringLiteral("No se ha marcado ningún QSO")));
            EXPECT_EQ(c.estampados(), 0);
            EXPECT_EQ(c.campo(1, "PideQsl").toString(), QStringLiteral("S"));
        }
    EXPECT_TRUE(QFileInfo(QDir(ocupado).filePath(QStringLiteral("eQSL.Adi"))).isDir());
    EXPECT_EQ(QDir(ocupado).entryList(QDir::Files).size(), 0);   // no temporary left behind
}

TEST(Tarjetas, PdfDeCadaOpcionUnaHojaPorQso)
{
    struct {
        int opcion;
        bool fondo, indicativo;
    } opciones[] = {{0, true, true}, {1, false, true}, {2, false, true}, {4, false, false}};
    QTemporaryDir dir;
    for (const auto &o : opciones) {
        SCOPED_TRACE(o.opcion);
        Corrida c;
        pruebaqsl::tresQsos(c);
        c.paginas.fqsl.fondo = QImage(40, 30, QImage::Format_RGB32);
        c.paginas.fqsl.fondo.fill(QColor(200, 220, 255));
        const QString pdf = QDir(dir.path()).filePath(QStringLiteral("opcion%1.pdf").arg(o.opcion));
        impresion::ImpresoraPdf impresora(pdf);
        db::Recordset s = c.seleccion();
        const ResultadoCorrida r =
            o.opcion == 2 ? imprimeQslUsuario(c.contexto(false, QStringLiteral("Nota de prueba")), s, c.paginas, 9.5f, 14, impresora)
                          : imprimeQslEstandar(c.contexto(false, QStringLiteral("Nota de prueba")), s, c.paginas, 9.5f, 14,
                                               o.fondo, o.indicativo, impresora);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(impresora.paginas(), 3);
        EXPECT_EQ(paginasPdf(pdf), 3);
        EXPECT_EQ(c.estampados(), 3);
        const QString texto = textoPdf(pdf);
        EXPECT_TRUE(texto.contains(QStringLiteral("F5ABC/P")));
        EXPECT_EQ(texto.contains(QStringLiteral("EA4ZZ")), o.indicativo);
        if (o.opcion != 2) {
            EXPECT_TRUE(texto.contains(QStringLiteral("05-03-2024")));
            EXPECT_TRUE(texto.contains(QStringLiteral("ACTIVADO:")));
            EXPECT_TRUE(texto.contains(QStringLiteral("435/145-AO-7")));
            EXPECT_TRUE(texto.contains(QStringLiteral("0007")));
        }
        // The print area is stored in twips.
        const auto control = c.libro.rows(QStringLiteral("SELECT AltoBmp, AnchoBmp FROM Control"));
        EXPECT_NEAR(control[0][0].toDouble(), 5386.5, 0.01);
        EXPECT_NEAR(control[0][1].toDouble(), 7938, 0.01);

        // Page 1 against its golden picture.
        QProcess p;
        const QString png = QDir(dir.path()).filePath(QStringLiteral("p%1").arg(o.opcion));
        p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-f"),
                                             QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                             QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, png});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QImage hoja(png + QStringLiteral(".png"));
        ASSERT_FALSE(hoja.isNull());
        const QString nombreDorado = QStringLiteral(KZ40_DATOS_QSL "/tarjetas/opcion%1.png").arg(o.opcion);
        const QImage dorado(nombreDorado);
        if (dorado.isNull() || dorado.size() != hoja.size()) {
            hoja.save(QStringLiteral("opcion%1.actual.png").arg(o.opcion));
            ADD_FAILURE() << "no golden picture " << nombreDorado.toStdString();
            continue;
        }
        int distintos = 0;
        const QImage a = hoja.convertToFormat(QImage::Format_RGB32), b = dorado.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QColor ca(a.pixel(x, y)), cb(b.pixel(x, y));
                if (std::abs(ca.red() - cb.red()) + std::abs(ca.green() - cb.green()) + std::abs(ca.blue() - cb.blue()) > 60)
                    ++distintos;
            }
        if (distintos > a.width() * a.height() / 200)
            hoja.save(QStringLiteral("opcion%1.actual.png").arg(o.opcion));
        EXPECT_LE(distintos, a.width() * a.height() / 200);
    }
}

TEST(Tarjetas, ImpresoraQueFallaEnLaSegundaNoMarcaNada)
{
    Corrida c;
    pruebaqsl::tresQsos(c);
    QTemporaryDir dir;
    ImpresoraQueFalla impresora(QDir(dir.path()).filePath(QStringLiteral("f.pdf")), 2);
    db::Recordset s = c.seleccion();
    const ResultadoCorrida r = imprimeQslEstandar(c.contexto(), s, c.paginas, 9.5f, 14, false, true, impresora);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("No se ha marcado ningún QSO")));
    EXPECT_EQ(c.estampados(), 0);
    EXPECT_EQ(c.campo(1, "PideQsl").toString(), QStringLiteral("S"));

    // An area of 0 prints nothing and stamps nothing.
    impresion::ImpresoraPdf otra(QDir(dir.path()).filePath(QStringLiteral("g.pdf")));
    db::Recordset s2 = c.seleccion();
    EXPECT_FALSE(imprimeQslEstandar(c.contexto(), s2, c.paginas, 0, 14, true, true, otra).ok);
    EXPECT_EQ(otra.paginas(), 0);
    EXPECT_EQ(c.estampados(), 0);
}

TEST(Tarjetas, ManagerCedeSuSitioYVuelve)
{
    etiquetas::PaginaQsl p = etiquetas::paginaFQsl();
    QsoQsl sin, con;
    sin.indicativo = con.indicativo = QStringLiteral("EA1AA");
    con.qslManager = QStringLiteral("EA5XX");
    rellenaTarjetaEstandar(p, sin, QStringLiteral("EA4ZZ"), QStringLiteral("IN80DK"), {});
    EXPECT_EQ(p.rotulo(QStringLiteral("Indicativo")).izquierda, 270);
    EXPECT_FALSE(p.rotulo(QStringLiteral("LabelManager")).visible);
    EXPECT_FALSE(p.rotulo(QStringLiteral("NotaQsl")).visible);
    EXPECT_EQ(p.rotulo(QStringLiteral("QraLocatorBase")).texto, QStringLiteral("IN80DK"));
    rellenaTarjetaEstandar(p, con, QStringLiteral("EA4ZZ"), QStringLiteral("IN80DK"), QStringLiteral("n"));
    EXPECT_EQ(p.rotulo(QStringLiteral("Indicativo")).izquierda, 2850);
    EXPECT_EQ(p.rotulo(QStringLiteral("LabelIndicativo")).izquierda, 2850);
    EXPECT_TRUE(p.rotulo(QStringLiteral("QslManager")).visible);
    EXPECT_TRUE(p.rotulo(QStringLiteral("NotaQsl")).visible);

    etiquetas::PaginaQsl u = etiquetas::paginaFImpQsl();
    con.fechaQso = QDate(2024, 3, 5);
    rellenaTarjetaUsuario(u, con, QStringLiteral("EA4ZZ"), QStringLiteral("IN80DK"), {});
    EXPECT_EQ(u.rotulo(QStringLiteral("FechaQso")).texto, QStringLiteral("05-03-24"));
    EXPECT_FALSE(u.rotulo(QStringLiteral("Nota")).visible);
}

// A damaged page of the book under the label queue and the eQSL file: the
// QSOs on it are left out, unstamped, and counted, whether the selection
// met them row by row (a list in QSO order) or left them out when it was
// opened (the selections by a mark); every other QSO is output and stamped,
// and the notice names the file. The QSOs carry an earlier sent date, so
// that the stamps leave every row its size: a write that moves rows next to
// the damaged page fails, and the run then stamps nothing.
TEST(CorridaQsl, UnaPaginaDanadaDejaFueraSusQsoYLoDice)
{
    constexpr int kQsos = 500;
    for (const bool alAbrir : {false, true}) {
        for (const bool eqsl : {false, true}) {
            SCOPED_TRACE(std::string(alAbrir ? "selección por marca" : "lista en orden") + (eqsl ? ", eQSL" : ", cola"));
            Corrida c;
            c.libro.beginTrans();
            for (int i = 0; i < kQsos; ++i)
                c.anadeQso({{"Indicativo", QStringLiteral("EA%1ZZ").arg(i, 4, 10, QLatin1Char('0'))},
                            {"Notas", QString(80, QLatin1Char('n'))},
                            {"FechaEnvioQsl", QDateTime(QDate(2020, 1, 1), QTime(0, 0))}});
            c.libro.commitTrans();
            c.libro.close();
            const int danadas = pruebas::danaPaginaDeTabla(c.sesion.rutas.RutaLibro, QStringLiteral("LibroGuardia"));
            ASSERT_GT(danadas, 0);
            c.libro = db::Database::open(c.sesion.rutas.RutaLibro);

            db::FilasIlegibles alAbrirla;
            db::Recordset s = alAbrir ? alAbrirla.abreDynaset(c.libro, QStringLiteral("LibroGuardia"),
                                                              QStringLiteral("PideQsl = ?"), {QStringLiteral("S")})
                                      : c.seleccion();
            QTemporaryDir dir;
            const ResultadoCorrida r = eqsl ? exportaEqsl(c.contexto(), s, dir.path(), false)
                                            : almacenaEtiquetasQsl(c.contexto(), s);
            ASSERT_TRUE(r.ok) << r.error.toStdString();
            EXPECT_EQ(r.hechos, kQsos - danadas);
            db::FilasIlegibles cuenta;
            EXPECT_EQ(cuenta.filas(c.libro, QStringLiteral("LibroGuardia"), QStringLiteral("count(*)"),
                                   QStringLiteral("FechaEnvioQsl = ?"), {QDateTime(kHoy, QTime(0, 0))})
                          .at(0)
                          .at(0)
                          .toInt(),
                      kQsos - danadas);
            EXPECT_EQ(r.ilegibles + alAbrirla.cuantas(), danadas);
            const QString aviso = alAbrir ? alAbrirla.aviso(QStringLiteral("QSO"), QStringLiteral("quedan fuera"))
                                          : r.avisoIlegibles;
            EXPECT_TRUE(aviso.contains(QStringLiteral("No se han podido leer %1 QSO").arg(danadas))) << aviso.toStdString();
            EXPECT_TRUE(aviso.contains(QFileInfo(c.sesion.rutas.RutaLibro).fileName())) << aviso.toStdString();
            if (eqsl) {
                bool cabecera = false;
                QFile f(QDir(dir.path()).filePath(QLatin1String(kFicheroEqsl)));
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                EXPECT_EQ(int(leeAdif(f.readAll(), cabecera).size()), kQsos - danadas);
            } else {
                EXPECT_EQ(c.libro.scalar(QStringLiteral("SELECT count(*) FROM DatosEtiquetasQsl")).toInt(),
                          kQsos - danadas);
            }
        }
    }
}
