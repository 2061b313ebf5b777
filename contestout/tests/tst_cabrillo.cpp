// The Cabrillo writer: the QSO: line's columns, the templates of the named
// contests and of the operator's columns, the header, and whole files.

#include "contestout/EscritorCabrillo.h"

#include <gtest/gtest.h>

#include <array>
#include <tuple>

using namespace contestout;

namespace {

QString lineaVacia() { return QString(kAnchoLineaCabrillo, QLatin1Char(' ')); }

// Columns `desde` .. `hasta` (from 1) of a line.
QString cols(const QString &l, int desde, int hasta) { return l.mid(desde - 1, hasta - desde + 1); }

FilaListado fila()
{
    FilaListado f;
    f.numeroQso = 1;
    f.indicativo = QStringLiteral("DL1ABC");
    f.banda = QStringLiteral("14");
    f.modo = QStringLiteral("CW");
    f.fechaQso = QDate(2008, 3, 1);
    f.horaQso = QStringLiteral("07:05");
    f.rsEnviado = QStringLiteral("599");
    f.rsRecibido = QStringLiteral("599");
    return f;
}

QStringList lineas(const QByteArray &b)
{
    QStringList l = QString::fromLatin1(b).split(QStringLiteral("\r\n"));
    EXPECT_EQ(l.last(), QString()) << "el fichero acaba en CR LF";
    l.removeLast();
    return l;
}

DatosCabrillo datos(const QString &nombre)
{
    DatosCabrillo d;
    d.nombreConcurso = nombre;
    d.bandaListado = QStringLiteral("1");
    d.estacion = {QStringLiteral("EA4ZZ"), QStringLiteral("Ana Pérez"), QStringLiteral("Calle Mayor 1"),
                  QStringLiteral("28001"), QStringLiteral("Madrid"), QStringLiteral("Madrid")};
    d.puntos = 10;
    d.multi = 3;
    d.totalPuntos = 30;   // the window's total of the whole log
    return d;
}

} // namespace

TEST(LineaCabrillo, ColocaSoloDentroDeLasDoscientasColumnas)
{
    LineaCabrillo fuera;
    fuera.coloca(0, QStringLiteral("X"));
    fuera.coloca(-3, QStringLiteral("X"));
    fuera.coloca(201, QStringLiteral("X"));
    EXPECT_EQ(fuera.texto(), lineaVacia());
    LineaCabrillo l;
    l.coloca(198, QStringLiteral("ABCDE"));
    EXPECT_EQ(l.texto().size(), kAnchoLineaCabrillo);
    EXPECT_EQ(l.texto().right(3), QStringLiteral("ABC"));
    // A value that reaches the next one's column pushes that one to one
    // blank after it; the values after start at their own columns again. A
    // right-aligned value's blanks only count where they fall on blanks.
    LineaCabrillo solapa;
    solapa.coloca(1, QStringLiteral("QSO:"));
    solapa.coloca(3, QStringLiteral("xy"));
    solapa.coloca(8, QStringLiteral("z"));
    solapa.coloca(12, QStringLiteral("   1"));
    solapa.coloca(14, QStringLiteral("  2"));
    solapa.coloca(20, QStringLiteral("w"));
    EXPECT_EQ(solapa.texto().left(22), QStringLiteral("QSO: xy z     1 2  w  "));
    // Line breaks in a value read as one blank.
    LineaCabrillo saltos;
    saltos.coloca(1, QStringLiteral("AB\r\nCD"));
    saltos.coloca(5, QStringLiteral("E"));
    EXPECT_EQ(saltos.texto().left(9), QStringLiteral("AB CD E  "));
}

