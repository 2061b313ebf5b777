// The QSO rules in their order: each failing record names its box and shows
// its message, title and icon; the normalisations a passing record gets.

#include "qso/tests/EntornoQso.h"

#include "qso/ValidaQso.h"

#include <gtest/gtest.h>

using namespace qso;
using pruebasqso::EntornoQso;

namespace {

CamposRegistro registroValido()
{
    CamposRegistro c;
    for (QVariant &v : c)
        v = QString();
    c[campo::NumeroQso] = QStringLiteral("1");
    c[campo::Base] = QStringLiteral("FIJA");
    c[campo::FechaQso] = QStringLiteral("05-03-2008");
    c[campo::HoraQso] = QStringLiteral("1230");
    c[campo::Indicativo] = QStringLiteral("EA4ABC/P");
    c[campo::Banda] = QStringLiteral("14");
    c[campo::Modo] = QStringLiteral("SSB");
    c[campo::QsoVia] = QStringLiteral("N");
    c[campo::IndicativoPropio] = QStringLiteral("EA4ZZ");
    return c;
}

struct Regla {
    const char *nombre;
    std::function<void(CamposRegistro &)> cambia;
    int foco;
    QString texto;
    QString titulo;
    ui::Icono icono;
    bool pitido = false;
};

const QString kVacio = QStringLiteral("Este dato no se puede dejar en blanco");

} // namespace

