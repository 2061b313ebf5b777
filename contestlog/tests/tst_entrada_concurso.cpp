// The entry rules of a contest line without its window: the repeat window,
// the line check's steps with their texts, icons and focus, the province
// plate codes, and the exchange defaults and focus after the callsign.

#include "contestlog/IntercambioIndicativo.h"
#include "contestlog/Matriculas.h"
#include "contestlog/Repeticion.h"
#include "contestlog/ValidacionLinea.h"

#include "callsigns/Locator.h"
#include "qso/Avisador.h"

#include <gtest/gtest.h>

using namespace contestlog;
using namespace contestdefs;

namespace {

AjustesConcurso ajustes(const QString &nombre, std::initializer_list<std::pair<int, const char *>> valores = {})
{
    AjustesConcurso a;
    a.definicion[pConcurso] = nombre;
    for (const auto &[i, v] : valores)
        a.definicion[i] = QString::fromUtf8(v);
    return a;
}

QDateTime en(int dia, int h, int m) { return QDateTime(QDate(2026, 3, dia), QTime(h, m)); }

TEST(EntradaConcurso, VentanaDeRepeticion)
{
    const std::vector<CandidatoRepeticion> uno = {{5, QDate(2026, 3, 1), QStringLiteral("10:00"), QStringLiteral("14"), QStringLiteral("SSB")}};
    const std::vector<CandidatoRepeticion> ocho = {{5, QDate(2026, 3, 1), QStringLiteral("08:00"), QStringLiteral("14"), QStringLiteral("SSB")}};
    const struct {
        const char *repetir, *horas;
        const std::vector<CandidatoRepeticion> *candidatos;
        QDateTime momento;
        qint64 esperado;
    } casos[] = {
        {"NO", "", &uno, en(20, 0, 0), 5},          // no window: always a repeat
        {"SI", "23:59", &uno, en(1, 23, 58), 5},
        {"SI", "23:59", &uno, en(1, 23, 59), 0},
        {"SI", "23:59", &uno, en(2, 0, 0), 0},
        {"SI", "12:00", &ocho, en(1, 23, 59), 5},
        {"SI", "12:00", &ocho, en(2, 0, 0), 0},
        {"SI", "06:00", &uno, en(1, 15, 59), 5},
        {"SI", "06:00", &uno, en(1, 16, 0), 0},
        {"SI", "06:00", &uno, en(1, 9, 0), 5},       // a later QSO counts as inside
        {"SI", "00:00", &uno, en(1, 10, 0), 0},
    };
    for (const auto &c : casos) {
        const AjustesConcurso a = ajustes(QStringLiteral("X"), {{pRepetirEstacion, c.repetir}, {pHorasRepeticion, c.horas}});
        EXPECT_EQ(EligeRepeticion(a, {c.momento, QStringLiteral("14"), QStringLiteral("SSB"), {}}, *c.candidatos), c.esperado)
            << c.horas << " " << c.momento.toString().toStdString();
    }
    // The same band preferred, else the first inside.
    const std::vector<CandidatoRepeticion> dos = {
        {1, QDate(2026, 3, 1), QStringLiteral("10:00"), QStringLiteral("14"), QStringLiteral("SSB")},
        {2, QDate(2026, 3, 1), QStringLiteral("11:00"), QStringLiteral("7"), QStringLiteral("SSB")}};
    const AjustesConcurso siempre = ajustes(QStringLiteral("X"), {{pRepetirEstacion, "NO"}});
    EXPECT_EQ(EligeRepeticion(siempre, {en(1, 12, 0), QStringLiteral("7"), {}, {}}, dos), 2);
    EXPECT_EQ(EligeRepeticion(siempre, {en(1, 12, 0), QStringLiteral("21"), {}, {}}, dos), 1);
    EXPECT_EQ(ItemRepeticion(dos[1], QStringLiteral("CW")), QStringLiteral("01-03-2026 11:00 7 CW"));
}

struct CasoValidacion {
    const char *nombre;
    std::function<void(LineaValidable &, AjustesConcurso &)> cambia;
    const char *foco;
    const char *texto;
    const char *titulo;
    ui::Icono icono;
};

TEST(EntradaConcurso, ComprobacionDeLaLineaPasoAPaso)
{
    const auto buena = [] {
        return LineaValidable{QStringLiteral("01-03-2026"), QStringLiteral("1000"), QStringLiteral("EA4ABC"),
                              QStringLiteral("14"), QStringLiteral("SSB"), QStringLiteral("0001"), QString(),
                              QString(), QStringLiteral("1"), QStringLiteral("12"), QString(), QStringLiteral("M"),
                              QStringLiteral("2"), QString(), QString()};
    };
    const auto base = [] {
        return ajustes(QStringLiteral("X"),
                       {{pDesdeDia, "01-03-2026"}, {pDesdeHora, "00:00"}, {pHastaDia, "02-03-2026"}, {pHastaHora, "23:59"},
                        {pPrimeraBanda + 4, "SI"}, {posicionModo(4), "SI"}, {posicionModo(12), "SI"},
                        {pEnviaNumeral, "SI"}, {pEnviaPuntos, "SI"}, {pRecibeNumeral, "SI"}, {pRecibeLetras, "SI"},
                        {pRecibePuntos, "SI"}, {pUsaMultiplicadores, "SI"}});
    };
    const QString blanco = QStringLiteral("Este dato no se puede dejar en blanco");
    using I = ui::Icono;
    const CasoValidacion casos[] = {
        {"buena", {}, "", nullptr, nullptr, I::Ninguno},
        {"fin exacto", [](auto &l, auto &) { l.fecha = QStringLiteral("02-03-2026"); l.hora = QStringLiteral("23:59"); }, "", nullptr, nullptr, I::Ninguno},
        {"inicio exacto", [](auto &l, auto &) { l.hora = QStringLiteral("00:00"); }, "", nullptr, nullptr, I::Ninguno},
        {"fecha vacia", [](auto &l, auto &) { l.fecha = QStringLiteral("  "); }, "FechaQso", "Este dato no se puede dejar en blanco", "FECHA DEL QSO", I::Pregunta},
        {"hora vacia", [](auto &l, auto &) { l.hora.clear(); }, "HoraQso", "Este dato no se puede dejar en blanco", "HORA DEL QSO", I::Pregunta},
        {"un minuto tarde", [](auto &l, auto &) { l.fecha = QStringLiteral("03-03-2026"); l.hora = QStringLiteral("00:00"); }, "FechaQso", "Fecha y hora Del CONTACTO fuera de los limites de CONCURSO", "FECHA Y HORA", I::Pregunta},
        {"once letras", [](auto &l, auto &) { l.indicativo = QStringLiteral("EA4ABCDEFGH"); }, "Indicativo", "El Indicativo no puede tener mas de 10 caracteres", "INDICATIVO", I::Pregunta},
        {"barra larga", [](auto &l, auto &) { l.indicativo = QStringLiteral("ABCDEFGHIJ/EA4ABC"); }, "Indicativo", "La Barra del Indicativo no puede tener mas de 10 caracteres", "INDICATIVO", I::Pregunta},
        {"banda", [](auto &l, auto &) { l.banda = QStringLiteral("7"); }, "Banda", "Banda no permitida o no existente", "ERROR EN BANDA", I::Error},
        {"banda desconocida", [](auto &l, auto &) { l.banda = QStringLiteral("15"); }, "Banda", "Banda no permitida o no existente", "ERROR EN BANDA", I::Error},
        {"modo", [](auto &l, auto &) { l.modo = QStringLiteral("CW"); }, "Modo", "Modo no permitido o no existente", "ERROR EN MODO", I::Error},
        {"modo 12", [](auto &l, auto &) { l.modo = QStringLiteral("User5"); }, "", nullptr, nullptr, I::Ninguno},
        {"numeral enviado", [](auto &l, auto &) { l.numeralEnviado.clear(); }, "NumeralEnviado", "Falta NUMERAL Enviado", "VERIFICAR NUMERAL Enviado", I::Error},
        {"numeral recibido", [](auto &l, auto &) { l.numeralRecibido = QStringLiteral(" "); }, "NumeralRecibido", "Falta NUMERAL Recibido .- Si el corresponsal NO PASA número serie introduzca un 0 (CERO)", "VERIFICAR NUMERAL RECIBIDO", I::Error},
        {"numeral guion", [](auto &l, auto &) { l.numeralRecibido = QStringLiteral("-"); }, "", nullptr, nullptr, I::Ninguno},
        {"numeral 12A", [](auto &l, auto &) { l.numeralRecibido = QStringLiteral("12A"); }, "NumeralRecibido", nullptr, nullptr, I::Ninguno},
        {"letras", [](auto &l, auto &) { l.literalRecibido.clear(); }, "LiteralRecibido", "Falta LITERAL Recibido .- Si el corresponsal NO PASA mátricula, referencia o letras introduzca un - (GUION)", "VERIFICAR LITERAL RECIBIDO", I::Error},
        {"puntos", [](auto &l, auto &) { l.puntosRecibidos.clear(); }, "PuntosRecibidos", "Falta PUNTOS Recibidos", "VERIFICAR PUNTOS RECIBIDOS", I::Error},
        {"multiplicador X", [](auto &l, auto &) { l.multiplicador = QStringLiteral("X"); }, "Multiplicador", nullptr, nullptr, I::Ninguno},
        {"duplicado D", [](auto &l, auto &) { l.duplicado = QStringLiteral("D"); }, "", nullptr, nullptr, I::Ninguno},
        {"duplicado DD", [](auto &l, auto &) { l.duplicado = QStringLiteral("DD"); }, "Duplicado", "Solo se admite la letra D o nada", "ERROR en Duplicado", I::Error},
        {"locator enviado", [](auto &l, auto &a) { a.definicion[pEnviaLocator] = QStringLiteral("SI"); }, "QraLocatorEnviado", "Falta QRALOCATOR Enviado", "VERIFICAR QRALOCATOR ENVIADO", I::Error},
        {"locator recibido", [](auto &l, auto &a) { a.definicion[pRecibeLocator] = QStringLiteral("SI"); }, "QraLocatorRecibido", "Falta QRALOCATOR Recibido", "VERIFICAR QRALOCATOR RECIBIDO", I::Error},
        {"letras enviadas", [](auto &l, auto &a) { a.definicion[pEnviaLetras] = QStringLiteral("SI"); }, "LiteralEnviado", "Falta LITERAL Enviado", "VERIFICAR LITERAL Enviado", I::Error},
    };
    const QStringList bandas = {"1.8", "3.5", "7", "10", "14", "18", "21", "24", "28", "50", "144", "432", "1296", "USER"};
    const QStringList modos = {"AM", "CW", "USB", "LSB", "SSB", "FM", "RTTY", "PACKET", "User1", "User2", "User3", "User4",
                               "User5", "User6", "User7", "User8", "User9", "User10"};
    for (const CasoValidacion &c : casos) {
        LineaValidable l = buena();
        AjustesConcurso a = base();
        if (c.cambia)
            c.cambia(l, a);
        qso::AvisadorGrabado avisos;
        EntornoValidacion e{bandas, modos};
        QStringList distancias;
        e.muestraDistancia = [&](const QString &loc) { distancias << loc; };
        EXPECT_EQ(VerificaLineaQso(a, l, e, avisos), QLatin1String(c.foco)) << c.nombre;
        if (c.texto) {
            ASSERT_FALSE(avisos.avisos.empty()) << c.nombre;
            EXPECT_EQ(avisos.avisos.back().texto, QString::fromUtf8(c.texto)) << c.nombre;
            EXPECT_EQ(avisos.avisos.back().titulo, QString::fromUtf8(c.titulo)) << c.nombre;
            EXPECT_EQ(avisos.avisos.back().icono, c.icono) << c.nombre;
        }
        if (!*c.foco) {
            EXPECT_TRUE(avisos.avisos.empty()) << c.nombre;
            EXPECT_EQ(l.hora, c.nombre == std::string("fin exacto") ? QStringLiteral("23:59")
                              : c.nombre == std::string("inicio exacto") ? QStringLiteral("00:00")
                                                                          : QStringLiteral("10:00"));
            EXPECT_EQ(distancias.size(), 1) << c.nombre;
        }
    }

    // Province codes: looked up only when the contest counts provinces, the
    // code before the first "-", "-" never.
    QStringList buscados;
    EntornoValidacion e{bandas, modos, true, [&](const QString &c) { buscados << c; return c == QLatin1String("M"); }};
    for (const auto &[literal, foco] : std::initializer_list<std::pair<const char *, const char *>>{
             {"M", ""}, {"M-123", ""}, {"-", ""}, {"-12", ""}, {"XX", "LiteralRecibido"}}) {
        LineaValidable l = buena();
        l.literalRecibido = QLatin1String(literal);
        qso::AvisadorGrabado avisos;
        EXPECT_EQ(VerificaLineaQso(base(), l, e, avisos), QLatin1String(foco)) << literal;
        if (*foco)
            EXPECT_EQ(avisos.avisos.back().titulo, QStringLiteral("VERIFICAR PROVINCIA"));
    }
    EXPECT_EQ(buscados, (QStringList{QStringLiteral("M"), QStringLiteral("M"), QStringLiteral("XX")}));
}

// Enter on a locator column: the received locator may be blank, the sent
// one may not; a wrong one is told; the coordinates change only for a good one.
TEST(EntradaConcurso, LocatorAlConfirmarlo)
{
    float lonBuena = 0, latBuena = 0;
    ASSERT_TRUE(callsigns::LocatorACoordenadas(QStringLiteral("JN11CK"), lonBuena, latBuena));
    const struct {
        bool enviado;
        const char *locator;
        bool pasa;
        const char *aviso;   // null: none
        float lon;
    } casos[] = {
        {false, "", true, nullptr, 1234},
        {false, "  ", true, nullptr, 1234},
        {false, "JN11CK", true, nullptr, lonBuena},
        {false, "JN3MM", false, "ERROR en QRA LOCATOR ", 1234},
        {true, "", false, "El QraLocator de la Estacion Base no se puede dejar en blanco", 1234},
        {true, " JN11CK ", true, nullptr, lonBuena},
        {true, "ZZ99ZZ", false, "ERROR en QRA LOCATOR ", 1234},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << (c.enviado ? "enviado" : "recibido") << " '" << c.locator << "'");
        qso::AvisadorGrabado avisos;
        float lon = 1234, lat = 5678;
        const QString locator = QLatin1String(c.locator);
        EXPECT_EQ(c.enviado ? VerificaLocatorEnviado(locator, lon, lat, avisos)
                            : VerificaLocatorConcurso(locator, lon, lat, avisos),
                  c.pasa);
        EXPECT_EQ(lon, c.lon);
        EXPECT_EQ(lat, c.lon == lonBuena ? latBuena : 5678.0f);
        ASSERT_EQ(avisos.avisos.size(), c.aviso ? 1u : 0u);
        if (c.aviso) {
            EXPECT_EQ(avisos.avisos[0].texto, QLatin1String(c.aviso));
            EXPECT_EQ(avisos.avisos[0].titulo, QStringLiteral("VERIFICAR QRA LOCATOR"));
            EXPECT_EQ(avisos.avisos[0].icono, ui::Icono::Error);
        }
    }
}