TEST(LineaCabrillo, FrecuenciaModoYNumeros)
{
    const std::pair<const char *, const char *> frecuencias[] = {
        {"144", "  144"}, {"432", "  432"}, {"50", "   50"}, {"3.5", " 3500"}, {"1.8", " 1800"},
        {"7", " 7000"},   {"14", "14000"},  {"28", "28000"}, {"70", "70000"},
        // From 1296 MHz up, the band's designator; a figure in no band stays in kHz.
        {"1296", " 1.2G"}, {"1240", " 1.2G"}, {"2300", " 2.3G"}, {"3400", " 3.4G"}, {"5760", " 5.7G"},
        {"10368", "  10G"}, {"24048", "  24G"}, {"47088", "  47G"}, {"76032", "  75G"}, {"122250", " 123G"},
        {"134928", " 134G"}, {"241920", " 241G"}, {"300000", "LIGHT"}, {"1500", "1500000"},
    };
    for (const auto &[banda, frecuencia] : frecuencias)
        EXPECT_EQ(FrecuenciaCabrillo(QLatin1String(banda)), QLatin1String(frecuencia)) << banda;
    // The code in a 2.0 log and in a 3.0 log, which knows CW, PH, FM, RY and DG alone.
    const std::tuple<const char *, const char *, const char *> modos[] = {
        {"CW", "CW", "CW"},   {"RTTY", "RY", "RY"},   {"FM", "FM", "FM"},     {"AM", "PH", "PH"},
        {"SSB", "PH", "PH"},  {"USB", "PH", "PH"},    {"LSB", "PH", "PH"},    {"PSK31", "PS", "DG"},
        {"SSTV", "SS", "DG"}, {"PACKET", "PA", "DG"}, {"User1", "Us", "DG"},
    };
    for (const auto &[modo, codigo20, codigo30] : modos) {
        EXPECT_EQ(ModoCabrillo(QLatin1String(modo), false), QLatin1String(codigo20)) << modo;
        EXPECT_EQ(ModoCabrillo(QLatin1String(modo), true), QLatin1String(codigo30)) << modo;
    }
    EXPECT_EQ(Formato000(QStringLiteral("0007")), QStringLiteral("007"));
    EXPECT_EQ(Formato000(QStringLiteral("1234")), QStringLiteral("1234"));
    EXPECT_EQ(Formato000(QString()), QString());
    EXPECT_EQ(Formato000(QStringLiteral("A1")), QStringLiteral("A1"));
    EXPECT_EQ(FormatoAlineado000(QStringLiteral("0012")), QStringLiteral("   012"));
    EXPECT_EQ(Formato0000(QStringLiteral("12")), QStringLiteral("0012"));
}