TEST(ValidaQso, CadaReglaNombraSuCajaYSuMensaje)
{
    EntornoQso e;
    const QString qsl = QStringLiteral(
        "Solo se permite el valor en blanco o:\r\n\r\n.- S  ---> (QSL solicitada)\r\n\r\n.- D  ---> (QSL vía directa)"
        "\r\n\r\n.- B  ---> (QSL via Asociación)\r\n\r\n");
    const std::vector<Regla> reglas{
        {"propio vacio", [](auto &c) { c[campo::IndicativoPropio] = QStringLiteral("  "); }, 38, kVacio,
         QStringLiteral("Indicativo en USO"), ui::Icono::Pregunta, true},
        {"propio ajeno", [](auto &c) { c[campo::IndicativoPropio] = QStringLiteral("EA1XX"); }, 38,
         QStringLiteral("El Indicativo propio en uso no es válido"), QStringLiteral("INDICATIVO"), ui::Icono::Pregunta},
        {"11 caracteres", [](auto &c) { c[campo::Indicativo] = QStringLiteral("EA4ABCDEFGH"); }, 4,
         QStringLiteral("El Indicativo no puede tener mas de 10 caracteres"), QStringLiteral("INDICATIVO"),
         ui::Icono::Pregunta},
        {"indicativo vacio", [](auto &c) { c[campo::Indicativo] = QString(); }, 4, kVacio,
         QStringLiteral("INDICATIVO"), ui::Icono::Pregunta, true},
        {"barra larga", [](auto &c) { c[campo::Indicativo] = QStringLiteral("ABCDEFGHIJK/EA4ABC"); }, 4,
         QStringLiteral("La Barra del Indicativo no puede tener mas de 10 caracteres"), QStringLiteral("INDICATIVO"),
         ui::Icono::Pregunta},
        {"sin fecha", [](auto &c) { c[campo::FechaQso] = QString(); }, 2, kVacio, QStringLiteral("FECHA DEL QSO"),
         ui::Icono::Pregunta, true},
        {"sin hora", [](auto &c) { c[campo::HoraQso] = QString(); }, 3, kVacio, QStringLiteral("HORA DEL QSO"),
         ui::Icono::Pregunta, true},
        {"hora mala", [](auto &c) { c[campo::HoraQso] = QStringLiteral("2400"); }, 3,
         QStringLiteral("Error en formato de la hora.- Formato admitido: hh:mm. Hora igual o menor que 23 y minutos "
                        "igual o menor que 59"),
         QStringLiteral("VERIFICAR HORA"), ui::Icono::Informacion},
        {"qsl minuscula", [](auto &c) { c[campo::PideQsl] = QStringLiteral("s"); }, 13, qsl,
         QStringLiteral("VERIFICAR ENVIO QSL"), ui::Icono::Advertencia},
        {"banda", [](auto &c) { c[campo::Banda] = QStringLiteral("15"); }, 9,
         QStringLiteral("Banda no existente o no definida"), QStringLiteral("ERROR EN BANDA"), ui::Icono::Informacion},
        {"modo", [](auto &c) { c[campo::Modo] = QStringLiteral("ssb"); }, 10,
         QStringLiteral("Modo no existente o no definido"), QStringLiteral("ERROR EN MODO"), ui::Icono::Informacion},
        {"referencia nueva sin notas", [](auto &c) { c[campo::LiteralRecibido] = QStringLiteral("DME-28079"); }, 31,
         QStringLiteral("Debe de introducir en 'Notas' el nombre correspondiente a la Referencia"),
         QStringLiteral("REFERENCIA DE DIPLOMA"), ui::Icono::Error},
        {"duplicado", [](auto &c) { c[campo::Duplicado] = QStringLiteral("X"); }, 27,
         QStringLiteral("Solo se admite la letra D o nada"), QStringLiteral("ERROR en Duplicado"), ui::Icono::Error},
        {"qrp", [](auto &c) { c[campo::Qrp] = QStringLiteral("QRO"); }, 15,
         QStringLiteral("Solo se admite el valor QRP o nada"), QStringLiteral("ERROR en POTENCIA"), ui::Icono::Error},
        {"via vacia", [](auto &c) { c[campo::QsoVia] = QString(); }, 14,
         QStringLiteral("Solo se admiten los valores N(ormal), SAT, MS, EME, TR o REP"),
         QStringLiteral("ERROR en QSO VIA"), ui::Icono::Error},
        {"satelite", [](auto &c) { c[campo::QsoVia] = QStringLiteral("SAT"); c[campo::SalidaSat] = QStringLiteral("2M"); },
         37, QStringLiteral("Banda de salida no existente o no definida"), QStringLiteral("ERROR EN BANDA DE SALIDA"),
         ui::Icono::Informacion},
        {"base", [](auto &c) { c[campo::Base] = QStringLiteral("Fija"); }, 1,
         QStringLiteral(" Para ESTACION BASE solo se admiten los valores: Fija, /P, /M, /MM, MA o /prefijo como /EA4, "
                        "F3/, CT1/, etc "),
         QStringLiteral("ERROR EN ESTACION BASE"), ui::Icono::Informacion},
    };
    e.contexto->diplomas().execute(
        QStringLiteral("INSERT INTO Diploma (NumeroDiploma, Diploma, ReferenciaTipo) VALUES (7, 'DME', 'DME-')"));
    for (const Regla &r : reglas) {
        SCOPED_TRACE(r.nombre);
        CamposRegistro c = registroValido();
        r.cambia(c);
        e.avisos.borra();
        int foco = -1;
        EXPECT_FALSE(ValidaQso(c, foco, pruebasqso::bandas(), pruebasqso::modos(), *e.contexto, e.avisos));
        EXPECT_EQ(foco, r.foco);
        ASSERT_EQ(e.avisos.avisos.size(), 1u);
        EXPECT_EQ(e.avisos.avisos[0].texto, r.texto);
        EXPECT_EQ(e.avisos.avisos[0].titulo, r.titulo);
        EXPECT_EQ(e.avisos.avisos[0].icono, r.icono);
        EXPECT_EQ(e.avisos.pitidos, r.pitido ? 1 : 0);
    }
}