TEST(EntradaConcurso, MatriculasDeProvincia)
{
    const std::pair<const char *, const char *> casos[] = {
        {"Madrid", "M"},         {"MADRID", "M"},          {"la coruña", "C"},      {"A Coruña", "C"},
        {"Orense", "OU"},        {"Gerona", "GI"},         {"GIRONA", "GI"},        {"Illes Balears", "IB"},
        {"ISLAS BALEARES", "IB"}, {"BALEARES", "IB"},      {"La Rioja", "LO"},      {"LOGROÑO", "LO"},
        {"Teruel", "TE"},        {"TENERIFE", "TF"},       {"Lérida", ""},          {"Ávila", ""},
        {"ASTURIAS", ""},        {"CANTABRIA", ""},        {"SANTA CRUZ DE TENERIFE", ""}, {" MADRID", ""},
        {"", ""}};
    for (const auto &[nombre, codigo] : casos) {
        QString p = QString::fromUtf8(nombre);
        EXPECT_EQ(ObtieneMatriculaProvincia(p), QString::fromUtf8(codigo)) << nombre;
    }
    QString orense = QStringLiteral("Orense");
    ObtieneMatriculaProvincia(orense);
    EXPECT_EQ(orense, QStringLiteral("OURENSE"));
}

TEST(EntradaConcurso, DefectosDelIndicativoPorConcurso)
{
    const auto estacion = [](const char *prefijo, const char *provincia, bool nuevo = true) {
        EstacionIndicativo e;
        e.nuevo = nuevo;
        e.prefijo = QLatin1String(prefijo);
        e.provinciaFicha = QString::fromUtf8(provincia);
        e.locatorFicha = QStringLiteral("IN80DK");
        e.municipioFicha = QStringLiteral("28079");
        e.itu = QStringLiteral("8");
        e.waz = QStringLiteral("5");
        e.continente = QStringLiteral("EU");
        return e;
    };
    const auto escribe = [](const std::vector<EscrituraLinea> &w) {
        QStringList r;
        for (const EscrituraLinea &e : w)
            r << QLatin1String(e.columna) + QLatin1Char('=') + e.texto;
        return r.join(QLatin1Char(';'));
    };
    const struct {
        const char *concurso;
        EstacionIndicativo e;
        bool cadaCq;
        const char *esperado;
    } casos[] = {
        {"SMR-2026", estacion("DL", ""), false, "LiteralRecibido=-"},
        {"SMR-2026", estacion("EA", "Madrid"), false, "NumeralRecibido=0;LiteralRecibido=M"},
        {"SMR-2026", estacion("EA", ""), false, ""},
        {"SMR-2026", estacion("EA", "Madrid", false), false, ""},
        {"EA-TTLOC HF", estacion("EA", ""), false, "LiteralRecibido=IN80"},
        {"EA-RTTY", estacion("EA8", "LAS PALMAS"), false, "NumeralRecibido=0;LiteralRecibido=GC"},
        {"LA PALMA ISLA BONITA HF", estacion("EA8", "TENERIFE"), false, "LiteralRecibido="},
        {"LA PALMA ISLA BONITA HF", estacion("EA8", "LAS PALMAS"), false, "LiteralRecibido=GC"},
        {"LA PALMA ISLA BONITA HF", estacion("DL", ""), false, "LiteralRecibido=-DL"},
        {"CNCW", estacion("EA", "SEVILLA"), false, "LiteralRecibido=SE"},
        {"CQ-WW-RTTY", estacion("K", ""), false, ""},
        {"CQ-WW-RTTY", estacion("DL", ""), false, "LiteralRecibido=DX"},
        {"IARU-HF", estacion("DL", ""), false, "LiteralRecibido=08"},
        {"CQ-VHF", estacion("DL", ""), false, "LiteralRecibido=IN80"},
        {"DME (MUNICIPIOS ESPAÑOLES)", estacion("EA6", ""), false, "LiteralRecibido=28079;NumeralRecibido=0"},
        {"DME (MUNICIPIOS ESPAÑOLES)", estacion("EA6", "", false), false, "NumeralRecibido=0"},
        {"DME (MUNICIPIOS ESPAÑOLES)", estacion("F", "", false), false, "LiteralRecibido=-"},
        {"KCJ CW", estacion("DL", ""), false, "LiteralRecibido=EU"},
        {"KCJ CW", estacion("JA", "", false), false, "LiteralRecibido="},
        {"YO-DX-CW", estacion("DL", "", false), false, "LiteralRecibido=-"},
        {"YO-DX-SSB", estacion("YO", ""), false, "NumeralRecibido=0000"},
        {"CUALQUIERA", estacion("DL", ""), true, "ZonaRecibida=05"},
        {"CUALQUIERA", estacion("DL", "", false), true, ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(escribe(DefectosIndicativo(ajustes(QString::fromUtf8(c.concurso)), c.e, c.cadaCq)),
                  QString::fromUtf8(c.esperado))
            << c.concurso << " " << c.e.prefijo.toStdString();

    // Focus after Enter.
    EXPECT_EQ(FocoTrasIndicativo(ajustes(QStringLiteral("X")), true, {}, true), QStringLiteral("ZonaRecibida"));
    EXPECT_EQ(FocoTrasIndicativo(ajustes(QStringLiteral("X")), true, {}, false), QStringLiteral("RsRecibido"));
    EXPECT_EQ(FocoTrasIndicativo(ajustes(QStringLiteral("SMR-1")), false, QStringLiteral("EA"), false), QStringLiteral("LiteralRecibido"));
    EXPECT_EQ(FocoTrasIndicativo(ajustes(QStringLiteral("EA-RTTY")), false, QStringLiteral("F"), false), QStringLiteral("NumeralRecibido"));
    EXPECT_EQ(FocoTrasIndicativo(ajustes(QStringLiteral("X"), {{pRecibeNumeral, "SI"}}), false, {}, false), QStringLiteral("NumeralRecibido"));
    AjustesConcurso manual = ajustes(QStringLiteral("X"), {{pRecibePuntos, "SI"}, {pRecibeLetras, "SI"}});
    EXPECT_EQ(FocoTrasIndicativo(manual, false, {}, false), QStringLiteral("LiteralRecibido"));
    manual.GestionManualPuntos = true;
    EXPECT_EQ(FocoTrasIndicativo(manual, false, {}, false), QStringLiteral("PuntosRecibidos"));
    EXPECT_EQ(FocoTrasIndicativo(ajustes(QStringLiteral("X")), false, {}, false), QStringLiteral("Duplicado"));

    // Leaving the box.
    EXPECT_EQ(escribe(SalidaIndicativo(ajustes(QStringLiteral("CQ-160-CW")), QStringLiteral("EA"), {})), QStringLiteral("LiteralRecibido=EA"));
    EXPECT_EQ(escribe(SalidaIndicativo(ajustes(QStringLiteral("CQ-160-CW")), QStringLiteral("K"), {})), QString());
    EXPECT_EQ(escribe(SalidaIndicativo(ajustes(QStringLiteral("VOLTA-RTTY")), {}, QStringLiteral("5"))), QStringLiteral("LiteralRecibido=05"));
    EXPECT_EQ(escribe(SalidaIndicativo(ajustes(QStringLiteral("VOLTA-RTTY")), {}, QStringLiteral("5-6"))), QStringLiteral("LiteralRecibido="));
    EXPECT_EQ(AjustaZonaDosDigitos(QStringLiteral("14")), QStringLiteral("14"));
    EXPECT_EQ(AjustaZonaDosDigitos(QStringLiteral("X")), QStringLiteral("X"));
    EXPECT_EQ(AjustaZonaDosDigitos(QString()), QString());
}

TEST(EntradaConcurso, OrdenDelEnterEnLaLinea)
{
    // Three setting sets: the defaults of a new definition, a locator
    // contest with points and multiplier typed by hand, letters sent per QSO.
    AjustesConcurso serie = ajustes(QStringLiteral("X"), {{pEnviaNumeral, "SI"}, {pRecibeNumeral, "SI"}, {pRecibePuntos, "SI"}});
    AjustesConcurso locator = ajustes(QStringLiteral("X"), {{pEnviaLocator, "SI"}, {pRecibeLocator, "SI"}, {pRecibePuntos, "SI"},
                                                           {pUsaMultiplicadores, "SI"}});
    locator.GestionManualPuntos = locator.GestionManualMult = true;
    AjustesConcurso letras = ajustes(QStringLiteral("X"), {{pRecibeLetras, "SI"}, {pEnviaLetras, "SI"}});
    letras.LiteralVariable = true;
    const auto camino = [](const AjustesConcurso &a, const char *desde, bool modificar) {
        QStringList r;
        QString c = QLatin1String(desde);
        for (int i = 0; i < 20 && !c.isEmpty(); ++i) {
            c = SiguienteColumna(a, c, modificar);
            r << c;
            if (c == QLatin1String(modificar ? "FechaQso" : "HoraQso"))
                break;
        }
        return r.join(QLatin1Char(' '));
    };
    EXPECT_EQ(camino(serie, "RsRecibido", false), QStringLiteral("NumeralRecibido Duplicado HoraQso"));
    EXPECT_EQ(camino(locator, "ZonaRecibida", false),
              QStringLiteral("QraLocatorRecibido Duplicado HoraQso"));
    EXPECT_EQ(camino(locator, "PuntosEnviados", false), QStringLiteral("Multiplicador Duplicado HoraQso"));
    EXPECT_EQ(camino(letras, "RsRecibido", false), QStringLiteral("LiteralRecibido LiteralEnviado Duplicado HoraQso"));
    // Modifying walks every column back to the date.
    EXPECT_EQ(camino(serie, "RsRecibido", true),
              QStringLiteral("NumeralRecibido LiteralRecibido PuntosRecibidos RsEnviado NumeralEnviado LiteralEnviado "
                             "PuntosEnviados Multiplicador Duplicado FechaQso"));
    EXPECT_EQ(camino(locator, "NumeralRecibido", true),
              QStringLiteral("QraLocatorRecibido PuntosRecibidos RsEnviado NumeralEnviado QraLocatorEnviado "
                             "PuntosEnviados Multiplicador Duplicado FechaQso"));
    EXPECT_EQ(SiguienteColumna(serie, QStringLiteral("FechaQso"), false), QStringLiteral("HoraQso"));
    EXPECT_EQ(SiguienteColumna(serie, QStringLiteral("Modo"), true), QStringLiteral("Indicativo"));

    EXPECT_EQ(UneZona(QStringLiteral("599"), QStringLiteral("14")), QStringLiteral("59914"));
    EXPECT_EQ(UneZona(QStringLiteral("59914"), QStringLiteral("15")), QStringLiteral("59915"));
    EXPECT_EQ(UneZona(QStringLiteral("5914"), QStringLiteral("15")), QStringLiteral("5915"));
    EXPECT_EQ(UneZona(QStringLiteral("59"), QStringLiteral("05")), QStringLiteral("5905"));
}

// The zone of one line joins its RST once: confirmed again, or changed, it
// replaces the join made on the line; an RST typed after the join is taken
// as it stands; a new line forgets the join.
TEST(EntradaConcurso, ZonaUnidaUnaVezPorLinea)
{
    struct Paso {
        const char *rst, *zona, *esperado;
        bool lineaNueva;
    };
    const Paso pasos[] = {
        {"599", "14", "59914", false},  {"59914", "14", "59914", false}, {"59914", "15", "59915", false},
        {"579", "15", "57915", false},  {"", "14", "14", true},          {"14", "14", "14", false},
        {"59914", "14", "59914", true},
    };
    ZonaDeLinea z;
    for (const Paso &p : pasos) {
        if (p.lineaNueva)
            z.olvida();
        EXPECT_EQ(z.une(QLatin1String(p.rst), QLatin1String(p.zona)), QLatin1String(p.esperado))
            << p.rst << " + " << p.zona;
    }
}

} // namespace