TEST(LineaCabrillo, PlantillasDeConcursosConocidos)
{
    struct Caso {
        const char *nombre;
        std::function<void(FilaListado &)> ajusta;
        std::function<void(LineaCabrillo &, const FilaListado &)> plantilla;
        std::vector<std::pair<int, const char *>> esperado;   // column, text there
    };
    const std::vector<Caso> casos{
        {"NAQP nombre-estado y serie 5",
         [](FilaListado &f) {
             f.literalEnviado = QStringLiteral("ANA-MA");
             f.numeralEnviado = QStringLiteral("0005");
             f.literalRecibido = QStringLiteral("BOB");
         },
         LineaCabrilloNaqp, {{42, "005  ANA"}, {58, "MA  DL1ABC"}, {78, "BOB        "}, {93, "0"}}},
        {"NAQP sin serie",
         [](FilaListado &f) { f.literalEnviado = QStringLiteral("ANA"); },
         LineaCabrilloNaqp, {{42, "     ANA"}, {58, "    DL1ABC"}}},
        {"CQ-WW PH con cuatro caracteres de reporte",
         [](FilaListado &f) { f.rsEnviado = QStringLiteral("5914"); f.rsRecibido = QStringLiteral("5905"); },
         [](LineaCabrillo &l, const FilaListado &f) { LineaCabrilloCqWw(l, f, QStringLiteral("PH")); },
         {{45, "59  14 "}, {56, "DL1ABC"}, {70, "59  05"}}},
        {"CQ-WW CW con reporte de tres",
         [](FilaListado &f) { f.literalRecibido = QStringLiteral("14"); },
         [](LineaCabrillo &l, const FilaListado &f) { LineaCabrilloCqWw(l, f, QStringLiteral("CW")); },
         {{45, "599        DL1ABC"}, {70, "599  14"}}},
        {"CQ-WPX serie 12 y literal recibido -",
         [](FilaListado &f) {
             f.numeralEnviado = QStringLiteral("0012");
             f.literalRecibido = QStringLiteral("-");
         },
         LineaCabrilloCqWpx, {{45, "599 012    DL1ABC"}, {70, "599      "}}},
        {"CQ-WPX literal recibido con guion delante",
         [](FilaListado &f) { f.literalRecibido = QStringLiteral("-ON"); },
         LineaCabrilloCqWpx, {{74, "ON "}}},
        {"TARA literal sin serie",
         [](FilaListado &f) { f.literalEnviado = QStringLiteral("ANA"); f.numeralRecibido = QStringLiteral("0003"); },
         LineaCabrilloTara, {{49, "ANA"}, {74, "003    0"}}},
        {"BARTG", [](FilaListado &f) { f.numeralEnviado = QStringLiteral("0002"); },
         LineaCabrilloBartg, {{42, "599 002"}, {56, "DL1ABC"}, {67, "599"}}},
        {"NEQP literal largo: lo que alcanza se corre, lo demás en su columna",
         [](FilaListado &f) { f.literalEnviado = QStringLiteral("ABCDEFGHIJKLMNOPQRST"); },
         LineaCabrilloNeqp, {{49, "ABCDEFGHIJKLMNOPQRST DL1ABC 599 0 "}}},
        {"indicativo con designador P/",
         [](FilaListado &f) { f.barra = QStringLiteral("P/"); },
         LineaCabrilloCqWpx, {{56, "DL1ABC/P"}}},
        {"indicativo con guion pierde el guion y el siguiente",
         [](FilaListado &f) { f.indicativo = QStringLiteral("EA4-XZZ"); },
         LineaCabrilloNeqp, {{56, "EA4ZZ "}}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        FilaListado f = fila();
        caso.ajusta(f);
        LineaCabrillo linea;
        caso.plantilla(linea, f);
        const QString l = linea.texto();
        EXPECT_EQ(l.size(), kAnchoLineaCabrillo);
        for (const auto &[c, texto] : caso.esperado)
            EXPECT_EQ(l.mid(c - 1, qsizetype(strlen(texto))), QLatin1String(texto)) << "columna " << c;
    }
}

TEST(LineaCabrillo, ColumnasDelOperador)
{
    RegistroCabrillo r;
    r.concurso = QStringLiteral("OTRO");
    r.rstEnv = r.numeralEnv = r.letrasEnv = r.rstRec = r.numeralRec = r.letrasRec = true;
    r.miIndicativo = 31;
    r.miRst = 45;
    r.miNumero = 49;
    r.misLetras = 54;
    r.suIndicativo = 61;
    r.suRst = 75;
    r.suNumero = 79;
    r.susLetras = 84;
    struct Caso {
        const char *nombre, *concurso, *fichero;
        std::function<void(FilaListado &, RegistroCabrillo &)> ajusta;
        std::vector<std::pair<int, const char *>> esperado;
    };
    const std::vector<Caso> casos{
        {"todo en su columna", "X", "X",
         [](FilaListado &f, RegistroCabrillo &) {
             f.numeralEnviado = QStringLiteral("0007");
             f.literalEnviado = QStringLiteral("M");
             f.numeralRecibido = QStringLiteral("0012");
             f.literalRecibido = QStringLiteral("-TO");
         },
         {{31, "EA4ZZ/P       599 007  M      DL1ABC        599 012  TO"}}},
        {"sin marca no se escribe aunque haya valor", "X", "X",
         [](FilaListado &f, RegistroCabrillo &c) {
             c.rstEnv = false;
             f.numeralEnviado = QStringLiteral("0007");
         },
         {{45, "    007"}}},
        {"literal enviado - deja la columna en blanco", "X", "X",
         [](FilaListado &f, RegistroCabrillo &) { f.literalEnviado = QStringLiteral("-"); }, {{54, "       DL1"}}},
        {"serie recibida en la columna de letras", "X", "X",
         [](FilaListado &f, RegistroCabrillo &c) {
             c.numeralRec = false;
             f.numeralRecibido = QStringLiteral("0003");
         },
         {{79, "     003"}}},
        {"UBA-DX sin letras", "X", "UBA-DX-CW",
         [](FilaListado &, RegistroCabrillo &) {}, {{84, "--"}}},
        {"070 CLUB PSKFEST pone el Dxcc", "X", "070 CLUB PSKFEST",
         [](FilaListado &, RegistroCabrillo &) {}, {{84, "DL"}}},
        {"SARTG serie alineada a seis", "SARTG-RTTY", "SARTG-RTTY",
         [](FilaListado &f, RegistroCabrillo &) { f.numeralEnviado = QStringLiteral("0012"); },
         {{49, "   012"}}},
        {"columna 0 no coloca nada", "X", "X",
         [](FilaListado &f, RegistroCabrillo &c) {
             c.miNumero = 0;
             f.numeralEnviado = QStringLiteral("0012");
         },
         {{1, "    "}, {45, "599      "}}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        FilaListado f = fila();
        RegistroCabrillo c = r;
        caso.ajusta(f, c);
        LineaCabrillo linea;
        FormateaControlesCabrillo(linea, QStringLiteral("EA4ZZ/P"), c, QStringLiteral("DL"),
                                  QLatin1String(caso.fichero), QLatin1String(caso.concurso), f);
        const QString l = linea.texto();
        for (const auto &[col, texto] : caso.esperado)
            EXPECT_EQ(l.mid(col - 1, qsizetype(strlen(texto))), QLatin1String(texto)) << "columna " << col;
    }

    // RSGB-IOTA: four-digit serials and "------" for missing references.
    FilaListado f = fila();
    f.numeralEnviado = QStringLiteral("12");
    f.literalRecibido = QStringLiteral("-");
    LineaCabrillo linea;
    FormateaControlesCabrilloIota(linea, QStringLiteral("EA4ZZ"), r, f);
    const QString l = linea.texto();
    EXPECT_EQ(cols(l, 45, 60), QStringLiteral("599 0012 ------ "));
    EXPECT_EQ(cols(l, 84, 84), QStringLiteral("-"));
}

TEST(FicheroCabrillo, CabeceraYPuntuacion)
{
    struct Caso {
        const char *nombre;
        std::function<void(DatosCabrillo &, RegistroCabrillo &)> ajusta;
        std::vector<const char *> contiene;
        std::vector<const char *> falta;
    };
    const std::vector<Caso> casos{
        {"nombre cortado en el paréntesis, 2.0 compuesta",
         [](DatosCabrillo &d, RegistroCabrillo &) { d.nombreConcurso = QStringLiteral("CQ-WW-CW (2008)"); },
         {"START-OF-LOG: 2.0", "CONTEST: CQ-WW-CW", "CATEGORY: SINGLE-OP ALL LOW SSB", "CLAIMED-SCORE: 30"},
         {"CATEGORY-OVERLAY"}},
        {"nombre que empieza por paréntesis",
         [](DatosCabrillo &d, RegistroCabrillo &) { d.nombreConcurso = QStringLiteral("(X)"); }, {"CONTEST: "}, {}},
        {"una banda: multiplicadores 0 cuentan 1",
         [](DatosCabrillo &d, RegistroCabrillo &) { d.bandaListado = QStringLiteral("14"); d.multi = 0; },
         {"CLAIMED-SCORE: 10"}, {}},
        {"una banda: puntuación 0",
         [](DatosCabrillo &d, RegistroCabrillo &) { d.bandaListado = QStringLiteral("14"); d.puntos = 0; },
         {"CLAIMED-SCORE: -"}, {}},
        {"una banda: puntuación en 64 bits",
         [](DatosCabrillo &d, RegistroCabrillo &) {
             d.bandaListado = QStringLiteral("14");
             d.puntos = 3000000;
             d.multi = 1000;
         },
         {"CLAIMED-SCORE: 3000000000"}, {}},
        {"todo el log: el total de la ventana, no los puntos por los multiplicadores",
         [](DatosCabrillo &d, RegistroCabrillo &) { d.totalPuntos = 2743421; }, {"CLAIMED-SCORE: 2743421"}, {}},
        {"todo el log con total 0", [](DatosCabrillo &d, RegistroCabrillo &) { d.totalPuntos = 0; },
         {"CLAIMED-SCORE: -"}, {}},
        {"el total del concurso para los cinco nombrados",
         [](DatosCabrillo &d, RegistroCabrillo &) { d.nombreConcurso = QStringLiteral("COSTA DEL SOL"); d.totalPuntos = 777; },
         {"CLAIMED-SCORE: 777"}, {}},
        {"No Aplicable en cualquier caja deja fuera la banda",
         [](DatosCabrillo &, RegistroCabrillo &r) { r.banda = QStringLiteral("nO aPLICABLE"); },
         {"CATEGORY: SINGLE-OP LOW SSB"}, {}},
        {"OTRO solo su categoría",
         [](DatosCabrillo &, RegistroCabrillo &r) { r.concurso = QStringLiteral("OTRO"); r.categoria = QStringLiteral("LIBRE"); },
         {"CATEGORY: LIBRE"}, {}},
        {"ARRL pone la sección",
         [](DatosCabrillo &d, RegistroCabrillo &) { d.nombreConcurso = QStringLiteral("ARRL-10"); },
         {"ARRL-SECTION: DX"}, {"LOCATION: DX"}},
        {"REF- y un solo operador",
         [](DatosCabrillo &d, RegistroCabrillo &) { d.nombreConcurso = QStringLiteral("REF-CW"); },
         {"REF-SETION: DX", "OFFTIME: yyyy-mm-dd hhmm yyyy-mm-dd hhmm yyyy-mm-dd hhmm yyyy-mm-dd hhmm yyyy-mm-dd "
                            "hhmm yyyy-mm-dd hhmm "},
         {}},
        {"periodos 1 y 3",
         [](DatosCabrillo &, RegistroCabrillo &r) {
             r.offTimeInicio = {QStringLiteral("2008-03-01 1000"), QString(), QStringLiteral("2008-03-02 0100")};
             r.offTimeFinal = {QStringLiteral("2008-03-01 1100"), QStringLiteral("x"), QStringLiteral("2008-03-02 0200")};
         },
         {"OFFTIME: 2008-03-01 1000 2008-03-01 1100", "OFFTIME: 2008-03-02 0100 2008-03-02 0200"}, {"OFFTIME:  x"}},
        {"CNFM 432 en 3.0",
         [](DatosCabrillo &d, RegistroCabrillo &r) {
             d.nombreConcurso = QStringLiteral("CNFM");
             d.bandaListado = QStringLiteral("432");
             r.concurso = QStringLiteral("CABRILLO 3.0");
         },
         {"START-OF-LOG: 3.0", "CATEGORY-OPERATOR: SINGLE-OP", "CATEGORY-BAND: 432", "CLAIMED-SCORE: 60",
          "CATEGORY-STATION: FIXED", "CATEGORY-MODE: SSB"},
         {"CATEGORY: ", "CATEGORY-ASSISTED"}},
        {"CNFM 1296", [](DatosCabrillo &d, RegistroCabrillo &r) {
             d.nombreConcurso = QStringLiteral("CNFM");
             d.bandaListado = QStringLiteral("1296");
             r.concurso = QStringLiteral("CABRILLO 3.0");
         },
         {"CATEGORY-BAND: 1.2G", "CLAIMED-SCORE: 150"}, {}},
        {"CNFM 144", [](DatosCabrillo &d, RegistroCabrillo &r) {
             d.nombreConcurso = QStringLiteral("CNFM");
             d.bandaListado = QStringLiteral("144");
             r.concurso = QStringLiteral("CABRILLO 3.0");
         },
         {"CATEGORY-BAND: 2M", "CLAIMED-SCORE: 30"}, {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        DatosCabrillo d = datos(QStringLiteral("PRUEBA"));
        RegistroCabrillo r;
        r.concurso = QStringLiteral("CQ-WW-SSB");
        r.categoria = QStringLiteral("SINGLE-OP");
        r.banda = QStringLiteral("ALL");
        r.potencia = QStringLiteral("LOW");
        r.modo = QStringLiteral("SSB");
        r.overlay = QStringLiteral("No aplicable");
        r.estacion = QStringLiteral("FIXED");
        r.asistido = QStringLiteral("No Aplicable");
        caso.ajusta(d, r);
        const QStringList l = lineas(TextoCabrillo(d, r, {fila()}));
        for (const char *t : caso.contiene)
            EXPECT_TRUE(l.contains(QLatin1String(t))) << t << "\n" << l.join(QLatin1Char('\n')).toStdString();
        for (const char *t : caso.falta)
            for (const QString &x : l)
                EXPECT_FALSE(x.startsWith(QLatin1String(t))) << t;
        EXPECT_EQ(l.count(QStringLiteral("END-OF-LOG:")), 1);
    }
}

// The whole file of a CQ-WW-CW log, checked by hand, and its QSO: lines
// sliced by the published template's widths.
TEST(FicheroCabrillo, CqWwCwEnteroYPorPlantilla)
{
    RegistroCabrillo r;
    r.concurso = QStringLiteral("CQ-WW-CW");
    r.categoria = QStringLiteral("SINGLE-OP");
    r.banda = QStringLiteral("ALL");
    r.potencia = QStringLiteral("LOW");
    r.modo = QStringLiteral("CW");
    r.overlay = QStringLiteral("No Aplicable");
    DatosCabrillo d = datos(QStringLiteral("CQ-WW-CW (2008)"));
    d.soapbox = QStringLiteral("Gracias");
    std::vector<FilaListado> filas;
    FilaListado a = fila();
    a.banda = QStringLiteral("3.5");
    a.literalEnviado = QStringLiteral("14");
    a.literalRecibido = QStringLiteral("14");
    filas.push_back(a);
    FilaListado dup = a;   // a duplicate leaves no trace
    dup.indicativo = QStringLiteral("ZZ9ZZ");
    dup.duplicado = QStringLiteral("D");
    filas.push_back(dup);
    FilaListado b = fila();
    b.indicativo = QStringLiteral("K1AR");
    b.banda = QStringLiteral("28");
    b.horaQso = QStringLiteral("23:59");
    b.base = QStringLiteral("P/");
    b.literalEnviado = QStringLiteral("14");
    b.literalRecibido = QStringLiteral("5");
    filas.push_back(b);
    filas.push_back(FilaListado{});   // the blank rows end the QSOs
    filas.push_back(fila());

    const QByteArray bytes = TextoCabrillo(d, r, filas);
    const QByteArray esperado =
        "START-OF-LOG: 2.0\r\n"
        "CONTEST: CQ-WW-CW\r\n"
        "CALLSIGN: EA4ZZ\r\n"
        "CATEGORY: SINGLE-OP ALL LOW CW\r\n"
        "CLAIMED-SCORE: 30\r\n"
        "CLUB: \r\n"
        "CREATED-BY: Kz40 Versi\xf3n 4.00\r\n"
        "NAME: Ana P\xe9rez\r\n"
        "ADDRESS: Calle Mayor 1\r\n"
        "ADDRESS: 28001 Madrid (Madrid)\r\n"
        "ADDRESS: SPAIN\r\n"
        "SOAPBOX: Gracias\r\n"
        "QSO:  3500 CW 2008-03-01 0705 EA4ZZ         599  14    DL1ABC        599  14\r\n"
        "QSO: 28000 CW 2008-03-01 2359 EA4ZZ/P       599  14    K1AR          599  5\r\n"
        "END-OF-LOG:\r\n";
    EXPECT_EQ(bytes, esperado);

    // The published QSO template: widths 5 2 10 4 13 3 6 13 3 6 1 after "QSO:",
    // one blank between fields.
    const int anchos[] = {5, 2, 10, 4, 13, 3, 6, 13, 3, 6, 1};
    const QStringList l = lineas(bytes);
    const QStringList esperados[] = {
        {QStringLiteral("3500"), QStringLiteral("CW"), QStringLiteral("2008-03-01"), QStringLiteral("0705"),
         QStringLiteral("EA4ZZ"), QStringLiteral("599"), QStringLiteral("14"), QStringLiteral("DL1ABC"),
         QStringLiteral("599"), QStringLiteral("14"), QString()},
        {QStringLiteral("28000"), QStringLiteral("CW"), QStringLiteral("2008-03-01"), QStringLiteral("2359"),
         QStringLiteral("EA4ZZ/P"), QStringLiteral("599"), QStringLiteral("14"), QStringLiteral("K1AR"),
         QStringLiteral("599"), QStringLiteral("5"), QString()},
    };
    int k = 0;
    for (const QString &linea : l) {
        if (!linea.startsWith(QLatin1String("QSO:")))
            continue;
        int pos = 4;
        QStringList campos;
        for (int w : anchos) {
            EXPECT_TRUE(linea.mid(pos, 1).trimmed().isEmpty()) << "separador en la columna " << pos + 1;
            campos << linea.mid(pos + 1, w).trimmed();
            pos += 1 + w;
        }
        EXPECT_EQ(campos, esperados[k++]);
    }
    EXPECT_EQ(k, 2);
}

TEST(FicheroCabrillo, UltimoElementoRellenoYPaginaLlena)
{
    RegistroCabrillo r;
    r.concurso = QStringLiteral("OTRO");
    r.categoria = QStringLiteral("SINGLE-OP");
    r.numeralRec = true;
    r.miIndicativo = 31;
    r.suIndicativo = 45;
    r.suNumero = 59;
    FilaListado f = fila();
    f.numeralRecibido = QStringLiteral("5");
    // 40 QSOs with no blank row after them still end with END-OF-LOG.
    std::vector<FilaListado> filas(40, f);
    const QStringList l = lineas(TextoCabrillo(datos(QStringLiteral("PRUEBA")), r, filas));
    EXPECT_EQ(l.last(), QStringLiteral("END-OF-LOG:"));
    EXPECT_EQ(l.count(QStringLiteral("END-OF-LOG:")), 1);
    const QString q = l.at(l.size() - 2);
    EXPECT_TRUE(q.endsWith(QStringLiteral(" 005 "))) << q.toStdString();   // "005" padded to 4

    r.numeralRec = false;
    r.locatorRec = true;
    r.suLocator = 59;
    f.qraLocatorRecibido = QStringLiteral("IN80");
    const QStringList m = lineas(TextoCabrillo(datos(QStringLiteral("PRUEBA")), r, {f}));
    EXPECT_TRUE(m.at(m.size() - 2).endsWith(QStringLiteral(" IN80  ")));

    // Without a settings row: version 2.0, and no column stored, so the
    // calls take the automatic columns: each line holds both.
    const QStringList s = lineas(TextoCabrillo(datos(QStringLiteral("PRUEBA")), std::nullopt, {fila()}));
    EXPECT_EQ(s.first(), QStringLiteral("START-OF-LOG: 2.0"));
    EXPECT_TRUE(s.contains(QStringLiteral("CATEGORY:    ")));   // empty words count as applicable
    EXPECT_EQ(s.at(s.size() - 2), QStringLiteral("QSO: 14000 CW 2008-03-01 0705 EA4ZZ") + QString(9, QLatin1Char(' ')) +
                                      QStringLiteral("DL1ABC"));
}

// Stored columns that would lose a call or run one field into another (a
// row written before the dialog checked them) give way to the automatic
// columns of the ticked elements; columns that fit are kept.
TEST(FicheroCabrillo, ColumnasQueNoCabenDanLasAutomaticas)
{
    RegistroCabrillo r;
    r.concurso = QStringLiteral("OTRO");
    r.categoria = QStringLiteral("SINGLE-OP");
    r.rstEnv = r.numeralEnv = r.rstRec = r.numeralRec = true;
    FilaListado f = fila();
    f.numeralEnviado = QStringLiteral("1");
    f.numeralRecibido = QStringLiteral("7");
    // The own call at 31, RST 45, serial 49, the worked call 54, RST 68, serial 72.
    const QString automatica = QStringLiteral("QSO: 14000 CW 2008-03-01 0705 EA4ZZ         599 001  DL1ABC        "
                                              "599 007 ");
    struct Caso {
        const char *nombre;
        std::array<int, 6> columnas;   // MiIndicativo, MiRst, MiNumero, SuIndicativo, SuRst, SuNumero
    };
    const Caso casos[] = {
        {"la del diálogo que se rechaza", {0, 1, 0, 200, 200, 199}},
        {"indicativo recibido sin columna", {31, 45, 49, 0, 68, 72}},
        {"el número enviado sobre su indicativo", {31, 45, 49, 54, 68, 60}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        r.miIndicativo = c.columnas[0];
        r.miRst = c.columnas[1];
        r.miNumero = c.columnas[2];
        r.suIndicativo = c.columnas[3];
        r.suRst = c.columnas[4];
        r.suNumero = c.columnas[5];
        const QStringList l = lineas(TextoCabrillo(datos(QStringLiteral("PRUEBA")), r, {f}));
        EXPECT_EQ(l.at(l.size() - 2).toStdString(), automatica.toStdString());
    }
    // Columns that fit, though not the automatic ones, stay.
    r.miIndicativo = 31;
    r.miRst = 50;
    r.miNumero = 60;
    r.suIndicativo = 70;
    r.suRst = 90;
    r.suNumero = 100;
    const QStringList l = lineas(TextoCabrillo(datos(QStringLiteral("PRUEBA")), r, {f}));
    EXPECT_EQ(l.at(l.size() - 2).mid(30), QStringLiteral("EA4ZZ") + QString(14, QLatin1Char(' ')) + QStringLiteral("599") +
                                              QString(7, QLatin1Char(' ')) + QStringLiteral("001") +
                                              QString(7, QLatin1Char(' ')) + QStringLiteral("DL1ABC") +
                                              QString(14, QLatin1Char(' ')) + QStringLiteral("599") +
                                              QString(7, QLatin1Char(' ')) + QStringLiteral("007 "));
}

// Whole files of four more layouts, checked by hand: a NAQP line, the
// RSGB-IOTA columns under CABRILLO 3.0, a WAEDC log in 3.0 with an
// off-time period, and OTRO on the dialog's automatic columns (an empty
// serial received leaves its column blank, the last item trimmed).
TEST(FicheroCabrillo, FicherosEnterosPorTipo)
{
    const QByteArray pie = "CLUB: \r\nCREATED-BY: Kz40 Versi\xf3n 4.00\r\nNAME: Ana P\xe9rez\r\nADDRESS: Calle Mayor 1\r\n"
                           "ADDRESS: 28001 Madrid (Madrid)\r\nADDRESS: SPAIN\r\n";
    struct Caso {
        const char *nombre;
        QString concurso;
        std::function<void(RegistroCabrillo &, FilaListado &)> ajusta;
        QByteArray esperado;
    };
    const std::vector<Caso> casos{
        {"NAQP", QStringLiteral("NAQP-CW"),
         [](RegistroCabrillo &r, FilaListado &f) {
             r.concurso = QStringLiteral("NAQP-CW");
             r.categoria = QStringLiteral("SINGLE-OP");
             r.banda = QStringLiteral("ALL");
             r.potencia = QStringLiteral("LOW");
             r.modo = QStringLiteral("CW");
             r.overlay = QStringLiteral("No Aplicable");
             f.indicativo = QStringLiteral("K1AR");
             f.banda = QStringLiteral("7");
             f.fechaQso = QDate(2026, 1, 10);
             f.horaQso = QStringLiteral("18:30");
             f.literalEnviado = QStringLiteral("ANA-MA");
             f.literalRecibido = QStringLiteral("BOB-CT");
         },
         "START-OF-LOG: 2.0\r\nCONTEST: NAQP-CW\r\nCALLSIGN: EA4ZZ\r\nCATEGORY: SINGLE-OP ALL LOW CW\r\n"
         "CLAIMED-SCORE: 30\r\n" + pie + "SOAPBOX: \r\n"
         "QSO:  7000 CW 2026-01-10 1830 EA4ZZ           ANA        MA  K1AR            BOB        CT  0\r\n"
         "END-OF-LOG:\r\n"},
        {"RSGB-IOTA", QStringLiteral("RSGB-IOTA"),
         [](RegistroCabrillo &r, FilaListado &f) {
             r.concurso = QStringLiteral("CABRILLO 3.0");
             r.categoria = QStringLiteral("SINGLE-OP");
             r.rstEnv = r.numeralEnv = r.letrasEnv = r.rstRec = r.numeralRec = r.letrasRec = true;
             r.miIndicativo = 31;
             r.miRst = 45;
             r.miNumero = 49;
             r.misLetras = 54;
             r.suIndicativo = 61;
             r.suRst = 75;
             r.suNumero = 79;
             r.susLetras = 84;
             f.indicativo = QStringLiteral("GM3XYZ");
             f.modo = QStringLiteral("SSB");
             f.fechaQso = QDate(2026, 7, 25);
             f.horaQso = QStringLiteral("13:00");
             f.rsEnviado = f.rsRecibido = QStringLiteral("59");
             f.numeralEnviado = QStringLiteral("0012");
             f.numeralRecibido = QStringLiteral("0034");
             f.literalEnviado = QStringLiteral("EU-115");
         },
         "START-OF-LOG: 3.0\r\nCONTEST: RSGB-IOTA\r\nCALLSIGN: EA4ZZ\r\nCATEGORY-OPERATOR: SINGLE-OP\r\n"
         "CLAIMED-SCORE: 30\r\n" + pie + "SOAPBOX: \r\n"
         "QSO: 14000 PH 2026-07-25 1300 EA4ZZ         59  0012 EU-115 GM3XYZ        59  0034 ------\r\n"
         "END-OF-LOG:\r\n"},
        {"WAEDC en 3.0", QStringLiteral("WAEDC-CW (2026)"),
         [](RegistroCabrillo &r, FilaListado &f) {
             r.concurso = QStringLiteral("CABRILLO 3.0");
             r.categoria = QStringLiteral("SINGLE-OP");
             r.asistido = QStringLiteral("NON-ASSISTED");
             r.banda = QStringLiteral("ALL");
             r.modo = QStringLiteral("CW");
             r.potencia = QStringLiteral("LOW");
             r.estacion = QStringLiteral("FIXED");
             r.tx = QStringLiteral("ONE");
             r.time = QStringLiteral("No Aplicable");
             r.overlay = QStringLiteral("No Aplicable");
             r.offTimeInicio[0] = QStringLiteral("2026-08-08 1000");
             r.offTimeFinal[0] = QStringLiteral("2026-08-08 1130");
             r.rstEnv = r.numeralEnv = r.rstRec = r.numeralRec = true;
             r.miIndicativo = 31;
             r.miRst = 45;
             r.miNumero = 49;
             r.suIndicativo = 54;
             r.suRst = 68;
             r.suNumero = 72;
             f.fechaQso = QDate(2026, 8, 8);
             f.horaQso = QStringLiteral("12:05");
             f.numeralEnviado = QStringLiteral("0001");
             f.numeralRecibido = QStringLiteral("0023");
         },
         "START-OF-LOG: 3.0\r\nCONTEST: WAEDC-CW\r\nCALLSIGN: EA4ZZ\r\nCATEGORY-OPERATOR: SINGLE-OP\r\n"
         "CATEGORY-ASSISTED: NON-ASSISTED\r\nCATEGORY-BAND: ALL\r\nCATEGORY-MODE: CW\r\nCATEGORY-POWER: LOW\r\n"
         "CATEGORY-STATION: FIXED\r\nCATEGORY-TRANSMITTER: ONE\r\nCLAIMED-SCORE: 30\r\n" + pie +
         "OFFTIME: 2026-08-08 1000 2026-08-08 1130\r\nSOAPBOX: \r\n"
         "QSO: 14000 CW 2026-08-08 1205 EA4ZZ         599 001  DL1ABC        599 023 \r\n"
         "END-OF-LOG:\r\n"},
        {"OTRO con las columnas automáticas", QStringLiteral("PRUEBA"),
         [](RegistroCabrillo &r, FilaListado &f) {
             r.concurso = QStringLiteral("OTRO");
             r.categoria = QStringLiteral("SINGLE-OP LIBRE");
             r.rstEnv = r.numeralEnv = r.rstRec = r.numeralRec = true;
             r.miIndicativo = 31;
             r.miRst = 45;
             r.miNumero = 49;
             r.suIndicativo = 54;
             r.suRst = 68;
             r.suNumero = 72;
             f.banda = QStringLiteral("1296");
             f.fechaQso = QDate(2026, 3, 1);
             f.horaQso = QStringLiteral("09:00");
             f.numeralEnviado = QStringLiteral("0012");
             f.numeralRecibido = QStringLiteral("");
         },
         "START-OF-LOG: 2.0\r\nCONTEST: PRUEBA\r\nCALLSIGN: EA4ZZ\r\nCATEGORY: SINGLE-OP LIBRE\r\n"
         "CLAIMED-SCORE: 30\r\n" + pie + "SOAPBOX: \r\n"
         "QSO:  1.2G CW 2026-03-01 0900 EA4ZZ         599 012  DL1ABC        599 \r\n"
         "END-OF-LOG:\r\n"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        RegistroCabrillo r;
        FilaListado f = fila();
        c.ajusta(r, f);
        const QByteArray texto = TextoCabrillo(datos(c.concurso), r, {f});
        EXPECT_EQ(texto, c.esperado) << texto.constData();
    }
}