TEST(ValidaQso, UnRegistroValidoQuedaNormalizado)
{
    EntornoQso e;
    e.contexto->baseLibro->execute(QStringLiteral("INSERT INTO IndicativosPropios (Indicativo) VALUES ('EA4ZZZ')"));
    CamposRegistro c = registroValido();
    c[campo::PideQsl] = QStringLiteral("   ");
    c[campo::IndicativoPropio] = QStringLiteral("ea4zzz");   // further own call, compared as Jet does
    c[campo::QsoVia] = QStringLiteral("SAT");
    c[campo::SalidaSat] = QStringLiteral("144");
    c[campo::Indicativo] = QStringLiteral("EA4ABCDEFG/P");   // a base call of exactly 10 passes
    int foco = -1;
    ASSERT_TRUE(ValidaQso(c, foco, pruebasqso::bandas(), pruebasqso::modos(), *e.contexto, e.avisos));
    EXPECT_TRUE(e.avisos.avisos.empty());
    EXPECT_EQ(Texto(c, campo::Indicativo), QStringLiteral("EA4ABCDEFG"));
    EXPECT_EQ(Texto(c, campo::Barra), QStringLiteral("/P"));
    EXPECT_EQ(Texto(c, campo::HoraQso), QStringLiteral("12:30"));
    EXPECT_EQ(Texto(c, campo::PideQsl), QString());
    EXPECT_EQ(Texto(c, campo::EntradaSat), QStringLiteral("14"));
    EXPECT_EQ(e.contexto->NumeroDiplomaActual, 0);

    for (const char *base : {"/P", "/MM", "F3/", "/EA4"}) {
        SCOPED_TRACE(base);
        CamposRegistro b = registroValido();
        b[campo::Base] = QString::fromLatin1(base);
        EXPECT_TRUE(ValidaQso(b, foco, pruebasqso::bandas(), pruebasqso::modos(), *e.contexto, e.avisos));
    }
}

TEST(ValidaQso, ReferenciaDeDiplomaRegistradaONueva)
{
    EntornoQso e;
    db::Database &d = e.contexto->diplomas();
    d.execute(QStringLiteral("INSERT INTO Diploma (NumeroDiploma, Diploma, ReferenciaTipo) VALUES (7, 'DME', 'DME-')"));
    d.execute(QStringLiteral("INSERT INTO RefValidas (NumeroDiploma, Referencia, Entidad) VALUES (7, '28079', 'MADRID')"));
    int foco = -1;

    CamposRegistro c = registroValido();
    c[campo::LiteralRecibido] = QStringLiteral("DME-28079");
    c[campo::Notas] = QStringLiteral("lo que sea");
    ASSERT_TRUE(ValidaQso(c, foco, pruebasqso::bandas(), pruebasqso::modos(), *e.contexto, e.avisos));
    EXPECT_EQ(Texto(c, campo::Notas), QStringLiteral("MADRID"));
    EXPECT_EQ(e.contexto->NumeroDiplomaActual, -7);

    c = registroValido();
    c[campo::LiteralRecibido] = QStringLiteral("DME-28001");
    c[campo::Notas] = QStringLiteral("ALCOBENDAS");
    ASSERT_TRUE(ValidaQso(c, foco, pruebasqso::bandas(), pruebasqso::modos(), *e.contexto, e.avisos));
    EXPECT_EQ(e.contexto->NumeroDiplomaActual, 7);

    // A new reference longer than the award list holds is told on box 18
    // before the store; a registered one never reaches the list.
    c = registroValido();
    c[campo::LiteralRecibido] = QStringLiteral("DME-") + QString(21, QLatin1Char('9'));
    c[campo::Notas] = QStringLiteral("PUEBLO");
    e.avisos.borra();
    EXPECT_FALSE(ValidaQso(c, foco, pruebasqso::bandas(), pruebasqso::modos(), *e.contexto, e.avisos));
    EXPECT_EQ(foco, 18);
    ASSERT_EQ(e.avisos.avisos.size(), 1u);
    EXPECT_TRUE(e.avisos.avisos[0].texto.contains(QStringLiteral("20 caracteres")));
    c = registroValido();
    c[campo::LiteralRecibido] = QStringLiteral("DME-") + QString(20, QLatin1Char('9'));
    c[campo::Notas] = QStringLiteral("PUEBLO");
    EXPECT_TRUE(ValidaQso(c, foco, pruebasqso::bandas(), pruebasqso::modos(), *e.contexto, e.avisos));

    c = registroValido();
    c[campo::LiteralRecibido] = QStringLiteral("SINGUION");
    ASSERT_TRUE(ValidaQso(c, foco, pruebasqso::bandas(), pruebasqso::modos(), *e.contexto, e.avisos));
    EXPECT_EQ(e.contexto->NumeroDiplomaActual, 0);
}
